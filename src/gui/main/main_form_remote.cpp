// Foot controllers and learnt keys, and following an external player over the MIDI input.
#include "main/main_form.h"

#include "look/led.h"
#include "setlist/set_list_navigator.h"
#include "setlist/set_list_panel.h"

#include "document/document.h"
#include "playback/midi/midi_player.h"
#include "playback/input/remote_control.h"
#include "remote/remote_keys.h"
#include "settings/settings_store.h"

#include <QAction>
#include <QApplication>
#include <QStatusBar>
#include <QTimer>

namespace kantiro::gui {

void TMainForm::SetRemoteControl(TRemoteControl* remote)
{
    // The form keeps this pointer and the wiring below dereferences it. A null remote returns at
    // once, leaving the timers unmade and the follow item as it was.
    remote_ = remote;
    if (!remote_)
        return;
    TSettings& settings = document_.Settings;
    // The remote gets the document's own settings and song by address, not copies of them.
    remote_->SetSettings(&settings);
    remote_->SetSong(&document_.Song);
    // What arrives takes effect within a few milliseconds; a vanished port is looked for once a second.
    RemoteTimer = new QTimer(this);
    // Every 5 ms DrainRemote takes what the remote has gathered, so a pedal acts within a few
    // milliseconds.
    RemoteTimer->setInterval(5);
    connect(RemoteTimer, &QTimer::timeout, this, &TMainForm::DrainRemote);
    RemoteTimer->start();
    RemotePollTimer = new QTimer(this);
    RemotePollTimer->setInterval(1000);
    connect(RemotePollTimer, &QTimer::timeout, this, [this] {
        // The once-a-second poll is skipped while the window is hidden or before the outputs are
        // set up.
        if (isVisible() && outputsSetUp_)
            remote_->Poll();
    });
    RemotePollTimer->start();
    // A learnt key acts only where LearntKeysAct allows it, which is never while a text field has
    // focus. A held key's repeats are dropped, so an action fires once per press.
    connect(keyHook_, &TKeyHook::AnyKeyDown, this, [this](int combined, bool repeated) {
        if (repeated || !LearntKeysAct())
            return;
        if (const auto action = RemoteActionForKey(document_.Settings, combined))
            RemoteAction(*action, true);
    });
    // The release side passes press=false, which only the wind actions use, to stop their timer.
    // It does not filter repeats.
    connect(keyHook_, &TKeyHook::AnyKeyUp, this, [this](int combined) {
        if (!LearntKeysAct())
            return;
        if (const auto action = RemoteActionForKey(document_.Settings, combined))
            RemoteAction(*action, false);
    });
    MainMenu_Follow->setEnabled(true);
    // The input opens with the outputs, once the window shows its song.
    if (outputsSetUp_)
        OpenRemoteInput();
}

// An empty saved port name leaves the port unchosen. SetFollowing then refuses to follow, because
// WantedPort stays empty.
void TMainForm::OpenRemoteInput()
{
    const TSettings& settings = document_.Settings;
    if (!settings.RemoteInputPort.isEmpty())
        remote_->UsePort(settings.RemoteInputPort);
    SetFollowing(settings.FollowExternalPlayer);
}

void TMainForm::DrainRemote()
{
    remote_->Drain();
    // While the options learn a message, the page takes it; nothing acts meanwhile.
    for (const TRemoteEvent& event : remote_->TakeEvents()) {
        if (!PedalsAct())
            continue;
        switch (event.Kind) {
        case TRemoteEvent::Press:
            RemoteAction(event.Action, true, event.HasRelease);
            break;
        case TRemoteEvent::Release:
            RemoteAction(event.Action, false);
            break;
        case TRemoteEvent::SelectEntry:
            // The remote counts entries from 1 and Choose counts from 0, so entry 3 picks index 2.
            SetLists->Choose(event.Entry - 1);
            break;
        }
    }
    for (const QString& status : remote_->TakeStatus())
        statusBar()->showMessage(status, 6000);
    // While following, the play LED shows whether the external player runs, not the local one.
    if (following_)
        PlayLED->SetActive(remote_->FollowedPosition().Running);
}

void TMainForm::RemoteAction(TRemoteAction action, bool press, bool releaseFollows)
{
    // While a dialog or menu sets IgnorePlayerCommands, or text is being edited, no pedal or key
    // acts.
    if (EditingText || IgnorePlayerCommands)
        return;
    // Wind actions use both press and release. Every other action below acts on press only.
    switch (action) {
    case TRemoteAction::Rewind:
    case TRemoteAction::Forward:
        if (!press) {
            TransportTimer->stop();
            return;
        }
        // Forward winds with direction 1 and Rewind with -1, through the same timer the keyboard
        // uses.
        WindFromKeyboard(action == TRemoteAction::Forward ? 1 : -1);
        // A pedal that tells no release winds for a second, as a short hold would.
        if (!releaseFollows)
            QTimer::singleShot(1000, this, [this] { TransportTimer->stop(); });
        return;
    default:
        break;
    }
    if (!press)
        return;
    switch (action) {
    case TRemoteAction::PlayStop:
        // PlayStop toggles. During a timing capture it stops, which ends the capture.
        if (IsPlaying() || RecordingTiming)
            Btn_StopClick();
        else
            Btn_PlayClick();
        break;
    case TRemoteAction::Stop:
        Btn_StopClick();
        break;
    case TRemoteAction::Record:
        Btn_RecClick();
        break;
    case TRemoteAction::SetLine:
        if (RecordingTiming)
            CaptureNextLine();
        break;
    case TRemoteAction::NextTitle:
        SetLists->Step(1);
        break;
    case TRemoteAction::PreviousTitle:
        SetLists->Step(-1);
        break;
    case TRemoteAction::StageView:
        ToggleStageView();
        break;
    case TRemoteAction::TransposeUp:
        // The evening key moves one semitone from its current value. SetEveningKey does nothing if
        // eveningKey_.Set refuses the new value.
        SetEveningKey(eveningKey_.Semitones() + 1);
        break;
    case TRemoteAction::TransposeDown:
        SetEveningKey(eveningKey_.Semitones() - 1);
        break;
    case TRemoteAction::TransposeReset:
        SetEveningKey(0);
        break;
    // These two were already handled in the first switch. They are listed so that every action has
    // a case.
    case TRemoteAction::Rewind:
    case TRemoteAction::Forward:
        break;
    }
}

QString TMainForm::FollowingRefusal() const
{
    // An empty result means following may go on. The refusal text comes back when there is no
    // remote or no wanted input port.
    if (remote_ && !remote_->WantedPort().isEmpty())
        return QString();
    return tr("Zum Folgen zuerst unter „Einstellungen“ › „Fernsteuerung“ einen Midi-Eingang wählen.");
}

void TMainForm::SetFollowing(bool on)
{
    // Following needs the input open.
    if (on)
        AwaitOutputs();
    // Without an input there is nothing to follow: the song would only stand still.
    const QString refusal = on ? FollowingRefusal() : QString();
    if (!refusal.isEmpty()) {
        on = false;
        statusBar()->showMessage(refusal, 8000);
    }
    // The local player stops, so only the external player moves the display.
    if (on && IsPlaying())
        Btn_StopClick();
    following_ = on;
    MainMenu_Follow->setChecked(on);
    // The setting is written to the store only when it changes.
    if (document_.Settings.FollowExternalPlayer != on) {
        document_.Settings.FollowExternalPlayer = on;
        store_.WriteBoolToReg(QStringLiteral("FollowExternalPlayer"), on);
    }
    if (on) {
        // The display follows whatever the other player does, from now on.
        DisplayTimer->start();
        statusBar()->showMessage(tr("Kantiro 4 folgt dem externen Player am Midi-Eingang."), 6000);
    } else {
        DisplayTimer->stop();
        PlayLED->SetActive(IsPlaying());
    }
}

int32_t TMainForm::CurrentMs() const
{
    // following_ only becomes true after FollowingRefusal found remote_ set, so remote_ is not
    // null here.
    return following_ ? remote_->FollowedPosition().Ms : player_.TimePosition.load();
}

}  // namespace kantiro::gui
