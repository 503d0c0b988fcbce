#pragma once

#include "settings/settings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTimer;

namespace kantiro::gui {

class TBandViewOptionsPage;
class TSongHost;
class TRemoteOptionsPage;
class TWaitForm;

// " Einstellungen ": the settings on their pages. The dialog edits a copy; "OK" takes over and
// stores what changed (and rebuilds the prompter data when its settings changed), "Abbrechen"
// drops it. The MIDI output, the audio device and the SoundFont act at once.
// While it is visible the transport keys belong to it (the main window asks for "TOptionsForm").
// Thread safety: UI thread only.
class TOptionsForm : public QDialog {
    Q_OBJECT
public:
    explicit TOptionsForm(TSongHost& mainForm);

    void MainMenu_OptionsClick();
    void Btn_OkClick();
    // Drops the edits and goes back to the output and audio device in use when it opened.
    void Btn_CancelClick();

    // Handlers of the controls that act before OK.
    void CB_ZeiloFormatMouseUp();
    void CB_ZeiloFontChange(int index);
    void E_ZeiloTimeShiftExit();
    void CB_MidiOutputChange(int index);
    void CB_AudioOutputChange(int index);
    void Btn_SoundFontClick();

protected:
    void reject() override { Btn_CancelClick(); }

private:
    struct TKeywordList {
        QLineEdit* Edit;
        QListWidget* List;
        QPushButton* Append;
        QPushButton* Delete;
    };

    QWidget* BuildGeneralPage();
    QWidget* BuildKeywordPage();
    QWidget* BuildZeiloPage();
    QWidget* BuildStagePage();
    QGroupBox* BuildKeywordGroup(const QString& caption, TKeywordList& parts, const char* edit, const char* list,
                                 const char* append, const char* remove);
    void ShowSettings();
    void ShowOutputs(const QString& wantedOutput);
    void SelectOutputEntry(const QString& name);
    void SelectAudioDevice(const QString& name);
    void ShowOutputControls(bool synthesizer);
    void FillFontHeights(int font, int height);
    void FillKeywordList(QListWidget* list, const TInfoTextArray& entries, int32_t count);
    static void TakeKeywordList(const QListWidget* list, TInfoTextArray& entries, int32_t& count);
    TSettings EditedSettings() const;
    void LoadSoundFont(const QString& file);
    void FinishSoundFont(const QString& file);
    bool SynthesizerUsable() const;

    TSongHost& main_;
    TSettings working_;        // the values when the dialog opened, with those of the controls at OK
    QString midiOutputName_;   // the output chosen in the dialog
    QString audioOutputName_;
    QString openedOutput_;     // the output and the audio device in use when the dialog opened
    QString openedAudioOutput_;
    TWaitForm* waitForm_ = nullptr;
    QTimer* loadPoll_ = nullptr;

    QTabWidget* OptionsPages;
    QWidget* OptionsSheet_Zeilo;
    QCheckBox* CB_UseGermanChordNames;
    QCheckBox* CB_VSTiEnabled;
    QCheckBox* CB_ZeiloFormat;
    QLabel* L_CopyrightString;
    QLineEdit* E_CopyrightString;
    QComboBox* CB_Language;
    QLabel* L_MidiPort;
    QComboBox* CB_MidiOutput;
    QLabel* L_AudioPort;
    QComboBox* CB_AudioOutput;
    QCheckBox* CB_GrabMidiDriver;
    QCheckBox* CB_AudioLoudnessMatch;
    QSpinBox* E_AudioLoudnessTarget;
    QCheckBox* CB_AudioFasterStretch;
    QLabel* L_SoundFont;
    QLineEdit* E_SoundFont;
    QPushButton* Btn_SoundFont;
    TKeywordList chordLines_{};
    TKeywordList infoTexts_{};
    QComboBox* CB_ZeiloCmdController;
    QComboBox* CB_ZeiloMidiChannel;
    QComboBox* CB_ZeiloFont;
    QComboBox* CB_ZeiloFontHeight;
    QComboBox* CB_ZeiloDeltaTicks;
    QCheckBox* CB_ZeiloInversVideo;
    QCheckBox* CB_ZeiloForYamaha;
    QCheckBox* CB_VirtualZeilo;
    QCheckBox* CB_ZeiloPresent;
    QLabel* L_ZeiloTimeShift;
    QLineEdit* E_ZeiloTimeShift;
    TRemoteOptionsPage* RemotePage = nullptr;  // with a MIDI input only
    QCheckBox* CB_StageLight;
    QFontComboBox* CB_StageFont;
    TBandViewOptionsPage* BandViewPage;
    QPushButton* Btn_Ok;
    QPushButton* Btn_Cancel;
};

}  // namespace kantiro::gui
