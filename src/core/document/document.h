#pragma once

#include "document/undo_history.h"
#include "lyrics/formats/dke_file.h"
#include "lyrics/formats/lrc_file.h"
#include "lyrics/formats/lyrics_text_file.h"
#include "lyrics/timing/melody_timing.h"
#include "lyrics/text_editing.h"
#include "lyrics/chords/transposition.h"
#include "settings/settings.h"
#include "song/audio/beat_grid.h"
#include "song/song.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace kantiro {

class IUserPrompt;
class TSettingsStore;
struct TRecoveryEntry;

struct TOpenResult {
    bool Loaded = false;
    QString Error;  // why the song could not be opened
};

// How a song is opened.
struct TOpenOptions {
    // An audio song whose beat grid the analysis cache does not know yet opens at once with a
    // grid of 120 per minute (BeatGridPending): the window runs BeatGridOf on a worker and hands
    // the grid to ApplyBeatGrid. Without it the music is analysed while opening (a few hundred
    // milliseconds for a long song, once per file).
    bool DeferBeatAnalysis = false;
};

// A song opened away from any document, so that a worker thread can open the next song of a
// set list while the current one plays. TDocument::TakePrepared makes it the open song.
struct TPreparedSong {
    QString FileName;
    std::unique_ptr<TSong> Song;
    TOpenResult Result;
    QStringList Messages;  // what opening had to say, for the prompt when it is taken
};

// Opens `fileName` as TDocument::Open does, with a copy of the settings; never throws.
// Thread safety: runs on any thread; the settings are the caller's copy.
TPreparedSong PrepareSong(const QString& fileName, const TSettings& settings, const TOpenOptions& options = {});

// What the options dialog's "OK" changed beyond the settings.
struct TOptionsChange {
    bool PrompterRebuilt = false;     // the prompter data was built anew: the song is back at its start
    bool VSTiEnabledChanged = false;  // takes effect at the next start
};

// The open song with its settings and the state that lives as long as the song. Its methods
// are the workflows that change the song's text or timing: each ends by rewriting the lyric
// events and, in prompter format, the prompter data. The windows and the command-line tool
// call these and nothing below them. Questions and messages go through the prompt.
// Errors of the song operations are EMidiError.
// Thread safety: UI thread only; the song's event lists change only while the player is stopped.
class TDocument {
    Q_DECLARE_TR_FUNCTIONS(TDocument)

public:
    TSong Song;
    TSettings Settings;
    TTransposeState Transposition;  // the transposition dialog's choices
    int PrevTempoDiff = 0;          // the tempo change applied since the song was opened
    int SaveFormat = 1;             // what Save() writes: the format opened, or the last "save as"

    // Opens a song as the program does: decodes the file, builds the time map and the lyric
    // lines, rewrites the lyric events and, in prompter format, the prompter data. The file is
    // decoded beside the open song, which is replaced only when the new one opened: a broken
    // file returns the reason and leaves the open song as it was. A failure while reading the
    // lyric lines alone is shown through the prompt and the song opens without lines. The
    // transposition and the tempo change start from 0; the song has no unsaved changes.
    //
    // An audio file (IsAudioSongFile: WAV, FLAC, OGG, Opus, MP3) opens as a song like any
    // other: Song.Audio says what it is, its time map is the beat grid found in its music (120
    // per minute when it has no steady beat) and ends at the music's exact length, its lines
    // come from its sidecar LRC file (Song.Audio->SidecarFile), else from its tags (timed lines,
    // else plain lyrics parked as a loaded text). The key and tempo kept in the sidecar come
    // back. A sidecar that cannot be read (or has more lines than a text may) keeps the song
    // from opening: saving would otherwise replace it.
    TOpenResult Open(const QString& FileToOpen, IUserPrompt& prompt, const TOpenOptions& options = {});

    // Opens a song kept by the recovery: it is the song of its original file again, with
    // its changes unsaved (the original stays as it was until the song is saved). For an audio
    // song the kept copy is the text of its sidecar: the audio file opens with those lines.
    TOpenResult OpenRecovered(const QString& keptSong, const QString& originalPath, int format, IUserPrompt& prompt);
    // The same for an entry of the recovery folder (an audio song saves to the sidecar it
    // was saving to when its changes were kept).
    TOpenResult OpenRecovered(const TRecoveryEntry& entry, IUserPrompt& prompt);

    // Whether the open song is an audio song.
    bool IsAudioSong() const { return Song.Audio.has_value(); }
    // Whether the open audio song waits for its beat grid (opened with DeferBeatAnalysis).
    bool BeatGridPending() const { return Song.Audio && Song.Audio->BeatPending; }
    // Gives the open audio song the beat grid found in its music (and the steps of its undo
    // history with it): a new time map, every line at the same time in the music as before.
    // No change of the song: nothing to undo, nothing unsaved. Returns false for a MIDI song.
    // Like every change of the song's events, only while the player does not play it.
    bool ApplyBeatGrid(const TBeatGrid& grid);

