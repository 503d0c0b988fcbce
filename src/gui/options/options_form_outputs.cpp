// The options dialog's outputs: the MIDI output, the audio device and the SoundFont act at once.
#include "options/options_form.h"

#include "dialogs/file_dialogs.h"
#include "dialogs/messages.h"
#include "main/song_host.h"
#include "options/remote_options_page.h"
#include "dialogs/wait_form.h"

#include "document/document.h"
#include "playback/midi/midi_output.h"
#include "playback/midi/midi_player.h"
#include "playback/synth/soundfont.h"
#include "playback/audio/vsti_form.h"
#include "settings/settings_store.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace kantiro::gui {

namespace {

// The last entry of that name, as the stored name chooses it; -1 when there is none.
template <typename TList>
int LastNamed(const TList& list, const QString& name)
{
    // Scans the whole list instead of stopping at the first match, so the later of two equal names
    // wins. For names A, B, A, looking up "A" gives 2. An empty list or a name not found leaves
    // -1.
    int found = -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Name == name)
            found = static_cast<int>(i);
    return found;
}

}  // namespace

// True only with a synthesizer that lists at least one audio device and a SoundFont path that
// FindSoundFont resolves to a file that exists. FinishSoundFont uses it to enable the synthesizer
// checkbox.
bool TOptionsForm::SynthesizerUsable() const
{
    const TVSTiForm* synth = main_.Synth();
    const QString soundFont = FindSoundFont(main_.Document().Settings.SoundFontPath);
    return synth && !synth->AudioOutDeviceList.empty() && !soundFont.isEmpty() && QFileInfo::exists(soundFont);
}

// Refills the output combo from the player's list, then the audio combo and the SoundFont field,
// and shows the controls that fit the chosen output.
void TOptionsForm::ShowOutputs(const QString& wantedOutput)
{
    const TSettings& settings = main_.Document().Settings;
    const auto& outputs = main_.Player().MidiOutputList;
    CB_MidiOutput->clear();
    for (const TMidiPlayer::TDeviceList& entry : outputs)
        CB_MidiOutput->addItem(entry.Name);
    // A name that is not found gives -1, which std::max turns into 0, so the first output is
    // shown. With no outputs, the index is -1 and midiOutputName_ is cleared instead.
    const int output = std::max(LastNamed(outputs, wantedOutput), 0);
    CB_MidiOutput->setCurrentIndex(outputs.empty() ? -1 : output);
    midiOutputName_ = outputs.empty() ? QString() : outputs[static_cast<size_t>(output)].Name;

    const TVSTiForm* synth = main_.Synth();
    const bool audio = synth && !synth->AudioOutDeviceList.empty();
    if (audio) {
        L_AudioPort->setToolTip(TMessages::ForDisplay(synth->AudioHintString));
        CB_AudioOutput->clear();
        for (const TVSTiForm::TDeviceList& device : synth->AudioOutDeviceList)
            CB_AudioOutput->addItem(device.Name);
        // The device in use is found by ID, not by name. Its name then takes precedence over the
        // stored AudioOutDeviceName, so the combo shows the device that actually sounds. If no ID
        // matches, the stored name is used, and a name that is not listed falls back to device 0.
        const TVSTiForm::TDeviceList* inUse = nullptr;
        for (const TVSTiForm::TDeviceList& device : synth->AudioOutDeviceList)
            if (device.DeviceID == synth->AudioOutDeviceID)
                inUse = &device;
        const QString wanted = inUse ? inUse->Name : settings.AudioOutDeviceName;
        const int device = std::max(LastNamed(synth->AudioOutDeviceList, wanted), 0);
        CB_AudioOutput->setCurrentIndex(device);
        // The indexing is valid because audio is only true with a non-empty device list.
        audioOutputName_ = synth->AudioOutDeviceList[static_cast<size_t>(device)].Name;
    }
    const QString soundFont = FindSoundFont(settings.SoundFontPath);
    // A placeholder appears when no SoundFont is found, while the tooltip keeps the raw, possibly
    // empty, path.
    E_SoundFont->setText(soundFont.isEmpty() ? tr("(keine gefunden)") : soundFont);
    E_SoundFont->setToolTip(soundFont);
    E_SoundFont->setCursorPosition(0);
    // The audio device controls appear only for a VSTi output while devices exist. The
    // !outputs.empty() check keeps outputs[output] from being read on an empty list.
    ShowOutputControls(audio && !outputs.empty() && outputs[static_cast<size_t>(output)].VSTi);
}

