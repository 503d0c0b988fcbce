// The stage window: what it shows for a time of the song, the text geometry it rests on, and
// how it behaves as a window (keys, screens, pointer, repaints).
#include "main/key_hook.h"
#include "stageview/stage_form.h"
#include "stageview/stage_layout.h"

#include "lyrics/lyrics_song_support.h"
#include "stage/stage_lines.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::gui;
using namespace kantiro::test;

namespace {

const QString kFamily = QStringLiteral("DejaVu Sans");

// Where character `column` of `text` starts, as Qt's own text layout puts the cursor there.
qreal CursorX(const QString& text, int column, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    return line.cursorToX(column);
}

std::vector<TStageItem> Parts(const TStageForm& form, TStagePart part)
{
    std::vector<TStageItem> found;
    for (const TStageItem& item : form.Shown())
        if (item.Part == part)
            found.push_back(item);
    return found;
}

QStringList Texts(const TStageForm& form, TStagePart part)
{
    QStringList texts;
    for (const TStageItem& item : Parts(form, part))
        texts.append(item.Text);
    return texts;
}

// 4/4 at 120 per minute: a bar is 2000 ms. A title at the song's start, a verse with chords,
// the next section right after it, and an interlude from 8 s to the end of the song.
TLines SongText()
{
    return {{108, "Der Mond ist aufgegangen"},       {1900, "Strophe:"},
            {1916, "D         A7"},                   {1920, "Der Mond ist aufgegangen"},
            {3840, "die goldnen Sternlein prangen"},  {5760, "Refrain:"},
            {5764, "G"},                              {5768, "So legt euch denn, ihr Brüder"},
            {7680, "D   A7  D"}};
}

class StageForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeSongWithLines(Song, SongText(), 40 * 960);
        Lines = BuildStageLines(Song, TSettings());
        Form.SetSong(QStringLiteral("Der Mond ist aufgegangen"), Lines, 40000);
        Form.resize(1280, 720);
        Form.show();
    }
    void At(int32_t ms) { Form.SetPosition(StagePositionAt(Song, Lines, ms, 0), ms); }

    TSong Song;
    AStageLines Lines;
    TStageForm Form;
};

}  // namespace

TEST(StageLayout, ChordsStandOverTheCharactersOfTheirColumnsInAProportionalFont)
{
    const TStageFonts fonts = StageFonts(kFamily, 60);
    const QFontMetricsF sung(fonts.Sung), chords(fonts.Chords);
    // sung line, chord line, the sung line's column of each chord
    const struct {
        const char* sung;
        const char* chords;
        std::vector<int> columns;
    } cases[] = {
        {"Alle meine Entchen", "G       D7", {0, 8}},
        {"iiiiiiiiiiii WWWWWWWWWWWW", "C       G        Am", {0, 8, 17}},  // narrow and wide letters
        {"  Köpfchen in das Wasser", "  C        F", {2, 11}},             // leading blanks keep the columns
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.sung);
        SCOPED_TRACE(c.sung);
        const std::vector<TPlacedChord> placed = PlaceChords(QString::fromUtf8(c.chords), text, sung, chords);
        ASSERT_EQ(placed.size(), c.columns.size());
        for (size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i].Column, c.columns[i]);
            EXPECT_NEAR(placed[i].X, CursorX(text, c.columns[i], fonts.Sung), 0.5);
        }
    }
    // Past the end of the sung text a column is a space wide; a chord that would touch the one
    // before it moves right.
    const std::vector<TPlacedChord> beyond = PlaceChords(QStringLiteral("C     G"), QStringLiteral("ab"), sung, chords);
    ASSERT_EQ(beyond.size(), 2u);
    EXPECT_NEAR(beyond[1].X, sung.horizontalAdvance(QStringLiteral("ab")) + 4 * sung.horizontalAdvance(QLatin1Char(' ')), 0.5);
    const std::vector<TPlacedChord> crowded = PlaceChords(QStringLiteral("Am7 D"), QStringLiteral("ill"), sung, chords);
    ASSERT_EQ(crowded.size(), 2u);
    EXPECT_GT(crowded[1].X, crowded[0].X + crowded[0].Width);
}

