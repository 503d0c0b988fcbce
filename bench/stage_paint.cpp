// The stage window at 1920×1080: painting one frame (rendered into an image as the screen gets
// it), a display step within a line (the progress bar moves), and a step that brings another
// line whose texts were not made ahead. Runs on the offscreen platform.
#include "stageview/stage_form.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

using namespace kantiro;
using namespace kantiro::gui;

namespace {

// 40 lines in verses and refrains, each with a chord line, as a song with chords has them; each
// line's words differ (a verse number), so that no line finds its texts made already.
AStageLines BenchSong()
{
    const char* words[] = {"Wenn der Abend kommt und die Lichter angehn", "stehn wir zusammen und singen unser Lied",
                           "Ja, wir singen, bis die Sonne aufgeht", "und die Nacht ist noch so jung"};
    const char* chords[] = {"    C           G         Am        F", "    C          G            F      G7",
                            "    F      G       C   Am     Dm   G", "    F    G     C"};
    AStageLines lines;
    for (int i = 0; i < 40; ++i) {
        TStageLine line;
        line.LyricsIndex = i * 2 + 1;
        line.ChordIndex = i * 2;
        line.Sung = QStringLiteral("%1. %2").arg(i + 1).arg(QString::fromUtf8(words[i % 4]));
        line.Chords = QString::fromUtf8(chords[i % 4]);
        line.Heading = i / 4 % 2 ? QStringLiteral("Refrain:") : QStringLiteral("Strophe %1:").arg(i / 8 + 1);
        line.Time = 2000 + i * 4000;
        lines.push_back(line);
    }
    return lines;
}

TStagePosition LineAt(int index, int count)
{
    TStagePosition at;
    at.Current = index;
    at.Next = index + 1 < count ? index + 1 : -1;
    return at;
}

// The window full-screen size with the song, at its fifth line.
struct TStage {
    TStageForm Form;
    AStageLines Lines = BenchSong();
    TStage()
    {
        Form.SetSong(QStringLiteral("Wenn der Abend kommt"), Lines, 200000);
        Form.SetNextTitle(QStringLiteral("Über sieben Brücken"));
        Form.resize(1920, 1080);
        Form.show();
        QApplication::processEvents();
        Form.SetPosition(LineAt(4, static_cast<int>(Lines.size())), 19000);
    }
};

void BM_StagePaintFrame(benchmark::State& state)
{
    TStage stage;
    QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The window paints every pixel itself, as on the screen: no background is filled first.
        stage.Form.render(&frame, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_StagePaintFrame)->Unit(benchmark::kMicrosecond);

void BM_StageDisplayStep(benchmark::State& state)
{
    TStage stage;
    const TStagePosition at = LineAt(4, static_cast<int>(stage.Lines.size()));
    int32_t ms = 19000;
    for (auto _ : state) {
        // 30 ms a step within the line's four seconds: the times change once a second.
        ms = 19000 + (ms - 19000 + 30) % 4000;
        stage.Form.SetPosition(at, ms);
    }
}
BENCHMARK(BM_StageDisplayStep)->Unit(benchmark::kMicrosecond);

void BM_StageLineChangeUnprepared(benchmark::State& state)
{
    TStage stage;
    const int count = static_cast<int>(stage.Lines.size());
    int index = 4;
    for (auto _ : state) {
        // Without the event loop the next line is not made ahead: this is a jump's cost.
        index = (index + 1) % count;
        stage.Form.SetPosition(LineAt(index, count), stage.Lines[static_cast<size_t>(index)].Time);
    }
}
BENCHMARK(BM_StageLineChangeUnprepared)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
