// Keyboard control of the transport and the live timing capture.
#include "main_form.h"

#include "set_list_panel.h"

#include "document/document.h"
#include "lyrics/timing_capture.h"
#include "playback/midi_player.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QSlider>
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

}  // namespace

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
