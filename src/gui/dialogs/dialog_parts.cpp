/*
 * Pieces the dialogs share: a signed spin box that cannot be typed into, a menu lock that rides on
 * a disabled QActionGroup, centring a dialog over the main window, and the stop-and-rewind that
 * follows a tempo change.
 */
#include "dialogs/dialog_parts.h"

#include "main/song_host.h"

#include "playback/midi/midi_player.h"

#include <QAction>
#include <QActionGroup>
#include <QLineEdit>

namespace kantiro::gui {

TSignedSpinBox::TSignedSpinBox(int minimum, int maximum, const char* editName, QWidget* parent) : QSpinBox(parent)
{
    setRange(minimum, maximum);
    setValue(0);
    setAlignment(Qt::AlignRight);
    lineEdit()->setReadOnly(true);
    lineEdit()->setObjectName(QString::fromLatin1(editName));
    // Strong focus lets the box take focus by tab or by click, so the arrow keys can step it.
    setFocusPolicy(Qt::StrongFocus);
}

QString TSignedSpinBox::textFromValue(int value) const
{
    // Zero counts as a change upwards: it shows "+0" while signed and "0" for a percentage.
    return value >= 0 && signed_ ? QStringLiteral("+%1").arg(value) : QString::number(value);
}

int TSignedSpinBox::valueFromText(const QString& text) const
{
    return text.toInt();
}

TMenuLock::TMenuLock(QAction* entry, QObject* parent) : group_(new QActionGroup(parent))
{
    // A disabled group keeps its entries disabled and remembers what they were set to.
    group_->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    group_->addAction(entry);
}

void TMenuLock::SetLocked(bool locked)
{
    group_->setEnabled(!locked);
}

bool TMenuLock::Locked() const
{
    return !group_->isEnabled();
}

void CenterOn(QWidget* dialog, const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    dialog->move(frame.center() - QPoint(dialog->width() / 2, dialog->height() / 2));
}

void BackToSongStart(TSongHost& mainForm)
{
    if (mainForm.IsPlaying())
        mainForm.Btn_StopClick();
    TMidiPlayer& player = mainForm.Player();
    // The player's event position and its time are both reset before the host's current line and
    // list row go to 0; then the start is shown.
    player.MoveToPosition(0);
    player.TimePosition = 0;
    mainForm.CurrentLine = 0;
    mainForm.SetTextListIndex(0);
    mainForm.ShowSongStart();
}

}  // namespace kantiro::gui
