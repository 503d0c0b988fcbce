/*
 * Tests BuildZeiloData, which turns a song's lyric lines into a prompter track of controller data
 * bytes: a header, then the text download with cursor commands woven in where they fall due, then
 * the remaining cursor commands at their own ticks. Expectations are read back through
 * ZeiloBytesOf as (tick, value) pairs or through ReadPrompterView, with bytes 4 ticks apart by
 * default. Build asserts that building raised no prompt message. Further cases cover Yamaha marker
 * notes, rebuilding over old data, the line limit, songs without lyrics or not loaded, a track end
 * that cuts the data, and a save and reread.
 */
#include "prompter/zeilo_builder.h"

#include "common/qstring_printer.h"
#include "prompter/prompter_view_text.h"
#include "prompter/zeilo_characters.h"
#include "prompter/zeilo_test_song.h"
#include "song/song_writer.h"

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::test;

namespace {

using TBytes = std::vector<std::pair<int32_t, int>>;

// Pairs each value with a tick, starting at firstTick and delta apart; e.g. values {1, 2} from 88
// in steps of 4 give (88, 1), (92, 2).
TBytes WithTicks(const std::vector<uint8_t>& values, int32_t firstTick, int32_t delta)
{
    TBytes bytes;
    for (size_t i = 0; i < values.size(); ++i)
        bytes.emplace_back(firstTick + static_cast<int32_t>(i) * delta, values[i]);
    return bytes;
}

TBytes Concat(TBytes front, const TBytes& back)
{
    front.insert(front.end(), back.begin(), back.end());
    return front;
}

// ASSERT inside a helper only returns from the helper, so the calling test goes on after a
// failure.
void Build(TSong& song, const TSettings& settings = TSettings())
{
    TRecordingPrompt prompt;
    BuildZeiloData(song, settings, prompt);
    ASSERT_TRUE(prompt.Messages.isEmpty()) << prompt.Messages.join(u'|').toStdString();
}

}  // namespace

TEST(ZeiloBuilder, HeaderTakesTheFirstTicks)
{
    for (bool inverse : {false, true}) {
        TSettings settings;
        settings.ZeiloFont = 3;
        settings.ZeiloFontHeight = 5;
        settings.ZeiloInversVideo = inverse;
        TSong song;
        MakeZeiloSong(song, {{5000, QStringLiteral("a")}}, 10000);
        Build(song, settings);
        const TBytes bytes = ZeiloBytesOf(song, settings);
        const std::vector<uint8_t> header = ExpectedZeiloHeader(3, 5, inverse);
        // The inverse setting adds one header byte.
        ASSERT_EQ(header.size(), inverse ? 22u : 21u);
        ASSERT_GT(bytes.size(), header.size());
        EXPECT_EQ(TBytes(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(header.size())),
                  WithTicks(header, 4, 4));
        // Header bytes sit at 4, 8 and so on, so the last one is at 4 * 22 = 88 or 4 * 21 = 84,
        // and the text begins one step later.
        EXPECT_EQ(bytes[header.size() - 1].first, inverse ? 88 : 84);
        EXPECT_EQ(bytes[header.size()], std::make_pair(inverse ? 92 : 88, int('a')));
    }
}

TEST(ZeiloBuilder, DueCommandsAreWovenIntoTheDownloadAndLaterOnesSentAtTheirTicks)
{
    TSong song;
    MakeZeiloSong(song, {{242, QStringLiteral("Hi")}, {2000, QStringLiteral("Ho")}}, 3000);
    Build(song);
    // "Hi" is due at tick 92, the tick of its second character: its command follows that one.
    const TBytes stream = WithTicks({'H', 'i', 23, 9, 30, 10, 28, 22, 13, 'H', 'o', 13, 23, 12}, 88, 4);
    const TBytes separate = WithTicks({9, 30, 10, 29}, 1850, 4);
    const TBytes header = WithTicks(ExpectedZeiloHeader(), 4, 4);
    EXPECT_EQ(ZeiloBytesOf(song, TSettings()), Concat(Concat(header, stream), separate));
    // Two events for the name and end of track, 21 header bytes plus 14 stream bytes, and 4 bytes
    // of the separate command.
    EXPECT_EQ(song.PrompterTrack().TrkEventCounter, 2 + 35 + 4);
    EXPECT_TRUE(song.PrompterTrack().TrkLastEvent->IsEndOfTrack());
    EXPECT_EQ(song.PrompterTrack().TrkLastEvent->Position, 3000);
    // The working list of hit points is emptied once the track is written.
    EXPECT_TRUE(song.LyricsWorkArray.empty());
    EXPECT_EQ(song.LyricsWorkArrayElements, 0);
}

