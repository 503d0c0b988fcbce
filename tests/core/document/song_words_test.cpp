// Real-world layouts of a song's words: karaoke text events, line marks, bare syllables (with
// marks and by the dictionary), stacked verses, one-line songs, a leading line break, UTF-8.
#include "opened_song.h"
#include "round_trip_check.h"

#include "lyrics/song_lyrics_reader.h"
#include "lyrics/words/spelling_dictionary.h"

#include <gtest/gtest.h>

#include <set>

using namespace kantiro;
using namespace kantiro::test;

namespace {

// A format 0 song whose lyric events are the syllables, 100 ticks apart.
TTrackBytes SyllableTrack(const std::vector<std::string>& syllables)
{
    // Each syllable is one lyric event 100 ticks after the one before, so the first falls at tick
    // 100 and the fourth at 400, which is the position the expected lines show.
    TTrackBytes track;
    for (const std::string& syllable : syllables)
        track.Lyric(100, syllable);
    return track.End(100);
}

// Drops the positions so layout cases compare only the line texts.
QStringList Texts(const TLines& lines)
{
    QStringList texts;
    for (const auto& [position, text] : lines)
        texts.append(text);
    return texts;
}

// One layout case: a label for the failure message, the lyric events for a SyllableTrack, and the
// lines expected after opening.
struct TLayoutCase {
    const char* What;
    std::vector<std::string> Syllables;
    QStringList Lines;
};

void ExpectLines(const TLayoutCase& c)
{
    OpenedSong opened(SyllableTrack(c.Syllables));
    EXPECT_EQ(Texts(opened.Lines()), c.Lines) << c.What;
}

// Adds a text meta event (SMF type 0x01) rather than a lyric event, the form the karaoke test
// keeps its syllables in.
TTrackBytes& Text(TTrackBytes& track, uint32_t delta, const std::string& text)
{
    return track.Meta(delta, 0x01, text);
}

// Collects the payloads of the text meta events left in a track after opening.
std::vector<std::string> TextEventsOf(const TMyTrack& track)
{
    std::vector<std::string> texts;
    for (PtrMidiEvent e : EventsOf(track))
        if (e->IsMeta(0x01))
            texts.push_back(e->Meta);
    return texts;
}

}  // namespace

TEST(SongWords, LineMarksBecomeLineBreaks)
{
    const TLayoutCase cases[] = {
        {"start", {"Eins ", "zwei", "/drei ", "vier"}, {"Eins zwei", "drei vier"}},
        {"end, blank after it", {"Eins ", "zwei/ ", "drei ", "vier"}, {"Eins zwei", "drei vier"}},
        {"both: one break", {"Eins/", "/zwei/", "drei"}, {"Eins", "zwei", "drei"}},
        {"verse", {"Eins ", "zwei", "\\drei"}, {"Eins zwei", "", "drei"}},
        {"verse after an end mark", {"Eins/", "\\zwei"}, {"Eins", "", "zwei"}},
        {"first mark starts nothing", {"\\Eins", "/zwei"}, {"Eins", "zwei"}},
        {"inside a syllable: text", {"a/b ", "/c\\d"}, {"a/b ", "c\\d"}},
        {"lone closing break at the end", {"Eins ", "/zwei", "\r"}, {"Eins ", "zwei"}},
        {"own line breaks: marks are text", {"Eins/\r", "/zwei\r"}, {"Eins/", "/zwei"}},
        {"no marks: one line", {"Eins ", "zwei ", "drei"}, {"Eins zwei drei"}},
    };
    for (const TLayoutCase& c : cases)
        ExpectLines(c);
}

TEST(SongWords, BareSyllablesBecomeWords)
{
    const TLayoutCase cases[] = {
        {"notation layout", {"\nGra-", "cious-", "ly", "the", "Lord", "\ndoes", "bless\n"}, {"Graciously the Lord ", "does bless "}},
        {"with line marks", {"\\Twin-", "kle", "/lit-", "tle", "star"}, {"Twinkle ", "little star "}},
        {"blanks of their own", {"Gra-", "cious ", "ly"}, {"Gra-cious ly"}},
        {"no hyphen", {"Eins", "zwei"}, {"Einszwei"}},
    };
    // Bare syllables are joined: a trailing - links to the next syllable with the hyphen dropped,
    // each word end gets one blank, and a leading \n starts a line, so "Gra-", "cious-", "ly" make
    // "Graciously ". Once a syllable has a blank of its own, the events are taken as written,
    // hyphens included. Without hyphens or blanks, the syllables simply run together.
    for (const TLayoutCase& c : cases)
        ExpectLines(c);
}

