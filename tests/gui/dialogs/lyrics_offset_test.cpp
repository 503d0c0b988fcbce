// The lyrics offset window.
#include "dialog_fixture.h"

#include "dialogs/lyrics_offset_form.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

using namespace kantiro;
using namespace kantiro::gui;
using namespace kantiro::gui::test;

namespace {

// Positions lists the tick of each lyric line in the song. This lets a test tell an offset that
// only moves the display from lines actually moved in the song.
class LyricsOffset : public DialogTest {
protected:
    QWidget* Window() { return Dialogs->LyricsOffsetForm; }
    QSlider* Slider() { return In<QSlider>(Window(), "OffsetSlider"); }
    std::vector<int32_t> Positions()
    {
        std::vector<int32_t> positions;
        for (int32_t i = 0; i < Document.Song.LyricsArrayElements; ++i)
            positions.push_back(Document.Song.LyricsArray[static_cast<size_t>(i)].SongPosition);
        return positions;
    }
};

}  // namespace

TEST_F(LyricsOffset, TheSliderMovesTheDisplayAndUebernehmenMovesTheLines)
{
    TMainForm& form = StartWithDialogs();
    form.DateiOeffnen(SongWithTempo(QStringLiteral("lied.mid"), {"eins", "zwei", "drei"}));
    ASSERT_EQ(Positions(), (std::vector<int32_t>{108, 1920, 3840}));
    Action("MainMenu_TextOffset")->trigger();
    ASSERT_TRUE(Window()->isVisible());
    EXPECT_EQ(Slider()->value(), 0);
    EXPECT_EQ(Slider()->maximum(), 1000);
    EXPECT_EQ(In<QComboBox>(Window(), "CB_Range")->currentText(), QStringLiteral("1000"));

    // Moving the slider sets the song's offset and the window title at once, without touching the
    // line positions.
    Slider()->setValue(500);
    EXPECT_EQ(Document.Song.LyricsOffset, 500);
    EXPECT_EQ(Window()->windowTitle(), QStringLiteral("Lyrics-Versatz: 500 ms"));
    // The display shows a line 500 ms early; the song's lines stay until "Übernehmen".
    form.Btn_PlayClick();
    Step(1520);
    form.DisplayTimerTimer();
    EXPECT_EQ(form.CurrentLine, 1);
    EXPECT_EQ(Positions(), (std::vector<int32_t>{108, 1920, 3840}));

    // Applied while playing: the song plays on, the lines come 500 ms (480 ticks) earlier.
    In<QPushButton>(Window(), "Btn_OK")->click();
    EXPECT_TRUE(form.IsPlaying());
    // 1920 - 480 = 1440 and 3840 - 480 = 3360, while the line at tick 108 stays where it was.
    EXPECT_EQ(Positions(), (std::vector<int32_t>{108, 1440, 3360}));
    EXPECT_EQ(Slider()->value(), 0);
    EXPECT_EQ(Document.Song.LyricsOffset, 0);
    form.Btn_StopClick();

    // The third range entry sets the slider minimum to -9000.
    In<QComboBox>(Window(), "CB_Range")->setCurrentIndex(2);
    EXPECT_EQ(Slider()->minimum(), -9000);
    Slider()->setValue(-3000);
    In<QPushButton>(Window(), "Btn_Close")->click();
    EXPECT_FALSE(Window()->isVisible());
    EXPECT_EQ(Document.Song.LyricsOffset, 0);
    EXPECT_EQ(Positions(), (std::vector<int32_t>{108, 1440, 3360}));  // closing drops what was not applied

    Action("MainMenu_TextOffset")->trigger();
    // Reopening starts from 0, with the slider maximum back at 1000.
    EXPECT_EQ(Slider()->value(), 0);
    EXPECT_EQ(Slider()->maximum(), 1000);
}

TEST_F(LyricsOffset, FirstOpeningIsCentredAndThePlaceAndWidthAreKept)
{
    TMainForm& form = StartWithDialogs();
    form.DateiOeffnen(SongWithTempo(QStringLiteral("lied.mid"), {"eins", "zwei"}));
    Action("MainMenu_TextOffset")->trigger();
    // The first opening is 720 wide and centred on the main window to within one pixel.
    EXPECT_EQ(Window()->width(), 720);
    EXPECT_LE(std::abs(Window()->frameGeometry().center().x() - form.frameGeometry().center().x()), 1);

    Window()->move(40, 50);
    Window()->resize(600, Window()->height());
    In<QPushButton>(Window(), "Btn_Close")->click();
    // Close stores the left and top as numbers and the width as the text 600; reopening restores
    // all three.
    EXPECT_EQ(Store->RawValue(QStringLiteral("LyricsOffsetFormLeft")).toInt(), 40);
    EXPECT_EQ(Store->RawValue(QStringLiteral("LyricsOffsetFormTop")).toInt(), 50);
    EXPECT_EQ(Store->RawValue(QStringLiteral("LyricsOffsetFormWidth")).toString(), QStringLiteral("600"));
    Action("MainMenu_TextOffset")->trigger();
    EXPECT_EQ(Window()->pos(), QPoint(40, 50));
    EXPECT_EQ(Window()->width(), 600);

    // Opening another song closes it.
    form.DateiOeffnen(SongWithTempo(QStringLiteral("neu.mid"), {"eins"}));
    EXPECT_FALSE(Window()->isVisible());
}
