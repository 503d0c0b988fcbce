/*
 * Writes title, artist, lyrics, synchronised lyrics and key into real audio files with TagLib,
 * then checks that ReadAudioTags gives them back. Sox, SoxTone and WriteAudio make short tones.
 * AddId3Frames or AddXiph fills an ID3v2 tag or a Xiph comment, and each file is saved before it
 * is read. The expected values show the reader's rules: lines joined by CR LF come back joined by
 * LF alone, stamps counted in MPEG frames come back in milliseconds, and a file without a tag
 * gives empty fields. A named pipe is expected to throw EMidiError.
 */
#include "song/audio/audio_fixtures.h"

#include "song/audio/audio_tags.h"
#include "song/midi_error.h"

#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/opusfile.h>
#include <taglib/synchronizedlyricsframe.h>
#include <taglib/textidentificationframe.h>
#include <taglib/unsynchronizedlyricsframe.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>
#include <taglib/xiphcomment.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kantiro::test {
namespace {

// Builds a TagLib string from UTF-8 bytes, so the umlauts in the German titles reach the tags as
// the same characters QString compares with later.
TagLib::String Utf8(const char* text)
{
    return TagLib::String(text, TagLib::String::UTF8);
}

using TSylt = std::vector<std::pair<unsigned, const char*>>;

// Title and artist are always written. The plain lyrics, the synchronised lyrics and the key are
// each written only when given (non-null text, non-empty list), so one helper serves both the MP3
// that has everything and the WAV that has synced lyrics alone. Each frame made with new is handed
// to the tag by addFrame.
void AddId3Frames(TagLib::ID3v2::Tag* tag, const char* lyrics, const TSylt& synced,
                  TagLib::ID3v2::SynchronizedLyricsFrame::TimestampFormat format, const char* key)
{
    tag->setTitle(Utf8("Alle meine Entchen"));
    tag->setArtist(Utf8("Volkslied"));
    if (lyrics) {
        auto* uslt = new TagLib::ID3v2::UnsynchronizedLyricsFrame(TagLib::String::UTF8);
        uslt->setText(Utf8(lyrics));
        tag->addFrame(uslt);
    }
    if (!synced.empty()) {
        auto* sylt = new TagLib::ID3v2::SynchronizedLyricsFrame(TagLib::String::UTF8);
        // The content type and the timestamp format tell the reader how to take the (time, text)
        // pairs: the same numbers mean milliseconds or MPEG frames depending on the format.
        sylt->setType(TagLib::ID3v2::SynchronizedLyricsFrame::Lyrics);
        sylt->setTimestampFormat(format);
        TagLib::ID3v2::SynchronizedLyricsFrame::SynchedTextList list;
        for (const auto& [time, text] : synced)
            list.append({time, Utf8(text)});
        sylt->setSynchedText(list);
        tag->addFrame(sylt);
    }
    if (key) {
        auto* tkey = new TagLib::ID3v2::TextIdentificationFrame("TKEY", TagLib::String::UTF8);
        tkey->setText(Utf8(key));
        tag->addFrame(tkey);
    }
}

// The callers pass different field names (LYRICS or UNSYNCEDLYRICS, KEY or INITIALKEY), and each
// spelling is expected to be read as the same lyrics and key.
void AddXiph(TagLib::Ogg::XiphComment* comment, const char* lyricsField, const char* keyField)
{
    comment->setTitle(Utf8("Hänschen klein"));
    comment->setArtist(Utf8("Volkslied"));
    comment->addField(lyricsField, Utf8("Hänschen klein\nging allein"));
    comment->addField(keyField, Utf8("C#m"));
}

// Makes a one-second 440 Hz sine MP3 at 44.1 kHz with a full ID3v2 tag whose lyric lines are
// joined by CR LF. Only the ID3v2 tag is saved. EXPECT_TRUE records a failed save without
// stopping, so the read that follows still runs.
QString TaggedMp3(const QString& name, TagLib::ID3v2::SynchronizedLyricsFrame::TimestampFormat format, const TSylt& synced)
{
    const QString path = Sox(name, {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100")},
                             {QStringLiteral("synth"), QStringLiteral("1"), QStringLiteral("sine"), QStringLiteral("440")});
    TagLib::MPEG::File file(QFile::encodeName(path).constData());
    AddId3Frames(file.ID3v2Tag(true), "Erste Zeile\r\nZweite Zeile", synced, format, "Am");
    EXPECT_TRUE(file.save(TagLib::MPEG::File::ID3v2));
    return path;
}

TEST(AudioTags, EachFormatGivesItsTitleArtistLyricsAndKey)
{
    const auto ms = TagLib::ID3v2::SynchronizedLyricsFrame::AbsoluteMilliseconds;
    const QString mp3 = TaggedMp3(QStringLiteral("tagged.mp3"), ms, {{1000, "Alle"}, {2500, "meine Entchen"}});
    // The WAV gets synced lyrics but neither plain lyrics nor a key, so its expected lyrics and
    // key are empty.
    const QString wav = SoxTone(QStringLiteral("tagged.wav"), 1.0, 440, 44100, 2, 0.5, {"-b", "16"});
    {
        TagLib::RIFF::WAV::File file(QFile::encodeName(wav).constData());
        AddId3Frames(file.ID3v2Tag(), nullptr, {{0, "Alle"}, {750, "meine"}}, ms, nullptr);
        EXPECT_TRUE(file.save());
    }
    const QString flac = SoxTone(QStringLiteral("tagged.flac"), 1.0, 440);
    {
        TagLib::FLAC::File file(QFile::encodeName(flac).constData());
        AddXiph(file.xiphComment(true), "LYRICS", "KEY");
        EXPECT_TRUE(file.save());
    }
    const QString vorbis = SoxTone(QStringLiteral("tagged.ogg"), 1.0, 440);
    {
        TagLib::Ogg::Vorbis::File file(QFile::encodeName(vorbis).constData());
        AddXiph(file.tag(), "UNSYNCEDLYRICS", "INITIALKEY");
        EXPECT_TRUE(file.save());
    }
    // Opus is written through libsndfile's format flags at 48 kHz.
    const QString opus = WriteAudio(QStringLiteral("tagged.opus"), SF_FORMAT_OGG | SF_FORMAT_OPUS, 48000, 2, 48000, Sine(440, 48000));
    {
        TagLib::Ogg::Opus::File file(QFile::encodeName(opus).constData());
        AddXiph(file.tag(), "LYRICS", "INITIALKEY");
        EXPECT_TRUE(file.save());
    }
    // Each expected value is in TAudioTags order: title, artist, lyrics, synced lyrics, key. The
    // MP3's lyrics are expected with LF where they were written with CR LF.
    const struct {
        QString File;
        TAudioTags Expected;
    } cases[] = {
        {mp3,
         {QStringLiteral("Alle meine Entchen"), QStringLiteral("Volkslied"), QStringLiteral("Erste Zeile\nZweite Zeile"),
          {{1000, QStringLiteral("Alle")}, {2500, QStringLiteral("meine Entchen")}}, QStringLiteral("Am")}},
        {wav,
         {QStringLiteral("Alle meine Entchen"), QStringLiteral("Volkslied"), QString(),
          {{0, QStringLiteral("Alle")}, {750, QStringLiteral("meine")}}, QString()}},
        {flac,
         {QStringLiteral("Hänschen klein"), QStringLiteral("Volkslied"), QStringLiteral("Hänschen klein\nging allein"), {},
          QStringLiteral("C#m")}},
        {vorbis,
         {QStringLiteral("Hänschen klein"), QStringLiteral("Volkslied"), QStringLiteral("Hänschen klein\nging allein"), {},
          QStringLiteral("C#m")}},
        {opus,
         {QStringLiteral("Hänschen klein"), QStringLiteral("Volkslied"), QStringLiteral("Hänschen klein\nging allein"), {},
          QStringLiteral("C#m")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File.toStdString());
        const TAudioTags tags = ReadAudioTags(c.File);
        // Comparing as std::string makes a mismatch print as readable text.
        EXPECT_EQ(tags.Title.toStdString(), c.Expected.Title.toStdString());
        EXPECT_EQ(tags.Artist.toStdString(), c.Expected.Artist.toStdString());
        EXPECT_EQ(tags.Lyrics.toStdString(), c.Expected.Lyrics.toStdString());
        EXPECT_EQ(tags.Key.toStdString(), c.Expected.Key.toStdString());
        EXPECT_EQ(tags.SyncedLyrics, c.Expected.SyncedLyrics);
    }
}

// Synchronised lyrics stamped in MPEG frames come in milliseconds: 1152 samples a frame at
// 44.1 kHz.
TEST(AudioTags, SyncedLyricsInMpegFramesBecomeMilliseconds)
{
    // Here the stamps 10 and 100 count MPEG frames, not milliseconds.
    const QString mp3 = TaggedMp3(QStringLiteral("frames.mp3"), TagLib::ID3v2::SynchronizedLyricsFrame::AbsoluteMpegFrames,
                                  {{10, "Alle"}, {100, "meine"}});
    const TAudioTags tags = ReadAudioTags(mp3);
    // Frames to milliseconds: 10 × 1152 / 44100 s is 261.2 ms and 100 × 1152 / 44100 s is 2612.2
    // ms, given back as 261 and 2612.
    EXPECT_EQ(tags.SyncedLyrics, (std::vector<TSyncedLyric>{{261, QStringLiteral("Alle")}, {2612, QStringLiteral("meine")}}));
}

TEST(AudioTags, AFileWithoutTagsGivesNothingAndAPipeIsRefused)
{
    // A tone with no tag gives empty text fields and no synced lines rather than an error.
    const TAudioTags none = ReadAudioTags(SoxTone(QStringLiteral("plain.wav"), 0.5, 440));
    EXPECT_TRUE(none.Title.isEmpty() && none.Artist.isEmpty() && none.Lyrics.isEmpty() && none.Key.isEmpty());
    EXPECT_TRUE(none.SyncedLyrics.empty());
    // Text bytes under an .mp3 name give an empty title rather than an exception.
    EXPECT_TRUE(ReadAudioTags(WriteBytes(QStringLiteral("words.mp3"), "keine Musik")).Title.isEmpty());

    const QString fifo = AudioPath(QStringLiteral("tags.fifo"));
    // A named pipe is no regular file, and reading it is expected to throw EMidiError.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_THROW(ReadAudioTags(fifo), EMidiError);
}

}  // namespace
}  // namespace kantiro::test
