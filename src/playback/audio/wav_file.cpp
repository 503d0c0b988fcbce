/*
 * Writes a 44-byte WAVE header with zero lengths on Open, appends interleaved 16-bit stereo frames
 * as they come, and on Finish seeks back to rewrite the header with the counted frames. Open must
 * succeed before Write or Finish, since both use the file it opened; Finish closes it. Any failed
 * write is kept in failed_ and returned by every later Write and by Finish.
 */
#include "audio/wav_file.h"

#include <QCoreApplication>
#include <QFile>

#include <array>

namespace kantiro {

namespace {

void Put32(uint8_t* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}

void Put16(uint8_t* at, uint16_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

std::array<uint8_t, 44> Header(uint32_t sampleRate, uint64_t frames)
{
    // Each frame is 4 bytes (2 channels × 2 bytes), so 44,100 frames give 176,400 bytes; the clamp
    // keeps 36 + dataBytes within 32 bits for the RIFF size.
    const auto dataBytes = static_cast<uint32_t>(std::min<uint64_t>(frames * 4, 0xFFFFFFFFu - 36));
    std::array<uint8_t, 44> header{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    Put32(&header[4], 36 + dataBytes);
    Put32(&header[16], 16);
    Put16(&header[20], 1);  // PCM
    Put16(&header[22], 2);
    Put32(&header[24], sampleRate);
    // Byte rate is 4 bytes per frame, e.g. 176,400 at 44,100 Hz.
    Put32(&header[28], sampleRate * 4);
    Put16(&header[32], 4);
    Put16(&header[34], 16);
    header[36] = 'd';
    header[37] = 'a';
    header[38] = 't';
    header[39] = 'a';
    Put32(&header[40], dataBytes);
    return header;
}

}  // namespace

TWavWriter::~TWavWriter()
{
    if (file_)
        std::fclose(file_);
}

bool TWavWriter::Open(const QString& fileName, uint32_t sampleRate, QString& error)
{
    file_ = std::fopen(QFile::encodeName(fileName).constData(), "wb");
    if (!file_) {
        error = QCoreApplication::translate("WavFile", "Die Datei \"%1\" lässt sich nicht anlegen.").arg(fileName);
        return false;
    }
    sampleRate_ = sampleRate;
    const auto header = Header(sampleRate, 0);
    // A failed header write still returns true; it surfaces through the next Write or Finish.
    failed_ = std::fwrite(header.data(), header.size(), 1, file_) != 1;
    return true;
}

bool TWavWriter::Write(const int16_t* interleaved, uint32_t frames)
{
    // WAV stores little-endian samples, as this machine does.
    if (frames > 0 && std::fwrite(interleaved, sizeof(int16_t) * 2, frames, file_) != frames)
        failed_ = true;
    frames_ += frames;
    return !failed_;
}

bool TWavWriter::Finish()
{
    const auto header = Header(sampleRate_, frames_);
    // The header sits at offset 0, so rewriting it there fills in the real lengths.
    if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(header.data(), header.size(), 1, file_) != 1)
        failed_ = true;
    if (std::fclose(file_) != 0)
        failed_ = true;
    file_ = nullptr;
    return !failed_;
}

}  // namespace kantiro