TEST(SongWords, LeadingLineBreakOpensNoEmptyLineAndTheRoundTripHolds)
{
    // "ly " carries its own blank, so the syllables are read as written and the hyphens stay.
    OpenedSong opened(SyllableTrack({"\nGra-", "cious-", "ly ", "\nthe ", "Lord"}));
    // The second line starts at tick 400, where "\nthe " is. The \n before the first syllable
    // opens no empty line above it.
    EXPECT_EQ(opened.Lines(), (TLines{{108, "Gra-cious-ly "}, {400, "the Lord"}}));
    ExpectStableRoundTrip(opened.Song);

    OpenedSong syllables(SyllableTrack({"\nGra-", "cious-", "ly", "\nthe", "Lord"}));
    // Without any blank of their own, the same syllables are joined into words, each followed by a
    // blank.
    EXPECT_EQ(syllables.Lines(), (TLines{{108, "Graciously "}, {400, "the Lord "}}));
    ExpectStableRoundTrip(syllables.Song);
}

TEST(SongWords, SongsWithTheirOwnLineBreaksReadAsTheReaderAloneReadsThem)
{
    const std::vector<std::vector<std::string>> songs = {
        {"Ja/", "nein-\r", "/da ", "\\dort\r"},
        {"Gra-", "cious \r", "ly-", "\r"},
        {"Hel", "lo\rwor", "ld\r"},
    };
    // With \r in the events, the opened lines must equal a plain decode read by ReadSongLyrics
    // alone, so the word and mark rules must add nothing here.
    for (const auto& syllables : songs) {
        OpenedSong opened(SyllableTrack(syllables));
        TSong plain;
        DecodeWithTimeMap(plain, SmfFile(0, 480, {SyllableTrack(syllables).Chunk()}));
        ReadSongLyrics(plain, TSettings());
        EXPECT_EQ(opened.Lines(), LinesOf(plain)) << ::testing::PrintToString(syllables);
    }
}

TEST(SongWords, KaraokeTextEventsBecomeTheLyricsOfTheWordsTrack)
{
    TTrackBytes conductor;
    conductor.Meta(0, 0x51, std::string("\x07\xA1\x20", 3)).End(2000);
    TTrackBytes words;
    // Header texts starting with @, plus one plain text, come before the first syllable; they must
    // stay text events.
    for (const char* header : {"@KMIDI KARAOKE FILE", "@TTitel", "Vorspann"})
        Text(words, 0, header);
    // The first syllable, at tick 480, starts with the verse mark; the rest follow 120 ticks
    // apart.
    Text(words, 480, "\\Al");
    for (const char* syllable : {"le ", "/mei", "ne ", "/Ent", "chen "})
        Text(words, 120, syllable);
    // An @ text between syllables, on the same tick as "chen ", stays text too.
    Text(words, 0, "@IInfo");
    Text(words, 120, "/schwim");
    Text(words, 120, "men").Event(0, {0x90, 60, 100}).End(100);
    TTrackBytes other;
    // Another track with only two marked texts, too few to be the words track.
    Text(other, 0, "/a");
    Text(other, 0, "/b").End(10);

    OpenedSong opened({conductor.Chunk(), words.Chunk(), other.Chunk()}, TSettings(), 1);
    ASSERT_TRUE(opened.Result.Loaded);
    // Lines start on their marked syllables: "/mei" at 480 + 120 + 120 = 720, "/Ent" at 960 and
    // "/schwim" at 1200, with the @IInfo between adding no time.
    EXPECT_EQ(opened.Lines(), (TLines{{108, "Alle "}, {720, "meine "}, {960, "Entchen "}, {1200, "schwimmen"}}));
    const TMyTrack& wordsTrack = opened.Song.MidiTrack[1];
    EXPECT_TRUE(wordsTrack.TrkOldLyrics);
    EXPECT_EQ(wordsTrack.TrkLyricsCounter, 8);
    EXPECT_EQ(TextEventsOf(wordsTrack), (std::vector<std::string>{"@KMIDI KARAOKE FILE", "@TTitel", "Vorspann", "@IInfo"}));
    EXPECT_EQ(TextEventsOf(opened.Song.MidiTrack[2]), (std::vector<std::string>{"/a", "/b"}));
    // Text made only of ASCII bytes is not marked UTF-8.
    EXPECT_EQ(opened.Song.LyricsEncoding, TLyricsEncoding::Windows1252);

    // Saved in format 1, the words go back into the words track as lyric events.
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("saved.mid"));
    // After saving, the syllables come back as lyric events in track 1, while the header texts
    // stay as text events.
    SaveAsOpened(opened.Song, saved);
    TSong decoded;
    DecodeMidiBytes(decoded, FileBytes(saved).toStdString(), TSettings());
    EXPECT_EQ(decoded.MidiTrack[1].TrkLyricsCounter, 8);  // four lines, each with its line end
    EXPECT_EQ(TextEventsOf(decoded.MidiTrack[1]), TextEventsOf(wordsTrack));
    ExpectStableRoundTrip(opened.Song);
}

