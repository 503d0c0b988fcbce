#pragma once

// Private to its room. The other rooms know the window as main/song_host.h.

#include "main/key_hook.h"
#include "dialogs/messages.h"
#include "main/song_host.h"
// Included rather than declared: lupdate loses the class after a declared enum with its type.
#include "settings/remote_binding.h"
#include "stage/live_chords.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>
#include <atomic>
#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QStackedWidget;
class QTimer;
class QWidget;

namespace kantiro {
enum class TPositionVariant;
class TRemoteControl;
struct TPreparedSong;
struct TStagePosition;
struct TOpenResult;
class IUserPrompt;
class TDocument;
struct TFoundKey;
struct TEditEnd;
class TMidiPlayer;
class TRecoveryFolder;
class TSettingsStore;
struct TSettings;
class TSoundSystemStart;
class TVSTiForm;
struct TPlayerMessage;
}  // namespace kantiro

namespace kantiro::bandview {
enum class TBandCommand;
class TBandServer;
}  // namespace kantiro::bandview

namespace kantiro::gui {

class TLed;
class TRecoveryKeeper;
class TSetListNavigator;
class TSetListPanel;
class TStageForm;
class TWaitForm;
struct TStageFeed;

// The main window: the song's lyrics as a list that follows the music, the transport above
// it, and the menus. It owns no logic of its own: it wires its controls to the document (the
// core's one door), the player and the synthesizer.
// Thread safety: UI thread only. The player's dispatcher and the audio device are reached
// through the player's atomics and its message queue, which a timer drains.
class TMainForm : public TSongHost {
    Q_OBJECT
public:
    TMainForm(TDocument& document, TSettingsStore& store, TMidiPlayer& player, TVSTiForm* vsti,
              const QStringList& arguments = {}, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Opening a song (menu, recent files, drops, a second start and batch mode end here).
    // Unsaved changes of the open song are asked about first. Returns whether the new song
    // opened; otherwise the open song stays as it was. A file that is no song is named in a
    // message, unless `quiet` (a run over many files counts them instead).
    bool DateiOeffnen(const QString& FileToOpen, bool quiet = false) override;
    // Before the song is replaced or the program ends: asks whether unsaved changes are to be
    // saved ("Speichern", "Verwerfen", "Abbrechen"). Returns false when the song is to stay.
    bool MaySongBeReplaced() override;
    // A song a worker opened beforehand (the next of a set list) becomes the open song.
    bool OpenPreparedSong(TPreparedSong prepared) override;
    // The song of `file` with the unsaved changes a set-list step kept for it (opened as
    // changed); the file itself when none are kept.
    bool OpenKeptChanges(const QString& file) override;
    // The song plays or the stage view is up: the musician is on stage, nothing may ask.
    bool OnStage() const override;
    // The file goes to the top of " Datei " > "Zuletzt verwendet".
    void RememberRecentFile(const QString& file) override;
    // Where a file dialog starts: the open song's folder, else the folder last used for that
    // kind of file, else the last song folder (then the music or home folder).
    QString DialogFolder(const QString& lastUsed) const override;

    // At the start: the songs whose unsaved changes were kept when the program last ended
    // without saving them ("Wiederherstellen").
    void OfferRecovery();
    // Keeps the open song's unsaved changes for that case.
    TRecoveryKeeper* Recovery = nullptr;
    const TRecoveryFolder& RecoveryFolder() const override;

    // The MIDI input of foot controllers and of an external player to follow (may be null).
    void SetRemoteControl(TRemoteControl* remote);
    TRemoteControl* Remote() override { return remote_; }
    // An action of a foot controller or a learnt key: through the same handlers as the keys.
    // `press` false: the pedal came up (ends winding).
    void RemoteAction(TRemoteAction action, bool press, bool releaseFollows = true);
    // " Bühne " > "Externem Player folgen": the song's position comes from the MIDI input.
    void SetFollowing(bool on) override;
    // Why following an external player cannot be switched on now; empty when it can.
    QString FollowingRefusal() const;
    bool Following() const { return following_; }
    // The MIDI input: drained every few milliseconds, its port looked for once a second.
    void DrainRemote();

    // The band view's web server (may be null). It serves when the settings say so, from now on.
    void SetBandServer(bandview::TBandServer* server);
    // Follows the BandView* values of `settings` (on/off, address, port, key, remote control);
    // the German reason when it cannot serve (the port is taken), else an empty text.
    QString ApplyBandView(const TSettings& settings) override;
    bool BandViewServing() const;

    // The set list of the evening: its panel and the songs' order.
    TSetListPanel* SetListPanel = nullptr;
    TSetListNavigator* SetLists = nullptr;
    // Loads a lyrics text into the open song.
    void LoadTextFile(const QString& path);
    // The files of a second start of the program.
    void OpenHandedOverFiles(const QStringList& arguments);
    // Sets up the outputs: lists the ports and devices, and loads the synthesizer 100 ms after
    // the window has appeared.
    void SetupOutputs();
    // The sound servers are asked on this worker once the window has painted its song; the
    // outputs are then set up and the MIDI input opened (without one the owner calls
    // SetupOutputs itself). It outlives the window.
    void SetSoundSystemStart(TSoundSystemStart* start);
    // Before anything plays or lists the outputs: waits for the servers' answers and sets the
    // outputs up, unless that has been done.
    void AwaitOutputs();

    // Transport (buttons, keys, the end of winding and batch mode).
    void Btn_PlayClick() override;
    void Btn_StopClick() override;
    void Btn_RecClick();
    bool IsPlaying() const override;

    // The line shown as current: selected and held in the middle of the list.
    void SetTextListIndex(int NewIndex) override;
    // One step of the display timer (public for tests, which step it with the player's time).
    void DisplayTimerTimer();
    // One step of winding.
    void TransportTimerTimer();

    TDocument& Document() override { return document_; }
    TMidiPlayer& Player() override { return player_; }
    TVSTiForm* Synth() override { return vsti_; }
    TSettingsStore& Store() override { return store_; }
    IUserPrompt& Prompt() override { return prompt_; }
    TKeyHook& KeyHook() { return *keyHook_; }

    // For the dialogs. Runs a change of the song's events: a playing song stops for it (the
    // player never meets half-changed lists) and plays on from where it was.
    void ChangeSong(const std::function<void()>& change) override;
    // The text changed (transposed, moved, rebuilt): the list shows it, the current line stays.
    void ShowTextChanged() override;
    // Back at the song's start: "1:01", the slider at 0, the first tempo as hint, line 0.
    void ShowSongStart() override;
    // The lyrics font and the window frame from the settings (after the options changed).
    void ApplyLyricsFont() override;
    void ApplyWindowFrame() override;
    // The outputs after the options chose another one: the volume control only with the synthesizer.
    void ShowOutputChoice() override;
    // Closes the song (a batch run works on the files): the window shows no song. Unsaved
    // changes are asked about first; returns false when the song stays.
    bool CloseSong() override;
    // The song changed (opened, edited, saved): the title shows its file, with "*" while it
    // holds unsaved changes, and the stage view its lines.
    void ShowSongChange();
    // " Bearbeiten " > "Rückgängig: …" (back) and "Wiederholen: …": a playing song stops for
    // the step and plays on from where it was. Nothing happens while a text is edited (the
    // editor has its own undo), a dialog is open or lines are captured.
    void StepHistory(bool back);
    // The undo entries name the step they would undo or redo, or are disabled.
    void ShowUndoState();
    // Shows the set-list panel beside the lyrics; the window grows by its width, so that the
    // transport keeps its room.
    void ShowSetListPanel() override;
    // " Bühne " > "Bühnenansicht": shows or hides the stage view.
    void ToggleStageView();
    // " Bühne " > "Tonart höher" / "Tonart tiefer" / "Originaltonart" and the set list's entry.
    void SetEveningKey(int semitones) override;
    void SetEveningTempo(int percent) override;
    int EveningKey() const override { return eveningKey_.Semitones(); }
    // The key as played for the displays: "G-Dur → A-Dur (+2)", "+2" when the song's key is unknown.
    QString EveningKeyCaption() const;
    // The stage view's colours and font from the settings (after the options changed).
    void ApplyStageAppearance() override;

    // State of the window, named as the handlers know it.
    bool EditingText = false;
    bool RecordingTiming = false;
    bool CtrlKeyDown = false;
    bool ShiftKeyDown = false;
    bool PlayBeforeSeek = false;
    bool MidiSetupFinished = false;
    int TransportDirection = 0;
    int TextListItemsThatFitOnDisplay = 1;
    int TextListMiddleItemNumber = 1;
    int TextListItemIndexBeforeEdit = 0;
    int64_t PrevBeat = 0;
    int64_t PrevMeasure = 0;
    QString TextFileName;
    QString EditStepName;  // the clean-up tool whose lines the editor holds, for the undo step
    QAction* fCurrSelMenuItem = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building the window.
    void BuildTopPanel();
    void BuildLyricsArea();
    void BuildMenus();
    void BuildStyleMenus();
    void BuildStageMenu();
    void FormCreate(const QStringList& arguments);
    void MeasureTextList();
    void ApplyStoredStyles();
    void ChooseStyle(QAction* item, bool dark);

    // Opening and saving.
    void MainMenu_DateiOeffnenClick();
    void MainMenu_DateiMidifile1Click(int tag);
    bool MainMenu_DateiSpeichernClick();
    bool OpenSong(const QString& FileToOpen, const std::function<TOpenResult()>& open, bool quiet);
    void ShowRecentFiles();
    void RememberSongFolder(const QString& fileName);
    void ShowSongState();
    void ShowNoSong();
    void FillTextList();

    // Transport.
    void StartPlayer();
    void SetPlayingState(bool playing);
    void AttachSliderSeeking(bool attached);
    void ApplyPendingCapture();
    void StartWinding(int direction);
    void StopWinding();
    void EndOfSong();
    void UpdatePositionDisplay(int32_t pos, int variant);
    void SeekTo(int32_t ms, TPositionVariant variant);
    void PosSliderPressed(int x);
    void PosSliderReleased();
    void PosSliderChange(int value);
    void UpdatePosSliderHint();
    void VolSliderChange(int value);
    void DrainPlayerMessages();
    void ShowPlayerMessage(const TPlayerMessage& message);
    void ShowPlaybackProblem(const QString& text);
    void SetupSynthesizer();
    void PollSynthesizerLoading();
    void BeginSoundSystems();
    void OpenRemoteInput();

    // The text menu.
    enum class TEditMode { None, Plain, Stamped };
    void BuildTextPopups();
    void SetEditMenuStates(TEditMode mode);
    void ShowEditor(const QStringList& lines);
    void PlaceCaret(int line, int column);
    void BeginEdit(bool withStamps, bool fromList);
    QStringList EditorLines() const;
    void FinishEdit(const kantiro::TEditEnd& end);
    void EndPlainEdit();
    void EndStampedEdit();
    void ShowNewText();
    QStringList TextListLines() const;
    enum class TTimedFormat { Dke, Lrc };
    QString AskTimedLyricsFile(TTimedFormat format, bool save);
    void ImportTimedLyrics(TTimedFormat format);
    void ExportTimedLyrics(TTimedFormat format);
    void MainMenu_ImportLRCClick();
    void MainMenu_ExportLRCClick();
    void MainMenu_TextLadenClick();
    void MainMenu_TextEditClick();
    void MainMenu_TextEditWithMTCClick();
    void MainMenu_TextEditCancelClick();
    void MainMenu_TextExtractChordsClick();
    void MainMenu_TextInsertEmptyChordLinesClick();
    void MainMenu_TextExtractPunctuationClick();
    void MainMenu_TextSchriftAuswahlClick();
    void MainMenu_TextMelodyTimingClick();
    void MainMenu_TextDruckenClick();
    void MainMenu_ImportDKEClick();
    void MainMenu_ExportDKEClick();
    void MainMenu_TextSpeichernUnterClick();
    void MainMenu_DateiSpeichernUnterClick();

    // Keyboard.
    void KeyHookAppKeyDown(TTransportKey key, bool RepeatedKeypress);
    void KeyHookAppKeyUp(TTransportKey key);
    // Learnt keys act only where the song is played from, never in a dialog or a text field;
    // pedals act unless a dialog of ours is in front.
    bool LearntKeysAct() const;
    bool PedalsAct() const;
    void WindFromKeyboard(int direction);
    void StopAndWindBack();
    void CaptureNextLine();

    // Help.
    void MainMenu_HelpManualClick();
    void MainMenu_HelpInfoClick();

    // The stage view and what it is fed: the song's stage lines.
    void RefreshStageSong();
    void RefreshStagePosition(int32_t ms);
    void StoreStagePlace();
    std::unique_ptr<TStageFeed> stage_;
    // The band's pages show what the stage view shows; their buttons act as the keys do.
    void PublishBandView(int32_t ms, const TStagePosition& at);
    void BandCommand(bandview::TBandCommand command);
    void ShowBandLinkOnStage();
    bandview::TBandServer* band_ = nullptr;
    int32_t CurrentMs() const;
    TRemoteControl* remote_ = nullptr;
    bool following_ = false;
    TEveningKey eveningKey_;
    int eveningTempo_ = 100;
    bool EveningSharp() const;
    // An audio song opened without its beat grid gets it from a worker; a newer song cancels it.
    void FindBeatsBehindTheLines();
    std::shared_ptr<std::atomic<bool>> beatSearchCancel_;
    std::optional<TChordKey> PlayedKey() const;
    void FindSongKey();
    // The open song's own key, found when its text is shown (its notes may have been transposed).
    std::unique_ptr<TFoundKey> songKey_;
    QTimer* RemoteTimer = nullptr;
    QTimer* RemotePollTimer = nullptr;

    TDocument& document_;
    TSettingsStore& store_;
    TMidiPlayer& player_;
    TVSTiForm* vsti_;
    TGuiPrompt prompt_;
    TKeyHook* keyHook_;

    QWidget* PanelTop = nullptr;
    TLed* PlayLED = nullptr;
    TLed* RecLED = nullptr;
    QLabel* L_SongPosition = nullptr;
    QLabel* L_LyricsOffset = nullptr;
    QLabel* L_Volume = nullptr;
    QWidget* PanelVolume = nullptr;
    QSlider* VolSlider = nullptr;
    QPushButton* Btn_Play = nullptr;
    QPushButton* Btn_Stop = nullptr;
    QPushButton* Btn_Rew = nullptr;
    QPushButton* Btn_Frwd = nullptr;
    QPushButton* Btn_Rec = nullptr;
    QSlider* PosSlider = nullptr;
    QStackedWidget* LyricsArea = nullptr;
    QListWidget* TextList = nullptr;
    QPlainTextEdit* MyMemo = nullptr;
    QTimer* DisplayTimer = nullptr;
    QTimer* TransportTimer = nullptr;
    QTimer* MessageTimer = nullptr;
    QTimer* SetupTimer = nullptr;
    TSoundSystemStart* systemStart_ = nullptr;
    bool outputsSetUp_ = false;
    bool painted_ = false;
    bool systemsBegun_ = false;
    TWaitForm* WaitForm = nullptr;
    bool transportBusy_ = false;   // a winding step is running
    bool sliderSeeks_ = true;      // moving the slider seeks (only while stopped)
    bool sliderDragging_ = false;

    QMenu* MainMenu_Datei = nullptr;
    QAction* MainMenu_DateiOeffnen = nullptr;
    QMenu* MainMenu_DateiHistory = nullptr;
    std::array<QAction*, 9> MainMenu_DateiMidifile{};
    QAction* MainMenu_DateiSpeichern = nullptr;
    QAction* MainMenu_DateiSpeichernUnter = nullptr;
    QAction* MainMenu_DateiMultiFile = nullptr;
    QAction* MainMenu_DateiProgrammBeenden = nullptr;
    QMenu* MainMenu_Text = nullptr;
    QAction* MainMenu_TextLaden = nullptr;
    QAction* MainMenu_TextSpeichern = nullptr;
    QAction* MainMenu_TextSpeichernUnter = nullptr;
    QAction* MainMenu_TextDrucken = nullptr;
    QAction* MainMenu_ImportDKE = nullptr;
    QAction* MainMenu_ExportDKE = nullptr;
    QAction* MainMenu_ImportLRC = nullptr;
    QAction* MainMenu_ExportLRC = nullptr;
    QAction* MainMenu_TextEdit = nullptr;
    QAction* MainMenu_TextEditWithMTC = nullptr;
    QAction* MainMenu_TextEditCancel = nullptr;
    QAction* MainMenu_TextExtractChords = nullptr;
    QAction* MainMenu_TextInsertEmptyChordLines = nullptr;
    QAction* MainMenu_TextExtractPunctuation = nullptr;
    QAction* MainMenu_TextOffset = nullptr;
    QAction* MainMenu_TextMelodyTiming = nullptr;
    QAction* MainMenu_TextSchriftAuswahl = nullptr;
    QMenu* PopupMenu_TextList = nullptr;
    QAction* PopupMenu_TextEdit = nullptr;
    QAction* PopupMenu_TextEditWithMTC = nullptr;
    QAction* PopupMenu_MyMemo_Edit = nullptr;
    QAction* PopupMenu_MyMemo_EditWithMTC = nullptr;
    QAction* PopupMenu_MyMemo_EditCancel = nullptr;
    QMenu* MainMenu_Edit = nullptr;
    QAction* MainMenu_EditUndo = nullptr;
    QAction* MainMenu_EditRedo = nullptr;
    QAction* MainMenu_EditTempo = nullptr;
    QAction* MainMenu_EditTranspose = nullptr;
    QAction* MainMenu_Options = nullptr;
    QMenu* MainMenu_Styles = nullptr;
    QMenu* MainMenu_StylesDark = nullptr;
    QMenu* MainMenu_StylesLight = nullptr;
    QMenu* MainMenu_Stage = nullptr;
    QAction* MainMenu_StageView = nullptr;
    QAction* MainMenu_SetListOpen = nullptr;
    QAction* MainMenu_SetListSave = nullptr;
    QAction* MainMenu_SetListSaveAs = nullptr;
    QAction* MainMenu_SetListAdd = nullptr;
    QAction* MainMenu_NextTitle = nullptr;
    QAction* MainMenu_PreviousTitle = nullptr;
    QAction* MainMenu_SetListPrint = nullptr;
    QAction* MainMenu_Follow = nullptr;
    QAction* MainMenu_BandLink = nullptr;
    QAction* MainMenu_KeyUp = nullptr;
    QAction* MainMenu_KeyDown = nullptr;
    QAction* MainMenu_KeyReset = nullptr;
    QMenu* MainMenu_Help = nullptr;
    QAction* MainMenu_HelpManual = nullptr;
    QAction* MainMenu_HelpInfo = nullptr;
};

}  // namespace kantiro::gui
