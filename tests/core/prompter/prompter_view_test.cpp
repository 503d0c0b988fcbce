/*
 * Tests how ReadPrompterView decodes the controller bytes of a prompter track into a header, text
 * lines, chord flags and cursor commands, how it names data off the format, and how
 * FormatPrompterView lists a view as text. ViewOf places each byte as a control-change event with
 * status 0xBF and controller 98, 4 ticks apart, so byte k sits at tick 4 * (k + 1). The tick
 * numbers in the expectations and fault messages follow from that. Stream puts the 22-byte header
 * for font 2, height 4 and inverse video in front of the bytes under test.
 */
#include "prompter/prompter_view.h"

#include "common/qstring_printer.h"
#include "prompter/prompter_view_text.h"
#include "prompter/zeilo_test_song.h"

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::test;

namespace {

// A prompter track carrying the values as data bytes every 4 ticks.
TPrompterView ViewOf(const std::vector<uint8_t>& values)
{
    TSong song;
    // No lyrics, and a track end at tick 100000, far behind the last byte, so the track end never
    // cuts a byte off.
    MakeZeiloSong(song, {}, 100000);
    TMyTrack& track = song.PrompterTrack();
    // New bytes go right after the track's name event, each after the previous one, so they keep
    // their order.
    PtrMidiEvent previous = track.TrkFirstEvent->NextEvent;
    int32_t tick = 4;
    for (uint8_t value : values) {
        PtrMidiEvent event = NewChannelEvent(song, 0xBF, 98, value, tick);
        song.InsertEventAfter(track, previous, event);
        previous = event;
        tick += 4;
    }
    return ReadPrompterView(song, TSettings());
}

std::vector<uint8_t> Stream(const std::vector<uint8_t>& afterHeader)
{
    std::vector<uint8_t> bytes = ExpectedZeiloHeader(2, 4, true);
    bytes.insert(bytes.end(), afterHeader.begin(), afterHeader.end());
    return bytes;
}

}  // namespace

TEST(PrompterView, ReadsTheDownloadAsTheDeviceShowsIt)
{
    // The 26 bytes after the header decode as follows. 'C G' is a chord line. 'G', two escaped
    // pairs and 'e' give 'Güße', with a cursor command woven in between. An empty line lies behind
    // the last line end. The download closes with 23, 12 after 22 of these bytes, so StreamBytes
    // is 44, and the trailing 9, 127, 10, 28 is a cursor command outside it.
    const TPrompterView view = ViewOf(Stream({11, 'C', ' ', 'G', 13, 'G', 27, 124, 27, 95, 23, 9, 30, 16, 29, 10, 30,
                                              22, 'e', 13, 23, 12, 9, 127, 10, 28}));
    EXPECT_EQ(view.Identification, QStringLiteral("KANTIRO4ZEILO"));
    EXPECT_EQ(view.Font, 2);
    EXPECT_EQ(view.FontHeight, 4);
    EXPECT_TRUE(view.Inverse);
    EXPECT_EQ(view.Lines, (QStringList{"C G", "Güße", ""}));
    EXPECT_EQ(view.ChordLine, (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(view.Complete);
    EXPECT_EQ(view.StreamBytes, 22 + 22);
    EXPECT_EQ(view.Fault, QString());
    ASSERT_EQ(view.Cursor.size(), 2u);
    // Ticks are those of the command's first byte: header 22 bytes, then the text.
    EXPECT_EQ(view.Cursor[0].Tick, 4 * (22 + 12));
    // Line bytes 29 and 30, each less 28, give 1 * 100 + 2 = 102, as in the six-byte form; column
    // byte 30 gives 2.
    EXPECT_EQ(view.Cursor[0].Line, 102);
    EXPECT_EQ(view.Cursor[0].Column, 2);
    EXPECT_TRUE(view.Cursor[0].InStream);
    EXPECT_EQ(view.Cursor[1].Tick, 4 * (22 + 23));
    EXPECT_EQ(view.Cursor[1].Line, 0);
    // Column byte 127 less 28 gives 99, the highest column.
    EXPECT_EQ(view.Cursor[1].Column, 99);
    EXPECT_FALSE(view.Cursor[1].InStream);
}

TEST(PrompterView, DataOffTheFormatIsNamedAndStopsTheReading)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool complete;
        QString fault;
    } cases[] = {
        {"no data", {}, false, QString()},
        {"cut off", Stream({'a', 23}), false, QString()},
        {"no header", {5}, false, "Byte 0 (Tick 4, Wert 5): Anfang des Downloads erwartet"},
        {"unknown code in the text", Stream({'a', 1}), false, "Byte 23 (Tick 96, Wert 1): unbekannter Code im Text"},
        {"command without line", Stream({23, 9, 30, 22}), false, "Byte 25 (Tick 104, Wert 22): Zeilencode erwartet"},
        {"separate command cut off", Stream({23, 12, 9, 30}), true,
         "Byte 24 (Tick 100, Wert 9): Cursorbefehl unvollständig"},
    };
    // Each fault names the byte index, its tick 4 * (index + 1) and its value. Bytes that simply
    // stop, with no data or cut off after 23, leave the view incomplete but give no fault. In the
    // last case the download itself is complete, and the fault lies in the cursor command after
    // it, reported at its first byte, 9.
    for (const Case& c : cases) {
        const TPrompterView view = ViewOf(c.bytes);
        EXPECT_EQ(view.Complete, c.complete) << c.name;
        EXPECT_EQ(view.Fault, c.fault) << c.name;
    }
}

TEST(PrompterView, FormatsOneItemPerLine)
{
    TPrompterView view;
    view.Identification = QStringLiteral("KANTIRO4ZEILO");
    view.Font = 1;
    view.FontHeight = 2;
    view.Lines = QStringList{"Am G", "Hallo", ""};
    // The 'A' column in the expected text marks the chord line, and a view without a fault gets no
    // Fehler line.
    view.ChordLine = {true, false, false};
    view.Cursor = {{850, 0, 4, false}, {1850, 1, 5, true}};
    view.StreamBytes = 40;
    view.Complete = true;
    EXPECT_EQ(FormatPrompterView(view), QStringLiteral("Kennung: KANTIRO4ZEILO\n"
                                                       "Schrift: 1, Schrifthöhe: 2, invers: nein\n"
                                                       "Download: 40 Bytes, vollständig: ja\n"
                                                       "Zeilen: 3\n"
                                                       "0 A Am G\n"
                                                       "1   Hallo\n"
                                                       "2   \n"
                                                       "Cursorbefehle: 2\n"
                                                       "Tick 850: Zeile 0, Spalte 4\n"
                                                       "Tick 1850: Zeile 1, Spalte 5 (im Download)\n"));
    // A fault is appended as the last line of the listing.
    view.Fault = QStringLiteral("Byte 3 (Tick 16, Wert 1): unbekannter Code im Text");
    EXPECT_TRUE(FormatPrompterView(view).endsWith(
        QStringLiteral("\nFehler: Byte 3 (Tick 16, Wert 1): unbekannter Code im Text\n")));
}