TEST(SongWords, WordsTrackNeedsFourMarkedTextEventsAndWinsByCount)
{
    // Builds a track of `marked` text events, each starting with /.
    const auto trackWith = [](int marked) {
        TTrackBytes track;
        for (int i = 0; i < marked; ++i)
            Text(track, 100, "/w" + std::to_string(i));
        return track.End(10).Chunk();
    };
    // Returns the index of the track taken as the words track, or -1 when there is none.
    const auto wordsTrackOf = [](const OpenedSong& opened) {
        for (int t = 0; t < opened.Song.NumberOfSourceTracks; ++t)
            if (opened.Song.MidiTrack[static_cast<size_t>(t)].TrkOldLyrics)
                return t;
        return -1;
    };
    // Three marked texts are too few. With 4 against 5 the track with more wins, and a tie goes to
    // the first track.
    EXPECT_EQ(wordsTrackOf(OpenedSong({trackWith(3)}, TSettings(), 1)), -1);
    EXPECT_EQ(wordsTrackOf(OpenedSong({trackWith(4), trackWith(5)}, TSettings(), 1)), 1);
    EXPECT_EQ(wordsTrackOf(OpenedSong({trackWith(4), trackWith(4)}, TSettings(), 1)), 0);

    // A song with lyric events of its own keeps its text events.
    TTrackBytes mixed = SyllableTrack({"La\r"});
    // Track 1 has a lyric event of its own, so track 0's five marked texts stay text events and
    // only "La" becomes a line.
    OpenedSong withLyrics({trackWith(5), mixed.Chunk()}, TSettings(), 1);
    EXPECT_EQ(Texts(withLyrics.Lines()), QStringList{"La"});
    EXPECT_EQ(TextEventsOf(withLyrics.Song.MidiTrack[0]).size(), 5u);
}

TEST(SongWords, Utf8LyricsStayUtf8ThroughEditingAndSaving)
{
    // Every byte is valid UTF-8, including the non-ASCII letters and quotes, so the song is marked
    // Utf8 and the syllables join into one line.
    OpenedSong opened(SyllableTrack({"Der ", "H\xC3\xB6l", "le ", "\xE2\x80\x9EGru\xC3\x9F\xE2\x80\x9C\r"}));
    EXPECT_EQ(opened.Song.LyricsEncoding, TLyricsEncoding::Utf8);
    EXPECT_EQ(Texts(opened.Lines()), QStringList{QString::fromUtf8("Der Hölle „Gruß“")});
    EXPECT_EQ(LyricEventsOf(opened.Song).front().second, "Der H\xC3\xB6lle \xE2\x80\x9EGru\xC3\x9F\xE2\x80\x9C");

    // Editing the line writes the new text back as UTF-8 bytes, the music note included.
    const TEditEnd end = opened.Document.EndPlainEdit({QString::fromUtf8("Größe ♪")}, opened.Prompt);
    ASSERT_TRUE(end.Ended);
    EXPECT_EQ(LyricEventsOf(opened.Song).front().second, "Gr\xC3\xB6\xC3\x9F" "e \xE2\x99\xAA");
    ExpectStableRoundTrip(opened.Song);

    // One byte that is no UTF-8 keeps the whole song in Windows-1252.
    OpenedSong mixed(SyllableTrack({"H\xC3\xB6l", "le \xFC\r"}));
    EXPECT_EQ(mixed.Song.LyricsEncoding, TLyricsEncoding::Windows1252);
    // Read as Windows-1252, the two bytes of the UTF-8 ö become the two characters the expected
    // line shows.
    EXPECT_EQ(Texts(mixed.Lines()), QStringList{QString::fromUtf8("HÃ¶lle ü")});
}

