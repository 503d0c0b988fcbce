/*
 * Checks how ending a plain or stamped edit writes the editor's lines back into a song. A changed
 * word keeps its position while the line count stays, inserted lines are parked at the end, and
 * the first line is placed at 108. Blank lines are dropped, a bad stamp keeps the edit open, and
 * the encoding follows the characters used. Each test builds a song with MakeSongWithLines and
 * takes the editor text from BeginEditLines, with true giving stamped lines. It then passes that
 * text to EndPlainEdit or EndStampedEdit with a fake prompt.
 */
#include "common/fake_prompt.h"
#include "lyrics/lyrics_song_support.h"

#include "document/document.h"
#include "lyrics/text_editing.h"

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::test;

namespace {

TLines TenLines()
{
    TLines lines;
    for (int i = 0; i < 10; ++i)
        lines.emplace_back(108 + i * 400, QStringLiteral("Zeile %1").arg(i));
    return lines;
}

}  // namespace

TEST(PlainEdit, ChangedWordKeepsItsPositionWhileTheLineCountStays)
{
    TDocument document;
    TSong& song = document.Song;
    MakeSongWithLines(song, TenLines());
    QStringList editor = BeginEditLines(song, false);
    // The expectations show the tab coming back as four spaces and the trailing spaces dropped, in
    // the lines, the lyric events and LyricsArrayCopy alike.
    editor[4] = QStringLiteral("Neue\tZeile  ");
    TFakePrompt prompt;
    const TEditEnd end = document.EndPlainEdit(editor, prompt);
    EXPECT_TRUE(end.Ended);
    EXPECT_TRUE(end.Changed);
    EXPECT_EQ(LinesOf(song)[4], std::make_pair(1708, QStringLiteral("Neue    Zeile")));
    EXPECT_EQ(LyricEventsOf(song)[8], std::make_pair(1708, std::string("Neue    Zeile")));
    EXPECT_EQ(song.LyricsArrayCopy[4].Text, QStringLiteral("Neue    Zeile"));
}

TEST(PlainEdit, InsertedLineParksEveryLineFromItOnAtTheEnd)
{
    TDocument document;
    TSong& song = document.Song;
    // Here 8000 is the tick that parked lines count back from, 8 ticks apart.
    MakeSongWithLines(song, TenLines(), 8000);
    QStringList editor = BeginEditLines(song, false);
    editor.insert(3, QStringLiteral("dazu"));
    TFakePrompt prompt;
    ASSERT_TRUE(document.EndPlainEdit(editor, prompt).Ended);
    const TLines lines = LinesOf(song);
    ASSERT_EQ(lines.size(), 11u);
    // The line before the insertion keeps its place at 908.
    EXPECT_EQ(lines[2].first, 908);
    // For i = 3 the line is at 8000 - 8 * 8 = 7936, and for i = 10 at 8000 - 8 = 7992.
    for (int i = 3; i <= 10; ++i)
        EXPECT_EQ(lines[static_cast<size_t>(i)].first, 8000 - (11 - i) * 8) << i;
    EXPECT_EQ(lines[3].second, QStringLiteral("dazu"));
}

TEST(PlainEdit, NothingChangedRewritesNothingButStartsAt108AndSpacesLines)
{
    TDocument document;
    TSong& song = document.Song;
    // The two lines are only 3 ticks apart, closer than the 8 the edit keeps between lines.
    MakeSongWithLines(song, {{300, "a"}, {303, "b"}});
    const auto eventsBefore = LyricEventsOf(song);
    TFakePrompt prompt;
    const TEditEnd end = document.EndPlainEdit(BeginEditLines(song, false), prompt);
    EXPECT_TRUE(end.Changed);  // b moved 8 ticks behind a
    EXPECT_EQ(LinesOf(song), (TLines{{108, "a"}, {308, "b"}}));

    TDocument unchangedDocument;

    TSong& unchanged = unchangedDocument.Song;
    // At 600 ticks apart nothing needs moving, so Changed is false and the lyric events stay byte
    // for byte. The first line is still reported at 108, shown as 001.01.108.
    MakeSongWithLines(unchanged, {{300, "a"}, {900, "b"}});
    const auto events = LyricEventsOf(unchanged);
    const TEditEnd same = unchangedDocument.EndPlainEdit(BeginEditLines(unchanged, false), prompt);
    EXPECT_FALSE(same.Changed);
    EXPECT_EQ(LinesOf(unchanged).front().first, 108);
    EXPECT_EQ(unchanged.LyricsArray[0].MTC, QStringLiteral("001.01.108"));
    EXPECT_EQ(LyricEventsOf(unchanged), events);
    (void)eventsBefore;
}

