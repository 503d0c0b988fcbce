#include "document/document.h"

#include "common/user_prompt.h"
#include "prompter/zeilo_builder.h"

namespace kantiro {

bool TDocument::ApplyTransposition(IUserPrompt& prompt)
{
    if (!Song.MidiFileLoaded)
        return false;
    if (!preview_) {
        preview_ = TPreviewStart{stateId_, shownTransposition_, 0};
        previewStep_ = TakeStep(QStringLiteral("Transponieren"));
    }
    const bool textChanged = TransposeLyricTexts(Song, Settings, Transposition.Amount, Transposition.Sharp);
    if (textChanged)
        CommitLyricsChange(prompt);
    TransposeSong(Song, Transposition.LyricsOnly ? 0 : Transposition.Amount, Transposition.Notes);
    shownTransposition_ = Transposition.Amount;
    MarkChanged();
    preview_->Shown = stateId_;
    return textChanged;
}

bool TDocument::AcceptTransposition(IUserPrompt& prompt)
{
    if (!Song.MidiFileLoaded)
        return false;
    if (!previewStep_)
        previewStep_ = TakeStep(QStringLiteral("Transponieren"));
    bool intelligentMusic = false;
    if (!Transposition.LyricsOnly) {
        TransposeSong(Song, Transposition.Amount, Transposition.Notes);
        intelligentMusic = Transposition.Notes.Intelligent;
        if (intelligentMusic)
            prompt.ShowMessage(IntelligentTranspositionNotice());
    } else {
        // The transposed text becomes the new untransposed text.
        TransposeSong(Song, 0, Transposition.Notes);
        CopyLyricsTexts(Song);
        Transposition.Amount = 0;
    }
    if (Song.LyricsArrayElements > 0 && Settings.ZeiloFormat)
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
        step = TakeStep(QStringLiteral("Transponieren"));
    Transposition.Amount = 0;
    if (!Song.MidiFileLoaded)
        return;
    RestoreLyricTexts(Song);
    CommitLyricsChange(prompt);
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
