#pragma once

#include <QString>

#include <atomic>
#include <cstdint>
#include <optional>

namespace kantiro {

class TAudioFile;

// The tempo and the place of the beats in the music of an audio file.
struct TBeatGrid {
    double Bpm = 120.0;       // beats per minute; 120 when none was found
    double FirstBeatMs = 0;   // the first beat at or after the music starts
    bool Found = false;       // a steady beat was found; otherwise the caller counts 120 bpm
    bool operator==(const TBeatGrid&) const = default;
};

// What the analysis looks at: the first `AnalysedSeconds` of the music is enough for the tempo
// of a song with a steady beat, and keeps the analysis of a long file short.
struct TBeatGridOptions {
    double AnalysedSeconds = 60.0;
};

// Finds the beat with aubio's beat tracker on the mono mix of the start of the file, reduced to
// about 11 kHz (the onsets that carry the beat are there in full; it costs a quarter). A
// steady beat is one that aubio is confident of and that a straight grid fits: the beats lie
// on one tempo within a tenth of a beat on average. Reads from the file's start and leaves the
// file's position anywhere. `cancel` (may be null) stops the analysis early (then not Found).
TBeatGrid AnalyseBeatGrid(TAudioFile& file, const TBeatGridOptions& options = {},
                          const std::atomic<bool>* cancel = nullptr);

// The beat grid of the file at `fileName`, from the analysis cache when the file has not
// changed since, else analysed and stored there. Throws EMidiError when the file cannot be
// opened as an audio file.
TBeatGrid BeatGridOf(const QString& fileName, const std::atomic<bool>* cancel = nullptr);
// The same for a file already open (opening an MP3 walks all its frames: once is enough). Reads
// from the file's start when it analyses and leaves the file's position anywhere.
TBeatGrid BeatGridOf(TAudioFile& file, const std::atomic<bool>* cancel = nullptr);

// The beat grid of the file at `fileName` when the analysis cache holds it for the file as it
// is now; nullopt when it would have to be analysed. Never throws, never reads the music.
std::optional<TBeatGrid> CachedBeatGrid(const QString& fileName);

}  // namespace kantiro
