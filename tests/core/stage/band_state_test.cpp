/*
 * Tests the JSON message that BandStateMessage builds for the band's page from a TBandView, filled
 * here the way StateAt fills it. The message carries the current and next lines with their chords
 * and headings, the count-in, elapsed time, length and titles, and a message when no song or no
 * lyrics are open. Edits to the document, such as transposition and the lyrics offset, must show
 * in the next message, and a view with ChordSettings adds chords for each transposing instrument.
 * Sung and Chords pick fields out of the parsed message.
 */
#include "common/fake_prompt.h"
#include "common/qstring_printer.h"
#include "stage/stage_song_support.h"

#include "document/document.h"
#include "stage/band_state.h"
#include "stage/live_chords.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::test;

namespace {

// The page's view of the document at `ms`, as the owner of the server builds it.
QJsonObject StateAt(const TDocument& document, int32_t ms, const QString& nextTitle = QString())
{
    TBandView view;
    view.Title = QStringLiteral("Entchen");
    view.Lines = BuildStageLines(document.Song, document.Settings);
    view.LengthMs = document.Song.SongLength;
    // The song's lyrics offset is passed here, so ApplyLyricsOffset shows in every later state.
    view.At = StagePositionAt(document.Song, view.Lines, ms, document.Song.LyricsOffset);
    view.Ms = ms;
    view.Playing = true;
    view.NextTitle = nextTitle;
    const QByteArray message = BandStateMessage(view);
    EXPECT_FALSE(message.contains('\n'));  // one line: a server-sent event's data
    return QJsonDocument::fromJson(message).object();
}

QString Sung(const QJsonObject& state, const char* which)
{
    return state.value(QLatin1String(which)).toObject().value(QStringLiteral("sung")).toString();
}

QString Chords(const QJsonObject& state)
{
    QStringList chords;
    for (const QJsonValue chord : state.value(QStringLiteral("line")).toObject().value(QStringLiteral("chords")).toArray())
        chords << QStringLiteral("%1@%2").arg(chord[QStringLiteral("name")].toString()).arg(chord[QStringLiteral("at")].toInt());
    return chords.join(u' ');
}

}  // namespace

TEST(BandState, WhatThePageGetsAsTheSongPlays)
{
    TDocument document;
    MakeSongWithLines(document.Song, StageSongText(), 40000);
    const int32_t length = document.Song.SongLength;
    ASSERT_GT(length, 30000);
    const struct {
        int32_t ms;
        const char* line;
        const char* chords;
        const char* heading;
        const char* next;
        int countIn;
        int elapsed;
        const char* nextTitle;  // shown only in the last 20 s or after the last line
    } cases[] = {
        {0, "", "", "", "Alle meine Entchen", 4, 0, ""},  // counting in, the title line comes next
        {500, "Alle meine Entchen", "", "", "Alle meine Entchen", 3, 0, ""},
        {1950, "Alle meine Entchen", "G@0 D7@8", "Strophe:", "schwimmen auf dem See", 0, 1000, ""},
        {4999, "schwimmen auf dem See", "", "Strophe:", "Köpfchen in das Wasser", 0, 4000, ""},
        {7000, "Köpfchen in das Wasser", "C@0", "Refrain:", "", 0, 7000, ""},
        {9000, "", "G@0 D7@4 G@8", "Refrain:", "", 0, 9000, "Morgen"},  // the closing interlude: the last line came
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        const QJsonObject state = StateAt(document, c.ms, QStringLiteral("Morgen"));
        EXPECT_EQ(Sung(state, "line"), QString::fromUtf8(c.line));
        EXPECT_EQ(Chords(state), QString::fromUtf8(c.chords));
        EXPECT_EQ(state[QStringLiteral("line")][QStringLiteral("heading")].toString(), QString::fromUtf8(c.heading));
        EXPECT_EQ(Sung(state, "next"), QString::fromUtf8(c.next));
        EXPECT_EQ(state[QStringLiteral("countIn")].toInt(), c.countIn);
        EXPECT_EQ(state[QStringLiteral("elapsed")].toInt(), c.elapsed);
        // Length, title, the flags telling the page there are chords and headings, and the empty
        // message stay the same throughout playback.
        EXPECT_EQ(state[QStringLiteral("length")].toInt(), length);
        EXPECT_EQ(state[QStringLiteral("nextTitle")].toString(), QString::fromUtf8(c.nextTitle));
        EXPECT_EQ(state[QStringLiteral("title")].toString(), QStringLiteral("Entchen"));
        EXPECT_TRUE(state[QStringLiteral("hasChords")].toBool());
        EXPECT_TRUE(state[QStringLiteral("hasHeadings")].toBool());
        EXPECT_TRUE(state[QStringLiteral("message")].toString().isEmpty());
    }
    // At 9000 the last line has passed, so the line is marked as an interlude and next is null.
    EXPECT_TRUE(StateAt(document, 9000)[QStringLiteral("line")][QStringLiteral("interlude")].toBool());
    EXPECT_TRUE(StateAt(document, 9000)[QStringLiteral("next")].isNull());
    EXPECT_FALSE(StateAt(document, 1950)[QStringLiteral("line")][QStringLiteral("interlude")].toBool());
}