TEST(StageLayout, TheWidestLineFitsTheWidthAtTheLargestSizeOrLinesWrapAtAFourteenthOfTheHeight)
{
    const QString verse = QStringLiteral("Wenn der Abend kommt und die Lichter angehn");
    const struct {
        QStringList lines;
        qreal width, height;
        bool wrap;
    } cases[] = {
        {{QStringLiteral("La la la"), QStringLiteral("Hey")}, 1800, 1080, false},  // short: as large as allowed
        {{verse, QStringLiteral("und wir singen")}, 2400, 1080, false},
        {{verse, QStringLiteral("und wir singen")}, 1200, 1080, true},
        {{verse}, 1200, 400, false},  // a low window: a 14th of its height is small
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        AStageLines lines;
        for (const QString& text : c.lines)
            lines.push_back({-1, -1, text, {}, {}, false, 0, 0});
        const TStageFit fit = FitStageFont(lines, kFamily, c.width, c.height);
        EXPECT_EQ(fit.Wrap, c.wrap);
        const auto widest = [&](int size) {
            qreal width = 0;
            for (const QString& text : c.lines)
                width = std::max(width, QFontMetricsF(StageFonts(kFamily, size).Sung).horizontalAdvance(text));
            return width;
        };
        EXPECT_GE(fit.PixelSize, SmallestSungPixelSize(c.height));
        EXPECT_LE(fit.PixelSize, LargestSungPixelSize(c.height));
        if (fit.Wrap) {
            EXPECT_EQ(fit.PixelSize, SmallestSungPixelSize(c.height));
            EXPECT_GT(widest(fit.PixelSize), c.width);
        } else {
            EXPECT_LE(widest(fit.PixelSize), c.width);
            if (fit.PixelSize < LargestSungPixelSize(c.height)) {
                EXPECT_GT(widest(fit.PixelSize + 1), c.width);  // the largest that fits
            }
        }
    }
    // A chord line reaching past its words counts too: the last chord is not cut off.
    const AStageLines withChords{{-1, -1, QStringLiteral("Alle meine"), QStringLiteral("C          G7  D7"), {}, false, 0, 0}};
    const TStageFit fit = FitStageFont(withChords, kFamily, 900, 1080);
    const TStageFonts fonts = StageFonts(kFamily, fit.PixelSize);
    const std::vector<TStageRow> rows =
        BreakStageLine(withChords[0].Sung, withChords[0].Chords, QFontMetricsF(fonts.Sung), QFontMetricsF(fonts.Chords), 900);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_LE(rows[0].Width, 900);
    EXPECT_EQ(rows[0].Chords.back().Name, QStringLiteral("D7"));
}

TEST(StageLayout, LongLinesBreakAtWordsIntoEvenRowsAndChordsGoWithTheirSyllables)
{
    const TStageFonts fonts = StageFonts(kFamily, 50);
    const QFontMetricsF sung(fonts.Sung), chords(fonts.Chords);
    const QString text = QStringLiteral("und wenn wir dann nach Hause gehen, dann singen wir noch lange weiter");
    const QString chordLine = QStringLiteral("C          G            F      G7         C        Am          F");
    for (const qreal width : {1400.0, 900.0, 500.0}) {
        SCOPED_TRACE(width);
        const std::vector<TStageRow> rows = BreakStageLine(text, chordLine, sung, chords, width);
        ASSERT_GT(rows.size(), 1u);
        QStringList words, chordNames;
        qreal narrowest = width, widest = 0;
        for (const TStageRow& row : rows) {
            EXPECT_LE(row.Width, width);
            narrowest = std::min(narrowest, row.Width);
            widest = std::max(widest, row.Width);
            words += row.Sung.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const TPlacedChord& chord : row.Chords) {
                chordNames.append(chord.Name);
                // Over the same character as in the whole line, measured within its row.
                const int start = static_cast<int>(text.indexOf(row.Sung));
                ASSERT_GE(start, 0);
                EXPECT_NEAR(chord.X, CursorX(row.Sung, chord.Column, fonts.Sung), 0.5) << chord.Name.toStdString();
                EXPECT_EQ(chordLine.mid(start + chord.Column, chord.Name.size()), chord.Name);
            }
        }
        EXPECT_EQ(words.join(QLatin1Char(' ')), text);  // no word lost or torn
        EXPECT_EQ(chordNames, chordLine.split(QLatin1Char(' '), Qt::SkipEmptyParts));
        EXPECT_LT(widest - narrowest, width / 2);  // even rows, not a full one and a lone word
    }
    // A word wider than a row is cut between its characters.
    const QString word = QStringLiteral("Donaudampfschifffahrtsgesellschaftskapitän");
    QString joined;
    for (const TStageRow& row : BreakStageLine(word, QString(), sung, chords, 400)) {
        EXPECT_LE(row.Width, 400);
        joined += row.Sung;
    }
    EXPECT_EQ(joined, word);
}