TEST(ZeiloBuilder, DownloadIsWholeAndEveryCursorCommandPointsBehindItsLine)
{
    std::vector<TLyricLine> lines;
    for (int i = 0; i < 150; ++i) {
        const QString text = QStringLiteral("Zeile %1 äöüß").arg(i);
        lines.push_back({1000 + 480 * i, i == 1 ? QStringLiteral("Am  G") : i == 2 ? QString() : text});
    }
    TSong song;
    MakeZeiloSong(song, lines, 1000 + 480 * 150 + 1000);
    Build(song);
    const TPrompterView view = ReadPrompterView(song, TSettings());

    EXPECT_TRUE(view.Complete);
    EXPECT_EQ(view.Fault, QString());
    EXPECT_EQ(view.Identification, QStringLiteral("KANTIRO4ZEILO"));
    EXPECT_EQ(view.Font, 1);
    EXPECT_EQ(view.FontHeight, 1);
    EXPECT_FALSE(view.Inverse);
    QStringList shown;
    for (const TLyricLine& line : lines)
        shown.append(line.Text.isEmpty() ? QStringLiteral(" ") : line.Text);
    shown.append(QString());  // behind the last line end
    EXPECT_EQ(view.Lines, shown);
    std::vector<bool> chordLines(shown.size(), false);
    chordLines[1] = true;
    EXPECT_EQ(view.ChordLine, chordLines);

    ASSERT_EQ(view.Cursor.size(), lines.size());
    // At 4 ticks a byte, the download runs on long after the first lines fall due. Early commands
    // are therefore woven in and later ones sent alone, and the bounds below check that both kinds
    // occur.
    int woven = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const TCursorCommand& command = view.Cursor[i];
        const int32_t due = lines[i].Position - 150;
        EXPECT_EQ(command.Line, static_cast<int>(i));
        EXPECT_EQ(command.Column, CodePointCount(lines[i].Text)) << "line " << i;
        if (command.InStream) {
            ++woven;
            // Right after the character whose byte reached the due tick: its bytes, then 23, then 9.
            EXPECT_GE(command.Tick, due) << "line " << i;
            EXPECT_LE(command.Tick, due + 4 * 4) << "line " << i;
        } else {
            // Commands sent alone go out exactly at the line's position less the 150-tick lead.
            EXPECT_EQ(command.Tick, due) << "line " << i;
        }
    }
    EXPECT_GT(woven, 0);
    EXPECT_LT(woven, 150);
}

TEST(ZeiloBuilder, CloseLinesShareOneCursorCommand)
{
    struct Case {
        const char* name;
        std::vector<int32_t> positions;
        std::vector<int> commandedLines;
    } cases[] = {
        {"far apart", {1000, 3000, 5000}, {0, 1, 2}},
        {"8 ticks apart", {1000, 3000, 3008, 5000}, {0, 2, 3}},
        {"first line is always due", {1000, 1005, 1010, 3000}, {0, 2, 3}},
        {"10 ticks apart after the first", {1000, 1010, 3000}, {0, 1, 2}},
        {"10 ticks apart later on", {1000, 3000, 3010, 5000}, {0, 2, 3}},
    };
    // A line whose successor lies within 8 ticks gets no command of its own, except the first
    // line, which is always commanded; 10 ticks apart keeps both. E.g. at 3000 and 3008 only the
    // line at 3008 is commanded, and from 1000, 1005, 1010 just the line at 1005 is dropped.
    for (const Case& c : cases) {
        std::vector<TLyricLine> lines;
        for (int32_t position : c.positions)
            lines.push_back({position, QStringLiteral("x")});
        TSong song;
        MakeZeiloSong(song, lines, 6000);
        Build(song);
        const TPrompterView view = ReadPrompterView(song, TSettings());
        EXPECT_TRUE(view.Complete) << c.name;
        EXPECT_EQ(CommandedLines(view), c.commandedLines) << c.name;
    }
}

TEST(ZeiloBuilder, CommandsDueBeforeBytesAlreadyPlacedFollowThemInTheList)
{
    TSettings settings;
    // At 16 ticks a byte the download still ends before 850, so all three commands are sent
    // separately.
    settings.ZeiloDeltaTicks = 16;
    TSong song;
    MakeZeiloSong(song, {{1000, "A"}, {1010, "B"}, {3000, "C"}}, 6000);
    Build(song, settings);
    const TBytes bytes = ZeiloBytesOf(song, settings);
    // The last 12 bytes are the three 4-byte commands, due at 850, 860 and 2850. The second starts
    // at 860 yet follows all of the first one's bytes up to 898, so the list is ordered by
    // command, not by tick.
    const TBytes separate(bytes.end() - 12, bytes.end());
    EXPECT_EQ(separate, Concat(Concat(WithTicks({9, 29, 10, 28}, 850, 16), WithTicks({9, 29, 10, 29}, 860, 16)),
                               WithTicks({9, 29, 10, 30}, 2850, 16)));
}

