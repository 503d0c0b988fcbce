// The highlighted line follows the position, whatever the keys do.
#include "main_form_fixture.h"

#include "song/time/tempo_map.h"

#include <QSlider>
#include <QTest>
#include <QTimer>

#include <random>

using namespace kantiro;
using namespace kantiro::gui;
using namespace kantiro::gui::test;

namespace {

class LineFollow : public MainFormTest {
protected:
    // The lines whose start the position has reached, at the position itself or up to the
    // 50 ms by which the display shows a line early; before the first line, the first.
    std::pair<int, int> LinesAt(int32_t ms)
    {
        const auto lineAt = [this](int32_t time) {
            const int32_t ticks = TimeToSongPosition(Document.Song, time);
            int line = 0;
            for (size_t j = 0; j < Document.Song.LyricsLineCount(); ++j)
                if (Document.Song.LyricsArray[j].SongPosition <= ticks)
                    line = static_cast<int>(j);
            return line;
        };
        return {lineAt(ms), lineAt(ms + 50)};
    }
    void ExpectHighlightFollows(const std::string& step)
    {
        const int shown = Find<QListWidget>("TextList")->currentRow();
        const auto [at, early] = LinesAt(Player.TimePosition.load());
        EXPECT_TRUE(shown == at || shown == early) << step << ": line " << shown << " shown at " << Player.TimePosition.load()
                                                   << " ms, where line " << at << " is sung";
    }
};

}  // namespace

TEST_F(LineFollow, AfterABurstOfKeysTheHighlightedLineIsTheOneThePositionIsIn)
{
    TMainForm& form = Start();
    QStringList lines;
    for (int i = 0; i < 12; ++i)
        lines.append(QStringLiteral("Zeile %1").arg(i + 1));
    ASSERT_TRUE(form.DateiOeffnen(SongWithLines(QStringLiteral("lang.mid"), lines, 14)));
    QWindow* window = form.windowHandle();
    std::mt19937 random(4711);
    // Keys as fingers hit them: a winding key may stay down while others are pressed; now and
    // then the slider is dragged somewhere (Key_unknown).
    const Qt::Key keys[] = {Qt::Key_P, Qt::Key_S, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Return, Qt::Key_unknown};
    Qt::Key held = Qt::Key_unknown;
    for (int i = 0; i < 300; ++i) {
        const Qt::Key key = keys[random() % std::size(keys)];
        const std::string step = "key " + std::to_string(i) + " (" + QKeySequence(key).toString().toStdString() + ")";
        if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            if (held == Qt::Key_unknown) {
                QTest::keyPress(window, key);
                held = key;
            } else {
                QTest::keyRelease(window, held);
                held = Qt::Key_unknown;
            }
        } else if (key == Qt::Key_unknown) {
            auto* slider = Find<QSlider>("PosSlider");
            slider->setValue(static_cast<int>(random() % static_cast<unsigned>(slider->maximum() + 1)));
        } else {
            QTest::keyClick(window, key);
        }
        // Time passes: the song plays on, winding takes its steps, the display follows.
        for (int ms = static_cast<int>(random() % (random() % 2 ? 40 : 700)); ms > 0; ms -= 10) {
            Step(10);
            if (Find<QTimer>("TransportTimer")->isActive() && random() % 5 == 0)
                form.TransportTimerTimer();
            if (Find<QTimer>("DisplayTimer")->isActive() && random() % 3 == 0)
                form.DisplayTimerTimer();
        }
        if (held != Qt::Key_unknown)
            continue;  // while winding, the list follows the winding
        if (Find<QTimer>("DisplayTimer")->isActive())
            form.DisplayTimerTimer();
        ExpectHighlightFollows(step);
        if (HasFailure())
            return;
    }
}