TEST(BandState, EditsReachThePageAsTheStageViewShowsThem)
{
    TDocument document;
    MakeSongWithLines(document.Song, StageSongText(), 40000);
    TFakePrompt prompt;
    // Built from an empty view before any edit, this later serves as the message for nothing open.
    const QByteArray before = BandStateMessage(TBandView{});

    // Transposed by two semitones: the chords over the same characters, two steps up.
    document.Transposition.Amount = 2;
    // ApplyTransposition reads the amount set just before it; the chord offsets stay the same, and
    // only the names move up two semitones.
    document.ApplyTransposition(prompt);
    EXPECT_EQ(Chords(StateAt(document, 1950)), QStringLiteral("A@0 E7@8"));

    // The lyrics a second earlier (a capture or an offset): the second line is current sooner.
    EXPECT_EQ(Sung(StateAt(document, 3000), "line"), QStringLiteral("Alle meine Entchen"));
    // Before the offset the first line is still current at 3000. After it, StateAt passes the new
    // LyricsOffset, and the second line becomes current.
    document.ApplyLyricsOffset(1000, prompt);
    EXPECT_EQ(Sung(StateAt(document, 3000), "line"), QStringLiteral("schwimmen auf dem See"));

    // Nothing open, and a song without words.
    EXPECT_EQ(QJsonDocument::fromJson(before).object()[QStringLiteral("message")].toString(), QStringLiteral("Kein Lied geöffnet"));
    TBandView wordless;
    wordless.Title = QStringLiteral("Instrumental");
    wordless.LengthMs = 60000;
    EXPECT_EQ(QJsonDocument::fromJson(BandStateMessage(wordless)).object()[QStringLiteral("message")].toString(),
              QStringLiteral("Dieses Lied hat keinen Text"));

    // A notice and remote control are passed on; texts with quotes stay whole.
    TBandView noticed;
    noticed.Notice = QStringLiteral("Nochmal drücken: nächster Titel \"Morgen\"");
    noticed.Remote = true;
    // The notice goes through JSON encoding, so its quotes come back whole and the message still
    // parses.
    const QJsonObject state = QJsonDocument::fromJson(BandStateMessage(noticed)).object();
    EXPECT_EQ(state[QStringLiteral("notice")].toString(), noticed.Notice);
    EXPECT_TRUE(state[QStringLiteral("remote")].toBool());
}

TEST(BandState, EveryInstrumentGetsItsChordsTheKeyAndTheSetList)
{
    TDocument document;
    MakeSongWithLines(document.Song, StageSongText(), 40000);
    TBandView view;
    view.Lines = BuildStageLines(document.Song, document.Settings);
    // Shifts the stage lines' chords up by two, so the current line's sounding chords read A E7.
    ShiftStageChords(view.Lines, 2, true, document.Settings);  // the band plays it a tone higher
    view.At = StagePositionAt(document.Song, view.Lines, 2100, 0);
    view.ChordSettings = &document.Settings;
    view.PlayedRoot = 9;  // A-Dur
    view.Key = QStringLiteral("G-Dur → A-Dur (+2)");
    view.SetList = {{QStringLiteral("Entchen"), QStringLiteral("A-Dur (+2)"), true},
                    {QStringLiteral("Zugabe"), QString(), false}};
    const QJsonObject state = QJsonDocument::fromJson(BandStateMessage(view)).object();
    const QJsonObject line = state.value(QStringLiteral("line")).toObject();
    // Without an instrument name this returns the sounding chords; otherwise it returns the chords
    // under that name in the line's for object.
    const auto names = [&](const char* instrument) {
        const QJsonArray chords = instrument ? line[QStringLiteral("for")][QLatin1String(instrument)].toArray()
                                             : line[QStringLiteral("chords")].toArray();
        QStringList list;
        for (const QJsonValue chord : chords)
            list << chord[QStringLiteral("name")].toString();
        return list.join(u' ');
    };
    EXPECT_EQ(names(nullptr), QStringLiteral("A E7"));
    // Each variant is the sounding chord moved by a fixed interval: capo2 two semitones down, bb
    // two up, eb three down and f seven up. So A E7 becomes G D7, B F#7, F# C#7 and E B7.
    EXPECT_EQ(names("capo2"), QStringLiteral("G D7"));   // shapes of G on the second fret
    EXPECT_EQ(names("bb"), QStringLiteral("B F#7"));      // a tone above the sounding chords
    EXPECT_EQ(names("eb"), QStringLiteral("F# C#7"));
    EXPECT_EQ(names("f"), QStringLiteral("E B7"));
    // The for object holds one entry per instrument listed by BandInstruments.
    EXPECT_EQ(BandInstruments().size(), size_t(line[QStringLiteral("for")].toObject().size()));
    EXPECT_EQ(state[QStringLiteral("key")].toString(), QStringLiteral("G-Dur → A-Dur (+2)"));
    // The set list passes through in order, with each entry's key and current flag.
    const QJsonArray set = state[QStringLiteral("set")].toArray();
    ASSERT_EQ(set.size(), 2);
    EXPECT_EQ(set[0][QStringLiteral("key")].toString(), QStringLiteral("A-Dur (+2)"));
    EXPECT_TRUE(set[0][QStringLiteral("current")].toBool());
    EXPECT_FALSE(set[1][QStringLiteral("current")].toBool());
    // A page without the settings (the tool's own view before) gets no variants.
    view.ChordSettings = nullptr;
    EXPECT_FALSE(QJsonDocument::fromJson(BandStateMessage(view)).object()[QStringLiteral("line")].toObject().contains(QStringLiteral("for")));
}
