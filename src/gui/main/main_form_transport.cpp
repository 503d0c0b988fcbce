// The transport: play, stop, record, winding, the position slider, the volume, the display
// that follows the music, and the outputs behind it.
#include "main/main_form.h"

#include "look/led.h"
#include "main/transport_rules.h"
#include "dialogs/wait_form.h"

#include "document/document.h"
#include "playback/midi/midi_player.h"
#include "playback/midi/player_message.h"
#include "playback/synth/soundfont.h"
#include "playback/audio/vsti_form.h"
#include "playback/sound_system_start.h"
#include "settings/settings_store.h"
#include "song/time/position_display.h"
#include "song/time/position_text.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>

namespace kantiro::gui {

bool TMainForm::IsPlaying() const
{
    return player_.Playing.load();
}

void TMainForm::SetPlayingState(bool playing)
{
    // While the song plays the song and its settings stay as they are.
    for (QMenu* menu : {MainMenu_Datei, MainMenu_Text})
        menu->setEnabled(!playing && (menu == MainMenu_Datei || document_.Song.MidiFileLoaded));
    MainMenu_EditTempo->setEnabled(!playing);
    MainMenu_Options->setEnabled(!playing);
    TextList->setContextMenuPolicy(playing ? Qt::NoContextMenu : Qt::ActionsContextMenu);
    MyMemo->setContextMenuPolicy(playing ? Qt::NoContextMenu : Qt::DefaultContextMenu);
}

void TMainForm::AttachSliderSeeking(bool attached)
{
    sliderSeeks_ = attached;
}

void TMainForm::ApplyPendingCapture()
{
    if (!document_.Song.TimingChanged)
        return;
    MainMenu_DateiSpeichern->setEnabled(true);
    MainMenu_DateiSpeichernUnter->setEnabled(true);
    player_.WaitForPassEnd();
    document_.ApplyCapture(prompt_);
    ShowSongChange();
}

void TMainForm::ShowSongStart()
{
    PrevMeasure = 1;
    PrevBeat = 1;
    L_SongPosition->setText(MeasureBeatCaption(1, 1));
    const TSong& song = document_.Song;
    const int firstTempo = song.MidiFileLoaded && !song.TempoArray.empty() ? song.TempoArray[0].Tempo : 0;
    L_SongPosition->setToolTip(song.MidiFileLoaded ? tr("Tempo: %1").arg(firstTempo) : QString());
    PosSlider->blockSignals(true);
    PosSlider->setValue(0);
    PosSlider->blockSignals(false);
    PosSlider->setToolTip(PosSliderHintText(0));
    RefreshStagePosition(0);
}

void TMainForm::ChangeSong(const std::function<void()>& change)
{
    // An audio song's player never reads the song's events: it plays on through the change,
    // and takes a new key or tempo without a gap.
    if (player_.AudioSongActive() && document_.Song.Audio) {
        change();
        ShowSongChange();
        ShowPlaybackProblem(player_.SongChanged());
        return;
    }
    const bool wasPlaying = IsPlaying();
    const int32_t position = player_.TimePosition.load();
    if (wasPlaying)
        player_.Stop();
    player_.WaitForPassEnd();
    change();
    ShowSongChange();
    // The play pointers rest on events of the old lists: they are found again in the new ones.
    player_.MoveToPosition(std::min(position, std::max(player_.SongLength(), 0)));
    PosSlider->blockSignals(true);
    PosSlider->setMaximum(std::max(player_.SongLength(), 0));
    PosSlider->blockSignals(false);
    if (wasPlaying)
        StartPlayer();
}

void TMainForm::StartPlayer()
{
    // Following another player, this program plays nothing itself.
    if (following_)
        return;
    // Pressed before the servers have answered: the song plays once they have.
    AwaitOutputs();
    // A port unplugged or renumbered since it was chosen is looked for anew by its name.
    if (!player_.UseVSTi.load() && !document_.Settings.MidiOutputDeviceName.isEmpty())
        player_.EnsureOutput(document_.Settings.MidiOutputDeviceName);
    ShowPlaybackProblem(player_.Play());
}

void TMainForm::ShowTextChanged()
{
    FillTextList();
    SetTextListIndex(std::min(CurrentLine, TextList->count() - 1));
}

void TMainForm::ShowOutputChoice()
{
    // The volume is the computer's: the synthesizer's, or an audio song's.
    L_Volume->setVisible(player_.UseVSTi.load() || document_.Song.Audio.has_value());
    if (!L_Volume->isVisible())
        PanelVolume->hide();
}

void TMainForm::Btn_PlayClick()
{
    TSong& song = document_.Song;
    if (!song.MidiFileLoaded)
        return;
    // Winding ends where playback starts.
    TransportTimer->stop();
    PlayLED->SetActive(true);
    RecLED->SetActive(false);
    SetPlayingState(true);
    if (RecordingTiming) {
        // The capture ends here and is written into the song; playback goes on.
        RecordingTiming = false;
        if (song.TimingChanged)
            ChangeSong([this] { ApplyPendingCapture(); });
    }
    if (!IsPlaying())
        StartPlayer();
    AttachSliderSeeking(false);
    DisplayTimer->start();
}

void TMainForm::Btn_StopClick()
{
    TSong& song = document_.Song;
    if (!song.MidiFileLoaded)
        return;
    if (following_) {
        // The other player stops itself; here Stop ends a capture.
        RecLED->SetActive(false);
        RecordingTiming = false;
        ApplyPendingCapture();
        SetPlayingState(false);
        return;
    }
    DisplayTimer->stop();
    const QString firstTempo = tr("Tempo: %1").arg(song.TempoArray.empty() ? 0 : song.TempoArray[0].Tempo);
    if (IsPlaying()) {
        player_.Stop();
        PlayLED->SetActive(false);
        RecLED->SetActive(false);
        L_SongPosition->setToolTip(firstTempo);
        SetPlayingState(false);
        AttachSliderSeeking(true);
    } else {
        player_.Stop();  // a second Stop rewinds
        player_.TimePosition = 0;
        ShowSongStart();
        L_SongPosition->setToolTip(firstTempo);
        CurrentLine = 0;
        SetTextListIndex(0);
    }
    player_.WaitForPassEnd();
    RecordingTiming = false;
    ApplyPendingCapture();
    // The band's pages stop their clocks now, not at the next display step (there is none).
    RefreshStagePosition(CurrentMs());
}

void TMainForm::Btn_RecClick()
{
    const TSong& song = document_.Song;
    if (!song.MidiFileLoaded || EditingText || song.LyricsLineCount() == 0)
        return;
    // The lines change while the capture runs: its undo step begins now.
    if (!RecordingTiming)
        document_.BeginCapture();
    RecordingTiming = true;
    ShowUndoState();
    PlayLED->SetActive(true);
    RecLED->SetActive(true);
    SetPlayingState(true);
    if (!IsPlaying()) {
        StartPlayer();
        AttachSliderSeeking(false);
        DisplayTimer->start();
    }
}

void TMainForm::StartWinding(int direction)
{
    if (!document_.Song.MidiFileLoaded)
        return;
    PlayLED->SetActive(false);
    RecLED->SetActive(false);
    if (TransportTimer->isActive())
        return;
    PlayBeforeSeek = IsPlaying();
    if (PlayBeforeSeek)
        Btn_StopClick();
    TransportDirection = direction;
    transportBusy_ = false;
    TransportTimer->start(WindInterval(CtrlKeyDown, ShiftKeyDown));
}

void TMainForm::StopWinding()
{
    if (!document_.Song.MidiFileLoaded)
        return;
    TransportTimer->stop();
    if (PlayBeforeSeek) {
        PlayBeforeSeek = false;
        Btn_PlayClick();
    }
}

void TMainForm::TransportTimerTimer()
{
    if (transportBusy_)
        return;
    transportBusy_ = true;
    const int32_t next = WindStep(PosSlider->value(), TransportDirection, player_.SongLength());
    PosSlider->blockSignals(true);
    PosSlider->setValue(next);
    PosSlider->blockSignals(false);
    SeekTo(PosSlider->value(), TPositionVariant::Winding);
    TransportTimer->setInterval(WindInterval(CtrlKeyDown, ShiftKeyDown));
    transportBusy_ = false;
}

void TMainForm::PosSliderPressed(int x)
{
    if (!document_.Song.MidiFileLoaded)
        return;
    sliderDragging_ = true;
    PlayBeforeSeek = IsPlaying();
    if (PlayBeforeSeek)
        Btn_StopClick();
    const int direction = SliderPressDirection(x, PosSlider->value(), PosSlider->width(), PosSlider->maximum());
    if (direction != 0) {
        TransportDirection = direction;
        transportBusy_ = false;
        TransportTimer->start(WindInterval(CtrlKeyDown, ShiftKeyDown));
    }
}

void TMainForm::PosSliderReleased()
{
    sliderDragging_ = false;
    if (!document_.Song.MidiFileLoaded) {
        PosSlider->setValue(0);
        return;
    }
    TransportTimer->stop();
    if (!IsPlaying())
        SeekTo(PosSlider->value(), TPositionVariant::Seek);
    if (PlayBeforeSeek) {
        PlayBeforeSeek = false;
        Btn_PlayClick();
    }
}

void TMainForm::PosSliderChange(int value)
{
    // While the song plays the slider follows it; otherwise moving it moves the song.
    if (!document_.Song.MidiFileLoaded || (!sliderSeeks_ && IsPlaying()))
        return;
    if (IsPlaying())
        Btn_StopClick();
    SeekTo(value, TPositionVariant::Seek);
}

void TMainForm::SeekTo(int32_t ms, TPositionVariant variant)
{
    // The player, the position caption, the slider's hint and the highlighted line always
    // move together: the line shown is the one the position is in.
    player_.MoveToPosition(ms);
    player_.TimePosition = ms;
    UpdatePosSliderHint();
    UpdatePositionDisplay(ms, static_cast<int>(variant));
}

void TMainForm::UpdatePosSliderHint()
{
    PosSlider->setToolTip(PosSliderHintText(PosSlider->value()));
}

void TMainForm::VolSliderChange(int value)
{
    document_.Settings.VolumeValue = value;
    store_.WriteIntToReg(QStringLiteral("VolumeValue"), value);
    if (vsti_)
        vsti_->SetVolume(value);
    player_.SetAudioSongVolume(value);
}

void TMainForm::UpdatePositionDisplay(int32_t pos, int variant)
{
    const auto which = static_cast<TPositionVariant>(variant);
    TSong& song = document_.Song;
    const bool followLines = which == TPositionVariant::Seek ||
                             (which == TPositionVariant::Winding ? !EditingText : !RecordingTiming && !EditingText);
    const TPositionDisplay shown = kantiro::UpdatePositionDisplay(song, pos, which, CurrentLine, followLines, song.LyricsOffset);
    if (shown.TempoChanged)
        L_SongPosition->setToolTip(tr("Tempo: %1").arg(song.gCurrTempo));
    if (shown.NewCurrentLine >= 0) {
        CurrentLine = shown.NewCurrentLine;
        SetTextListIndex(CurrentLine);
    }
    RefreshStagePosition(pos);
    if (shown.Beat != PrevBeat || shown.Measure != PrevMeasure) {
        PrevBeat = shown.Beat;
        PrevMeasure = shown.Measure;
        L_SongPosition->setText(MeasureBeatCaption(shown.Measure, shown.Beat));
    }
}

void TMainForm::DisplayTimerTimer()
{
    DisplayTimer->stop();
    const int32_t pos = CurrentMs();
    if (following_ || pos < player_.SongLength() || IsPlaying()) {
        PosSlider->blockSignals(true);
        PosSlider->setValue(pos);
        PosSlider->blockSignals(false);
        UpdatePositionDisplay(pos, static_cast<int>(TPositionVariant::Display));
        DisplayTimer->start();
        return;
    }
    EndOfSong();
}

void TMainForm::EndOfSong()
{
    player_.Stop();  // the player stopped itself; this rewinds it
    PlayLED->SetActive(false);
    RecLED->SetActive(false);
    AttachSliderSeeking(true);
    player_.MoveToPosition(0);
    CurrentLine = 0;
    SetTextListIndex(0);
    RecordingTiming = false;
    ApplyPendingCapture();
    SetPlayingState(false);
    ShowSongStart();
}

void TMainForm::SetTextListIndex(int NewIndex)
{
    const int count = TextList->count();
    if (NewIndex < 0 || NewIndex >= count)
        return;
    const int top = TextListTopIndex(NewIndex, count, TextListItemsThatFitOnDisplay, TextListMiddleItemNumber);
    TextList->scrollToItem(TextList->item(std::min(top, count - 1)), QAbstractItemView::PositionAtTop);
    TextList->setCurrentRow(NewIndex);
}

void TMainForm::DrainPlayerMessages()
{
    player_.DrainMessages([this](const TPlayerMessage& message) { ShowPlayerMessage(message); });
    player_.DrainAudioSongMessages([this](const QString& text) { ShowPlaybackProblem(text); });
}

void TMainForm::ShowPlaybackProblem(const QString& text)
{
    // The music goes on: what went wrong is shown without stopping the musician.
    if (!text.isEmpty())
        statusBar()->showMessage(TMessages::ForDisplay(text), 8000);
}

void TMainForm::ShowPlayerMessage(const TPlayerMessage& message)
{
    const QString text = PlayerMessageText(message);
    if (text.isEmpty())
        return;
    // The music goes on: what went wrong is shown without stopping the musician.
    statusBar()->showMessage(text, 8000);
}

void TMainForm::SetSoundSystemStart(TSoundSystemStart* start)
{
    systemStart_ = start;
    // A window that is not painted (started minimized) has the servers asked a second later.
    QTimer::singleShot(1000, this, &TMainForm::BeginSoundSystems);
}

void TMainForm::BeginSoundSystems()
{
    if (!systemStart_ || outputsSetUp_ || systemsBegun_)
        return;
    systemsBegun_ = true;
    systemStart_->Begin();
    auto* poll = new QTimer(this);
    poll->setInterval(5);
    connect(poll, &QTimer::timeout, this, [this, poll] {
        if (!systemStart_->Finished())
            return;
        poll->stop();  // a message box of the setup runs the event loop
        poll->deleteLater();
        AwaitOutputs();
    });
    poll->start();
}

void TMainForm::AwaitOutputs()
{
    if (outputsSetUp_)
        return;
    SetupOutputs();
    if (remote_)
        OpenRemoteInput();
}

void TMainForm::SetupOutputs()
{
    // Set before anything waits: a message box below runs the event loop, and what it lets run
    // must not set the outputs up a second time.
    outputsSetUp_ = true;
    std::optional<std::vector<TAudioDevice>> devices;
    if (systemStart_)
        devices = systemStart_->TakeAudioDevices();
    TSettings& settings = document_.Settings;
    const QString noPort = player_.FormCreate(settings);
    if (vsti_) {
        if (devices)
            vsti_->FormCreate(settings, std::move(*devices));
        else
            vsti_->FormCreate(settings);
    }
    const bool synth = vsti_ && settings.VSTiEnabled;
    if (synth) {
        // The synthesizer loads once the window is there, behind the progress window.
        SetupTimer = new QTimer(this);
        SetupTimer->setSingleShot(true);
        connect(SetupTimer, &QTimer::timeout, this, &TMainForm::SetupSynthesizer);
        SetupTimer->start(100);
        return;
    }
    if (!noPort.isEmpty())
        TMessages::Show(this, noPort);
    settings.MidiOutputDeviceName = player_.SelectOutputByName(settings.MidiOutputDeviceName);
    player_.UseVSTi = false;
    player_.VSTiLatency = 0;
    MidiSetupFinished = true;
}

void TMainForm::SetupSynthesizer()
{
    if (!WaitForm)
        WaitForm = new TWaitForm(this);
    WaitForm->Start(TVSTiForm::LoadingCaption());
    const QString audioError = vsti_->SetupAudio();
    if (!audioError.isEmpty()) {
        WaitForm->Finish();
        TMessages::Show(this, audioError);
        document_.Settings.VSTiEnabled = false;
        SetupOutputs();
        return;
    }
    vsti_->StartLoading(FindSoundFont(document_.Settings.SoundFontPath));
    auto* poll = new QTimer(this);
    poll->setInterval(100);
    connect(poll, &QTimer::timeout, this, [this, poll] {
        if (!vsti_->LoadFinished()) {
            WaitForm->SetProgress(vsti_->LoadProgress());
            return;
        }
        poll->deleteLater();
        PollSynthesizerLoading();
    });
    poll->start();
}

void TMainForm::PollSynthesizerLoading()
{
    TSettings& settings = document_.Settings;
    const QString loadError = vsti_->FinishLoading();
    WaitForm->Finish();
    if (!loadError.isEmpty())
        TMessages::Show(this, loadError);
    // With the synthesizer ready it is the output at start-up.
    const QString wanted = loadError.isEmpty() ? TVSTiForm::SynthName() : settings.MidiOutputDeviceName;
    settings.MidiOutputDeviceName = player_.SelectOutputByName(wanted);
    const bool synthPlays = player_.UseVSTi.load();
    ShowOutputChoice();
    player_.VSTiLatency = synthPlays ? static_cast<int32_t>(vsti_->AudioBufferTime) : 0;
    vsti_->SetVolume(settings.VolumeValue);
    if (settings.MidiOutputDeviceName.isEmpty())
        TMessages::Show(this, tr("Sie haben keine Midi-Schnittstelle in Ihrem Computer!\r\nEs ist keine Midi-Ausgabe möglich!"));
    MidiSetupFinished = true;
}

}  // namespace kantiro::gui
