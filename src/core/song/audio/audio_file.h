#pragma once

#include "song/audio/mpeg_layout.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace kantiro {

class TRegularFile;

// Where a channel of an audio file is meant to sound.
enum class TSpeaker : uint8_t { Mono, Left, Right, Center, Lfe, RearLeft, RearRight, RearCenter, SideLeft, SideRight, Other };

// An audio file (WAV, FLAC, OGG Vorbis, OGG Opus, MP3 and whatever else libsndfile reads),
// read as float frames from any place.
//
// Opening checks everything a song needs before anything plays: a regular file (a pipe, a
// device or a socket is refused without waiting on it), a format that can be decoded, 1 to 8
// channels, 8 to 384 kHz, something to play and at most 8 hours of it. The length is exact to
// the frame: an MP3's frames are counted by walking them (its header only estimates), and a
// file cut off at the end is measured to where it really ends. Damaged stretches (a broken
// FLAC frame, rubbish between MP3 frames) are passed over: reading goes on behind them, and
// they come as silence so that every later frame stays at its time.
//
// Thread safety: none; one thread at a time (the stream's decoder thread, or an analysis).
class TAudioFile {
public:
    static constexpr int kMaxChannels = 8;
    static constexpr uint32_t kMinRate = 8000;
    static constexpr uint32_t kMaxRate = 384000;
    static constexpr int64_t kMaxLengthMs = int64_t{8} * 3600 * 1000;

    // Throws EMidiError with the message for the user when the file cannot be a song.
    explicit TAudioFile(const QString& fileName);
    ~TAudioFile();
    TAudioFile(const TAudioFile&) = delete;
    TAudioFile& operator=(const TAudioFile&) = delete;

    const QString& FileName() const { return fileName_; }
    uint32_t SampleRate() const { return rate_; }
    uint32_t Channels() const { return channels_; }
    int64_t Frames() const { return frames_; }
    // Length in milliseconds, rounded from the exact frame count.
    int64_t LengthMs() const { return FramesToMs(frames_); }
    int64_t FramesToMs(int64_t frames) const { return (frames * 1000 + rate_ / 2) / rate_; }
    int64_t MsToFrames(int64_t ms) const { return ms * rate_ / 1000; }
    // "WAV (16 Bit)", "FLAC (24 Bit)", "OGG Vorbis", "OGG Opus", "MP3", …: the same words in every
    // language, as the tool's JSON keeps them.
    const QString& FormatName() const { return formatName_; }
    // Where each channel sounds, as the file says or as its channel count suggests.
    const std::vector<TSpeaker>& Speakers() const { return speakers_; }
    // Size and modification time of the file as opened, which identify analyses of it.
    int64_t FileSize() const;
    int64_t ModifiedNs() const;

    // Notes for the user on damage found while opening (cut off, damaged stretches).
    const QStringList& Warnings() const { return warnings_; }

    // Reads up to `frames` frames (Channels() floats each) from the position on; fewer only at
    // the end. Damaged stretches come as silence.
    int64_t Read(float* interleaved, int64_t frames);
    // Moves to `frame` (clamped to 0 … Frames()).
    void Seek(int64_t frame);
    int64_t Position() const { return position_; }
    // Frames given as silence for damage since opening, and the stretches they came from.
    int64_t DamagedFrames() const { return damagedFrames_; }
    int DamagedPlaces() const { return damagedPlaces_; }

private:
    struct THandle;
    std::unique_ptr<THandle> OpenHandle() const;
    void CheckFormat() const;
    void CheckLength() const;
    void MeasureEnd();
    void SkipDamage();

    QString fileName_;
    std::unique_ptr<TRegularFile> file_;
    std::vector<TByteRange> ranges_;  // the bytes the decoder sees
    std::unique_ptr<THandle> handle_;
    uint32_t rate_ = 0;
    uint32_t channels_ = 0;
    int64_t frames_ = 0;
    int format_ = 0;
    QString formatName_;
    std::vector<TSpeaker> speakers_;
    QStringList warnings_;
    int64_t position_ = 0;
    int64_t resumeAt_ = 0;  // silence until here, then the decoder goes on
    int64_t damagedFrames_ = 0;
    int damagedPlaces_ = 0;
};

}  // namespace kantiro