TEST_F(StageForm, ShowsTheCurrentLineWithItsChordsAndHeadingAndTheNextLineAtATime)
{
    const struct {
        int32_t ms;
        const char* countIn;  // "" without
        QStringList sung, chords, next;
        const char* heading;
    } cases[] = {
        {0, "4", {}, {}, {"Der Mond ist aufgegangen"}, ""},  // before the title: counting in
        {500, "3", {"Der Mond ist aufgegangen"}, {}, {"Der Mond ist aufgegangen"}, ""},  // the title above the count
        {3000, "", {"Der Mond ist aufgegangen"}, {"D", "A7"}, {"die goldnen Sternlein prangen"}, "Strophe:"},
        {4500, "", {"die goldnen Sternlein prangen"}, {}, {"So legt euch denn, ihr Brüder"}, "Strophe:"},
        {7000, "", {"So legt euch denn, ihr Brüder"}, {"G"}, {"D", "A7", "D"}, "Refrain:"},  // an interlude comes next
        {9000, "", {}, {"D", "A7", "D"}, {}, "Refrain:"},                                    // the interlude: chords only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        At(c.ms);
        EXPECT_EQ(Texts(Form, TStagePart::CountIn), QString::fromUtf8(c.countIn).isEmpty() ? QStringList() : QStringList{c.countIn});
        EXPECT_EQ(Texts(Form, TStagePart::Sung), c.sung);
        EXPECT_EQ(Texts(Form, TStagePart::Chord), c.chords);
        EXPECT_EQ(Texts(Form, TStagePart::Next), c.next);
        EXPECT_EQ(Texts(Form, TStagePart::Heading).join(QString()), QString::fromUtf8(c.heading));
    }
    // The chords stand above their words, over the characters of their columns; the next line
    // is smaller and below.
    At(3000);
    const TStageItem sung = Parts(Form, TStagePart::Sung).at(0);
    const std::vector<TStageItem> chords = Parts(Form, TStagePart::Chord);
    EXPECT_NEAR(chords[1].Box.left() - sung.Box.left(), CursorX(sung.Text, 10, sung.Font), 1.0);
    EXPECT_LT(chords[0].Box.bottom(), sung.Box.center().y());
    const TStageItem next = Parts(Form, TStagePart::Next).at(0);
    EXPECT_GT(next.Box.top(), sung.Box.bottom() - 1);
    EXPECT_NEAR(next.Font.pixelSize(), sung.Font.pixelSize() * 0.6, 1);
    EXPECT_GE(sung.Font.pixelSize(), SmallestSungPixelSize(Form.height()));
}