TEST(ZeiloBuilder, CommandDueBeforeTheDownloadEndsFollowsItsLastByte)
{
    TSong song;
    MakeZeiloSong(song, {{250, QStringLiteral("Hi")}}, 3000);
    Build(song);
    // Due at tick 100, after the last text byte (96) but with the closing 23, 12 at 100 and 104.
    const TBytes stream = WithTicks({'H', 'i', 13, 23, 12}, 88, 4);
    const TBytes command = WithTicks({9, 30, 10, 28}, 100, 4);
    const TBytes header = WithTicks(ExpectedZeiloHeader(), 4, 4);
    EXPECT_EQ(ZeiloBytesOf(song, TSettings()), Concat(Concat(header, stream), command));
    const TPrompterView view = ReadPrompterView(song, TSettings());
    EXPECT_TRUE(view.Complete);
    EXPECT_EQ(view.Fault, QString());
    EXPECT_EQ(CommandedLines(view), std::vector<int>{0});
}

TEST(ZeiloBuilder, YamahaMarkersOnlyWhenSetButAlwaysCleanedUp)
{
    TSettings yamaha;
    yamaha.ZeiloForYamaha = true;
    TSong song;
    MakeZeiloSong(song, {{1000, "A"}}, 3000);
    Build(song, yamaha);
    const std::vector<TEventRow> rows = RowsOf(song.PrompterTrack());
    ASSERT_GE(rows.size(), 5u);
    // With ZeiloForYamaha, a key-36 note-on at velocity 3 at tick 3 and a velocity-0 note-on at
    // tick 6 bracket the first header byte at tick 4.
    EXPECT_EQ(rows[1], TEventRow(3, 0x9F, 1, -1, 36, 3, ""));
    EXPECT_EQ(rows[2], TEventRow(4, 0xBF, 1, -1, 98, 24, ""));
    EXPECT_EQ(rows[3], TEventRow(6, 0x9F, 1, -1, 36, 0, ""));
    EXPECT_EQ(rows[4], TEventRow(8, 0xBF, 1, -1, 98, 'K', ""));

    // Rebuilding without the setting removes the markers again, leaving rows and counter equal to
    // a plain build.
    Build(song);
    TSong plain;
    MakeZeiloSong(plain, {{1000, "A"}}, 3000);
    Build(plain);
    EXPECT_EQ(RowsOf(song.PrompterTrack()), RowsOf(plain.PrompterTrack()));
    EXPECT_EQ(song.PrompterTrack().TrkEventCounter, plain.PrompterTrack().TrkEventCounter);
}

TEST(ZeiloBuilder, RebuildingGivesTheSameTrack)
{
    TSettings settings;
    settings.ZeiloForYamaha = true;
    settings.ZeiloInversVideo = true;
    settings.CopyrightString = QStringLiteral("© Brevon");
    TSong song;
    MakeZeiloSong(song, NumberedLines(30, 200, 300), 12000);
    Build(song, settings);
    const std::vector<TEventRow> once = RowsOf(song.PrompterTrack());
    const int32_t counter = song.PrompterTrack().TrkEventCounter;
    TRecordingPrompt prompt;
    UpdateZeiloeData(song, settings, prompt);
    EXPECT_EQ(RowsOf(song.PrompterTrack()), once);
    EXPECT_EQ(song.PrompterTrack().TrkEventCounter, counter);
    EXPECT_TRUE(prompt.Messages.isEmpty());
}

TEST(ZeiloBuilder, SongWithoutLyricsLosesOldDataAndGetsNone)
{
    TSong song;
    MakeZeiloSong(song, {{1000, "A"}}, 3000);
    Build(song);
    TMyTrack& source = song.MidiTrack[0];
    const PtrMidiEvent early = NewChannelEvent(song, 0xB0, 7, 100, 30);
    song.InsertEventAfter(source, EventsOf(source)[1], early);
    // Without lyrics nothing is built, but the old prompter data is still removed, leaving just
    // the track's name and end.
    song.LyricsArray.clear();
    song.LyricsArrayElements = 0;
    Build(song);
    EXPECT_EQ(RowsOf(song.PrompterTrack()),
              (std::vector<TEventRow>{{0, 0xFF, 2, 3, 0, 0, "Zeiloe"}, {3000, 0xFF, 2, 47, 0, 0, ""}}));
    EXPECT_EQ(song.PrompterTrack().TrkEventCounter, 2);
    // The source tracks are still cleared at their start, and their times follow.
    EXPECT_EQ(early->Position, 61);
    EXPECT_EQ(early->TimePosition, 61);
}

