// Keyboard control of the transport and the live timing capture.
#include "main/main_form.h"

#include "setlist/set_list_panel.h"
#include "main/stage_feed.h"
#include "stageview/stage_form.h"

#include "document/document.h"
#include "lyrics/timing/timing_capture.h"
#include "playback/midi/midi_player.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

namespace kantiro::gui {

namespace {

// While the options are edited the keys belong to the options dialog.
bool OptionsDialogVisible()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("TOptionsForm") && window->isVisible())
            return true;
    return false;
}

// A widget that takes what is typed: the keys are its letters, not actions.
bool TakesText(const QWidget* widget)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return !line->isReadOnly();
    if (const auto* box = qobject_cast<const QComboBox*>(widget))
        return box->isEditable();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return !plain->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(widget))
        return !rich->isReadOnly();
    return qobject_cast<const QAbstractSpinBox*>(widget) != nullptr;
}

}  // namespace

bool TMainForm::PedalsAct() const
{
    if (QApplication::activeModalWidget() || OptionsDialogVisible())
        return false;
    // Another program in front is no reason to ignore a pedal; a window of ours other than
    // these two is a dialog that has the keyboard.
    const QWidget* active = QApplication::activeWindow();
    return !active || active == this || (stage_->Form && active == stage_->Form);
}

bool TMainForm::LearntKeysAct() const
{
    if (EditingText || !PedalsAct())
        return false;
    const QWidget* active = QApplication::activeWindow();
    return active && !TakesText(QApplication::focusWidget());
}

void TMainForm::KeyHookAppKeyDown(TTransportKey key, bool RepeatedKeypress)
{
    // Holding a key never repeats an action: winding goes on through its timer. A message box
    // or a file dialog takes its keys for itself (Enter acknowledges, it does not play).
    if (EditingText || IgnorePlayerCommands || RepeatedKeypress || OptionsDialogVisible() || QApplication::activeModalWidget())
        return;
    const bool capturing = RecordingTiming;
    switch (key) {
    case TTransportKey::Enter:
        // Enter on a highlighted menu item chooses the item, and in the set list the song: it
        // does not start the song.
        if (!capturing && !fCurrSelMenuItem && !menuBar()->activeAction() &&
            !(QApplication::focusWidget() && SetListPanel->isAncestorOf(QApplication::focusWidget())))
            Btn_PlayClick();
        break;
    case TTransportKey::Shift:
        ShiftKeyDown = true;
        break;
    case TTransportKey::Ctrl:
        CtrlKeyDown = true;
        break;
    case TTransportKey::Space:
        if (capturing)
            CaptureNextLine();
        break;
    case TTransportKey::PageUp:
    case TTransportKey::NumpadPlus:
        if (!capturing)
            WindFromKeyboard(1);
        break;
    case TTransportKey::PageDown:
    case TTransportKey::NumpadMinus:
        if (capturing)
            StopAndWindBack();
        else
            WindFromKeyboard(-1);
        break;
    case TTransportKey::P:
        if (!capturing)
            Btn_PlayClick();
        break;
    case TTransportKey::S:
    case TTransportKey::Numpad0:
        Btn_StopClick();
        break;
    case TTransportKey::NumpadMultiply:
        if (!capturing)
            Btn_RecClick();
        break;
    case TTransportKey::None:
        break;
    }
}

void TMainForm::KeyHookAppKeyUp(TTransportKey key)
{
    switch (key) {
    case TTransportKey::Shift:
        ShiftKeyDown = false;
        break;
    case TTransportKey::Ctrl:
        CtrlKeyDown = false;
        break;
    case TTransportKey::PageUp:
    case TTransportKey::PageDown:
    case TTransportKey::NumpadPlus:
    case TTransportKey::NumpadMinus:
        // Winding has kept the position where the slider is: it simply ends.
        TransportTimer->stop();
        break;
    default:
        break;
    }
}

void TMainForm::WindFromKeyboard(int direction)
{
    if (!document_.Song.MidiFileLoaded || TransportTimer->isActive())
        return;
    DisplayTimer->stop();
    // The player stops, the window stays as during playback: Play goes on from where winding ends.
    if (IsPlaying())
        player_.Stop();
    TransportDirection = direction;
    transportBusy_ = false;
    TransportTimer->start();
}

void TMainForm::StopAndWindBack()
{
    if (TransportTimer->isActive())
        return;
    Btn_StopClick();  // ends the capture and writes it into the song
    TransportDirection = -1;
    transportBusy_ = false;
    TransportTimer->start();
    RecordingTiming = false;
}

void TMainForm::CaptureNextLine()
{
    const TCaptureStep step =
        kantiro::CaptureNextLine(document_.Song, document_.Settings, CurrentLine, document_.Song.SongPositionTicks);
    if (!step.Hint.isEmpty())
        L_SongPosition->setToolTip(step.Hint);
    SetTextListIndex(CurrentLine);
    if (step.EndCapture)
        Btn_PlayClick();
}

}  // namespace kantiro::gui