TEST_F(StageForm, TimesOfTheBarAndTheNextTitleNearTheEnd)
{
    // The last line comes at 8 s.
    const struct {
        int32_t length, ms;
        const char* nextTitle;
        const char* elapsed;
        const char* remaining;
        bool nextShown;
    } cases[] = {
        {40000, 4500, "Über sieben Brücken", "0:04", "-0:36", false},
        {40000, 7900, "Über sieben Brücken", "0:07", "-0:33", false},
        {40000, 10000, "Über sieben Brücken", "0:10", "-0:30", true},  // after the last line
        {25000, 4900, "Über sieben Brücken", "0:04", "-0:21", false},  // remaining time rounded up
        {25000, 5000, "Über sieben Brücken", "0:05", "-0:20", true},   // the last 20 seconds
        {25000, 5000, "", "0:05", "-0:20", false},                     // the last song of the list
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        Form.SetSong(QStringLiteral("Der Mond ist aufgegangen"), Lines, c.length);
        Form.SetNextTitle(QString::fromUtf8(c.nextTitle));
        At(c.ms);
        EXPECT_EQ(Texts(Form, TStagePart::Elapsed), QStringList{c.elapsed});
        EXPECT_EQ(Texts(Form, TStagePart::Remaining), QStringList{c.remaining});
        EXPECT_EQ(Texts(Form, TStagePart::NextTitle),
                  c.nextShown ? QStringList{QStringLiteral("Nächster Titel: Über sieben Brücken")} : QStringList());
        EXPECT_EQ(Texts(Form, TStagePart::Title), QStringList{QStringLiteral("Der Mond ist aufgegangen")});
    }
    // The example of a song of 3:33 at 1:23.
    Form.SetSong(QStringLiteral("Lang"), Lines, 213000);
    Form.SetPosition(StagePositionAt(Song, Lines, 83000, 0), 83000);
    EXPECT_EQ(Texts(Form, TStagePart::Elapsed), QStringList{QStringLiteral("1:23")});
    EXPECT_EQ(Texts(Form, TStagePart::Remaining), QStringList{QStringLiteral("-2:10")});
    EXPECT_NEAR(Form.ProgressFilled(), Form.Geometry().Bar.width() * 83 / 213, 1);
}

TEST_F(StageForm, DarkByDefaultLightOnRequestInTheChosenFont)
{
    At(3000);
    const auto corner = [this] { return Form.grab().toImage().pixelColor(2, 2); };
    EXPECT_EQ(corner(), QColor(Qt::black));
    const auto sungColour = [this] { return Parts(Form, TStagePart::Sung).at(0).Colour; };
    EXPECT_GT(sungColour().lightness(), 200);
    Form.SetAppearance(true, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(corner(), QColor(Qt::white));
    EXPECT_LT(sungColour().lightness(), 60);
    EXPECT_EQ(Parts(Form, TStagePart::Sung).at(0).Font.family(), QStringLiteral("DejaVu Serif"));
    EXPECT_NE(Parts(Form, TStagePart::Chord).at(0).Colour, sungColour());
}

TEST_F(StageForm, RepaintsTheWholeOnlyForAnotherLineAndOtherwiseJustTheBar)
{
    // The paints the window gets, by their rectangles.
    struct TPaints : QObject {
        std::vector<QRect> Rects;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                Rects.push_back(static_cast<QPaintEvent*>(event)->rect());
            return false;
        }
    } paints;
    At(3000);
    QApplication::processEvents();
    Form.installEventFilter(&paints);
    const QRect band = Form.Geometry().Band.toAlignedRect();
    for (int32_t ms = 3030; ms < 3900; ms += 30) {  // within the line, across a second
        At(ms);
        QApplication::processEvents();
    }
    // The bar's repaint that waits for its tenth of a second comes now.
    auto* pending = Form.findChild<QTimer*>(QStringLiteral("BandTimer"));
    if (pending->isActive())
        QMetaObject::invokeMethod(pending, "timeout");
    QApplication::processEvents();
    ASSERT_FALSE(paints.Rects.empty());
    for (const QRect& rect : paints.Rects)
        EXPECT_TRUE(band.contains(rect)) << rect.y() << " " << rect.height();
    paints.Rects.clear();
    At(4500);  // the next line
    QApplication::processEvents();
    ASSERT_FALSE(paints.Rects.empty());
    EXPECT_EQ(paints.Rects.front(), Form.rect());
    Form.removeEventFilter(&paints);
}

