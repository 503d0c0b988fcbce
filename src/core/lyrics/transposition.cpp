/*
 * Drives the transposition dialog. Chord lines are always transposed from the untransposed texts
 * in LyricsArrayCopy into LyricsArray, so trying another amount never builds on an earlier one.
 * The music goes through TransposeSong with either the amount or 0. Accept keeps the result, and
 * Cancel restores the text and music from those bases.
 */
#include "lyrics/transposition.h"

#include "common/user_prompt.h"
#include "lyrics/line_classes.h"
#include "lyrics/lyric_line_transpose.h"
#include "lyrics/text_editing.h"
#include "prompter/zeilo_builder.h"
#include "settings/settings.h"

namespace kantiro {

namespace {

size_t LineCount(const TSong& song)
{
    // Keeps indexes within both arrays when the copy holds fewer lines.
    return std::min(song.LyricsLineCount(), song.LyricsArrayCopy.size());
}

}  // namespace

QString IntelligentTranspositionNotice()
{
    return QStringLiteral("Nach dem Einsatz der Intelligenten Transponierung sind\rÄnderungen am Text nur noch nach "
                          "Speichern\rund erneutem Öffnen der Midi-Datei möglich!");
}

bool HasTransposableChordLines(const TSong& song, const TSettings& settings)
{
    for (size_t i = 0; i < song.LyricsLineCount(); ++i)
        if (IsExtChordLine(song.LyricsArray[i].Text, settings))
            return true;
    return false;
}

bool ApplyTransposition(TSong& song, const TSettings& settings, const TTransposeState& state, IUserPrompt& prompt)
{
    if (!song.MidiFileLoaded)
        return false;
    bool textChanged = false;
    for (size_t i = 0; i < LineCount(song); ++i) {
        const auto text = TransposeLyricLine(song.LyricsArrayCopy[i].Text, state.Amount, state.Sharp, settings);
        // Lines the transposition leaves alone keep their current text, and only changed text is
        // committed.
        if (text) {
            song.LyricsArray[i].Text = *text;
            textChanged = true;
        }
    }
    if (textChanged)
        CommitLyricsChange(song, settings, prompt);
    // With lyrics only, the music gets 0 and so stays as loaded.
    TransposeSong(song, state.LyricsOnly ? 0 : state.Amount, state.Notes);
    return textChanged;
}

bool AcceptTransposition(TSong& song, const TSettings& settings, TTransposeState& state, IUserPrompt& prompt)
{
    if (!song.MidiFileLoaded)
        return false;
    bool intelligentMusic = false;
    if (!state.LyricsOnly) {
        TransposeSong(song, state.Amount, state.Notes);
        intelligentMusic = state.Notes.Intelligent;
        if (intelligentMusic)
            prompt.ShowMessage(IntelligentTranspositionNotice());
    } else {
        TransposeSong(song, 0, state.Notes);
        // The transposed text becomes the new base, so the amount returns to 0 with it.
        CopyLyricsTexts(song);
        state.Amount = 0;
    }
    // Zeilo data is rebuilt only for a song with lines.
    if (song.LyricsArrayElements > 0 && settings.ZeiloFormat)
        UpdateZeiloeData(song, settings, prompt);
    return intelligentMusic;
}

void CancelTransposition(TSong& song, const TSettings& settings, TTransposeState& state, IUserPrompt& prompt)
{
    // The amount is reset even when no file is loaded.
    state.Amount = 0;
    if (!song.MidiFileLoaded)
        return;
    for (size_t i = 0; i < LineCount(song); ++i)
        song.LyricsArray[i].Text = song.LyricsArrayCopy[i].Text;
    CommitLyricsChange(song, settings, prompt);
    TransposeSong(song, 0, state.Notes);
}

}  // namespace kantiro
