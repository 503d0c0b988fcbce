#include "document/document.h"

#include "common/user_prompt.h"
#include "lyrics/formats/lrc_sidecar.h"
#include "prompter/zeilo_builder.h"
#include "song/midi_error.h"

namespace kantiro {

namespace {

// An audio song's music is shifted by its player: the song holds the key, no notes move.
void ShiftAudioKey(TSong& song, int amount)
{
    song.Audio->Key = song.Audio->OpenedKey + amount;
}

// Refuses an amount that would take an audio song's key beyond -6..+6, before anything moves.
void CheckAudioKey(const TSong& song, int amount)
{
    if (!song.Audio)
        return;
    const int key = song.Audio->OpenedKey + amount;
    if (key < -kMostAudioKey || key > kMostAudioKey)
        throw EMidiError(TDocument::tr("Ein Audio-Lied lässt sich nur bis -6 oder +6 Halbtöne von seiner eigenen Tonart "
                                       "verschieben (hier %1 bis %2).")
                             .arg(-kMostAudioKey - song.Audio->OpenedKey)
                             .arg(kMostAudioKey - song.Audio->OpenedKey));
}

}  // namespace

bool TDocument::ApplyTransposition(IUserPrompt& prompt)
{
    if (!Song.MidiFileLoaded)
        return false;
    if (!Transposition.LyricsOnly)
        CheckAudioKey(Song, Transposition.Amount);
    if (!preview_) {
        preview_ = TPreviewStart{stateId_, shownTransposition_, 0};
        previewStep_ = TakeStep(tr("Transponieren"));
    }
    const bool textChanged = TransposeLyricTexts(Song, Settings, Transposition.Amount, Transposition.Sharp);
    if (textChanged)
        CommitLyricsChange(prompt);
    const int musicAmount = Transposition.LyricsOnly ? 0 : Transposition.Amount;
    // Only the chords: an audio song's music keeps the key it has.
    if (!Song.Audio)
        TransposeSong(Song, musicAmount, Transposition.Notes);
    else if (!Transposition.LyricsOnly)
        ShiftAudioKey(Song, musicAmount);
    shownTransposition_ = Transposition.Amount;
    MarkChanged();
    preview_->Shown = stateId_;
    return textChanged;
}

bool TDocument::AcceptTransposition(IUserPrompt& prompt)
{
    if (!Song.MidiFileLoaded)
        return false;
    if (!Transposition.LyricsOnly)
        CheckAudioKey(Song, Transposition.Amount);
    if (!previewStep_)
        previewStep_ = TakeStep(tr("Transponieren"));
    bool intelligentMusic = false;
    if (!Transposition.LyricsOnly) {
        if (Song.Audio) {
            ShiftAudioKey(Song, Transposition.Amount);
        } else {
            TransposeSong(Song, Transposition.Amount, Transposition.Notes);
            intelligentMusic = Transposition.Notes.Intelligent;
            if (intelligentMusic)
                prompt.ShowMessage(IntelligentTranspositionNotice());
        }
    } else {
        // The transposed text becomes the new untransposed text.
        if (!Song.Audio)
            TransposeSong(Song, 0, Transposition.Notes);
        CopyLyricsTexts(Song);
        Transposition.Amount = 0;
    }
    if (Song.LyricsArrayElements > 0 && UsesPrompter())
        UpdateZeiloeData(Song, Settings, prompt);
    // Accepting what the preview shows changes nothing more; without a preview nothing moved.
    if (preview_ || Transposition.Amount != shownTransposition_)
        MarkChanged();
    shownTransposition_ = Transposition.Amount;
    preview_.reset();
    if (previewStep_)
        KeepStep(std::move(*previewStep_));
    previewStep_.reset();
    return intelligentMusic;
}

void TDocument::CancelTransposition(IUserPrompt& prompt)
{
    // One step from before the preview; without a preview, going back to the untransposed
    // song is a change of its own (a kept transposition is dropped).
    std::optional<TUndoStep> step = std::move(previewStep_);
    previewStep_.reset();
    if (!step && Song.MidiFileLoaded)
        step = TakeStep(tr("Transponieren"));
    Transposition.Amount = 0;
    if (!Song.MidiFileLoaded)
        return;
    RestoreLyricTexts(Song);
    CommitLyricsChange(prompt);
    if (Song.Audio)
        ShiftAudioKey(Song, 0);
    else
        TransposeSong(Song, 0, Transposition.Notes);
    // Back to the untransposed song: when that is where the preview began and nothing else
    // changed since, the song is as it was.
    if (preview_ && preview_->Transposition == 0 && preview_->Shown == stateId_)
        stateId_ = preview_->State;
    else if (preview_ || shownTransposition_ != 0)
        MarkChanged();
    shownTransposition_ = 0;
    preview_.reset();
    KeepStep(std::move(*step));
}

}  // namespace kantiro
