#pragma once

#include <QMainWindow>
#include <QString>

#include <functional>

namespace kantiro {
class IUserPrompt;
class TDocument;
class TMidiPlayer;
class TRecoveryFolder;
class TRemoteControl;
class TSettingsStore;
class TVSTiForm;
struct TPreparedSong;
struct TSettings;
}  // namespace kantiro

namespace kantiro::gui {

// What the dialogs, the options and the set list use of the main window: the open song behind
// the one door, the player, the changes of a playing song, and the events of a song's life.
// The main window implements it; the rooms around it know only this, so their arrows point one
// way and each can be built and tested without the whole window.
// Thread safety: UI thread only.
class TSongHost : public QMainWindow {
    Q_OBJECT
public:
    using QMainWindow::QMainWindow;

    // The song and what plays it.
    virtual TDocument& Document() = 0;
    virtual TMidiPlayer& Player() = 0;
    virtual TVSTiForm* Synth() = 0;               // null without the software synthesizer
    virtual TRemoteControl* Remote() = 0;         // null without a MIDI input
    virtual TSettingsStore& Store() = 0;
    virtual IUserPrompt& Prompt() = 0;

    // Runs a change of the song's events: a playing song stops for it (the player never meets
    // half-changed lists) and plays on from where it was.
    virtual void ChangeSong(const std::function<void()>& change) = 0;
    // The text changed (transposed, moved, rebuilt): the list shows it, the current line stays.
    virtual void ShowTextChanged() = 0;

    // The transport, as the buttons work it.
    virtual void Btn_PlayClick() = 0;
    virtual void Btn_StopClick() = 0;
    virtual bool IsPlaying() const = 0;
    // Back at the song's start: "1:01", the slider at 0, the first tempo as hint, line 0.
    virtual void ShowSongStart() = 0;
    // The line shown as current: selected and held in the middle of the list.
    virtual void SetTextListIndex(int NewIndex) = 0;

    // Opening and closing songs (see the main window for the questions they ask).
    virtual bool DateiOeffnen(const QString& FileToOpen, bool quiet = false) = 0;
    virtual bool CloseSong() = 0;
    virtual bool MaySongBeReplaced() = 0;
    virtual bool OpenPreparedSong(TPreparedSong prepared) = 0;
    virtual bool OpenKeptChanges(const QString& file) = 0;
    // The song plays or the stage view is up: the musician is on stage, nothing may ask.
    virtual bool OnStage() const = 0;
    virtual void RememberRecentFile(const QString& file) = 0;
    virtual QString DialogFolder(const QString& lastUsed) const = 0;
    virtual const TRecoveryFolder& RecoveryFolder() const = 0;
    virtual void ShowSetListPanel() = 0;

    // After the options changed.
    virtual void ApplyLyricsFont() = 0;
    virtual void ApplyWindowFrame() = 0;
    virtual void ApplyStageAppearance() = 0;
    virtual void ShowOutputChoice() = 0;
    virtual QString ApplyBandView(const TSettings& settings) = 0;
    virtual void SetFollowing(bool on) = 0;

    // The key and tempo of the evening for the open song (a set-list entry's, or moved live):
    // the player sounds them, every display shows them, the song file stays as it is.
    virtual void SetEveningKey(int semitones) = 0;
    virtual void SetEveningTempo(int percent) = 0;
    virtual int EveningKey() const = 0;

    // State of the window that the dialogs share, named as the handlers know it.
    bool IgnorePlayerCommands = false;
    bool KobaltSpezialMode = false;
    int CurrentLine = 0;

Q_SIGNALS:
    // A song is about to be opened: the dialogs that belong to the old song close.
    void SongOpening();
    // A new song was opened.
    void SongOpened();
    // The song got a new text (loaded or imported): the transposition starts from it.
    void TextReplaced();
};

}  // namespace kantiro::gui
