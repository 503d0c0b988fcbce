/*
 * Renders each stage text once into an image and keeps it in a cache keyed by its text, font,
 * colour and pixel ratio, so painting only copies images to their places. TStagePicture holds the
 * view, its measured geometry and the laid-out items of three groups: lines, bottom band and
 * notice. Each setter relays out only what it touches and returns the rectangle to repaint, or an
 * empty one when nothing changed. Prepare and PrepareNextLine render images ahead of time, and
 * EndPicture counts pictures so that images unused for two pictures can be dropped.
 */
#include "stageview/stage_picture.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace kantiro::gui {

namespace {

// Images beyond this many are forgotten when no recent picture used them (a song's lines,
// chords and times come and go; a 1080p line image is about a megabyte).
constexpr int kKeptImages = 48;

// The 0x1f separators keep the fields apart. Box is not part of the key, so the same text at
// another place reuses its image.
QString KeyOf(const TStageItem& item, qreal devicePixelRatio)
{
    return item.Text + QChar(0x1f) + item.Font.key() + QChar(0x1f) + QString::number(item.Colour.rgba(), 16) + QChar(0x1f)
           + QString::number(devicePixelRatio);
}

TTextImages::TImage MakeImage(const TStageItem& item, qreal devicePixelRatio)
{
    const QFontMetricsF metrics(item.Font);
    // Some glyphs reach beyond their advance (a slanted or wide stroke): the image holds the ink too.
    const QRectF ink = metrics.boundingRect(item.Text).united(
        QRectF(0, -metrics.ascent(), metrics.horizontalAdvance(item.Text), metrics.height()));
    // The area is relative to the baseline and takes the ink and the advance box together, with 2
    // pixels to spare on each side.
    const QRect area = ink.toAlignedRect().adjusted(-2, -2, 2, 2);
    // Sized in device pixels and rounded up: an area 50 by 30 at ratio 1.5 gives a 75 by 45 image.
    QImage image(static_cast<int>(std::ceil(area.width() * devicePixelRatio)),
                 static_cast<int>(std::ceil(area.height() * devicePixelRatio)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(item.Font);
    painter.setPen(item.Colour);
    painter.drawText(QPointF(-area.left(), -area.top()), item.Text);
    // The offset leads from the box's top-left to the image's top-left. With ascent 20 and area
    // top -22, it is -2 in y, so the image starts 2 pixels above the box, at the top of its ink
    // and margin.
    return {image, QPointF(area.left(), area.top() + metrics.ascent())};
}

bool SameTexts(const std::vector<TStageItem>& a, const std::vector<TStageItem>& b)
{
    // Unequal lengths compare as different. Fonts are not compared.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TStageItem& x, const TStageItem& y) {
        return x.Part == y.Part && x.Text == y.Text && x.Box == y.Box && x.Colour == y.Colour;
    });
}

bool SameLine(const TStagePosition& a, const TStagePosition& b)
{
    // The count-in beats matter only while counting in.
    return a.Current == b.Current && a.Next == b.Next && a.CountIn == b.CountIn
           && (!a.CountIn || a.CountInBeats == b.CountInBeats);
}

}  // namespace

// A new image is stamped with the current picture. Every use restamps it, which protects it from
// EndPicture.
const TTextImages::TImage& TTextImages::Of(const TStageItem& item, qreal devicePixelRatio)
{
    const QString key = KeyOf(item, devicePixelRatio);
    auto found = images_.find(key);
    if (found == images_.end())
        found = images_.insert(key, {MakeImage(item, devicePixelRatio), picture_});
    found->LastUse = picture_;
    return found->Image;
}

void TTextImages::EndPicture()
{
    // Nothing is dropped up to 48 images. Beyond that, an entry survives only if it was used in
    // this picture or the one before: with picture_ 10, LastUse 9 and 10 stay, 8 goes.
    if (images_.size() > kKeptImages)
        images_.removeIf([this](const QHash<QString, TEntry>::iterator& entry) { return entry->LastUse + 1 < picture_; });
    ++picture_;
}

void TTextImages::Clear()
{
    images_.clear();
}

QRect TStagePicture::SetSize(QSize size, qreal devicePixelRatio)
{
    // Clearing drops the images rendered at the old ratio, which would otherwise linger in the
    // cache.
    if (size == geometry_.Size && devicePixelRatio == devicePixelRatio_)
        return {};
    geometry_.Size = size;
    devicePixelRatio_ = devicePixelRatio;
    images_.Clear();
    return Relayout();
}

QRect TStagePicture::SetSong(const QString& title, const AStageLines& lines, int32_t lengthMs)
{
    view_.Title = title;
    view_.Lines = lines;
    view_.LengthMs = lengthMs;
    // Another text keeps the place in the song; a position beyond the new lines is dropped.
    if (view_.At.Current >= static_cast<int>(lines.size()) || view_.At.Next >= static_cast<int>(lines.size()))
        view_.At = TStagePosition();
    return Relayout();
}

QRect TStagePicture::SetPosition(const TStagePosition& at, int32_t ms)
{
    // Compared against the old position before it is checked, so a dropped position still counts
    // as a change of line when it differed.
    const bool sameLine = SameLine(view_.At, at);
    view_.At = at;
    view_.Ms = ms;
    if (at.Current >= static_cast<int>(view_.Lines.size()) || at.Next >= static_cast<int>(view_.Lines.size()))
        view_.At = TStagePosition();  // a position of another text than the one shown
    // Within one line only the times and the bar move, so only the band may need repainting.
    if (sameLine)
        return RelayOutBand();
    lines_ = LayOutLines(view_, geometry_);
    RelayOutBand();
    return Whole();
}

