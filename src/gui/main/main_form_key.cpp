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
    const int semitones = eveningKey_.Semitones();
    if (songKey_ && songKey_->Known) {
        const TMusicalKey played = TransposedKey(songKey_->Key, semitones);
        return TChordKey{played.Root, played.Mode == TKeyMode::Minor};
    }
    // Without a key of its own the song's first chord tells it.
    std::optional<TChordKey> key = FirstChordKey(BuildStageLines(document_.Song, document_.Settings), document_.Settings);
    if (key)
        key->Root = ((key->Root + semitones) % 12 + 12) % 12;
    return key;
}

bool TMainForm::EveningSharp() const
{
    const std::optional<TChordKey> key = PlayedKey();
    return key ? SharpKey(key->Root, key->Minor) : eveningKey_.Semitones() > 0;
}

QString TMainForm::EveningKeyCaption() const
{
    const int semitones = eveningKey_.Semitones();
    if (!songKey_ || !songKey_->Known)
        return PlayedKeyCaption(QString(), QString(), semitones);
    return PlayedKeyCaption(songKey_->Name(), KeyName(TransposedKey(songKey_->Key, semitones)), semitones);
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
    statusBar()->showMessage(caption.isEmpty() ? QStringLiteral("Originaltonart") : QStringLiteral("Tonart: %1").arg(caption), 4000);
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