namespace {

// A format 1 song: a melody track whose notes carry the syllables (one note each, `gaps` beats
// of rest after the syllables marked in it), the lyrics in the melody track.
std::vector<std::string> SungSyllables(const std::vector<std::string>& syllables, const std::set<size_t>& restsAfter = {})
{
    // Every syllable sits on one 240-tick note. A syllable listed in restsAfter delays the next
    // lyric by another 240 ticks, half a beat at 480 ticks per quarter.
    TTrackBytes track;
    track.Meta(0, 0x03, "Melody");
    uint32_t pending = 0;
    for (size_t i = 0; i < syllables.size(); ++i) {
        track.Lyric(pending, syllables[i]).Event(0, {0x90, 60, 90}).Event(240, {0x80, 60, 0});
        pending = restsAfter.count(i) ? 240 : 0;
    }
    // Track 0 is empty; track 1 holds the melody with its name, notes and lyrics.
    return {TTrackBytes().End(0).Chunk(), track.End(240).Chunk()};
}

}  // namespace

TEST(SongWords, BareSyllablesWithoutMarksBecomeTheWordsOfTheDictionary)
{
    if (!TSpellingDictionary::Installed(TLanguage::German))
        GTEST_SKIP() << "German dictionary not installed";
    // Bare syllables with no blanks or marks, which the German dictionary must join into words.
    OpenedSong opened(SungSyllables({"Stil", "le", "Nacht,", "hei", "li", "ge", "Nacht,", "al", "les", "schl\xC3\xA4" "ft"}),
                      TSettings(), 1);
    ASSERT_TRUE(opened.Result.Loaded);
    // The words form one line, which breaks after the comma that ends 24 characters.
    EXPECT_EQ(Texts(opened.Lines()), (QStringList{"Stille Nacht, heilige Nacht, ", QString::fromUtf8("alles schläft ")}));
    // The syllables keep their ticks: the line starts at the first one.
    EXPECT_EQ(opened.Lines().front().first, 108);
    ExpectStableRoundTrip(opened.Song);

    // A handful of syllables or a syllable with a blank of its own: read as before.
    OpenedSong few(SyllableTrack({"Stil", "le", "Nacht"}));
    // Three syllables are too few for the dictionary, so they run together as in
    // BareSyllablesBecomeWords.
    EXPECT_EQ(Texts(few.Lines()), QStringList{"StilleNacht"});
    OpenedSong unknown(SyllableTrack({"Xq", "zv", "Kw", "pr", "Tz", "Ql"}));
    EXPECT_EQ(Texts(unknown.Lines()), QStringList{"Xq zv Kw pr Tz Ql "}) << "no dictionary fits: a blank after each";
}

TEST(SongWords, OneLineSongsBreakWhereASingerBreathes)
{
    const TLayoutCase cases[] = {
        {"sentence marks", {"Eins ", "zwei. ", "Drei ", "vier! ", "F\xC3\xBCnf ", "sechs? ", "Sie", "ben"},
         {"Eins zwei. ", "Drei vier! ", QString::fromUtf8("Fünf sechs? "), "Sieben"}},
        {"a comma only in a long line", {"Eins, ", "zwei ", "drei ", "vier ", "f\xC3\xBCnf ", "sechs, ", "sieben ", "acht, ", "neun"},
         {QString::fromUtf8("Eins, zwei drei vier fünf sechs, "), "sieben acht, neun"}},
        {"no line over 45 characters, split near the middle",
         {"aaaaaaaa ", "bbbbbbbb ", "cccccccc ", "dddddddd ", "eeeeeeee ", "ffffffff ", "gggggggg"},
         {"aaaaaaaa bbbbbbbb cccccccc ", "dddddddd eeeeeeee ffffffff gggggggg"}},
        {"own line breaks are never split", {"Eins. ", "zwei\r", "drei. ", "vier"}, {"Eins. zwei", "drei. vier"}},
    };
    // The 45-character case holds 62 characters. The middle is 31, and the nearest word ends lie
    // at 27 and 36, so the break falls after 27.
    for (const TLayoutCase& c : cases)
        ExpectLines(c);

    // Rests of half a beat in the melody under the words, once the line holds 10 characters.
    OpenedSong rests(SungSyllables({"Alle ", "meine ", "Entchen ", "schwimmen ", "auf ", "dem ", "See"}, {0, 2, 4}), TSettings(), 1);
    EXPECT_EQ(Texts(rests.Lines()), (QStringList{"Alle meine Entchen ", "schwimmen auf ", "dem See"}));
    ExpectStableRoundTrip(rests.Song);
}

