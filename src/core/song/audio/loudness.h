#pragma once

#include <QString>

#include <atomic>
#include <optional>

namespace kantiro {

class TAudioFile;

// The loudness of an audio file's music as it plays (the stereo mix), after EBU R128.
struct TLoudness {
    double IntegratedLufs = -70.0;  // the integrated loudness; -70 for (near) silence
    double SamplePeak = 0.0;        // the largest sample, 1 = full scale
    bool operator==(const TLoudness&) const = default;
};

// Measures the whole file with libebur128, reading it from the start (its position is left
// anywhere). nullopt when `cancel` (may be null) stopped it.
std::optional<TLoudness> MeasureLoudness(TAudioFile& file, const std::atomic<bool>* cancel = nullptr);

// The loudness of the file at `fileName` from the analysis cache when the file has not changed
// since, else measured and stored there. Throws EMidiError when the file cannot be opened;
// nullopt when cancelled.
std::optional<TLoudness> LoudnessOf(const QString& fileName, const std::atomic<bool>* cancel = nullptr);

// The gain in dB that brings music of `measuredLufs` to `targetLufs`, within -30 … +12 dB: a
// very quiet file (a fade, a spoken intro) is not raised by more than 12 dB, which would lift
// its noise with it.
double LoudnessGainDb(double measuredLufs, double targetLufs);

}  // namespace kantiro