void TOptionsForm::ShowOutputControls(bool synthesizer)
{
    // The audio device belongs to the synthesizer, keeping a port open to the ports.
    L_AudioPort->setVisible(synthesizer);
    CB_AudioOutput->setVisible(synthesizer);
    CB_GrabMidiDriver->setVisible(!synthesizer);
}

void TOptionsForm::CB_MidiOutputChange(int index)
{
    TMidiPlayer& player = main_.Player();
    // The entry is looked up by the combo's text, not its index. Text the player no longer lists
    // puts the previous selection back by name and changes nothing.
    const int entryIndex = LastNamed(player.MidiOutputList, CB_MidiOutput->itemText(index));
    if (entryIndex < 0) {
        CB_MidiOutput->setCurrentIndex(CB_MidiOutput->findText(midiOutputName_));
        return;
    }
    // A copy, so the lambda below holds its own entry.
    const TMidiPlayer::TDeviceList entry = player.MidiOutputList[static_cast<size_t>(entryIndex)];
    midiOutputName_ = entry.Name;
    main_.ChangeSong([&] {
        player.SelectOutput(entry);
        if (entry.VSTi) {
            // For a synthesizer output, the latency is the synthesizer's audio buffer time, or 0
            // without one. Returning here skips the port open test, which only applies to plain
            // MIDI ports.
            player.VSTiLatency = main_.Synth() ? static_cast<int32_t>(main_.Synth()->AudioBufferTime) : 0;
            return;
        }
        player.VSTiLatency = 0;
        // A port that cannot be opened shows when the song plays; trying it here costs nothing.
        if (player.MidiOutput.Open())
            player.MidiOutput.Close();
    });
    main_.ShowOutputChoice();
    // A count above 0 means ShowOutputs found audio devices to list.
    ShowOutputControls(entry.VSTi && CB_AudioOutput->count() > 0);
}

void TOptionsForm::SelectOutputEntry(const QString& name)
{
    const int index = CB_MidiOutput->findText(name);
    // Does nothing when the name is not in the combo or is already current, so Cancel with
    // unchanged outputs leaves the player alone. Otherwise it takes the same path as a choice made
    // by hand.
    if (index >= 0 && name != midiOutputName_) {
        CB_MidiOutput->setCurrentIndex(index);
        CB_MidiOutputChange(index);
    }
}

void TOptionsForm::SelectAudioDevice(const QString& name)
{
    const int index = CB_AudioOutput->findText(name);
    if (index >= 0 && name != audioOutputName_) {
        CB_AudioOutput->setCurrentIndex(index);
        CB_AudioOutputChange(index);
    }
}

void TOptionsForm::Btn_CancelClick()
{
    // Hides first, then ends remote learning and reopens the port from when the page was read.
    // After that it switches both outputs back by the names recorded at opening.
    hide();
    if (RemotePage)
        RemotePage->Cancel();
    SelectOutputEntry(openedOutput_);
    SelectAudioDevice(openedAudioOutput_);
}

