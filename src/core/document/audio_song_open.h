#pragma once

#include "settings/settings.h"
#include "song/audio/beat_grid.h"
#include "song/song.h"

#include <QString>

#include <optional>

namespace kantiro {

class IUserPrompt;

// The sidecar LRC file of an audio file: beside it, its name with ".lrc" for its suffix.
QString SidecarFileOf(const QString& audioFile);

// Opens an audio file as a song into `song` (new): its time map from the beat grid (from the
// analysis cache, else analysed now; with `deferBeatAnalysis` a grid not cached yet is left
// for later, 120 per minute meanwhile and BeatPending set), its lines from the sidecar (or
// `sidecarText` in its place), else from the tags' timed lines, else from their plain lyrics
// parked as a loaded text is; then the lyric events, as every song has them. What is worth
// saying about the file and its sidecar goes to the prompt. Throws EMidiError when the file
// cannot be a song, or when its sidecar cannot be read (it would be lost by the next save).
void OpenAudioSongInto(TSong& song, const QString& fileName, const TSettings& settings, IUserPrompt& prompt,
                       bool deferBeatAnalysis, const std::optional<QString>& sidecarText = std::nullopt);

// Gives an audio song the beat grid found in its music: a new time map, and every line at the
// same time in the music as before (its position is taken anew from its millisecond time).
void RegridAudioSong(TSong& song, const TBeatGrid& grid, const TSettings& settings);

}  // namespace kantiro
