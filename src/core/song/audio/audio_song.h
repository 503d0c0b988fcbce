#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace kantiro {

// One line's word stamps from an enhanced LRC file ("<00:12.34>word"), kept so that saving
// writes them again: the line's text they belong to and each word's start, in milliseconds
// after the line's own stamp.
struct TLineWordStamps {
    QString Text;
    std::vector<std::pair<int, int32_t>> Words;  // (character index in Text, ms after the line)
};

// What an audio song is beyond the lines and time map every song has: the audio file its music
// comes from (never written), what it was found to be, and the key and tempo the musician
// chose for it, which are kept in its sidecar LRC file beside the audio file.
struct TAudioSong {
    QString FileName;      // the audio file
    QString SidecarFile;   // the LRC file its lines are saved to (FileName with ".lrc")
    QString Format;        // as the file reader names it, e.g. "MP3", "FLAC (24 Bit)"
    int SampleRate = 0;
    int Channels = 0;
    int32_t LengthMs = 0;  // exact to the sample count
    double Bpm = 120;      // the tempo of its beat grid
    bool BeatFound = false;     // false: no steady beat was found, the grid is 120 per minute
    int32_t FirstBeatMs = 0;    // where the grid's first beat falls
    bool BeatPending = false;   // opened before its music was analysed: the grid is 120 per minute
                                // for now, TDocument::ApplyBeatGrid brings the real one
    int Key = 0;           // semitones the music sounds shifted (-6..+6)
    int OpenedKey = 0;     // the key the untransposed lines go with: a transposition shifts from it
    int Tempo = 100;       // percent of its own tempo the music plays at (50..150)
    QString Title;         // from the tags; empty: the file's name
    QString Artist;
    QString TagKey;        // the key its tags name (ID3v2 TKEY, Vorbis KEY), as written there
    QStringList SidecarTags;  // the sidecar's other tag lines ([ti:…], [ar:…], unknown ones), kept as read
    std::vector<TLineWordStamps> WordStamps;
};

// Whether a file is one the program opens as an audio song (by its name: .wav .flac .ogg .oga
// .opus .mp3, any case).
bool IsAudioSongFile(const QString& fileName);

}  // namespace kantiro
