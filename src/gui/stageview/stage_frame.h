#pragma once

// Private to its room. The others show the stage through stageview/stage_form.h.

#include "stageview/stage_layout.h"

#include "stage/stage_lines.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

namespace kantiro::gui {

// Where everything of the stage picture goes, worked out beforehand: painting then only copies
// finished texts to their places.

// What the stage window was given: the song, where it is, and how it is to look.
struct TStageView {
    QString Title;
    kantiro::AStageLines Lines;
    int32_t LengthMs = 0;
    kantiro::TStagePosition At;
    int32_t Ms = 0;
    QString NextTitle;
    QString Notice;
    bool Light = false;
    QString Family = QStringLiteral("DejaVu Sans");
};

// Dark: light text on black, for a dim stage. Light: dark text on white, for daylight.
struct TStageColours {
    QColor Background;
    QColor Sung;
    QColor Chords;
    QColor Heading;
    QColor Next;
    QColor Dim;  // the title and the times at the bottom
    QColor Track;
    QColor Fill;
    QColor NoticeBackground;
};
TStageColours StageColours(bool light);

// The parts of the picture.
enum class TStagePart {
    Heading,    // the section heading above the current line
    Chord,      // one chord over the current line (or of the interlude)
    Sung,       // one row of the current sung line
    Next,       // one row of the next line
    CountIn,    // the beats still to count before the first sung line
    Message,    // no song, or a song without words
    Title,      // the song's title at the bottom
    NextTitle,  // "Nächster Titel: …" near the end
    Elapsed,    // "1:23"
    Remaining,  // "-2:10"
    Notice,     // a short notice over the picture
};

// One text of the picture.
struct TStageItem {
    TStagePart Part = TStagePart::Sung;
    QString Text;
    QFont Font;
    QColor Colour;
    QRectF Box;  // its advance box: the left edge where the text starts, the top an ascent above its baseline
};

// The measures of one song on one size in one appearance.
struct TStageGeometry {
    QSize Size;
    TStageFit Fit;
    TStageFonts Fonts;
    QFont Interlude;   // the chords of an interlude, in the place of the words
    QFont NextChords;  // the chords of an interlude coming next
    QFont Small;       // the title and the times
    QFont CountIn;
    QFont Notice;
    TStageColours Colours;
    bool HasChords = false;    // a row for chords is kept above every line, so the words do not jump
    bool HasHeadings = false;  // likewise a row for the heading
    QRectF Content;            // where the lines go
    QRectF Band;               // the bottom: title, progress bar and times
    QRectF Bar;                // the progress bar's track
};
TStageGeometry MeasureStage(const TStageView& view, QSize size);

// The current and next line (or the count-in, or a message) at the view's position.
std::vector<TStageItem> LayOutLines(const TStageView& view, const TStageGeometry& geometry);

// The bottom band: the title, the times and, near the end, the next title.
std::vector<TStageItem> LayOutBand(const TStageView& view, const TStageGeometry& geometry);

// The notice, empty without one. Its frame reaches `NoticePadding` beyond the text.
std::vector<TStageItem> LayOutNotice(const TStageView& view, const TStageGeometry& geometry);
qreal NoticePadding(const TStageItem& notice);

// How many pixels of the progress bar are filled.
int BarFill(const TStageView& view, const TStageGeometry& geometry);

// The last 20 seconds, or once the last line has come: the next title shows.
bool NearEnd(const TStageView& view);

// The times of the bar: elapsed in whole seconds, remaining rounded up, so both add up to the length.
QString ElapsedText(int32_t ms);
QString RemainingText(int32_t ms, int32_t lengthMs);

}  // namespace kantiro::gui
