/*
 * Reads title, artist, key and lyrics from an audio file's tags through TagLib. ReadAudioTags
 * opens the file as a read-only stream and takes the format-neutral property map for the text
 * fields. Only for MPEG, WAV and FLAC files does it also look into the ID3v2 tag for SYLT frames,
 * which the property map does not carry. Text becomes UTF-8 QStrings with '\n' line breaks.
 */
#include "song/audio/audio_tags.h"

#include "song/audio/regular_file.h"

#include <QFile>

#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/mpegproperties.h>
#include <taglib/synchronizedlyricsframe.h>
#include <taglib/tfilestream.h>
#include <taglib/tpropertymap.h>
#include <taglib/wavfile.h>

namespace kantiro {

namespace {

QString FromTag(const TagLib::String& text)
{
    // to8Bit(true) gives UTF-8, which fromStdString decodes, so text outside Latin-1 survives.
    return QString::fromStdString(text.to8Bit(true));
}

// Lines separated by '\n', as the rest of the program keeps them.
QString UnixLines(QString text)
{
    // "\r\n" must go first: replacing each lone '\r' first would turn every Windows line break
    // into two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Gives the first of `keys`, in the order given, whose first value is not empty, else an empty
// string. A blank INITIALKEY therefore falls through to KEY.
QString FirstOf(const TagLib::PropertyMap& properties, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        const auto found = properties.find(key);
        if (found != properties.end() && !found->second.isEmpty() && !found->second.front().isEmpty())
            return FromTag(found->second.front());
    }
    return {};
}

// The unsynchronised lyrics: the plain LYRICS entry first, else the first entry with a
// description ("LYRICS:Deutsch"), else UNSYNCEDLYRICS, the name some taggers write.
QString LyricsOf(const TagLib::PropertyMap& properties)
{
    QString lyrics = FirstOf(properties, {"LYRICS"});
    for (auto it = properties.begin(); lyrics.isEmpty() && it != properties.end(); ++it)
        if (it->first.startsWith("LYRICS:") && !it->second.isEmpty())
            lyrics = FromTag(it->second.front());
    if (lyrics.isEmpty())
        lyrics = FirstOf(properties, {"UNSYNCEDLYRICS", "UNSYNCED LYRICS"});
    return UnixLines(lyrics);
}

// SYLT frames count either milliseconds or MPEG frames; frames become milliseconds by the
// stream's frame duration.
std::vector<TSyncedLyric> SyncedLyricsOf(TagLib::ID3v2::Tag* tag, const TagLib::MPEG::Properties* mpeg)
{
    std::vector<TSyncedLyric> lines;
    if (!tag)
        return lines;
    const TagLib::ID3v2::FrameList frames = tag->frameListMap()["SYLT"];
    for (TagLib::ID3v2::Frame* frame : frames) {
        const auto* sylt = dynamic_cast<TagLib::ID3v2::SynchronizedLyricsFrame*>(frame);
        if (!sylt || sylt->type() != TagLib::ID3v2::SynchronizedLyricsFrame::Lyrics)
            continue;
        double msPerUnit = 1.0;
        if (sylt->timestampFormat() == TagLib::ID3v2::SynchronizedLyricsFrame::AbsoluteMpegFrames) {
            // Without MPEG properties (WAV and FLAC pass null) frame stamps cannot be turned into
            // time, so the frame is skipped.
            if (!mpeg || mpeg->sampleRate() <= 0)
                continue;
            const bool mpeg1 = mpeg->version() == TagLib::MPEG::Header::Version1;
            const int samples = mpeg->layer() == 1 ? 384 : (mpeg->layer() == 3 && !mpeg1 ? 576 : 1152);
            msPerUnit = samples * 1000.0 / mpeg->sampleRate();
        }
        for (const auto& line : sylt->synchedText())
            lines.push_back({static_cast<int64_t>(line.time * msPerUnit + 0.5), UnixLines(FromTag(line.text))});
        if (!lines.empty())
            break;  // the first frame of lyrics; others are translations
    }
    return lines;
}

}  // namespace

TAudioTags ReadAudioTags(const QString& fileName)
{
    // TagLib opens by name; the name of the checked descriptor is that very file.
    const TRegularFile file(fileName);
    TAudioTags tags;
    TagLib::FileStream stream(QFile::encodeName(file.ReopenPath()).constData(), true);
    if (!stream.isOpen())
        return tags;
    // Fast audio properties suffice: only the MPEG branch uses them, for the SYLT frame duration.
    TagLib::FileRef ref(&stream, true, TagLib::AudioProperties::Fast);
    if (ref.isNull())
        return tags;
    const TagLib::PropertyMap properties = ref.file()->properties();
    tags.Title = FirstOf(properties, {"TITLE"});
    tags.Artist = FirstOf(properties, {"ARTIST"});
    tags.Key = FirstOf(properties, {"INITIALKEY", "KEY"});
    tags.Lyrics = LyricsOf(properties);
    if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(ref.file()))
        tags.SyncedLyrics = SyncedLyricsOf(mpeg->ID3v2Tag(), mpeg->audioProperties());
    else if (auto* wav = dynamic_cast<TagLib::RIFF::WAV::File*>(ref.file()))
        tags.SyncedLyrics = SyncedLyricsOf(wav->ID3v2Tag(), nullptr);
    else if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(ref.file()))
        tags.SyncedLyrics = SyncedLyricsOf(flac->ID3v2Tag(), nullptr);
    return tags;
}

}  // namespace kantiro
