#include "document/audio_song_fixture.h"

#include "document/song_summary.h"
#include "song/audio/audio_file.h"
#include "song/midi_error.h"

#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/synchronizedlyricsframe.h>
#include <taglib/textidentificationframe.h>
#include <taglib/xiphcomment.h>

#include <sys/stat.h>

namespace kantiro::test {
namespace {

TagLib::String Utf8(const char* text)
{
    return TagLib::String(text, TagLib::String::UTF8);
}

int LyricEvents(TSong& song)
{
    int count = 0;
    for (PtrMidiEvent e = song.LyricsTrack().TrkFirstEvent; e; e = e->NextEvent)
        count += e->IsMeta(kMetaLyric) && e->Meta != "\r";
    return count;
}

const char* const kSidecar = "[ti:Ein Ton]\r\n[kantiro-key:+2]\r\n[kantiro-tempo:90]\r\n"
                             "[00:00.50]Alle meine Entchen\r\n[00:01.25]schwimmen auf dem See\r\n[00:02.00]Köpfchen\r\n";

// Every format opens as a song with its sidecar's lines at their times, its music's exact
// length, the key and tempo kept there; nothing is unsaved.
TEST_F(AudioSongTest, EachFormatOpensWithItsSidecar)
{
    for (const QString suffix : {"wav", "flac", "ogg", "opus", "mp3"}) {
        SCOPED_TRACE(suffix.toStdString());
        const QString file = Song(Tone(suffix), QStringLiteral("lied.") + suffix);
        WriteText(QStringLiteral("lied.lrc"), kSidecar);
        const TOpenResult result = Document.Open(file, Prompt);
        ASSERT_TRUE(result.Loaded) << result.Error.toStdString();
        ASSERT_TRUE(Document.IsAudioSong());
        const TAudioSong& audio = *Document.Song.Audio;
        EXPECT_EQ(Document.Song.SongLength, TAudioFile(file).LengthMs());
        EXPECT_EQ(audio.LengthMs, Document.Song.SongLength);
        EXPECT_EQ(audio.SidecarFile, Path(QStringLiteral("lied.lrc")));
        EXPECT_EQ(Document.SaveTarget(), audio.SidecarFile);
        EXPECT_EQ(TimedLines(Document.Song),
                  (TTimedLines{{500, "Alle meine Entchen"}, {1250, "schwimmen auf dem See"}, {2000, "Köpfchen"}}));
        EXPECT_EQ(LyricEvents(Document.Song), 3) << "the lyric events every song has";
        EXPECT_EQ(audio.Key, 2);
        EXPECT_EQ(audio.OpenedKey, 2);
        EXPECT_EQ(audio.Tempo, 90);
        EXPECT_EQ(audio.Title, QStringLiteral("Ein Ton")) << "no tags: the sidecar's title";
        EXPECT_EQ(audio.SidecarTags, QStringList{"[ti:Ein Ton]"});
        EXPECT_FALSE(Document.Modified());
        EXPECT_TRUE(Prompt.Messages.isEmpty()) << Prompt.Messages.join(u'\n').toStdString();
    }
}

// Without a sidecar the lines come from the tags: timed lines (a syllable per entry, each line
// begun with a line break, is read as lines with word stamps), else the plain lyrics, parked
// at the end as a loaded text is. Title, artist and key come from the tags as well.
TEST_F(AudioSongTest, WithoutASidecarTheLinesComeFromTheTags)
{
    const QString mp3 = Song(Tone(QStringLiteral("mp3")), QStringLiteral("getaggt.mp3"));
    {
        TagLib::MPEG::File file(QFile::encodeName(mp3).constData());
        TagLib::ID3v2::Tag* tag = file.ID3v2Tag(true);
        tag->setTitle(Utf8("Alle meine Entchen"));
        tag->setArtist(Utf8("Volkslied"));
        auto* sylt = new TagLib::ID3v2::SynchronizedLyricsFrame(TagLib::String::UTF8);
        sylt->setType(TagLib::ID3v2::SynchronizedLyricsFrame::Lyrics);
        sylt->setTimestampFormat(TagLib::ID3v2::SynchronizedLyricsFrame::AbsoluteMilliseconds);
        TagLib::ID3v2::SynchronizedLyricsFrame::SynchedTextList syllables;
        for (const auto& [time, text] : std::vector<std::pair<unsigned, const char*>>{
                 {400, "Al"}, {600, "le "}, {900, "mei"}, {1100, "ne"}, {1800, "\nSee"}})
            syllables.append({time, Utf8(text)});
        sylt->setSynchedText(syllables);
        tag->addFrame(sylt);
        auto* tkey = new TagLib::ID3v2::TextIdentificationFrame("TKEY", TagLib::String::UTF8);
        tkey->setText(Utf8("Am"));
        tag->addFrame(tkey);
        ASSERT_TRUE(file.save(TagLib::MPEG::File::ID3v2));
    }
    ASSERT_TRUE(Document.Open(mp3, Prompt).Loaded);
    EXPECT_EQ(TimedLines(Document.Song), (TTimedLines{{400, "Alle meine"}, {1800, "See"}}));
    const TAudioSong& audio = *Document.Song.Audio;
    ASSERT_EQ(audio.WordStamps.size(), 1u);
    EXPECT_EQ(audio.WordStamps[0].Words, (std::vector<std::pair<int, int32_t>>{{0, 0}, {2, 200}, {5, 500}, {8, 700}}));
    EXPECT_EQ(audio.Title, QStringLiteral("Alle meine Entchen"));
    EXPECT_EQ(audio.Artist, QStringLiteral("Volkslied"));
    const TSongSummary summary = SummarizeOpenSong(Document.Song);
    EXPECT_EQ(summary.Key, QStringLiteral("a-Moll"));
    EXPECT_EQ(summary.Tempo, 120) << "a tone has no steady beat";
    EXPECT_FALSE(audio.BeatFound);

    // Saved, the tags' lines go into a new sidecar with their word stamps; the MP3 stays as it was.
    const QByteArray music = ReadBytes(mp3);
    Document.Save();
    EXPECT_EQ(ReadBytes(Path(QStringLiteral("getaggt.lrc"))),
              QByteArray("[00:00.40]<00:00.40>Al<00:00.60>le <00:00.90>mei<00:01.10>ne\r\n[00:01.80]See\r\n"));
    EXPECT_EQ(ReadBytes(mp3), music);

    const QString flac = Song(Tone(QStringLiteral("flac")), QStringLiteral("text.flac"));
    {
        TagLib::FLAC::File file(QFile::encodeName(flac).constData());
        TagLib::Ogg::XiphComment* comment = file.xiphComment(true);
        comment->addField("LYRICS", Utf8("Hänschen klein\r\n\r\nging allein\n"));
        ASSERT_TRUE(file.save());
    }
    ASSERT_TRUE(Document.Open(flac, Prompt).Loaded);
    const TSong& song = Document.Song;
    ASSERT_EQ(song.LyricsLineCount(), 3u);
    EXPECT_EQ(song.LyricsArray[0].Text, QStringLiteral("Hänschen klein"));
    EXPECT_EQ(song.LyricsArray[0].SongPosition, 108) << "parked as a loaded text";
    EXPECT_EQ(song.LyricsArray[2].SongPosition, song.MaxSongPosition - 8);
    EXPECT_EQ(SummarizeOpenSong(song).Title, QStringLiteral("text")) << "no title: the file's name";
}

// Junk, broken stamps, stamps out of order and past the end: the song opens, says what it met,
// and loses nothing of the file when it is saved.
TEST_F(AudioSongTest, ASidecarWithJunkOpensAndKeepsWhatItCannotRead)
{
    const QString file = Song(Tone(QStringLiteral("wav")), QStringLiteral("lied.wav"));
    WriteText(QStringLiteral("lied.lrc"), "[ar:Jemand]\nkein LRC\n[00:2x.00]kaputt\n[00:02.00]zwei\n[00:01.00]eins\n"
                                         "[00:09.00]danach\n[99:00.00]viel danach\n");
    ASSERT_TRUE(Document.Open(file, Prompt).Loaded);
    ASSERT_EQ(Prompt.Messages.size(), 1);
    const QString sidecar = Path(QStringLiteral("lied.lrc"));
    EXPECT_EQ(Prompt.Messages[0],
              QStringLiteral("2 Zeile(n) der LRC-Datei \"%1\" beginnen mit keiner gültigen Zeitangabe [mm:ss.xx] (Zeile 2, 3); "
                             "sie bleiben beim Speichern unverändert erhalten.\r"
                             "Die Zeitangaben der LRC-Datei \"%1\" stehen nicht der Reihe nach; ihre Zeilen sind jetzt nach der "
                             "Zeit geordnet.\r"
                             "2 Zeile(n) der LRC-Datei liegen hinter dem Ende des Liedes und stehen jetzt an seinem Ende.")
                  .arg(sidecar));
    const TSong& song = Document.Song;
    const TTimedLines lines = TimedLines(song);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], (std::pair<int32_t, QString>{1000, "eins"}));
    EXPECT_EQ(lines[1], (std::pair<int32_t, QString>{2000, "zwei"}));
    for (size_t i : {2u, 3u}) {
        EXPECT_LT(song.LyricsArray[i].SongPosition, song.MaxSongPosition);
        EXPECT_GT(lines[i].first, song.SongLength - 20) << "at the end of the song";
    }
    Document.Save();
    const QString saved = QString::fromUtf8(ReadBytes(sidecar));
    EXPECT_TRUE(saved.startsWith(QStringLiteral("[ar:Jemand]\r\nkein LRC\r\n[00:2x.00]kaputt\r\n[00:01.00]eins\r\n[00:02.00]zwei\r\n")))
        << saved.toStdString();
    EXPECT_EQ(saved.count(QStringLiteral("danach")), 2);
}

