#pragma once

// Private to its room. The others show the stage through stageview/stage_form.h.

#include "stage/stage_lines.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <vector>

namespace kantiro::gui {

// The text geometry of the stage window: how large the words can be and where each chord
// stands. Measured with the fonts the window paints with, so a proportional font places a
// chord over its character as exactly as a fixed one.

// A font of the stage picture: the family at a pixel size (sizes in pixels follow the screen,
// not its dots per inch), sans serif where the family is missing.
QFont StageFont(const QString& family, qreal pixelSize, QFont::Weight weight);

// The fonts of the stage picture. Every size follows the sung line's, so that one number fits
// a song to the screen.
struct TStageFonts {
    QFont Sung;     // the current sung line
    QFont Chords;   // its chords: bold and a little smaller, so that they do not crowd the words
    QFont Next;     // the next sung line, at 60 %
    QFont Heading;  // the section heading above the chords
};
TStageFonts StageFonts(const QString& family, int sungPixelSize);

// The sung line's pixel size for a song on a screen `width` wide and `height` high.
struct TStageFit {
    int PixelSize = 0;
    bool Wrap = false;  // the song's lines are broken into rows at word boundaries
};

// The sizes between which the sung line is fitted: read from 3 m, a line is never smaller than
// a 14th of the height; and a short song does not blow up its words beyond a 7th of it.
int SmallestSungPixelSize(qreal height);
int LargestSungPixelSize(qreal height);

// The largest size at which the song's widest sung line (with the chords above it) fits
// `width`, up to the largest size. Where that is below the smallest size, the smallest size
// with `Wrap` set: a line then takes several rows instead of shrinking out of sight.
// Interludes (chords only) do not count; they break into rows where they must.
TStageFit FitStageFont(const kantiro::AStageLines& lines, const QString& family, qreal width, qreal height);

// A chord of a chord line, placed over the character of its column.
struct TPlacedChord {
    QString Name;
    int Column = 0;  // the column in the chord line
    qreal X = 0;     // from the start of the sung text
    qreal Width = 0;
};

// The chords of `chords`, each at the x where the character of its column starts in `sung`
// (the advance of sung.left(column)); columns past the sung text go on at the width of a
// space of the sung font. A chord that would run into the one before it moves right.
std::vector<TPlacedChord> PlaceChords(const QString& chords, const QString& sung, const QFontMetricsF& sungMetrics,
                                      const QFontMetricsF& chordMetrics);

// One row of a stage line as it is shown: the sung text and the chords above it.
struct TStageRow {
    QString Sung;                      // without trailing blanks
    std::vector<TPlacedChord> Chords;  // X from the row's start
    qreal Width = 0;                   // the sung text or the last chord's end, whichever is further
};

// A stage line in rows no wider than `width`: the whole line when it fits, else broken where a
// word begins (past the sung text, where a chord begins; a word wider than a row between two
// characters). Each chord goes with the character it stands over.
std::vector<TStageRow> BreakStageLine(const QString& sung, const QString& chords, const QFontMetricsF& sungMetrics,
                                      const QFontMetricsF& chordMetrics, qreal width);

}  // namespace kantiro::gui
