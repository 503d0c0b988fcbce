#include "stageview/stage_form.h"

#include "look/logo.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace kantiro::gui {

namespace {

constexpr int kCursorHideMs = 2000;
constexpr int kBandIntervalMs = 100;  // the progress bar at most 10 times a second
constexpr int kPrepareDelayMs = 60;   // the next line's images once the new line is on screen

QScreen* ScreenNamed(const QString& name)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return QGuiApplication::primaryScreen();
}

// A window geometry moved and shrunk into the screen (not below the window's smallest size),
// so that leaving full-screen never puts the window where no one sees it; an empty one gives
// two thirds of the screen, centred.
QRect FitIntoScreen(const QRect& wanted, const QRect& screen, QSize smallest)
{
    if (!wanted.isValid() || wanted.isEmpty()) {
        QRect centred(QPoint(0, 0), (screen.size() * 2 / 3).expandedTo(smallest));
        centred.moveCenter(screen.center());
        return centred;
    }
    QRect fitted(wanted.topLeft(), wanted.size().expandedTo(smallest).boundedTo(screen.size()));
    fitted.moveLeft(std::clamp(fitted.left(), screen.left(), screen.right() - fitted.width() + 1));
    fitted.moveTop(std::clamp(fitted.top(), screen.top(), screen.bottom() - fitted.height() + 1));
    return fitted;
}

bool IsOwnKey(const QKeyEvent& key, bool fullScreen)
{
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::ShiftModifier))
        return false;
    return key.key() == Qt::Key_F11 || (key.key() == Qt::Key_Escape && fullScreen);
}

}  // namespace

TStageForm::TStageForm(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TStageForm"));
    setWindowTitle(tr("Bühnenansicht"));
    setWindowIcon(KantiroIcon());
    // Every pixel is painted by the picture: no background is filled before.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);  // a moved pointer shows again
    setMinimumSize(320, 200);
    resize(960, 540);

    CursorTimer = new QTimer(this);
    CursorTimer->setObjectName(QStringLiteral("CursorTimer"));
    CursorTimer->setSingleShot(true);
    CursorTimer->setInterval(kCursorHideMs);
    connect(CursorTimer, &QTimer::timeout, this, [this] { setCursor(Qt::BlankCursor); });
    BandTimer = new QTimer(this);
    BandTimer->setObjectName(QStringLiteral("BandTimer"));
    BandTimer->setSingleShot(true);
    connect(BandTimer, &QTimer::timeout, this, [this] {
        update(picture_.BandRect());
        bandPainted_.restart();
    });
    PrepareTimer = new QTimer(this);
    PrepareTimer->setObjectName(QStringLiteral("PrepareTimer"));
    PrepareTimer->setSingleShot(true);
    PrepareTimer->setInterval(kPrepareDelayMs);
    connect(PrepareTimer, &QTimer::timeout, this, [this] {
        if (isVisible())
            picture_.PrepareNextLine();
    });

    picture_.SetSize(size(), devicePixelRatioF());
    SetAppearance(false, QStringLiteral("DejaVu Sans"));
}

TStageForm::~TStageForm() = default;

void TStageForm::SetSong(const QString& title, const AStageLines& lines, int32_t songLengthMs)
{
    Repaint(picture_.SetSong(title, lines, songLengthMs));
}

void TStageForm::SetPosition(const TStagePosition& at, int32_t ms)
{
    Repaint(picture_.SetPosition(at, ms));
}

void TStageForm::SetNextTitle(const QString& title)
{
    Repaint(picture_.SetNextTitle(title));
}

void TStageForm::SetNotice(const QString& text)
{
    Repaint(picture_.SetNotice(text));
}

void TStageForm::SetCorner(const QImage& code, const QString& caption)
{
    const QRect before = CornerRect();
    corner_ = code;
    cornerCaption_ = caption;
    update(before.united(CornerRect()));
}

QRect TStageForm::CornerRect() const
{
    if (corner_.isNull())
        return {};
    // A fifth of the height: big enough for a phone's camera from the front of the stage,
    // small enough to leave the words alone.
    // Whole pixels per module keep every module the same size for the camera.
    const int modules = std::max(corner_.width(), 1);
    const int side = std::max(120, height() / 5) / modules * modules + modules;
    const int margin = side / 12;
    const int captionHeight = fontMetrics().height() + margin;
    return {width() - side - margin, margin, side, side + captionHeight};
}

void TStageForm::SetAppearance(bool light, const QString& fontFamily)
{
    Repaint(picture_.SetAppearance(light, fontFamily));
    // The window's own background (seen before the first frame) matches the picture's.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, picture_.Geometry().Colours.Background);
    setPalette(colours);
}

