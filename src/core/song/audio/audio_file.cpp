/*
 * Reads audio through libsndfile, whose virtual I/O goes through a TRangeReader, so the decoder
 * sees only the byte ranges in ranges_, laid end to end. The constructor opens a handle and checks
 * the format. For MPEG it narrows ranges_ to the scanned frames and counts the frames. For other
 * formats it measures the real end, then checks the length. Read and Seek share position_,
 * resumeAt_ and handle_. When the decoder stops early, SkipDamage opens a fresh handle further on.
 * Frames up to resumeAt_ then come as silence, so later frames keep their place.
 */
#include "song/audio/audio_file.h"

#include "song/audio/mpeg_length.h"
#include "song/audio/range_reader.h"
#include "song/audio/regular_file.h"
#include "song/midi_error.h"

#include <sndfile.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include <QCoreApplication>

namespace kantiro {

namespace {

// Frames read at the end of a file to see that it really ends where its header says.
constexpr int64_t kEndProbeFrames = 4096;
// The first step over a damaged stretch; each failed try takes four times as far.
constexpr int64_t kFirstDamageStep = 4096;
// An MP3 frame may draw on the bytes of up to a few frames before it (the bit reservoir), more
// of them the lower the bitrate. The decoder seeks to the frame and gives silence until it
// has them, so a seek lands this much earlier and decodes up to the place.
constexpr int64_t kMpegSeekPreroll = 10 * 1152;

sf_count_t ViewLength(void* reader)
{
    return static_cast<TRangeReader*>(reader)->Length();
}

sf_count_t ViewSeek(sf_count_t offset, int whence, void* reader)
{
    return static_cast<TRangeReader*>(reader)->Seek(offset, whence);
}

sf_count_t ViewRead(void* buffer, sf_count_t count, void* reader)
{
    const int64_t got = static_cast<TRangeReader*>(reader)->Read(buffer, count);
    // A negative result from the reader is reported to libsndfile as zero bytes read, which it
    // treats as the end of data.
    return got < 0 ? 0 : got;
}

sf_count_t ViewWrite(const void*, sf_count_t, void*)
{
    // Handles are opened with SFM_READ, so nothing is written; a write call takes no bytes.
    return 0;
}

sf_count_t ViewTell(void* reader)
{
    return static_cast<TRangeReader*>(reader)->Tell();
}

// The callback table passed to sf_open_virtual, with each THandle's Reader as the user data.
SF_VIRTUAL_IO kViewIo{&ViewLength, &ViewSeek, &ViewRead, &ViewWrite, &ViewTell};

// Front and plain left, right and centre positions map to one speaker each. Any position not
// listed becomes Other.
TSpeaker SpeakerOf(int position)
{
    switch (position) {
    case SF_CHANNEL_MAP_MONO:
        return TSpeaker::Mono;
    case SF_CHANNEL_MAP_LEFT:
    case SF_CHANNEL_MAP_FRONT_LEFT:
        return TSpeaker::Left;
    case SF_CHANNEL_MAP_RIGHT:
    case SF_CHANNEL_MAP_FRONT_RIGHT:
        return TSpeaker::Right;
    case SF_CHANNEL_MAP_CENTER:
    case SF_CHANNEL_MAP_FRONT_CENTER:
        return TSpeaker::Center;
    case SF_CHANNEL_MAP_LFE:
        return TSpeaker::Lfe;
    case SF_CHANNEL_MAP_REAR_LEFT:
        return TSpeaker::RearLeft;
    case SF_CHANNEL_MAP_REAR_RIGHT:
        return TSpeaker::RearRight;
    case SF_CHANNEL_MAP_REAR_CENTER:
        return TSpeaker::RearCenter;
    case SF_CHANNEL_MAP_SIDE_LEFT:
        return TSpeaker::SideLeft;
    case SF_CHANNEL_MAP_SIDE_RIGHT:
        return TSpeaker::SideRight;
    default:
        return TSpeaker::Other;
    }
}

// The usual order of a file's channels (that of WAV files) when the file names none.
std::vector<TSpeaker> DefaultSpeakers(uint32_t channels)
{
    // A single channel is Mono, not Left.
    if (channels == 1)
        return {TSpeaker::Mono};
    const TSpeaker order[] = {TSpeaker::Left,     TSpeaker::Right,     TSpeaker::Center,   TSpeaker::Lfe,
                              TSpeaker::RearLeft, TSpeaker::RearRight, TSpeaker::SideLeft, TSpeaker::SideRight};
    std::vector<TSpeaker> speakers;
    for (uint32_t c = 0; c < channels; ++c)
        speakers.push_back(c < std::size(order) ? order[c] : TSpeaker::Other);
    // Three or five channels without a low-frequency one are mostly left, right, centre and
    // the rear pair.
    if (channels == 5)
        speakers = {TSpeaker::Left, TSpeaker::Right, TSpeaker::Center, TSpeaker::RearLeft, TSpeaker::RearRight};
    return speakers;
}

// The container picks the name and the sample encoding adds the depth; e.g. FLAC with PCM_24 gives
// "FLAC (24 Bit)". OGG and MPEG return early and get no depth.
QString FormatNameOf(int format, SNDFILE* file)
{
    const int major = format & SF_FORMAT_TYPEMASK;
    const int minor = format & SF_FORMAT_SUBMASK;
    QString name;
    switch (major) {
    case SF_FORMAT_WAV:
    case SF_FORMAT_WAVEX:
    case SF_FORMAT_RF64:
    case SF_FORMAT_W64:
        name = QStringLiteral("WAV");
        break;
    case SF_FORMAT_FLAC:
        name = QStringLiteral("FLAC");
        break;
    case SF_FORMAT_AIFF:
        name = QStringLiteral("AIFF");
        break;
    case SF_FORMAT_OGG:
        return minor == SF_FORMAT_OPUS ? QStringLiteral("OGG Opus") : QStringLiteral("OGG Vorbis");
    case SF_FORMAT_MPEG:
        if (minor == SF_FORMAT_MPEG_LAYER_I)
            return QStringLiteral("MP1");
        if (minor == SF_FORMAT_MPEG_LAYER_II)
            return QStringLiteral("MP2");
        return QStringLiteral("MP3");
    default: {
        SF_FORMAT_INFO info{};
        info.format = major;
        // For other containers libsndfile is asked for the type's name, with "Audio" when it gives
        // none.
        sf_command(file, SFC_GET_FORMAT_INFO, &info, sizeof info);
        name = QString::fromUtf8(info.name ? info.name : "Audio");
        break;
    }
    }
    switch (minor) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
        return name + QStringLiteral(" (8 Bit)");
    case SF_FORMAT_PCM_16:
        return name + QStringLiteral(" (16 Bit)");
    case SF_FORMAT_PCM_24:
        return name + QStringLiteral(" (24 Bit)");
    case SF_FORMAT_PCM_32:
        return name + QStringLiteral(" (32 Bit)");
    case SF_FORMAT_FLOAT:
        return name + QStringLiteral(" (32 Bit Gleitkomma)");
    case SF_FORMAT_DOUBLE:
        return name + QStringLiteral(" (64 Bit Gleitkomma)");
    default:
        return name;
    }
}

// Whether the file begins like one of the audio formats: then a file that does not open is a
// damaged audio file rather than no audio file at all.
bool LooksLikeAudio(int fd)
{
    uint8_t head[12] = {};
    // A file shorter than 12 bytes never counts as audio.
    if (::pread(fd, head, sizeof head, 0) != static_cast<ssize_t>(sizeof head))
        return false;
    const auto starts = [&](const char* magic, size_t at = 0) { return std::memcmp(head + at, magic, std::strlen(magic)) == 0; };
    // The last test matches the sync bits an MPEG audio frame header begins with.
    return (starts("RIFF") && starts("WAVE", 8)) || (starts("RF64") && starts("WAVE", 8)) || starts("fLaC") ||
           starts("OggS") || starts("ID3") || (starts("FORM") && (starts("AIFF", 8) || starts("AIFC", 8))) ||
           (head[0] == 0xFF && (head[1] & 0xE0) == 0xE0);
}

// E.g. 3725000 ms gives "1:02:05 Stunden": 1 hour, 62 % 60 = 2 minutes, 3725 % 60 = 5 seconds.
QString Hours(int64_t ms)
{
    return QCoreApplication::translate("AudioFile", "%1:%2:%3 Stunden")
        .arg(ms / 3'600'000)
        .arg(ms / 60'000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

// One decoder with its own reader, always held by unique_ptr, because libsndfile keeps the address
// of Reader. The destructor body closes File before Reader is destroyed.
struct TAudioFile::THandle {
    THandle(int fd, std::vector<TByteRange> ranges) : Reader(fd, std::move(ranges)) {}
    ~THandle()
    {
        if (File)
            sf_close(File);
    }
    TRangeReader Reader;
    SNDFILE* File = nullptr;
    SF_INFO Info{};
};

TAudioFile::TAudioFile(const QString& fileName) : fileName_(fileName), file_(std::make_unique<TRegularFile>(fileName))
{
    // An empty file is refused before any decoder is tried.
    if (file_->Size() == 0)
        throw EMidiError(QCoreApplication::translate("AudioFile", "Die Datei \"%1\" ist leer.").arg(fileName));
    // At first the decoder sees the whole file.
    ranges_ = {TByteRange{0, file_->Size()}};
    handle_ = OpenHandle();
    if (!handle_->File) {
        // sf_error(nullptr) gives the error of the last failed open, which tells an unreadable
        // encoding apart from other failures.
        if (sf_error(nullptr) == SF_ERR_UNSUPPORTED_ENCODING)
            throw EMidiError(QCoreApplication::translate(
                                 "AudioFile", "Die Audiodatei \"%1\" ist in einer Kodierung gespeichert, die sich nicht "
                                              "lesen lässt.")
                                 .arg(fileName));
        // The message says damaged when the first bytes look like a known format, and not audio
        // otherwise.
        if (LooksLikeAudio(file_->Descriptor()))
            throw EMidiError(
                QCoreApplication::translate("AudioFile", "Die Audiodatei \"%1\" ist beschädigt und lässt sich nicht lesen.")
                    .arg(fileName));
        throw EMidiError(QCoreApplication::translate("AudioFile",
                                                     "Die Datei \"%1\" ist keine Audiodatei, die sich lesen lässt (WAV, FLAC, "
                                                     "OGG Vorbis, OGG Opus oder MP3).")
                             .arg(fileName));
    }
    format_ = handle_->Info.format;
    // A negative rate or channel count becomes 0, which CheckFormat then refuses.
    rate_ = static_cast<uint32_t>(std::max(0, handle_->Info.samplerate));
    channels_ = static_cast<uint32_t>(std::max(0, handle_->Info.channels));
    frames_ = handle_->Info.frames;
    formatName_ = FormatNameOf(format_, handle_->File);

    if ((format_ & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG) {
        // The decoder meets only whole frames; its length is counted over the same bytes.
        const TMpegLayout layout = ScanMpegLayout(file_->Descriptor(), file_->Size());
        // When no frames are found, ranges_ keeps the whole file and the first handle stays.
        if (layout.Found) {
            ranges_ = layout.Frames;
            handle_ = OpenHandle();
            if (!handle_->File)
                throw EMidiError(
                    QCoreApplication::translate("AudioFile", "Die Audiodatei \"%1\" ist beschädigt und lässt sich nicht lesen.")
                        .arg(fileName));
            if (const int damaged = layout.DamagedPlaces; damaged > 0)
                warnings_.push_back(QCoreApplication::translate("AudioFile",
                                                                "Die Audiodatei \"%1\" hat %n beschädigte Stelle(n); sie werden "
                                                                "übersprungen.",
                                                                nullptr, damaged)
                                        .arg(fileName));
            if (layout.Truncated)
                warnings_.push_back(
                    QCoreApplication::translate("AudioFile", "Die Audiodatei \"%1\" ist abgeschnitten: sie endet mitten in den "
                                                             "Audiodaten.")
                        .arg(fileName));
        }
        TRangeReader reader(file_->Descriptor(), ranges_);
        const int64_t counted = MpegDecodedFrames(reader);
        // A negative count means counting failed, and the header's frame count stays.
        if (counted >= 0)
            frames_ = counted;
    }
    // CheckFormat must come first: MeasureEnd sizes its buffer by channels_, and CheckLength
    // divides by rate_.
    CheckFormat();
    // MPEG frames were already counted over the same bytes, so no end probe is needed.
    if ((format_ & SF_FORMAT_TYPEMASK) != SF_FORMAT_MPEG)
        MeasureEnd();
    CheckLength();
    if (frames_ == 0)
        throw EMidiError(
            QCoreApplication::translate("AudioFile", "Die Audiodatei \"%1\" enthält keine Audiodaten.").arg(fileName));

    std::vector<int> map(channels_);
    // The map query gets room for exactly channels_ ints. When the file names no map, the default
    // order for the channel count is used.
    if (sf_command(handle_->File, SFC_GET_CHANNEL_MAP_INFO, map.data(), static_cast<int>(map.size() * sizeof(int))) ==
        SF_TRUE) {
        for (int position : map)
            speakers_.push_back(SpeakerOf(position));
    } else {
        speakers_ = DefaultSpeakers(channels_);
    }
}

TAudioFile::~TAudioFile() = default;

int64_t TAudioFile::FileSize() const
{
    return file_->Size();
}

int64_t TAudioFile::ModifiedNs() const
{
    return file_->ModifiedNs();
}

// Each call gives a new reader and decoder positioned at the start of ranges_. File is null when
// libsndfile refuses the bytes.
std::unique_ptr<TAudioFile::THandle> TAudioFile::OpenHandle() const
{
    auto handle = std::make_unique<THandle>(file_->Descriptor(), ranges_);
    handle->File = sf_open_virtual(&kViewIo, SFM_READ, &handle->Info, &handle->Reader);
    return handle;
}

void TAudioFile::CheckFormat() const
{
    if (channels_ < 1 || channels_ > kMaxChannels)
        throw EMidiError(
            QCoreApplication::translate("AudioFile", "Die Audiodatei \"%1\" hat %2 Kanäle; unterstützt werden 1 bis %3.")
                .arg(fileName_)
                .arg(channels_)
                .arg(kMaxChannels));
    if (rate_ < kMinRate || rate_ > kMaxRate)
        throw EMidiError(QCoreApplication::translate("AudioFile",
                                                     "Die Audiodatei \"%1\" hat eine Abtastrate von %2 Hz; unterstützt werden "
                                                     "%3 bis %4 Hz.")
                             .arg(fileName_)
                             .arg(rate_)
                             .arg(kMinRate)
                             .arg(kMaxRate));
}

void TAudioFile::CheckLength() const
{
    // The whole-second test comes first, so a huge frame count is refused before LengthMs
    // multiplies it by 1000. The message shows the length in whole seconds.
    if (frames_ < 0 || frames_ / rate_ > kMaxLengthMs / 1000 || LengthMs() > kMaxLengthMs)
        throw EMidiError(
            QCoreApplication::translate("AudioFile", "Die Audiodatei \"%1\" ist %2 lang; unterstützt werden Lieder bis zu %3.")
                .arg(fileName_, Hours(frames_ < 0 ? 0 : frames_ / rate_ * 1000), Hours(kMaxLengthMs)));
}

void TAudioFile::MeasureEnd()
{
    // A file cut off at the end still names its whole length in its header. The last frames
    // must be there; if not, the real end lies between the last frame that reads and them.
    std::vector<float> probe(static_cast<size_t>(kEndProbeFrames) * channels_);
    // Each probe opens a fresh handle, because a decoder that failed once is not read from again.
    const auto readsTo = [&](int64_t from, int64_t count) {
        std::unique_ptr<THandle> handle = OpenHandle();
        if (!handle->File || sf_seek(handle->File, from, SEEK_SET) != from)
            return false;
        return sf_readf_float(handle->File, probe.data(), count) == count;
    };
    // E.g. with 1000 frames the tail is all 1000, read from frame 0.
    const int64_t tail = std::min(frames_, kEndProbeFrames);
    if (frames_ == 0 || readsTo(frames_ - tail, tail))
        return;
    int64_t good = 0;  // a frame known to read (or 0)
    int64_t bad = frames_ - 1;
    // If not even frame 0 reads, frames_ becomes 0 and the constructor reports no audio data.
    if (!readsTo(0, 1)) {
        frames_ = 0;
        return;
    }
    // Invariant: frame good reads and frame bad does not. E.g. good 0, bad 9999 tries 4999 first
    // and halves the gap until the two are adjacent.
    while (bad - good > 1) {
        const int64_t middle = good + (bad - good) / 2;
        if (readsTo(middle, 1))
            good = middle;
        else
            bad = middle;
    }
    // The file ends just after the last frame that reads.
    frames_ = good + 1;
    warnings_.push_back(
        QCoreApplication::translate("AudioFile", "Die Audiodatei \"%1\" ist abgeschnitten: sie endet mitten in den Audiodaten.")
            .arg(fileName_));
}

int64_t TAudioFile::Read(float* interleaved, int64_t frames)
{
    int64_t done = 0;
    // Each pass either gives silence up to resumeAt_ or decodes. A decoder that yields nothing
    // before frames_ triggers SkipDamage. That call moves resumeAt_ past position_, or to frames_
    // with no handle, so the loop always advances.
    while (done < frames && position_ < frames_) {
        if (position_ < resumeAt_) {
            const int64_t count = std::min(frames - done, resumeAt_ - position_);
            std::fill_n(interleaved + done * channels_, count * channels_, 0.0f);
            done += count;
            position_ += count;
            continue;
        }
        const int64_t wanted = std::min(frames - done, frames_ - position_);
        // Without a decoder the result is 0, which goes to SkipDamage.
        const int64_t got = handle_ && handle_->File ? sf_readf_float(handle_->File, interleaved + done * channels_, wanted) : 0;
        if (got > 0) {
            done += got;
            position_ += got;
            continue;
        }
        SkipDamage();
    }
    return done;
}

void TAudioFile::SkipDamage()
{
    // The decoder gave up at the position (a decoder never reads on behind a broken spot).
    // A fresh one goes on from a place behind it; the frames in between are silence.
    ++damagedPlaces_;
    const int64_t from = position_;
    // The tries go 4096, 16384, 65536 … frames past the failure point. The first seek that lands
    // exactly replaces the decoder.
    for (int64_t step = kFirstDamageStep;; step *= 4) {
        const int64_t target = from + step;
        // Once a step passes the end, the rest of the file is silence and no decoder is kept.
        if (target >= frames_) {
            handle_.reset();
            resumeAt_ = frames_;
            break;
        }
        std::unique_ptr<THandle> handle = OpenHandle();
        if (handle->File && sf_seek(handle->File, target, SEEK_SET) == target) {
            handle_ = std::move(handle);
            resumeAt_ = target;
            break;
        }
    }
    // Counts every frame between the failure point and the resume point, including those given as
    // silence.
    damagedFrames_ += resumeAt_ - from;
}

void TAudioFile::Seek(int64_t frame)
{
    // Any pending silence is dropped. At the very end there is nothing to decode.
    frame = std::clamp<int64_t>(frame, 0, frames_);
    position_ = frame;
    resumeAt_ = 0;
    if (frame == frames_)
        return;
    const bool mpeg = (format_ & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG;
    // E.g. frame 20000 of an MP3 decodes from 8480 and discards the frames up to 20000. Other
    // formats seek straight to the frame.
    const int64_t from = mpeg ? std::max<int64_t>(0, frame - kMpegSeekPreroll) : frame;
    // The first try reuses the current decoder, and the second try uses a fresh one.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!handle_ || !handle_->File)
            handle_ = OpenHandle();
        if (handle_->File && sf_seek(handle_->File, from, SEEK_SET) == from) {
            std::vector<float> preroll(static_cast<size_t>(4096) * channels_);
            int64_t at = from;
            while (at < frame) {
                const sf_count_t got = sf_readf_float(handle_->File, preroll.data(), std::min<int64_t>(4096, frame - at));
                if (got <= 0)
                    break;
                at += got;
            }
            // Only an exact arrival counts. A short read drops the handle and tries again.
            if (at == frame)
                return;
        }
        handle_.reset();
    }
    // The place itself is damaged: reading starts behind the damage.
    SkipDamage();
}

}  // namespace kantiro
