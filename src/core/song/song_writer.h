#pragma once

#include "song/song.h"

#include <QString>

#include <string>

namespace kantiro {

struct TSaveOptions {
    bool SaveWithRunningMode = true;  // leave out repeated channel status bytes
    bool SysexToFirstTrack = false;   // format 1: every system-exclusive event into the first chunk
};

// The song as a Standard MIDI File in memory. Format 0 has one track: the lyric events of the
// other verses (OtherVerseTracks) are written as text events there, so that they neither mix
// into the lyrics nor get lost (Format0VerseNote says so).
std::string EncodeFormat0(const TSong& song, const TSaveOptions& options);
std::string EncodeFormat1(const TSong& song, const TSaveOptions& options);

// What writing the song in format 0 does to its other verses (German, for the user), empty when
// it has none.
QString Format0VerseNote(const TSong& song);

// Write the song under the given name. The file is replaced only once it is completely
// written; on failure the old file stays untouched and EMidiError says why.
void SaveToFileFormat0(const TSong& song, const QString& NewFileName, const TSaveOptions& options);
void SaveToFileFormat1(const TSong& song, const QString& NewFileName, const TSaveOptions& options);

}  // namespace kantiro