void TStageForm::ShowOnStage(const QString& screenName, const QRect& windowedGeometry)
{
    QScreen* stage = ScreenNamed(screenName);
    const bool wasVisible = isVisible();
    windowedGeometry_ = FitIntoScreen(windowedGeometry, stage->availableGeometry(), minimumSize());
    // A full-screen window moves to another screen only as a normal one.
    if (isFullScreen())
        showNormal();
    setScreen(stage);
    setGeometry(windowedGeometry_);
    showFullScreen();
    if (wasVisible)
        raise();  // it may stand behind other windows there
}

void TStageForm::ToggleFullScreen()
{
    if (isFullScreen())
        LeaveFullScreen();
    else
        showFullScreen();
}

QString TStageForm::ScreenName() const
{
    return screen() ? screen()->name() : QString();
}

QRect TStageForm::WindowedGeometry() const
{
    return windowedGeometry_.isValid() ? windowedGeometry_ : geometry();
}

void TStageForm::LeaveFullScreen()
{
    const QRect available = screen() ? screen()->availableGeometry() : QRect();
    showNormal();
    if (available.isValid())
        setGeometry(FitIntoScreen(windowedGeometry_, available, minimumSize()));
}

void TStageForm::RememberWindowedGeometry()
{
    if (isVisible() && !(windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized)))
        windowedGeometry_ = geometry();
}

void TStageForm::Repaint(const QRect& dirty)
{
    if (dirty.isEmpty())
        return;
    const bool whole = dirty.contains(rect());
    // The texts become images here, outside painting; a hidden window makes them when shown.
    if (isVisible())
        picture_.Prepare(whole);
    if (!whole) {
        RepaintBand();
        return;
    }
    BandTimer->stop();
    bandPainted_.restart();
    update();
    PrepareTimer->start();
}

void TStageForm::RepaintBand()
{
    if (BandTimer->isActive())
        return;  // a repaint of the band is due anyway
    const qint64 since = bandPainted_.isValid() ? bandPainted_.elapsed() : kBandIntervalMs;
    if (since >= kBandIntervalMs) {
        update(picture_.BandRect());
        bandPainted_.restart();
    } else {
        BandTimer->start(static_cast<int>(kBandIntervalMs - since));
    }
}

void TStageForm::FollowScreen()
{
    // On a screen with another pixel ratio the texts are made anew in its pixels.
    if (screenFollowed_ || !windowHandle())
        return;
    screenFollowed_ = true;
    connect(windowHandle(), &QWindow::screenChanged, this, [this] { Repaint(picture_.SetSize(size(), devicePixelRatioF())); });
}

bool TStageForm::event(QEvent* event)
{
    // Esc and F11 belong to this window even where a menu of another window has them as shortcut.
    if (event->type() == QEvent::ShortcutOverride && IsOwnKey(*static_cast<QKeyEvent*>(event), isFullScreen())) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void TStageForm::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    picture_.Paint(painter, event->rect());
    const QRect corner = CornerRect();
    if (corner.isNull() || !corner.intersects(event->rect()))
        return;
    const QRect code(corner.topLeft(), QSize(corner.width(), corner.width()));
    // Modules stay sharp: a QR code read by a camera must not be smoothed.
    painter.drawImage(code, corner_);
    painter.fillRect(QRect(code.bottomLeft() + QPoint(0, 1), corner.bottomRight()), Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(QRect(code.bottomLeft() + QPoint(0, 1), corner.bottomRight()), Qt::AlignCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(cornerCaption_, Qt::ElideMiddle, corner.width() - 4));
}

void TStageForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Repaint(picture_.SetSize(size(), devicePixelRatioF()));
    RememberWindowedGeometry();
}

void TStageForm::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    RememberWindowedGeometry();
}

void TStageForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FollowScreen();
    picture_.Prepare(true);
    PrepareTimer->start();
    CursorTimer->start();
}

void TStageForm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    CursorTimer->stop();
    // Minimizing hides the window spontaneously; only a real close or hide is reported.
    if (!event->spontaneous())
        Q_EMIT Closed();
}

void TStageForm::keyPressEvent(QKeyEvent* event)
{
    if (!IsOwnKey(*event, isFullScreen())) {
        QWidget::keyPressEvent(event);  // not taken: the key goes on
        return;
    }
    if (event->key() == Qt::Key_F11)
        ToggleFullScreen();
    else
        LeaveFullScreen();
    event->accept();
}

void TStageForm::mouseMoveEvent(QMouseEvent* event)
{
    unsetCursor();
    CursorTimer->start();
    QWidget::mouseMoveEvent(event);
}

void TStageForm::mouseDoubleClickEvent(QMouseEvent* event)
{
    ToggleFullScreen();
    event->accept();
}

}  // namespace kantiro::gui