TEST_F(StageForm, EscLeavesAndF11TogglesFullScreenWhileTheTransportKeysGoOn)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect windowed(available.topLeft() + QPoint(20, 30), QSize(400, 300));
    Form.ShowOnStage(QGuiApplication::primaryScreen()->name(), windowed);
    ASSERT_TRUE(Form.isFullScreen());
    QTest::keyClick(Form.windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(Form.isFullScreen());
    EXPECT_EQ(Form.geometry(), windowed);
    QTest::keyClick(Form.windowHandle(), Qt::Key_F11);
    EXPECT_TRUE(Form.isFullScreen());
    QTest::keyClick(Form.windowHandle(), Qt::Key_F11);
    EXPECT_FALSE(Form.isFullScreen());
    QTest::keyClick(Form.windowHandle(), Qt::Key_Escape);  // windowed, Esc changes nothing
    EXPECT_FALSE(Form.isFullScreen());
    EXPECT_TRUE(Form.isVisible());

    // The program's key hook sees the transport keys pressed in this window, and the window
    // takes none of them for itself.
    TKeyHook hook;
    QSignalSpy pressed(&hook, &TKeyHook::AppKeyDown);
    for (const Qt::Key key : {Qt::Key_P, Qt::Key_S, Qt::Key_Return, Qt::Key_Space, Qt::Key_PageUp, Qt::Key_PageDown}) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&Form, &event);
        EXPECT_FALSE(event.isAccepted()) << QKeySequence(key).toString().toStdString();
        QTest::keyClick(Form.windowHandle(), key);
    }
    EXPECT_EQ(pressed.count(), 6);
    EXPECT_EQ(pressed.at(0).at(0).value<TTransportKey>(), TTransportKey::P);
}

TEST_F(StageForm, OpensOnTheNamedScreenElseOnThePrimaryOneAndNeverOffScreen)
{
    QScreen* primary = QGuiApplication::primaryScreen();
    const QRect available = primary->availableGeometry();
    const struct {
        const char* screen;
        QRect wanted;
        QRect expected;  // empty: two thirds of the screen in its middle
    } cases[] = {
        {"", available.adjusted(10, 10, -100, -100), available.adjusted(10, 10, -100, -100)},
        {"HDMI-9", QRect(available.topLeft(), QSize(400, 300)), QRect(available.topLeft(), QSize(400, 300))},
        {"HDMI-9", QRect(available.bottomRight() + QPoint(500, 500), QSize(400, 300)),
         QRect(available.bottomRight() - QPoint(399, 299), QSize(400, 300))},
        {"HDMI-9", QRect(available.topLeft(), QSize(100, 50)), QRect(available.topLeft(), Form.minimumSize())},
        {"HDMI-9", QRect(available.topLeft() - QPoint(50, 50), available.size() * 2), available},
        {"HDMI-9", QRect(), QRect()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        const QString name = *c.screen ? QString::fromLatin1(c.screen) : primary->name();
        QSignalSpy closed(&Form, &TStageForm::Closed);
        Form.ShowOnStage(name, c.wanted);
        EXPECT_TRUE(Form.isFullScreen());
        EXPECT_EQ(Form.ScreenName(), primary->name());
        if (c.expected.isValid()) {
            EXPECT_EQ(Form.WindowedGeometry(), c.expected);
        } else {
            EXPECT_EQ(Form.WindowedGeometry().size(), available.size() * 2 / 3);
            EXPECT_EQ(Form.WindowedGeometry().center(), available.center());
        }
        Form.close();
        EXPECT_EQ(closed.count(), 1);  // the owner stores screen and geometry
    }
}

TEST_F(StageForm, ThePointerHidesAfterTwoStillSecondsAndShowsWhenMoved)
{
    auto* timer = Form.findChild<QTimer*>(QStringLiteral("CursorTimer"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 2000);
    QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_EQ(Form.cursor().shape(), Qt::BlankCursor);
    // Sent to the window itself: a button an earlier test left pressed would hold the moves elsewhere.
    QMouseEvent moved(QEvent::MouseMove, QPointF(300, 200), Form.mapToGlobal(QPointF(300, 200)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&Form, &moved);
    EXPECT_NE(Form.cursor().shape(), Qt::BlankCursor);
    EXPECT_TRUE(timer->isActive());
}
