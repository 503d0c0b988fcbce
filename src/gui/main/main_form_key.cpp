// The evening's key and tempo of the open song: moved live by keys, pedals and the band page,
// or set by the set list's entry. The song file never changes for them.
#include "main/main_form.h"

#include "main/stage_feed.h"

#include "document/document.h"
#include "playback/midi/midi_player.h"
#include "song/music/key_finder.h"
#include "stage/live_chords.h"

#include <QListWidget>
#include <QStatusBar>

namespace kantiro::gui {

std::optional<TChordKey> TMainForm::PlayedKey() const
{
    return PlayedKeyOf(songKey_ ? *songKey_ : TFoundKey(), document_.Song, eveningKey_.Semitones(), document_.Settings);
}

bool TMainForm::EveningSharp() const
{
    return SharpSpelling(PlayedKey(), eveningKey_.Semitones());
}

QString TMainForm::EveningKeyCaption() const
{
    return PlayedKeyCaption(songKey_ ? *songKey_ : TFoundKey(), eveningKey_.Semitones());
}

void TMainForm::FindSongKey()
{
    songKey_ = std::make_unique<TFoundKey>(document_.Song.MidiFileLoaded ? kantiro::FindSongKey(document_.Song) : TFoundKey());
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
    statusBar()->showMessage(caption.isEmpty() ? tr("Originaltonart") : tr("Tonart: %1").arg(caption), 4000);
}

void TMainForm::SetEveningTempo(int percent)
{
    if (percent == eveningTempo_)
        return;
    eveningTempo_ = percent;
    player_.SetLiveTempo(percent);
    // A playing MIDI song takes its tempo when it is played on: at once, from where it is.
    if (IsPlaying() && !player_.AudioSongActive())
        ChangeSong([] {});
}

}  // namespace kantiro::gui
