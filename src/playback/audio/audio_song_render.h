#pragma once

#include "audio/stretcher.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kantiro {

class TAudioFile;
class TWavWriter;

// How an audio song is rendered: the key and tempo as on stage, and the loudness target.
struct TAudioRenderOptions {
    int KeySemitones = 0;  // -6 … +6
    int TempoPercent = 100;  // 50 … 150
    TStretchEngine Engine = TStretchEngine::Finer;
    // The loudness to bring the song to (LUFS); none: the file's own level.
    std::optional<double> LoudnessTargetLufs;
    // Frames per second of the rendered file; 0: the file's own rate (at most 192 kHz, the
    // stretcher's limit).
    uint32_t SampleRate = 0;
};

// Renders an audio file through the same chain as live playback (TAudioChain) as fast as it
// can, into `out` (16-bit stereo, opened at RenderRate). Returns false when the file could not
// be written. With key 0, tempo 100 % and no loudness target, a 16-bit stereo file whose peaks
// stay below -1 dBFS comes out sample for sample as it is.
bool RenderAudioSong(TAudioFile& file, const TAudioRenderOptions& options, TWavWriter& out);
// The rate RenderAudioSong renders `file` at.
uint32_t RenderRate(const TAudioFile& file, const TAudioRenderOptions& options);

// The same from the file name into a WAV file. Returns the message for the user of the failing step
// (the file cannot be opened as a song, or the WAV cannot be written), empty on success.
QString RenderAudioSongToWav(const QString& fileName, const TAudioRenderOptions& options, const QString& wavFileName);

}  // namespace kantiro