TEST(SongWords, StackedVersesKeepTheFirstAsLyricsAndTheOthersInTheirTracks)
{
    // A named track of lyric events, the first at tick 0 and each next one 480 ticks later.
    const auto verse = [](const std::string& name, const std::vector<std::string>& syllables) {
        TTrackBytes track;
        track.Meta(0, 0x03, name);
        for (size_t i = 0; i < syllables.size(); ++i)
            track.Lyric(i == 0 ? 0 : 480, syllables[i]);
        return track.End(480).Chunk();
    };
    // Nine notes of 240 ticks with 240-tick rests, one per syllable of a verse.
    TTrackBytes notes;
    for (int i = 0; i < 9; ++i)
        notes.Event(i == 0 ? 0 : 240, {0x90, 60, 90}).Event(240, {0x80, 60, 0});
    const std::string melody = notes.End(0).Chunk();
    // A \r ends each verse line, so each verse has three lines.
    const std::vector<std::string> secondWords{"Zwei ", "ter ", "Vers\r", "da ", "und ", "dort\r", "dann ", "und ", "wann\r"};
    const std::string second = verse("Vers 2", secondWords);
    const std::string first = verse("Vers 1", {"Ers ", "ter ", "Vers\r", "hier ", "und ", "da\r", "dort ", "und ", "dann\r"});

    // The verse named first wins over the lower track; the other stays in its track.
    OpenedSong opened({TTrackBytes().End(0).Chunk(), melody, second, first}, TSettings(), 1);
    ASSERT_TRUE(opened.Result.Loaded);
    EXPECT_EQ(Texts(opened.Lines()), (QStringList{"Ers ter Vers", "hier und da", "dort und dann"}));
    // Track 2 keeps its own lyric events unchanged, while track 3, whose words became the lyrics,
    // is marked TrkOldLyrics.
    EXPECT_EQ(opened.Song.OtherVerseTracks, std::vector<int>{2});
    EXPECT_TRUE(opened.Song.MidiTrack[3].TrkOldLyrics);
    std::vector<std::string> kept;
    for (PtrMidiEvent e : EventsOf(opened.Song.MidiTrack[2]))
        if (e->IsLyric())
            kept.push_back(e->Meta);
    EXPECT_EQ(kept, secondWords);
    ExpectStableRoundTrip(opened.Song);

    // Without a name the lowest track is the first verse; words on other ticks stay merged.
    OpenedSong unnamed({melody, verse("A", {"Eins\r", "zwei\r"}), verse("B", {"one\r", "two\r"})}, TSettings(), 1);
    EXPECT_EQ(Texts(unnamed.Lines()), (QStringList{"Eins", "zwei"}));
    EXPECT_EQ(unnamed.Song.OtherVerseTracks, std::vector<int>{2});
    TTrackBytes late;
    // These lyrics start at tick 5000, away from the verse's ticks, so they merge with it into
    // four lines and no other verse is kept.
    late.Lyric(5000, "sp\xC3\xA4t\r").Lyric(480, "ter\r").End(0);
    OpenedSong apart({melody, verse("A", {"Eins\r", "zwei\r"}), late.Chunk()}, TSettings(), 1);
    EXPECT_EQ(Texts(apart.Lines()).size(), 4);
    EXPECT_TRUE(apart.Song.OtherVerseTracks.empty());
}