TEST(PlainEdit, EmptyOrBlankEditorLeavesTheEditOpen)
{
    TDocument document;
    TSong& song = document.Song;
    MakeSongWithLines(song, {{300, "a"}});
    TFakePrompt prompt;
    // Neither an empty list nor a list of only blanks ends the edit, and the song keeps its single
    // line at 300.
    for (const QStringList& editor : {QStringList{}, QStringList{"  ", ""}}) {
        const TEditEnd end = document.EndPlainEdit(editor, prompt);
        EXPECT_FALSE(end.Ended);
        EXPECT_EQ(LinesOf(song), (TLines{{300, "a"}}));
    }
}

TEST(StampedEdit, ChangedStampsBecomePositions)
{
    TDocument document;
    TSong& song = document.Song;
    MakeSongWithLines(song, {{1920, "eins"}, {2400, "zwei"}, {2880, "drei"}});
    QStringList editor = BeginEditLines(song, true);
    // Stamps read bar.beat.tick, so 1920 is 002.01.000, four beats of 480 into the song.
    ASSERT_EQ(editor[0], QStringLiteral("002.01.000 eins"));
    // The new stamp 002.03.000 is 1920 + 2 * 480 = 2880.
    editor[0] = QStringLiteral("002.03.000 eins");   // two beats later
    // Tick 0 lies before zwei at 2400, so drei takes 2400. The acute accent comes back as an
    // apostrophe.
    editor[2] = QStringLiteral("001.01.000 drei\u00B4");  // before the line above it
    editor.insert(1, QString());                        // blank lines go
    TFakePrompt prompt;
    const TEditEnd end = document.EndStampedEdit(editor, prompt);
    ASSERT_TRUE(end.Ended) << end.Error.toStdString();
    // An unchanged stamp keeps its position; a stamp before the line above takes that line's.
    EXPECT_EQ(LinesOf(song), (TLines{{2880, "eins"}, {2400, "zwei"}, {2400, "drei'"}}));
    // 2400 written as a stamp is 002.02.000.
    EXPECT_EQ(song.LyricsArray[2].MTC, QStringLiteral("002.02.000"));
}

TEST(StampedEdit, WideTicksAndLinesWithoutText)
{
    TDocument document;
    TSong& song = document.Song;
    // With 1920 as the last argument, 3840 shows as 001.03.0000, two beats of 1920 in, with a
    // four-digit tick field.
    MakeSongWithLines(song, {{1920, "a"}, {3840, "b"}, {5760, "c"}}, 20000, 1920);
    QStringList editor = BeginEditLines(song, true);
    ASSERT_EQ(editor[1], QStringLiteral("001.03.0000 b"));
    editor[1] = QStringLiteral("001.03.0000 ");     // stays as an empty line inside the text
    editor.prepend(QStringLiteral("001.01.0000"));  // no text at the start: goes
    TFakePrompt prompt;
    ASSERT_TRUE(document.EndStampedEdit(editor, prompt).Ended);
    // The line emptied of text stays at 3840, while the textless stamp at the start is gone.
    EXPECT_EQ(LinesOf(song), (TLines{{1920, "a"}, {3840, ""}, {5760, "c"}}));
}

TEST(StampedEdit, StampThatIsNoNumberKeepsTheEditOpen)
{
    TDocument document;
    TSong& song = document.Song;
    MakeSongWithLines(song, {{1920, "a"}, {3840, "b"}});
    QStringList editor = BeginEditLines(song, true);
    editor[0] = QStringLiteral("001.01.000 A");
    editor[1] = QStringLiteral("00x.01.000 b");
    TFakePrompt prompt;
    const TEditEnd end = document.EndStampedEdit(editor, prompt);
    EXPECT_FALSE(end.Ended);
    // The error quotes the bar field that failed to parse as an integer.
    EXPECT_EQ(end.Error, QStringLiteral("'00x' ist kein gültiger Integerwert"));
    EXPECT_EQ(song.LyricsArray[0].Text, QStringLiteral("A"));  // taken over before the faulty line
}

TEST(PlainEdit, TextWithCharactersWindows1252LacksIsWrittenAsUtf8)
{
    TDocument document;
    TSong& song = document.Song;
    MakeSongWithLines(song, TenLines());
    TFakePrompt prompt;
    QStringList editor = BeginEditLines(song, false);
    editor[0] = QStringLiteral("Grüße");
    ASSERT_TRUE(document.EndPlainEdit(editor, prompt).Changed);
    // Every character of the first edit has a Windows-1252 byte, so that encoding is kept.
    EXPECT_EQ(song.LyricsEncoding, TLyricsEncoding::Windows1252);  // ü has its byte
    editor[1] = QStringLiteral("Łódź");
    ASSERT_TRUE(document.EndPlainEdit(editor, prompt).Changed);
    // The second edit has characters that Windows-1252 lacks, so the song switches to UTF-8.
    EXPECT_EQ(song.LyricsEncoding, TLyricsEncoding::Utf8);
    const auto events = LyricEventsOf(song);
    // Some lyric event must now hold the edited line as UTF-8 bytes.
    EXPECT_NE(std::find_if(events.begin(), events.end(), [](const auto& e) { return e.second == "\xC5\x81\xC3\xB3\x64\xC5\xBA"; }),
              events.end());
}
