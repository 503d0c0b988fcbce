#include "document/document.h"

#include "common/user_prompt.h"
#include "prompter/zeilo_builder.h"

namespace kantiro {

bool TDocument::ApplyTransposition(IUserPrompt& prompt)
{
    if (!Song.MidiFileLoaded)
        return false;
    const bool textChanged = TransposeLyricTexts(Song, Settings, Transposition.Amount, Transposition.Sharp);
    if (textChanged)
        CommitLyricsChange(prompt);
    TransposeSong(Song, Transposition.LyricsOnly ? 0 : Transposition.Amount, Transposition.Notes);
    return textChanged;
}

bool TDocument::AcceptTransposition(IUserPrompt& prompt)
{
    if (!Song.MidiFileLoaded)
        return false;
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
    return intelligentMusic;
}

void TDocument::CancelTransposition(IUserPrompt& prompt)
{
    Transposition.Amount = 0;
    if (!Song.MidiFileLoaded)
        return;
    RestoreLyricTexts(Song);
    CommitLyricsChange(prompt);
    TransposeSong(Song, 0, Transposition.Notes);
}

}  // namespace kantiro
