/*
 * Runs the document's workflows that change an open song. Each workflow takes an undo step of the
 * document as it is and applies the change through a song-level function. Only when something
 * changed does it rewrite the lyric events (CommitLyricsChange), mark a new state and keep the
 * step. Saving and encoding depend on Song.Audio: an audio song is written only as its sidecar
 * text, a MIDI song as format 0 or 1. The state numbers set by MarkChanged, compared with
 * savedStateId_, decide whether the song has unsaved changes.
 */
#include "document/document.h"

#include "common/cp1252.h"
#include "common/same_file.h"
#include "document/audio_song_open.h"
#include "lyrics/formats/lrc_sidecar.h"
#include "lyrics/lyrics_insertion.h"
#include "lyrics/readers/document_error.h"
#include "lyrics/readers/lyrics_document.h"
#include "lyrics/readers/plain_text_reader.h"
#include "song/midi_error.h"
#include "song/whole_file.h"
#include "lyrics/timing/lyrics_offset.h"
#include "lyrics/text_tools.h"
#include "prompter/zeilo_builder.h"
#include "song/song_writer.h"
#include "song/time/tempo_change.h"

namespace kantiro {

namespace {

// A text with a character that Windows-1252 has no byte for is written as UTF-8, so that
// nothing of it turns into '?'.
void ChooseLyricsEncoding(TSong& song)
{
    // An encoding that is already UTF-8 is never switched back, even when every line would fit
    // Windows-1252 again.
    if (song.LyricsEncoding == TLyricsEncoding::Utf8)
        return;
    for (size_t i = 0; i < song.LyricsLineCount(); ++i)
        if (!FitsWindows1252(song.LyricsArray[i].Text)) {
            song.LyricsEncoding = TLyricsEncoding::Utf8;
            return;
        }
}

}  // namespace

void TDocument::CommitLyricsChange(IUserPrompt& prompt)
{
    // The encoding is settled first, since InsertLyrics builds the lyric events from the song as
    // it then is.
    ChooseLyricsEncoding(Song);
    InsertLyrics(Song, Settings);
    // Audio songs and songs not in prompter format skip the prompter data (UsesPrompter).
    if (UsesPrompter())
        UpdateZeiloeData(Song, Settings, prompt);
}

TTextLoad TDocument::LoadTextFile(const QString& path, IUserPrompt& prompt)
{
    //: an undo step; Text → lyrics
    TUndoStep step = TakeStep(tr("Text laden"));
    // The step is taken before the load; when nothing loaded, it is dropped, so there is no undo
    // entry and no unsaved change.
    TTextLoad result = LoadTextLines(Song, path);
    if (result.Loaded) {
        // The new lines wait untimed at the end: times of words sung before mean nothing there.
        if (Song.Audio)
            Song.Audio->WordStamps.clear();
        CommitLyricsChange(prompt);
        MarkChanged();
        KeepStep(std::move(step));
    }
    return result;
}

QStringList TDocument::BeginEditLines(bool withStamps) const
{
    return kantiro::BeginEditLines(Song, withStamps);
}

QStringList TDocument::ChordLinesRemoved() const
{
    return kantiro::ChordLinesRemoved(Song, Settings);
}

QStringList TDocument::EmptyChordLinesInserted(bool titleLines) const
{
    return kantiro::EmptyChordLinesInserted(Song, Settings, titleLines);
}

QStringList TDocument::PunctuationRemoved() const
{
    return kantiro::PunctuationRemoved(Song, Settings);
}

TEditEnd TDocument::EndPlainEdit(const QStringList& editorLines, IUserPrompt& prompt)
{
    TUndoStep step = TakeStep(tr("Text bearbeiten"));
    const TEditEnd result = TakePlainEditLines(Song, editorLines);
    if (result.Changed) {
        CommitLyricsChange(prompt);
        MarkChanged();
        KeepStep(std::move(step));
    }
    return result;
}

TEditEnd TDocument::EndStampedEdit(const QStringList& editorLines, IUserPrompt& prompt, const QString& stepName)
{
    TUndoStep step = TakeStep(stepName.isEmpty() ? tr("Text bearbeiten") : stepName);
    const TEditEnd result = TakeStampedEditLines(Song, editorLines);
    if (result.Changed) {
        CommitLyricsChange(prompt);
        MarkChanged();
        KeepStep(std::move(step));
    }
    return result;
}

bool TDocument::ApplyCapture(IUserPrompt& prompt)
{
    // Without a stamped line the capture leaves no trace: its pending step is discarded and
    // nothing is marked.
    if (!Song.TimingChanged) {
        captureStep_.reset();
        return false;
    }
    // The lines changed while the capture ran: the step began with it.
    //: an undo step; Aufnahme (timing by tapping) → capture
    TUndoStep step = captureStep_ ? std::move(*captureStep_) : TakeStep(tr("Zeiten aufnehmen"));
    captureStep_.reset();
    CommitLyricsChange(prompt);  // clears TimingChanged and renews the position texts
    MarkChanged();
    KeepStep(std::move(step));
    return true;
}

bool TDocument::ApplyTempoDifference(int difference)
{
    // Both tempo methods check before any step is taken, so a refused call changes nothing and
    // leaves no undo entry.
    if (Song.Audio)
        throw EMidiError(tr("Das Tempo eines Audio-Liedes wird in Prozent geändert (50 bis 150 %)."));
    TUndoStep step = TakeStep(tr("Tempo ändern"));
    const bool changed = kantiro::ApplyTempoDifference(Song, difference, PrevTempoDiff);
    if (changed) {
        MarkChanged();
        KeepStep(std::move(step));
    }
    return changed;
}

bool TDocument::ApplyTempoPercent(int percent)
{
    if (!Song.Audio)
        throw EMidiError(tr("Nur das Tempo eines Audio-Liedes wird in Prozent geändert."));
    if (percent < kLeastAudioTempo || percent > kMostAudioTempo)
        throw EMidiError(tr("Das Tempo eines Audio-Liedes reicht von 50 bis 150 % (nicht %1 %).").arg(percent));
    if (percent == Song.Audio->Tempo)
        return false;
    TUndoStep step = TakeStep(tr("Tempo ändern"));
    Song.Audio->Tempo = percent;
    MarkChanged();
    KeepStep(std::move(step));
    return true;
}

std::pair<int, int> TDocument::TranspositionRange() const
{
    // For an audio song the range is shifted by the key it opened with, so that OpenedKey plus the
    // amount stays within ±kMostAudioKey. For example, with a limit of 6 and OpenedKey 2 the range
    // is -8..4.
    if (!Song.Audio)
        return {-9, 9};
    return {-kMostAudioKey - Song.Audio->OpenedKey, kMostAudioKey - Song.Audio->OpenedKey};
}

bool TDocument::ApplyBeatGrid(const TBeatGrid& grid)
{
    if (!Song.Audio)
        return false;
    // Steps of the same song with the old grid would bring it back with an undo.
    const auto regrid = [&](TSong& song) {
        // Only copies of the same audio file are regridded; a step that holds another song keeps
        // its own time map.
        if (song.Audio && song.Audio->FileName == Song.Audio->FileName)
            RegridAudioSong(song, grid, Settings);
    };
    // The history, the preview step and the capture step all hold copies of the song that an undo
    // or a cancel could bring back, so each gets the new grid too.
    history_.ForEachStep([&](TUndoStep& step) { regrid(step.Song); });
    for (std::optional<TUndoStep>* step : {&previewStep_, &captureStep_})
        if (*step)
            regrid((*step)->Song);
    // There is no step and no MarkChanged here, so the new grid adds nothing to undo and nothing
    // unsaved.
    RegridAudioSong(Song, grid, Settings);
    return true;
}

void TDocument::ApplyLyricsOffset(int milliseconds, IUserPrompt& prompt)
{
    //: an undo step; Versatz → offset
    TUndoStep step = TakeStep(tr("Lyrics-Versatz"));
    // OffsetLyricLines reports whether any line moved; when none did, the step is dropped.
    if (OffsetLyricLines(Song, Settings, milliseconds)) {
        CommitLyricsChange(prompt);
        MarkChanged();
        KeepStep(std::move(step));
    }
}

TDkeImport TDocument::ImportDKEFile(const QString& FileName, IUserPrompt& prompt)
{
    TUndoStep step = TakeStep(tr("DKE importieren"));
    const TDkeImport result = ReadDKELines(Song, Settings, FileName, prompt);
    if (result.Imported) {
        TakeNewText(prompt);
        KeepStep(std::move(step));
    }
    return result;
}

void TDocument::TakeNewText(IUserPrompt& prompt)
{
    // The new text is untransposed.
    Transposition.Amount = 0;
    Transposition.Sharp = false;
    shownTransposition_ = 0;
    preview_.reset();
    CommitLyricsChange(prompt);
    MarkChanged();
}

TLrcImport TDocument::ImportLrcFile(const QString& FileName, IUserPrompt& prompt)
{
    TUndoStep step = TakeStep(tr("LRC importieren"));
    QString text;
    try {
        text = ReadPlainText(ReadLyricsFileBytes(FileName));
    } catch (const EDocumentError& error) {
        // A file that cannot be read returns before anything changed; the step taken is dropped.
        return {false, error.Message()};
    }
    const TLrcImport result = ReadLrcTextLines(Song, text, prompt);
    if (result.Imported) {
        // An audio song keeps the word stamps of the new lines for its sidecar.
        if (Song.Audio)
            Song.Audio->WordStamps = WordStampsOf(ParseSidecar(text).Lines);
        TakeNewText(prompt);
        KeepStep(std::move(step));
    }
    return result;
}

void TDocument::ExportDKEFile(const QString& FileName) const
{
    kantiro::ExportDKEFile(Song, FileName);
}

void TDocument::ExportLrcFile(const QString& FileName) const
{
    // An audio song's LRC file is its sidecar with all it holds.
    if (Song.Audio)
        Save(FileName, SaveFormat);
    else
        kantiro::ExportLrcFile(Song, FileName);
}

void TDocument::SaveLyricsText(const QString& FileName) const
{
    kantiro::SaveLyricsText(Song, FileName);
}

void TDocument::RebuildPrompterData(IUserPrompt& prompt)
{
    if (Song.Audio)
        throw EMidiError(tr("Ein Audio-Lied sendet keine Midi-Daten und hat daher keine Zeilö-Daten."));
    TUndoStep step = TakeStep(tr("Einstellungen"));
    UpdateZeiloeData(Song, Settings, prompt);
    MarkChanged();
    KeepStep(std::move(step));
}

void TDocument::Save(const QString& fileName, int format, bool sysexToFirstTrack) const
{
    if (Song.Audio) {
        // Any audio-file target is refused before anything is written, and so is the song's own
        // audio file under any name that SameFile recognises.
        if (IsAudioSongFile(fileName) || SameFile(fileName, Song.Audio->FileName))
            throw EMidiError(tr("\"%1\" wird nicht geschrieben: eine Audiodatei bleibt, wie sie ist; die Zeilen, "
                                "die Tonart und das Tempo eines Audio-Liedes werden in eine LRC-Datei gespeichert.")
                                 .arg(fileName));
        SaveWholeFile(fileName, AudioSidecarText(Song).toUtf8());
        return;
    }
    const TSaveOptions options{Settings.SaveWithRunningMode, sysexToFirstTrack};
    if (format == 0)
        SaveToFileFormat0(Song, fileName, options);
    else
        SaveToFileFormat1(Song, fileName, options);
}

std::string TDocument::Encoded(int format, bool sysexToFirstTrack) const
{
    // For an audio song this gives the same UTF-8 sidecar text that Save writes.
    if (Song.Audio)
        return AudioSidecarText(Song).toStdString();
    const TSaveOptions options{Settings.SaveWithRunningMode, sysexToFirstTrack};
    return format == 0 ? EncodeFormat0(Song, options) : EncodeFormat1(Song, options);
}

QString TDocument::SaveTarget() const
{
    return Song.Audio ? Song.Audio->SidecarFile : Song.MidiFileName;
}

void TDocument::Save()
{
    // savedStateId_ is updated only after the write returns, so a throw leaves the song marked as
    // unsaved.
    Save(SaveTarget(), SaveFormat);
    savedStateId_ = stateId_;
}

void TDocument::SaveAs(const QString& fileName, int format)
{
    // The song's file name and format change only once the write has succeeded.
    Save(fileName, format);
    if (Song.Audio) {
        // The music stays the audio file's; the lines go to the new sidecar from now on.
        Song.Audio->SidecarFile = fileName;
    } else {
        Song.MidiFileName = fileName;
        // Any format other than 0 is stored as 1.
        SaveFormat = format == 0 ? 0 : 1;
    }
    savedStateId_ = stateId_;
}

void TDocument::MarkChanged()
{
    // Each change takes a fresh number from a counter that only grows, so two different changes
    // never share a state number.
    stateId_ = nextStateId_++;
}

}  // namespace kantiro
