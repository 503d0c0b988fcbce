#include "document/document.h"

#include "common/cp1252.h"

#include "lyrics/lyrics_insertion.h"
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
    ChooseLyricsEncoding(Song);
    InsertLyrics(Song, Settings);
    if (Settings.ZeiloFormat)
        UpdateZeiloeData(Song, Settings, prompt);
}

TTextLoad TDocument::LoadTextFile(const QString& path, IUserPrompt& prompt)
{
    TUndoStep step = TakeStep(QStringLiteral("Text laden"));
    TTextLoad result = LoadTextLines(Song, path);
    if (result.Loaded) {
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
    TUndoStep step = TakeStep(QStringLiteral("Text bearbeiten"));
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
    TUndoStep step = TakeStep(stepName.isEmpty() ? QStringLiteral("Text bearbeiten") : stepName);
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
    if (!Song.TimingChanged) {
        captureStep_.reset();
        return false;
    }
    // The lines changed while the capture ran: the step began with it.
    TUndoStep step = captureStep_ ? std::move(*captureStep_) : TakeStep(QStringLiteral("Zeiten aufnehmen"));
    captureStep_.reset();
    CommitLyricsChange(prompt);  // clears TimingChanged and renews the position texts
    MarkChanged();
    KeepStep(std::move(step));
    return true;
}

bool TDocument::ApplyTempoDifference(int difference)
{
    TUndoStep step = TakeStep(QStringLiteral("Tempo ändern"));
    const bool changed = kantiro::ApplyTempoDifference(Song, difference, PrevTempoDiff);
    if (changed) {
        MarkChanged();
        KeepStep(std::move(step));
    }
    return changed;
}

void TDocument::ApplyLyricsOffset(int milliseconds, IUserPrompt& prompt)
{
    TUndoStep step = TakeStep(QStringLiteral("Lyrics-Versatz"));
    if (OffsetLyricLines(Song, Settings, milliseconds)) {
        CommitLyricsChange(prompt);
        MarkChanged();
        KeepStep(std::move(step));
    }
}

TDkeImport TDocument::ImportDKEFile(const QString& FileName, IUserPrompt& prompt)
{
    TUndoStep step = TakeStep(QStringLiteral("DKE importieren"));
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
    TUndoStep step = TakeStep(QStringLiteral("LRC importieren"));
    const TLrcImport result = ReadLrcLines(Song, FileName, prompt);
    if (result.Imported) {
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
    kantiro::ExportLrcFile(Song, FileName);
}

void TDocument::SaveLyricsText(const QString& FileName) const
{
    kantiro::SaveLyricsText(Song, FileName);
}

void TDocument::RebuildPrompterData(IUserPrompt& prompt)
{
    TUndoStep step = TakeStep(QStringLiteral("Einstellungen"));
    UpdateZeiloeData(Song, Settings, prompt);
    MarkChanged();
    KeepStep(std::move(step));
}

void TDocument::Save(const QString& fileName, int format, bool sysexToFirstTrack) const
{
    const TSaveOptions options{Settings.SaveWithRunningMode, sysexToFirstTrack};
    if (format == 0)
        SaveToFileFormat0(Song, fileName, options);
    else
        SaveToFileFormat1(Song, fileName, options);
}

std::string TDocument::Encoded(int format, bool sysexToFirstTrack) const
{
    const TSaveOptions options{Settings.SaveWithRunningMode, sysexToFirstTrack};
    return format == 0 ? EncodeFormat0(Song, options) : EncodeFormat1(Song, options);
}

void TDocument::Save()
{
    Save(Song.MidiFileName, SaveFormat);
    savedStateId_ = stateId_;
}

void TDocument::SaveAs(const QString& fileName, int format)
{
    Save(fileName, format);
    Song.MidiFileName = fileName;
    SaveFormat = format == 0 ? 0 : 1;
    savedStateId_ = stateId_;
}

void TDocument::MarkChanged()
{
    stateId_ = nextStateId_++;
}

}  // namespace kantiro
