#include "document/document.h"

#include "common/user_prompt.h"
#include "lyrics/line_cleaning.h"
#include "lyrics/lyrics_insertion.h"
#include "lyrics/song_lyrics_reader.h"
#include "lyrics/song_words.h"
#include "prompter/zeilo_builder.h"
#include "song/midi_error.h"
#include "song/song_decoding.h"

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
        if (line.SongPosition == -1)
            line.SongPosition = song.MaxSongPosition - 1;
        if (!line.Text.isEmpty())
            line.Text = NormalizeApostrophesAndControls(line.Text);
    }
    UpdateLyricsMTC(song);
}

void ReadLines(TSong& song, const TSettings& settings, IUserPrompt& prompt)
{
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
    Transposition.Amount = 0;
    PrevTempoDiff = 0;
}

TOpenResult TDocument::Open(const QString& FileToOpen, IUserPrompt& prompt)
{
    if (Song.MidiFileLoaded) {
        ClearMidiMemory(Song);
        Song.MidiFileLoaded = false;
    }
    Transposition.Amount = 0;
    PrevTempoDiff = 0;
    TOpenResult result;
    try {
        DecodeAndBuildTimeMap(Song, FileToOpen, Settings);
        PrepareSongWords(Song);
        ReadLines(Song, Settings, prompt);
        const bool hasLines = Song.LyricsArrayElements > 0;
        if (hasLines) {
            PrepareSongLines(Song);
            InsertLyrics(Song, Settings);
        } else {
            Song.LyricsArray.clear();
        }
        Song.LyricsOffset = 0;
        Song.MidiFileLoaded = true;
        if (hasLines && Settings.ZeiloFormat)
            UpdateZeiloeData(Song, Settings, prompt);
        CopyLyricsTexts(Song);
        for (TMyTrack& track : Song.MidiTrack)
            track.TrkPlayEvent = track.TrkFirstEvent;
        result.Loaded = true;
    } catch (const EMidiError& error) {
        result.Error = error.Message();
    } catch (const std::bad_alloc&) {
        result.Error = QStringLiteral("Speicherzuordnungsfehler: Bitte mehr Speicher!");
    }
    if (!result.Loaded) {
        ClearMidiMemory(Song);
        Song.MidiFileLoaded = false;
    }
    return result;
}

}  // namespace kantiro
