#include "document/document.h"

#include "song/midi_error.h"

namespace kantiro {

AMelodyParts TDocument::MelodyParts() const
{
    return kantiro::MelodyParts(Song);
}

std::optional<TMelodyPart> TDocument::GuessedMelodyPart() const
{
    return ChooseMelodyPart(Song, Settings);
}

TMelodyTiming TDocument::ApplyMelodyTiming(const std::optional<TMelodyChoice>& choice, IUserPrompt& prompt)
{
    TUndoStep step = TakeStep(tr("Zeiten aus der Melodie"));
    const ALyrics before = Song.LyricsArray;
    TMelodyTiming result = PlaceLinesOnMelody(Song, Settings, choice);
    if (!result.Applied)
        return result;
    try {
        // The song changes as by a capture: the timing is written as a capture's is.
        CommitLyricsChange(prompt);
        MarkChanged();
        KeepStep(std::move(step));
    } catch (const EMidiError&) {
        // The lyric events are written anew from the old lines, so the song is as it was.
        Song.LyricsArray = before;
        Song.TimingChanged = true;
        CommitLyricsChange(prompt);
        throw;
    }
    return result;
}

}  // namespace kantiro
