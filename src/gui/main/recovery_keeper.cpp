/*
 * Keeps a copy of the open song's unsaved changes in the recovery folder. SongChanged arms a
 * one-shot timer that calls KeepNow a second later, or drops the kept copy once the song is
 * unmodified again. KeepNow writes at once.
 */
#include "main/recovery_keeper.h"

#include "document/document.h"
#include "song/midi_error.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>

namespace kantiro::gui {

TRecoveryKeeper::TRecoveryKeeper(const TDocument& document, QObject* parent)
    : QObject(parent), document_(document), timer_(new QTimer(this))
{
    timer_->setSingleShot(true);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &TRecoveryKeeper::KeepNow);
}

void TRecoveryKeeper::SongChanged()
{
    if (!document_.Song.MidiFileLoaded)
        return;
    if (!document_.Modified()) {
        timer_->stop();
        Forget(document_.Song.MidiFileName);
        return;
    }
    // Changes in quick succession are kept together, a second after the first of them.
    if (!timer_->isActive())
        timer_->start();
}

void TRecoveryKeeper::Forget(const QString& file)
{
    if (!file.isEmpty())
        folder_.Remove(file);
}

bool TRecoveryKeeper::KeepNow()
{
    timer_->stop();
    // With nothing loaded or nothing unsaved, there is nothing to keep, which counts as success.
    if (!document_.Song.MidiFileLoaded || !document_.Modified())
        return true;
    try {
        // An EMidiError goes to OnProblem, if set, and gives false.
        folder_.Keep(document_, QDateTime::currentDateTime());
        return true;
    } catch (const EMidiError& error) {
        // The song itself is fine; the next change tries again.
        if (OnProblem)
            OnProblem(QCoreApplication::translate("RecoveryKeeper", "Die Sicherungskopie für die Wiederherstellung fehlt: %1").arg(error.Message()));
        return false;
    }
}

}  // namespace kantiro::gui