TEST(ZeiloBuilder, NothingChangesWithoutALoadedSong)
{
    TSong song;
    MakeZeiloSong(song, {{1000, "A"}}, 3000);
    Build(song);
    const std::vector<TEventRow> built = RowsOf(song.PrompterTrack());
    // With no loaded song the build leaves the track as it was, even though a lyric changed, and
    // raises no message.
    song.MidiFileLoaded = false;
    song.LyricsArray[0].Text = QStringLiteral("B");
    Build(song);
    EXPECT_EQ(RowsOf(song.PrompterTrack()), built);
}

TEST(ZeiloBuilder, MoreThan9999LinesAreRefusedAfterTheCleanUp)
{
    TSong song;
    MakeZeiloSong(song, NumberedLines(5, 1000, 480), 400000);
    Build(song);
    // 10000 lines exceed the limit. The earlier 5-line data is removed before the refusal, so two
    // rows remain, and no hit points are left.
    SetLyrics(song, NumberedLines(10000, 1000, 20));
    TRecordingPrompt prompt;
    BuildZeiloData(song, TSettings(), prompt);
    EXPECT_EQ(prompt.Messages, QStringList{QStringLiteral("Es werden nicht mehr als 10000 Zeilen unterstützt!")});
    EXPECT_EQ(RowsOf(song.PrompterTrack()).size(), 2u);
    EXPECT_TRUE(song.LyricsWorkArray.empty());
}

TEST(ZeiloBuilder, NineThousandNineHundredNinetyNineLinesAreAddressed)
{
    TSong song;
    MakeZeiloSong(song, NumberedLines(9999, 1000, 20), 1000000);
    Build(song);
    const TPrompterView view = ReadPrompterView(song, TSettings());
    EXPECT_TRUE(view.Complete);
    EXPECT_EQ(view.Fault, QString());
    EXPECT_EQ(view.Lines.size(), 10000);
    ASSERT_EQ(view.Cursor.size(), 9999u);
    EXPECT_EQ(view.Cursor.back().Line, 9998);
}

TEST(ZeiloBuilder, TrackEndingEarlyKeepsOnlyTheBytesBeforeIt)
{
    TSong song;
    // The line falls due at 50 - 150, before the download, so its command is woven in after the
    // first character. The track ends at 100, so only the 21 header bytes and 'H', 23, 9 at 88,
    // 92, 96 remain.
    MakeZeiloSong(song, {{50, QStringLiteral("Hallo Welt")}}, 100);
    Build(song);
    const TBytes bytes = ZeiloBytesOf(song, TSettings());
    ASSERT_EQ(bytes.size(), 24u);
    EXPECT_EQ(bytes.back(), std::make_pair(96, 9));
    const TPrompterView view = ReadPrompterView(song, TSettings());
    // Data cut off by the track end leaves the view incomplete without a fault, and the unfinished
    // cursor command is not listed.
    EXPECT_FALSE(view.Complete);
    EXPECT_EQ(view.Fault, QString());
    EXPECT_EQ(view.StreamBytes, 24);
    EXPECT_EQ(view.Lines, QStringList{QStringLiteral("H")});
    EXPECT_TRUE(view.Cursor.empty());
}

TEST(ZeiloBuilder, SavedSongCarriesARecognisedSignatureAndRebuildsTheSame)
{
    const std::vector<TLyricLine> lines = {{1000, QStringLiteral("Grüß dich")}, {2000, QStringLiteral("C  G")}};
    TSong song;
    MakeZeiloSong(song, lines, 4000);
    Build(song);

    TSong reread;
    // Encoding as format 1 and decoding again gives a song as read from a file.
    DecodeWithTimeMap(reread, EncodeFormat1(song, TSaveOptions()));
    // The reader recognises the data on channel 15 with controller 98 in the last source track,
    // and flags that track as old prompter data.
    EXPECT_EQ(reread.ZeiloReadMidiChannel, 15);
    EXPECT_EQ(reread.ZeiloReadCmdController, 98);
    ASSERT_EQ(reread.ZeiloReadControllerTrack, reread.NumberOfSourceTracks - 1);
    EXPECT_TRUE(reread.MidiTrack[static_cast<size_t>(reread.ZeiloReadControllerTrack)].TrkOldZeiloe);

    // The reread song must be marked loaded, or the build changes nothing, as the test for
    // unloaded songs shows.
    reread.MidiFileLoaded = true;
    SetLyrics(reread, lines);
    Build(reread);
    TSong fresh;
    MakeZeiloSong(fresh, lines, 4000);
    Build(fresh);
    // Equal formatted views show that the rebuild replaced the old data rather than adding to it.
    EXPECT_EQ(FormatPrompterView(ReadPrompterView(reread, TSettings())),
              FormatPrompterView(ReadPrompterView(fresh, TSettings())));
}