void TOptionsForm::CB_AudioOutputChange(int index)
{
    TVSTiForm* synth = main_.Synth();
    // Without a synthesizer, or with an index outside its list, the combo snaps back to the
    // previous device name.
    if (!synth || index < 0 || index >= static_cast<int>(synth->AudioOutDeviceList.size())) {
        CB_AudioOutput->setCurrentIndex(CB_AudioOutput->findText(audioOutputName_));
        return;
    }
    const TVSTiForm::TDeviceList& device = synth->AudioOutDeviceList[static_cast<size_t>(index)];
    // Choosing the device already in use does nothing.
    if (device.DeviceID == synth->AudioOutDeviceID)
        return;
    // It sounds at once; OK stores it, Abbrechen goes back.
    audioOutputName_ = device.Name;
    QString problem;
    // SwitchAudioDevice returns message text: empty means success, and anything else is shown.
    main_.ChangeSong([&] { problem = synth->SwitchAudioDevice(device.DeviceID); });
    if (!problem.isEmpty())
        TMessages::Show(this, problem);
}

void TOptionsForm::Btn_SoundFontClick()
{
    const QString current = FindSoundFont(main_.Document().Settings.SoundFontPath);
    const QString folder = TFileDialogs::StartFolder({current, QStringLiteral("/usr/share/sounds/sf2")});
    const QString file = TFileDialogs::OpenFileName(this, tr("SoundFont wählen"), folder,
                                                    QStringLiteral("SoundFonts (*.sf2 *.sf3 *.SF2 *.SF3);;") + AllFilesFilter());
    // A cancelled file dialog returns an empty name, and nothing changes.
    if (file.isEmpty())
        return;
    const TVSTiForm* synth = main_.Synth();
    // While the synthesizer plays, the file is loaded in the background with progress. Otherwise
    // only the path is stored.
    if (synth && synth->AudioPlaying.load()) {
        LoadSoundFont(file);
        return;
    }
    // The synthesizer is not running: it loads this SoundFont when it next starts.
    FinishSoundFont(file);
}

void TOptionsForm::LoadSoundFont(const QString& file)
{
    // Loads into a new synthesizer behind the progress window; the one that plays goes on
    // until the new one is ready. The windows wait meanwhile.
    if (!waitForm_) {
        // The wait window and the poll timer are created once, parented to the dialog, and reused
        // by later loads.
        waitForm_ = new TWaitForm(this);
        waitForm_->setWindowModality(Qt::ApplicationModal);
        loadPoll_ = new QTimer(this);
        loadPoll_->setInterval(100);
    }
    TVSTiForm* synth = main_.Synth();
    waitForm_->Start(TVSTiForm::LoadingCaption());
    synth->StartLoading(file);
    // Removes the previous load's handler, so each timeout runs one handler and FinishLoading is
    // called once per load.
    loadPoll_->disconnect();
    connect(loadPoll_, &QTimer::timeout, this, [this, synth, file] {
        if (!synth->LoadFinished()) {
            waitForm_->SetProgress(synth->LoadProgress());
            return;
        }
        loadPoll_->stop();
        QString problem;
        // A non-empty result means the new SoundFont failed, and its path is not stored.
        main_.ChangeSong([&] { problem = synth->FinishLoading(); });
        waitForm_->Finish();
        if (!problem.isEmpty()) {
            TMessages::Show(this, problem);  // the SoundFont that played goes on
            return;
        }
        FinishSoundFont(file);
        ShowOutputs(midiOutputName_);  // the synthesizer may be new among the outputs
    });
    loadPoll_->start();
}

void TOptionsForm::FinishSoundFont(const QString& file)
{
    // The path goes into the document settings, into working_ so that OK does not put the old path
    // back, and into the store at once, so it stays even after Abbrechen.
    TSettings& settings = main_.Document().Settings;
    settings.SoundFontPath = file;
    working_.SoundFontPath = file;
    main_.Store().WriteStrToReg(QStringLiteral("SoundFontPath"), file);
    E_SoundFont->setText(file);
    E_SoundFont->setToolTip(file);
    E_SoundFont->setCursorPosition(0);
    CB_VSTiEnabled->setEnabled(SynthesizerUsable());
}

}  // namespace kantiro::gui
