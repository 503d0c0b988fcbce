#pragma once

// Private to its room. The others show the stage through stageview/stage_form.h.

#include "stageview/stage_frame.h"

#include <QHash>
#include <QImage>
#include <QRect>

#include <cstdint>
#include <vector>

class QPainter;

namespace kantiro::gui {

// Texts turned into images once, so that a frame only copies them. Qt draws words larger than
// 64 pixels from their outlines, which for one stage line takes several times what a whole
// frame may; a finished image is copied in a fraction of a millisecond.
class TTextImages {
public:
    struct TImage {
        QImage Image;
        QPointF Offset;  // from the item's box to the image's top left (ink may reach beyond the box)
    };
    // The image of an item's text, made now when it is not there yet.
    const TImage& Of(const TStageItem& item, qreal devicePixelRatio);
    // Forgets the images no picture of the last two has used (the shown one and the one made ahead).
    void EndPicture();
    void Clear();
    int Count() const { return static_cast<int>(images_.size()); }

private:
    struct TEntry {
        TImage Image;
        uint64_t LastUse = 0;
    };
    QHash<QString, TEntry> images_;
    uint64_t picture_ = 1;
};

// The stage picture: what the window was given, laid out for its size, with its texts made
// into images before they are painted. Each change says which part of the window must be
// painted anew (empty: nothing changed), so that the window repaints only what moved.
class TStagePicture {
public:
    QRect SetSize(QSize size, qreal devicePixelRatio);
    QRect SetSong(const QString& title, const kantiro::AStageLines& lines, int32_t lengthMs);
    QRect SetPosition(const kantiro::TStagePosition& at, int32_t ms);
    QRect SetNextTitle(const QString& title);
    QRect SetNotice(const QString& text);
    QRect SetAppearance(bool light, const QString& fontFamily);

    // Makes the images of what is shown now (while the window is hidden nothing is made).
    // `newPicture`: the lines changed; the images of older pictures may then be forgotten.
    void Prepare(bool newPicture);
    // Makes ahead the images of the line that comes next, so that the change to it costs nothing.
    void PrepareNextLine();
    // Paints the part `dirty` from the finished images.
    void Paint(QPainter& painter, const QRect& dirty);

    const TStageView& View() const { return view_; }
    const TStageGeometry& Geometry() const { return geometry_; }
    // Everything shown: the lines, the bottom band and the notice.
    std::vector<TStageItem> Items() const;
    int Filled() const { return filled_; }  // pixels of the progress bar
    QRect BandRect() const { return geometry_.Band.toAlignedRect(); }
    QRect Whole() const { return QRect(QPoint(0, 0), geometry_.Size); }
    int ImageCount() const { return images_.Count(); }

private:
    QRect Relayout();
    QRect RelayOutBand();
    void DrawItems(QPainter& painter, const std::vector<TStageItem>& items, const QRect& dirty);
    void DrawBar(QPainter& painter) const;
    void DrawNotice(QPainter& painter, const QRect& dirty);

    TStageView view_;
    TStageGeometry geometry_;
    qreal devicePixelRatio_ = 1;
    std::vector<TStageItem> lines_;
    std::vector<TStageItem> band_;
    std::vector<TStageItem> notice_;
    int filled_ = 0;
    TTextImages images_;
};

}  // namespace kantiro::gui