QRect TStagePicture::SetNextTitle(const QString& title)
{
    if (title == view_.NextTitle)
        return {};
    view_.NextTitle = title;
    band_ = LayOutBand(view_, geometry_);
    return BandRect();
}

QRect TStagePicture::SetNotice(const QString& text)
{
    if (text == view_.Notice)
        return {};
    view_.Notice = text;
    notice_ = LayOutNotice(view_, geometry_);
    return Whole();
}

QRect TStagePicture::SetAppearance(bool light, const QString& fontFamily)
{
    if (light == view_.Light && fontFamily == view_.Family)
        return {};
    view_.Light = light;
    view_.Family = fontFamily;
    return Relayout();
}

QRect TStagePicture::Relayout()
{
    geometry_ = MeasureStage(view_, geometry_.Size);
    lines_ = LayOutLines(view_, geometry_);
    band_ = LayOutBand(view_, geometry_);
    notice_ = LayOutNotice(view_, geometry_);
    filled_ = BarFill(view_, geometry_);
    return Whole();
}

QRect TStagePicture::RelayOutBand()
{
    const int filled = BarFill(view_, geometry_);
    std::vector<TStageItem> band = LayOutBand(view_, geometry_);
    // When a tick changes neither the fill nor any band text, nothing is repainted.
    if (filled == filled_ && SameTexts(band, band_))
        return {};
    filled_ = filled;
    band_ = std::move(band);
    return BandRect();
}

std::vector<TStageItem> TStagePicture::Items() const
{
    std::vector<TStageItem> items = lines_;
    items.insert(items.end(), band_.begin(), band_.end());
    items.insert(items.end(), notice_.begin(), notice_.end());
    return items;
}

void TStagePicture::Prepare(bool newPicture)
{
    // Renders every item now, so Paint finds each image already in the cache.
    for (const std::vector<TStageItem>* items : {&lines_, &band_, &notice_})
        for (const TStageItem& item : *items)
            images_.Of(item, devicePixelRatio_);
    // The times of the bar come every second; they are forgotten with the line they ran under.
    if (newPicture)
        images_.EndPicture();
}

void TStagePicture::PrepareNextLine()
{
    // Without a next line there is nothing to prepare.
    const int next = view_.At.Next;
    if (next < 0)
        return;
    // Lays out the next line as if it were current, with the one after it as next, so its images
    // are ready when it comes.
    TStageView ahead = view_;
    ahead.At = TStagePosition();
    ahead.At.Current = next;
    ahead.At.Next = next + 1 < static_cast<int>(view_.Lines.size()) ? next + 1 : -1;
    for (const TStageItem& item : LayOutLines(ahead, geometry_))
        images_.Of(item, devicePixelRatio_);
    images_.EndPicture();
}

void TStagePicture::Paint(QPainter& painter, const QRect& dirty)
{
    painter.fillRect(dirty, geometry_.Colours.Background);
    DrawItems(painter, lines_, dirty);
    // The band and bar are drawn only when the dirty area reaches the band.
    if (dirty.intersects(BandRect())) {
        DrawItems(painter, band_, dirty);
        DrawBar(painter);
    }
    DrawNotice(painter, dirty);
}

void TStagePicture::DrawItems(QPainter& painter, const std::vector<TStageItem>& items, const QRect& dirty)
{
    for (const TStageItem& item : items) {
        const TTextImages::TImage& image = images_.Of(item, devicePixelRatio_);
        const QPointF at = item.Box.topLeft() + image.Offset;
        if (QRectF(at, image.Image.deviceIndependentSize()).intersects(dirty))
            painter.drawImage(at, image.Image);
    }
}

void TStagePicture::DrawBar(QPainter& painter) const
{
    const QRectF& bar = geometry_.Bar;
    // The bar is also skipped when geometry left it empty.
    if (bar.isEmpty() || view_.LengthMs <= 0)
        return;  // no song: no time to show
    const qreal radius = bar.height() / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(geometry_.Colours.Track);
    painter.drawRoundedRect(bar, radius, radius);
    if (filled_ > 0) {
        painter.setBrush(geometry_.Colours.Fill);
        // The fill is never narrower than the bar is high, so its rounded ends still close: 3
        // filled pixels on an 8-pixel bar draw 8 wide.
        painter.drawRoundedRect(QRectF(bar.left(), bar.top(), std::max<qreal>(filled_, bar.height()), bar.height()), radius, radius);
    }
    painter.restore();
}

void TStagePicture::DrawNotice(QPainter& painter, const QRect& dirty)
{
    for (const TStageItem& notice : notice_) {
        const qreal padding = NoticePadding(notice);
        // The frame reaches twice the padding to the sides and once the padding above and below.
        const QRectF frame = notice.Box.adjusted(-2 * padding, -padding, 2 * padding, padding);
        if (!frame.intersects(dirty))
            continue;
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        // The outline is a sixth of the padding, but at least 2 pixels.
        painter.setPen(QPen(geometry_.Colours.Chords, std::max<qreal>(2, padding / 6)));
        painter.setBrush(geometry_.Colours.NoticeBackground);
        painter.drawRoundedRect(frame, padding, padding);
        painter.restore();
        DrawItems(painter, {notice}, dirty);
    }
}

}  // namespace kantiro::gui
