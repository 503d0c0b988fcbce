/*
 * Applies chord-line transposition to a whole song. It always starts from the untransposed texts
 * in LyricsArrayCopy, so repeated transpositions do not add up. Restoring copies those texts back
 * into LyricsArray.
 */
#include "lyrics/chords/transposition.h"

#include "lyrics/line_classes.h"
#include "lyrics/chords/lyric_line_transpose.h"
#include "settings/settings.h"

#include <QCoreApplication>

namespace kantiro {

namespace {

size_t LineCount(const TSong& song)
{
    // The smaller count keeps indexing inside both arrays when the copy is shorter than the
    // lyrics.
    return std::min(song.LyricsLineCount(), song.LyricsArrayCopy.size());
}

}  // namespace

QString IntelligentTranspositionNotice()
{
    return QCoreApplication::translate("Transposition",
                                       "Nach dem Einsatz der Intelligenten Transponierung sind\rÄnderungen am Text nur noch nach "
                                       "Speichern\rund erneutem Öffnen der Midi-Datei möglich!");
}

bool HasTransposableChordLines(const TSong& song, const TSettings& settings)
{
    // Checks the current texts of LyricsArray, not the untransposed copy.
    for (size_t i = 0; i < song.LyricsLineCount(); ++i)
        if (IsExtChordLine(song.LyricsArray[i].Text, settings))
            return true;
    return false;
}

bool TransposeLyricTexts(TSong& song, const TSettings& settings, int amount, bool sharp)
{
    bool textChanged = false;
    for (size_t i = 0; i < LineCount(song); ++i) {
        const auto text = TransposeLyricLine(song.LyricsArrayCopy[i].Text, amount, sharp, settings);
        // A line that gives nullopt keeps its current text, which may be an earlier transposition.
        if (text) {
            song.LyricsArray[i].Text = *text;
            textChanged = true;
        }
    }
    return textChanged;
}

void RestoreLyricTexts(TSong& song)
{
    for (size_t i = 0; i < LineCount(song); ++i)
        song.LyricsArray[i].Text = song.LyricsArrayCopy[i].Text;
}

}  // namespace kantiro