    // Makes a prepared song (Result.Loaded) the open song, as Open does with its file but in
    // the time of a swap; its messages go to the prompt. Returns the prepared song's result.
    TOpenResult TakePrepared(TPreparedSong prepared, IUserPrompt& prompt);

    // Closes the song: its events are freed and nothing is loaded.
    void Close();

    // Loads a lyrics document as the song's text (lines parked at the end, ready to be timed).
    TTextLoad LoadTextFile(const QString& path, IUserPrompt& prompt);

    // The editor's lines when an edit begins: the texts, or each behind its position stamp.
    QStringList BeginEditLines(bool withStamps) const;
    // The text tools' editor lines (stamped); ending a stamped edit with them takes them over.
    QStringList ChordLinesRemoved() const;
    QStringList EmptyChordLinesInserted(bool titleLines) const;
    QStringList PunctuationRemoved() const;

    // Ends an edit of the text without and with position stamps (the editor's lines).
    TEditEnd EndPlainEdit(const QStringList& editorLines, IUserPrompt& prompt);
    // A clean-up tool's lines end as a stamped edit named after the tool ("Satzzeichen entfernen").
    TEditEnd EndStampedEdit(const QStringList& editorLines, IUserPrompt& prompt, const QString& stepName = QString());

    // Ends a timing capture: when a line was stamped (TimingChanged), the new timing is written
    // into the song. Returns whether it was.
    bool ApplyCapture(IUserPrompt& prompt);

    // The parts of the song that could carry the melody (name, instrument, channel, notes),
    // and the one the timing takes when none is named.
    AMelodyParts MelodyParts() const;
    std::optional<TMelodyPart> GuessedMelodyPart() const;

    // Gives the text its first timing from the melody (`choice`, else the guessed part) as one
    // change, as a capture changes the song. When it fails the song stays as it was and the
    // result says why (Applied false, Error). EMidiError when the lyric events cannot be
    // written (the lines keep their old positions).
    TMelodyTiming ApplyMelodyTiming(const std::optional<TMelodyChoice>& choice, IUserPrompt& prompt);

    // The transposition dialog: shows Transposition at once ("Apply"), keeps it ("OK", returns
    // true when the music was moved intelligently) or goes back to the untransposed state.
    // An audio song's music is shifted by the player: its key (Song.Audio->Key) becomes the
    // key it was opened with plus the amount, within -6..+6 (EMidiError beyond, nothing
    // changed), its chord lines are transposed as in every song; "lyrics only" moves only the
    // chord lines, and the intelligent modes have no notes to act on.
    bool ApplyTransposition(IUserPrompt& prompt);
    bool AcceptTransposition(IUserPrompt& prompt);
    void CancelTransposition(IUserPrompt& prompt);

    // The tempo dialog's "OK": the song's tempo `difference` beats per minute from the song as
    // opened. Returns false when there was nothing to change; EMidiError when a tempo would
    // leave the range a tempo event holds (the song stays unchanged).
    // An audio song's tempo is a percentage (ApplyTempoPercent): EMidiError.
    bool ApplyTempoDifference(int difference);
    // An audio song's tempo in percent of its own (50..150): the player stretches the music,
    // and the lines keep their places in it. One step to undo; saved into the sidecar.
    // Returns false when it is the tempo already; EMidiError for a MIDI song or a tempo
    // outside 50..150.
    bool ApplyTempoPercent(int percent);

    // The amounts the transposition may take: -9..+9 for a MIDI song; for an audio song those
    // that keep its key within -6..+6 of the music's own.
    std::pair<int, int> TranspositionRange() const;

    // Moves every lyric line `milliseconds` earlier (negative: later).
    void ApplyLyricsOffset(int milliseconds, IUserPrompt& prompt);

    // Replaces the text by the timed lines of a DKE file; the transposition starts again from 0
    // with flats. The answer to the chord-spelling question holds for this document.
    TDkeImport ImportDKEFile(const QString& FileName, IUserPrompt& prompt);

    // Replaces the text by the timed lines of an LRC file; the transposition starts again from 0
    // with flats.
    TLrcImport ImportLrcFile(const QString& FileName, IUserPrompt& prompt);

    // The lyrics as a DKE, an LRC and a text file; EMidiError when they cannot be written.
    void ExportDKEFile(const QString& FileName) const;
    void ExportLrcFile(const QString& FileName) const;
    void SaveLyricsText(const QString& FileName) const;

