/*
 * Opens a song into the document, straight from a file (Open, OpenFile), from a song decoded
 * beforehand (PrepareSong, then TakePrepared) or from a kept copy (OpenRecovered). Each path
 * decodes into a separate TSong through OpenInto and swaps it with Song only after decoding
 * succeeded, so a failed open leaves the current song as it was. The old song then becomes spare_,
 * and its event pool blocks are reused by the next OpenFile. After the swap StartClean gives a
 * fresh state id and empties the undo history and preview state. MIDI files pass through decoding,
 * word preparation, lyric reading and line preparation, while audio files take their own path.
 */
#include "document/document.h"

#include "common/user_prompt.h"
#include "document/audio_song_open.h"
#include "document/recovery.h"
#include "lyrics/readers/document_error.h"
#include "lyrics/readers/lyrics_document.h"
#include "lyrics/readers/plain_text_reader.h"
#include "lyrics/line_cleaning.h"
#include "lyrics/lyrics_insertion.h"
#include "lyrics/song_lyrics_reader.h"
#include "lyrics/song_words.h"
#include "prompter/zeilo_builder.h"
#include "song/midi_error.h"
#include "song/song_decoding.h"

#include <memory>
#include <utility>

namespace kantiro {

namespace {

// The lines of a song opened with lyrics: first line at 108, unplaced lines at the end,
// position texts, apostrophes and control characters cleaned.
void PrepareSongLines(TSong& song)
{
    ALyrics& lines = song.LyricsArray;
    lines.resize(static_cast<size_t>(song.LyricsArrayElements));
    lines[0].SongPosition = 108;
    for (TLyrics& line : lines) {
        // -1 marks a line without a position; it is moved to the last position, MaxSongPosition -
        // 1.
        if (line.SongPosition == -1)
            line.SongPosition = song.MaxSongPosition - 1;
        if (!line.Text.isEmpty())
            line.Text = NormalizeApostrophesAndControls(line.Text);
    }
    UpdateLyricsMTC(song);
}

void ReadLines(TSong& song, const TSettings& settings, IUserPrompt& prompt)
{
    // A song with no line count has nothing to read and keeps its lines as they are.
    if (song.LyricsArrayElements <= 0)
        return;
    try {
        ReadSongLyrics(song, settings);
    } catch (const EMidiError&) {
        song.LyricsArrayElements = 0;
        song.LyricsArray.clear();
        prompt.ShowMessage(LyricsReadErrorMessage());
    }
}

}  // namespace

void TDocument::StartClean()
{
    // Current and saved ids are equal, so the document counts as unchanged; the counter only
    // grows, so this id never matches an earlier state.
    stateId_ = savedStateId_ = nextStateId_++;
    preview_.reset();
    previewStep_.reset();
    captureStep_.reset();
    history_.Clear();
    shownTransposition_ = 0;
    Transposition.Amount = 0;
    PrevTempoDiff = 0;
}

void TDocument::Close()
{
    if (Song.MidiFileLoaded)
        ClearMidiMemory(Song);
    Song.MidiFileLoaded = false;
    Song.SongLength = 0;
    Song.LyricsArrayElements = 0;
    Song.LyricsArray.clear();
    Song.LyricsArrayCopy.clear();
    Song.LyricsOffset = 0;
    Song.Audio.reset();
    StartClean();
}

namespace {

// Decodes the file into `song` and prepares it as the program shows a song.
void OpenInto(TSong& song, const QString& FileToOpen, const TSettings& settings, IUserPrompt& prompt,
              const TOpenOptions& options, const std::optional<QString>& sidecarText = std::nullopt)
{
    // Audio songs skip every MIDI step below, including the play position reset.
    if (IsAudioSongFile(FileToOpen)) {
        OpenAudioSongInto(song, FileToOpen, settings, prompt, options.DeferBeatAnalysis, sidecarText);
        return;
    }
    DecodeAndBuildTimeMap(song, FileToOpen, settings);
    PrepareSongWords(song);
    ReadLines(song, settings, prompt);
    // Checked after ReadLines, because a read error sets the count to zero.
    const bool hasLines = song.LyricsArrayElements > 0;
    if (hasLines) {
        PrepareSongLines(song);
        InsertLyrics(song, settings);
    } else {
        song.LyricsArray.clear();
    }
    song.LyricsOffset = 0;
    song.MidiFileLoaded = true;
    // Prompter data is built only when there are lines and the setting asks for it.
    if (hasLines && settings.ZeiloFormat)
        UpdateZeiloeData(song, settings, prompt);
    CopyLyricsTexts(song);
    // Every track starts playing from its first event.
    for (TMyTrack& track : song.MidiTrack)
        track.TrkPlayEvent = track.TrkFirstEvent;
}

}  // namespace

namespace {

// Keeps what opening says for later: a worker shows nothing.
class TCollectingPrompt final : public IUserPrompt {
public:
    void ShowMessage(const QString& text) override { Messages.append(text); }
    // Any question is answered no.
    bool AskYesNo(const QString&) override { return false; }
    QStringList Messages;
};

}  // namespace

TOpenResult TDocument::OpenRecovered(const QString& keptSong, const QString& originalPath, int format, IUserPrompt& prompt)
{
    // An audio song comes back from its kept sidecar text, not by decoding the kept file.
    if (IsAudioSongFile(originalPath))
        return OpenRecoveredAudio(keptSong, originalPath, SidecarFileOf(originalPath), prompt);
    const TOpenResult result = Open(keptSong, prompt);
    if (!result.Loaded)
        return result;
    // The kept copy was opened, but saving must go to the original file; the document is marked
    // changed because the original still lacks these changes.
    Song.MidiFileName = originalPath;
    SaveFormat = format == 0 ? 0 : 1;
    MarkChanged();
    return result;
}

TOpenResult TDocument::OpenRecovered(const TRecoveryEntry& entry, IUserPrompt& prompt)
{
    if (entry.Audio)
        return OpenRecoveredAudio(entry.SongFile, entry.OriginalPath, entry.Sidecar, prompt);
    return OpenRecovered(entry.SongFile, entry.OriginalPath, entry.Format, prompt);
}

TOpenResult TDocument::OpenRecoveredAudio(const QString& keptSong, const QString& audioFile, const QString& sidecar,
                                          IUserPrompt& prompt)
{
    QString text;
    try {
        // A kept text that cannot be read ends here with the reader's message, and the current
        // song stays.
        text = ReadPlainText(ReadLyricsFileBytes(keptSong));
    } catch (const EDocumentError& error) {
        return {false, error.Message()};
    }
    // The kept text goes through OpenInto as the sidecar text, in place of the file beside the
    // audio.
    const TOpenResult result = OpenFile(audioFile, prompt, {}, text);
    if (!result.Loaded)
        return result;
    Song.Audio->SidecarFile = sidecar;
    MarkChanged();
    return result;
}

TPreparedSong PrepareSong(const QString& fileName, const TSettings& settings, const TOpenOptions& options)
{
    TPreparedSong prepared;
    prepared.FileName = fileName;
    prepared.Song = std::make_unique<TSong>();
    TCollectingPrompt prompt;
    try {
        OpenInto(*prepared.Song, fileName, settings, prompt, options);
        prepared.Result.Loaded = true;
    } catch (const EMidiError& error) {
        prepared.Result.Error = error.Message();
    } catch (const std::bad_alloc&) {
        prepared.Result.Error = QCoreApplication::translate("OpenSong", "Speicherzuordnungsfehler: Bitte mehr Speicher!");
    }
    // A failed decode keeps no song, so TakePrepared returns only the result and messages.
    if (!prepared.Result.Loaded)
        prepared.Song.reset();
    prepared.Messages = prompt.Messages;
    return prepared;
}

TOpenResult TDocument::TakePrepared(TPreparedSong prepared, IUserPrompt& prompt)
{
    // Messages are shown even when the open failed, since they may say why.
    for (const QString& message : prepared.Messages)
        prompt.ShowMessage(message);
    if (!prepared.Result.Loaded || !prepared.Song)
        return prepared.Result;
    std::swap(Song, *prepared.Song);
    // The old song's blocks serve the next decode.
    ClearMidiMemory(*prepared.Song);
    spare_ = std::move(prepared.Song);
    // Format 0 stays 0 and any other file format saves as 1.
    SaveFormat = Song.MidiFileFormat == 0 ? 0 : 1;
    StartClean();
    return prepared.Result;
}

TOpenResult TDocument::Open(const QString& FileToOpen, IUserPrompt& prompt, const TOpenOptions& options)
{
    return OpenFile(FileToOpen, prompt, options, std::nullopt);
}

TOpenResult TDocument::OpenFile(const QString& FileToOpen, IUserPrompt& prompt, const TOpenOptions& options,
                                const std::optional<QString>& sidecarText)
{
    // A clean song that keeps the blocks of the spare one's events, so that decoding reuses them.
    TEventPool pool = spare_ ? std::move(spare_->Pool) : TEventPool();
    // A fresh TSong gets the old pool; decoding into it leaves Song untouched until the swap.
    spare_ = std::make_unique<TSong>();
    spare_->Pool = std::move(pool);
    TOpenResult result;
    try {
        OpenInto(*spare_, FileToOpen, Settings, prompt, options, sidecarText);
        result.Loaded = true;
    } catch (const EMidiError& error) {
        result.Error = error.Message();
    } catch (const std::bad_alloc&) {
        result.Error = tr("Speicherzuordnungsfehler: Bitte mehr Speicher!");
    }
    if (!result.Loaded) {
        // Only the spare song's events are freed; Song is still the one open before.
        ClearMidiMemory(*spare_);
        return result;
    }
    std::swap(Song, *spare_);
    // After the swap spare_ holds the previous song; its events are freed and its pool kept for
    // the next open.
    ClearMidiMemory(*spare_);
    SaveFormat = Song.MidiFileFormat == 0 ? 0 : 1;
    StartClean();
    return result;
}

}  // namespace kantiro
