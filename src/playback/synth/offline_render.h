#pragma once

#include <QString>

#include <cstdint>

namespace kantiro {

struct TSong;
class TFluidSynth;
class TWavWriter;

// Renders the whole song with the synthesizer as fast as it can: every event at its exact
// sample, then the release tail, so a song of length L gives L + 3.5 s of audio.
// Returns false when the synthesizer or the file failed.
bool RenderSong(const TSong& song, TFluidSynth& synth, TWavWriter& out);

// The same into a WAV file with a freshly loaded SoundFont. Returns the message for the user of
// the failing step, empty on success.
QString RenderSongToWav(const TSong& song, const QString& soundFontFile, uint32_t sampleRate, const QString& fileName);

}  // namespace kantiro
