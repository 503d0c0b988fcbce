#pragma once

#include "stageview/stage_picture.h"

#include "stage/stage_lines.h"

#include <QElapsedTimer>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

class QTimer;

namespace kantiro::gui {

// "Bühnenansicht": the words large for a second screen, readable from 3 m. It shows what it
// is given; the main window feeds it from its display timer.
// Keys: Esc leaves full-screen and F11 toggles it; every other key goes on, so that the
// transport keys (an application-wide hook) work while this window has the focus.
// Thread safety: UI thread only.
class TStageForm : public QWidget {
    Q_OBJECT
public:
    explicit TStageForm(QWidget* parent = nullptr);
    ~TStageForm() override;

    // A new song or a changed text (transposed, captured, moved): title, lines, length.
    void SetSong(const QString& title, const kantiro::AStageLines& lines, int32_t songLengthMs);
    // Where the song is (every display step while it plays, and on every jump).
    void SetPosition(const kantiro::TStagePosition& at, int32_t ms);
    // Shown near the end as "Nächster Titel: …"; empty: none.
    void SetNextTitle(const QString& title);
    // A short notice over the picture, e.g. "Nochmal drücken: nächster Titel …"; empty clears it.
    void SetNotice(const QString& text);
    // A QR code with its caption in the top right corner (the band view's link for the phones);
    // a null image takes it away.
    void SetCorner(const QImage& code, const QString& caption);
    QRect CornerRect() const;
    QString CornerCaption() const { return corner_.isNull() ? QString() : cornerCaption_; }
    // Dark (light text on black) by default; light: dark text on white.
    void SetAppearance(bool light, const QString& fontFamily);

    // Opens full-screen on the screen named `screenName` (QScreen::name()); when that screen
    // is gone, on the primary screen. `windowedGeometry` is used when full-screen is left
    // (moved and shrunk into the screen; an empty one gives two thirds of the screen).
    void ShowOnStage(const QString& screenName, const QRect& windowedGeometry);
    void ToggleFullScreen();
    // The screen it is on now and its geometry when not full-screen (to store).
    QString ScreenName() const;
    QRect WindowedGeometry() const;

    // What the window shows now: the lines, the bottom band and the notice.
    std::vector<TStageItem> Shown() const { return picture_.Items(); }
    int ProgressFilled() const { return picture_.Filled(); }
    const TStageGeometry& Geometry() const { return picture_.Geometry(); }

Q_SIGNALS:
    // Hidden or closed: the owner stores the screen and the geometry.
    void Closed();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Repaint(const QRect& dirty);
    void RepaintBand();
    void LeaveFullScreen();
    void RememberWindowedGeometry();
    void FollowScreen();

    TStagePicture picture_;
    QImage corner_;
    QString cornerCaption_;
    QRect windowedGeometry_;
    QTimer* CursorTimer = nullptr;    // hides the pointer after 2 s without movement
    QTimer* BandTimer = nullptr;      // the progress bar's next repaint, at most 10 a second
    QTimer* PrepareTimer = nullptr;   // makes the next line's images after a change
    QElapsedTimer bandPainted_;
    bool screenFollowed_ = false;
};

}  // namespace kantiro::gui
