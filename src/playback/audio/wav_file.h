#pragma once

#include <QString>

#include <cstdint>
#include <cstdio>

namespace kantiro {

// Writes 16-bit stereo PCM to a WAV file as it comes; the header is completed by Finish.
class TWavWriter {
public:
    TWavWriter() = default;
    ~TWavWriter();
    TWavWriter(const TWavWriter&) = delete;
    TWavWriter& operator=(const TWavWriter&) = delete;

    // False with a message for the user when the file cannot be created.
    bool Open(const QString& fileName, uint32_t sampleRate, QString& error);
    bool Write(const int16_t* interleaved, uint32_t frames);
    // Writes the lengths into the header and closes; false when the disk refused something.
    bool Finish();
    uint64_t Frames() const { return frames_; }

private:
    std::FILE* file_ = nullptr;
    uint32_t sampleRate_ = 0;
    uint64_t frames_ = 0;
    bool failed_ = false;
};

}  // namespace kantiro