// A sidecar that cannot be read keeps the song from opening (saving would replace it), with the
// reason; the song open before stays, and the sidecar is not touched.
TEST_F(AudioSongTest, ASidecarThatCannotBeReadKeepsTheSongFromOpening)
{
    const QString before = Song(Tone(QStringLiteral("wav")), QStringLiteral("vorher.wav"));
    ASSERT_TRUE(Document.Open(before, Prompt).Loaded);
    const QString file = Song(Tone(QStringLiteral("flac")), QStringLiteral("lang.flac"));
    QByteArray many;
    for (int i = 0; i < 50'000; ++i)
        many += "[00:01.00]Zeile\n";
    const QString sidecar = WriteText(QStringLiteral("lang.lrc"), many);
    TOpenResult result = Document.Open(file, Prompt);
    EXPECT_FALSE(result.Loaded);
    EXPECT_EQ(result.Error, QStringLiteral("Die Datei \"%1\"\rhat mehr als 10.000 Zeilen, so lang ist kein Liedtext - Vorgang "
                                           "wird abgebrochen!").arg(sidecar));
    EXPECT_EQ(ReadBytes(sidecar), many);
    EXPECT_EQ(Document.Song.MidiFileName, before);

    ASSERT_TRUE(QFile::remove(sidecar));
    ASSERT_EQ(::mkfifo(QFile::encodeName(sidecar).constData(), 0600), 0);
    result = Document.Open(file, Prompt);  // returns at once: a FIFO is never waited on
    EXPECT_FALSE(result.Loaded);
    EXPECT_TRUE(result.Error.startsWith(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: ").arg(sidecar)))
        << result.Error.toStdString();
}

// What is no audio file, or one without music, is refused with its reason and the open song
// stays; a file cut off opens with a note and plays to where it ends.
TEST_F(AudioSongTest, BadAudioFilesSayWhyAndTheOpenSongStays)
{
    const QString before = Song(Tone(QStringLiteral("wav")), QStringLiteral("vorher.wav"));
    ASSERT_TRUE(Document.Open(before, Prompt).Loaded);
    const QByteArray mp3 = ReadBytes(Tone(QStringLiteral("mp3")));
    const struct {
        const char* Name;
        QByteArray Bytes;
        const char* Reason;
    } refused[] = {
        {"text.mp3", "Dies ist nur ein Text, keine Musik.\n", "ist keine Audiodatei, die sich lesen lässt"},
        {"leer.wav", QByteArray(), "ist leer"},
        {"ohne-musik.wav", ReadBytes(Sox(QStringLiteral("null.wav"), {"-n", "-r", "44100", "-c", "2"}, {"trim", "0", "0"})),
         "enthält keine Audiodaten"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.Name);
        const QString file = WriteText(QString::fromLatin1(c.Name), c.Bytes);
        const TOpenResult result = Document.Open(file, Prompt);
        EXPECT_FALSE(result.Loaded);
        EXPECT_TRUE(result.Error.contains(QString::fromUtf8(c.Reason))) << result.Error.toStdString();
        EXPECT_EQ(Document.Song.MidiFileName, before);
        EXPECT_FALSE(QFileInfo::exists(Path(QFileInfo(file).completeBaseName() + QStringLiteral(".lrc"))));
    }
    const QString cut = WriteText(QStringLiteral("abgeschnitten.mp3"), mp3.left(mp3.size() * 2 / 3 + 17));
    ASSERT_TRUE(Document.Open(cut, Prompt).Loaded);
    EXPECT_TRUE(Prompt.Messages.join(u'\n').contains(QStringLiteral("ist abgeschnitten"))) << Prompt.Messages.join(u'\n').toStdString();
    EXPECT_NEAR(Document.Song.SongLength, 2000, 100);
}

// Keys are named by their tonic as the program names every key (the fewest accidentals), so a
// tag's "Gb" and a song found in F♯ read alike.
TEST(AudioSongKeys, TheKeysOfTagsInGermanNames)
{
    const struct {
        const char* Tag;
        const char* Name;
    } cases[] = {
        {"C", "C-Dur"},     {"Am", "a-Moll"},   {"F#", "Fis-Dur"},  {"Gb", "Fis-Dur"},  {"Bb", "B-Dur"},
        {"Bbm", "b-Moll"},  {"C#m", "cis-Moll"}, {"Ebmin", "es-Moll"}, {"D#m", "es-Moll"}, {"Abm", "gis-Moll"},
        {"B", "H-Dur"},     {"F", "F-Dur"},     {"A minor", "a-Moll"}, {"E major", "E-Dur"}, {"8A", "a-Moll"},
        {"8B", "C-Dur"},    {"3B", "Des-Dur"},  {"2B", "Fis-Dur"},  {"11A", "fis-Moll"}, {"o", "o"},
        {"4A", "f-Moll"},   {"H", "H"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyNameOfTag(QString::fromUtf8(c.Tag)), QString::fromUtf8(c.Name)) << c.Tag;
}

// A set list sums an audio song up as every song: its tags' title, the beat grid's tempo, the
// key of its tags, its lines.
TEST_F(AudioSongTest, ASetListSumsAnAudioSongUp)
{
    const QString file = Song(ClickTrack(), QStringLiteral("klicks.wav"));
    WriteText(QStringLiteral("klicks.lrc"), "[00:01.00]eins\n[00:02.00]zwei\n");
    const TSongSummary summary = SummarizeSong(file, TSettings());
    EXPECT_TRUE(summary.Found);
    EXPECT_TRUE(summary.Audio);
    EXPECT_EQ(summary.Title, QStringLiteral("klicks"));
    EXPECT_EQ(summary.Tempo, 100);
    EXPECT_EQ(summary.LengthMs, TAudioFile(file).LengthMs());
    EXPECT_TRUE(summary.Key.isEmpty()) << "no key in its tags: none";
    EXPECT_EQ(summary.LyricLines, 2);

    const TSongSummary broken = SummarizeSong(WriteText(QStringLiteral("kaputt.mp3"), "kein mp3"), TSettings());
    EXPECT_FALSE(broken.Found);
    EXPECT_TRUE(broken.Problem.contains(QStringLiteral("ist keine Audiodatei"))) << broken.Problem.toStdString();
}

}  // namespace
}  // namespace kantiro::test
