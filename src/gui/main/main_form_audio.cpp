// What the window does for an audio song beyond what every song gets: its beats are found on a
// worker while its lines already show, and handed to the song when they are there.
#include "main/main_form.h"

#include "document/document.h"
#include "song/audio/beat_grid.h"

#include <QPointer>
#include <QStatusBar>
#include <QThread>

namespace kantiro::gui {

void TMainForm::FindBeatsBehindTheLines()
{
    if (beatSearchCancel_)
        beatSearchCancel_->store(true);  // the song it was for is gone
    beatSearchCancel_.reset();
    if (!document_.BeatGridPending())
        return;
    const QString file = document_.Song.Audio->FileName;
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    beatSearchCancel_ = cancel;
    QPointer<TMainForm> self(this);
    QThread* worker = QThread::create([self, file, cancel] {
        const TBeatGrid grid = BeatGridOf(file, cancel.get());
        if (cancel->load())  // the window closed or another song came
            return;
        QMetaObject::invokeMethod(self, [self, file, cancel, grid] {
            if (!self || cancel->load() || !self->document_.Song.Audio || self->document_.Song.Audio->FileName != file)
                return;
            self->beatSearchCancel_.reset();
            self->ChangeSong([&] { self->document_.ApplyBeatGrid(grid); });
            if (!grid.Found)
                self->statusBar()->showMessage(QStringLiteral("Kein gleichmäßiger Takt gefunden: gezählt wird mit 120 pro Minute."), 6000);
        });
    });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start(QThread::LowPriority);
}

}  // namespace kantiro::gui
