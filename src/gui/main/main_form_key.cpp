// The evening's key and tempo of the open song: moved live by keys, pedals and the band page,
// or set by the set list's entry. The song file never changes for them.
#include "main/main_form.h"

#include "main/stage_feed.h"

#include "document/document.h"
#include "playback/midi/midi_player.h"
#include "stage/live_chords.h"

#include <QListWidget>
#include <QStatusBar>

namespace kantiro::gui {

bool TMainForm::EveningSharp() const
{
    const int semitones = eveningKey_.Semitones();
    const std::optional<TChordKey> key = stage_ ? FirstChordKey(BuildStageLines(document_.Song, document_.Settings), document_.Settings)
                                                : std::nullopt;
    if (!key)
        return semitones > 0;
    return SharpKey(key->Root + semitones, key->Minor);
}

QString TMainForm::EveningKeyCaption() const
{
    return PlayedKeyCaption(QString(), QString(), eveningKey_.Semitones());
}

void TMainForm::SetEveningKey(int semitones)
{
    if (!eveningKey_.Set(semitones))
        return;
    player_.SetLiveKey(eveningKey_.Semitones());
    FillTextList();
    SetTextListIndex(CurrentLine);
    RefreshStageSong();
    const QString caption = EveningKeyCaption();
    statusBar()->showMessage(caption.isEmpty() ? QStringLiteral("Originaltonart") : QStringLiteral("Tonart: %1").arg(caption), 4000);
}

void TMainForm::SetEveningTempo(int percent)
{
    eveningTempo_ = percent;
    player_.SetLiveTempo(percent);
}

}  // namespace kantiro::gui
