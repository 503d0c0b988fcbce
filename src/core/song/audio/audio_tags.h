#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace kantiro {

// One line of lyrics synchronised to the music.
struct TSyncedLyric {
    int64_t Ms = 0;
    QString Text;
    bool operator==(const TSyncedLyric&) const = default;
};

// What the tags of an audio file say about the song. Empty fields were not there.
struct TAudioTags {
    QString Title;
    QString Artist;
    // Lyrics without times (ID3v2 USLT, Vorbis and FLAC LYRICS or UNSYNCEDLYRICS), lines
    // separated by '\n'.
    QString Lyrics;
    // Lyrics with times (ID3v2 SYLT), in the order of the tag.
    std::vector<TSyncedLyric> SyncedLyrics;
    // The musical key as the tag writes it (ID3v2 TKEY, Vorbis KEY or INITIALKEY): "Am", "F#", "4A" …
    QString Key;
};

// Reads the tags of an audio file (MP3, FLAC, OGG Vorbis, OGG Opus, WAV) with TagLib. A file
// without tags, or in a format TagLib does not know, gives empty tags. Throws EMidiError when
// the file cannot be opened or is no regular file (a pipe is refused without waiting on it).
TAudioTags ReadAudioTags(const QString& fileName);

}  // namespace kantiro