TEST(SongWords, SongsThatMarkFewWordEndsGetTheDictionarysWords)
{
    if (!TSpellingDictionary::Installed(TLanguage::German) || !TSpellingDictionary::Installed(TLanguage::English))
        GTEST_SKIP() << "German or English dictionary not installed";
    const TLayoutCase cases[] = {
        {"blank-only events between some words",
         {"We", "are", "    ", "a", "band", "of", "bro", "thers", "and", "we", "sing"},
         {"We are    a band of brothers and we sing "}},
        {"a blank after some syllables only",
         {"Stil", "le ", "Nacht", "hei", "li", "ge", "Nacht", "al", "les", "schl\xC3\xA4" "ft"},
         {QString::fromUtf8("Stille Nacht heilige Nacht alles schläft ")}},
        {"one syllable holds a blank and stays as it is; known words before an unknown compound",
         {"Ja ja", "wir", "wol", "len", "sie", "nicht", "ver", "lie", "ren"},
         {"Ja ja wir wollen sie nicht verlieren "}},
        {"no blank at all: the compound the dictionary does not know is split as well",
         {"Wir", "wol", "len", "sie", "nicht", "ver", "lie", "ren"},
         {"Wir wollen sie nicht verlieren "}},
        {"blanks that mark the words: the song's own words stay",
         {"Glo", "ri", "a ", "in ", "ex", "cel", "sis ", "De", "o "},
         {"Gloria in excelsis Deo "}},
        {"few marks, but the song's own words are known: they stay",
         {"Son", "nen", "blu", "men", "feld ", "A", "bend", "son", "nen", "schein "},
         {"Sonnenblumenfeld Abendsonnenschein "}},
    };
    // Most syllables lack blanks, so the dictionary decides the words; blanks that do mark the
    // words, and words the dictionary knows as written, are kept.
    for (const TLayoutCase& c : cases)
        ExpectLines(c);
}

TEST(SongWords, ALongSongOfOneLineGetsLinesAfterItsWords)
{
    // Bare syllables of a thousand characters with a single blank somewhere.
    std::vector<std::string> german;
    for (int verse = 0; verse < 80; ++verse)
        for (const char* syllable : {"Stil", "le", "Nacht", "hei", "li", "ge", "Nacht"})
            german.push_back(syllable);
    // One syllable with a blank of its own among the bare ones.
    german[100] = "al les";
    // Syllables that no dictionary joins, marked by a notation program with "-" and a blank
    // that stops the marks from being read: they still break into lines at their syllables.
    std::vector<std::string> marked;
    // Every third syllable is "xo" and the others are "qua-"; marked[7] holds a blank.
    for (int i = 0; i < 200; ++i)
        marked.push_back(i % 3 == 2 ? "xo" : "qua-");
    marked[7] = "zi zo";
    std::vector<std::pair<const char*, std::vector<std::string>>> songs{{"marked", marked}};
    // The dictionary song runs only when German is installed; the marked one runs in either case.
    if (TSpellingDictionary::Installed(TLanguage::German))
        songs.insert(songs.begin(), {"dictionary", german});
    for (const auto& [what, syllables] : songs) {
        SCOPED_TRACE(what);
        OpenedSong opened(SyllableTrack(syllables));
        const QStringList lines = Texts(opened.Lines());
        size_t characters = 0;
        for (const std::string& syllable : syllables)
            characters += syllable.size();
        // The marked song has 669 characters: 133 "qua-" of 4, 66 "xo" of 2 and "zi zo" of 5. The
        // German one has 80 × 23 + 1 = 1841.
        ASSERT_GT(characters, 600u);
        // So the marked song needs more than 14 lines (669 / 46), and the German one more than 40
        // (1841 / 46).
        EXPECT_GT(lines.size(), static_cast<qsizetype>(characters / 46));
        for (const QString& line : lines)
            EXPECT_LE(line.trimmed().size(), 45) << line.toStdString();
        ExpectStableRoundTrip(opened.Song);
    }
    if (!TSpellingDictionary::Installed(TLanguage::German))
        return;
    OpenedSong opened(SyllableTrack(german));
    // The lines are joined and their blanks collapsed, so the check sees the dictionary's words
    // and not where the lines break.
    const QString words = Texts(opened.Lines()).join(u' ').simplified();
    EXPECT_TRUE(words.startsWith(QStringLiteral("Stille Nacht heilige Nacht Stille Nacht"))) << words.toStdString();
}