    // Rebuilds the prompter data from the current lyric events (after its settings changed).
    void RebuildPrompterData(IUserPrompt& prompt);

    // The options dialog's "OK": takes over and stores every setting of the dialog that differs
    // in `edited`. When a prompter setting changed and a song with lyrics is open in prompter
    // format, the data written with the old settings is removed and built anew.
    TOptionsChange ApplyOptions(const TSettings& edited, TSettingsStore& store, IUserPrompt& prompt);

    // Writes the song as a Standard MIDI File of format 0 or 1; EMidiError when it cannot.
    // A copy: the song stays the one of its file, its changes unsaved.
    // An audio song is written as its sidecar LRC text (the format means nothing there)
    // through the safe writer: the file before stays whole when writing fails. An audio file
    // is never written: a target that is the song's audio file, or any audio file, is refused.
    void Save(const QString& fileName, int format, bool sysexToFirstTrack = false) const;
    // Back into the file it came from, in SaveFormat; the song has no unsaved changes then.
    // An audio song: into its sidecar (Song.Audio->SidecarFile).
    void Save();
    // "Save as": writes the song to fileName in format 0 or 1 and works on that file from now
    // on (Save() writes it there, in that format); the file it came from stays as it was.
    // An audio song writes its sidecar text there and saves there from now on.
    void SaveAs(const QString& fileName, int format);
    // The bytes Save writes (an audio song: its sidecar text, UTF-8).
    std::string Encoded(int format, bool sysexToFirstTrack = false) const;
    // The file Save() writes: the song's file, for an audio song its sidecar.
    QString SaveTarget() const;

    // After the lyrics changed: the new lyric events and, in prompter format, its data.
    void CommitLyricsChange(IUserPrompt& prompt);

    // Undo and redo of the changes made through this door, one step each (a transposition
    // dialog's previews and its OK are one). Opening or closing a song clears the steps.
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    QString UndoName() const { return history_.UndoName(); }
    QString RedoName() const { return history_.RedoName(); }
    // Brings back the song exactly as it was before the last change (Redo: after it). A step
    // that rebuilt the prompter data for new settings brings those settings back too, and
    // `store` (when given) keeps them. The file the song is saved to stays the same.
    bool Undo(TSettingsStore* store = nullptr);
    bool Redo(TSettingsStore* store = nullptr);
    // A timing capture begins: the lines change while it runs, so the step starts here.
    void BeginCapture();

    // Whether the song holds changes that are not saved. Every workflow above that changes
    // the song sets it; saving, opening and closing clear it.
    bool Modified() const { return stateId_ != savedStateId_; }
    // The song changed outside the workflows above (a capture running while the song plays
    // writes straight into the lines).
    void MarkChanged();

private:
    TOpenResult OpenFile(const QString& fileName, IUserPrompt& prompt, const TOpenOptions& options,
                         const std::optional<QString>& sidecarText);
    TOpenResult OpenRecoveredAudio(const QString& keptSong, const QString& audioFile, const QString& sidecar, IUserPrompt& prompt);
    // Whether the song gets prompter data: an audio song sends no MIDI, so it has none.
    bool UsesPrompter() const { return Settings.ZeiloFormat && !Song.Audio; }
    // After an import replaced the whole text: the transposition starts again, the text is written.
    void TakeNewText(IUserPrompt& prompt);
    // The document as it is now, as a step named `name`; kept by KeepStep when the change that
    // follows marked the song.
    TUndoStep TakeStep(const QString& name, bool withSettings = false) const;
    void KeepStep(TUndoStep step);
    void SwapWith(TUndoStep& step, TSettingsStore* store);
    // A new song in the document: nothing unsaved, no preview running.
    void StartClean();

    // Every state of the song has its own number; the saved one is remembered, so a change
    // that is taken back (the transposition's preview cancelled) leaves nothing unsaved.
    uint64_t stateId_ = 0;
    uint64_t savedStateId_ = 0;
    uint64_t nextStateId_ = 1;
    // The transposition shown now, and the state before the dialog's preview began.
    int shownTransposition_ = 0;
    struct TPreviewStart {
        uint64_t State;      // before the preview
        int Transposition;   // shown before the preview
        uint64_t Shown;      // the state the preview made last
    };
    std::optional<TPreviewStart> preview_;
    std::optional<TUndoStep> previewStep_;  // the document before the transposition's preview
    std::optional<TUndoStep> captureStep_;  // the document before the capture
    TUndoHistory history_;
    // The song decoded last time but one: a new file is decoded into it (its memory reused),
    // and it takes the old song when the new one opened.
    std::unique_ptr<TSong> spare_;
};

}  // namespace kantiro
