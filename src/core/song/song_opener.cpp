/*
 * Opens a song from a file. Any loaded song is cleared, then the file is decoded, the time map is
 * built, and the lyrics are read when there are lines, placed and inserted. Prompter data is
 * optionally built, and a copy of the line texts is kept. An EMidiError or a failed allocation
 * leaves the song cleared and unloaded, with the message in the result.
 */
#include "song/song_opener.h"

#include "common/user_prompt.h"
#include "lyrics/line_cleaning.h"
#include "lyrics/lyrics_insertion.h"
#include "lyrics/song_lyrics_reader.h"
#include "lyrics/song_words.h"
#include "prompter/zeilo_builder.h"
#include "settings/settings.h"
#include "song/decoder.h"
#include "song/midi_error.h"
#include "song/tempo_map.h"

namespace kantiro {

void DecodeAndBuildTimeMap(TSong& song, const QString& FileToOpen, const TSettings& settings)
{
    DecodeMidiFile(song, FileToOpen, settings);
    CompleteTempoAndMetreLists(song);
    SetTimeZones(song);
    song.gCurrTimeZone = 0;
    SetTimePositions(song);
    ApplyClosingZoneTime(song);
}

namespace {

// The lines of a song opened with lyrics: first line at 108, unplaced lines at the end,
// position texts, apostrophes and control characters cleaned.
void PrepareSongLines(TSong& song)
{
    ALyrics& lines = song.LyricsArray;
    lines.resize(static_cast<size_t>(song.LyricsArrayElements));
    // lines is not empty here: the caller runs this only when LyricsArrayElements is above zero.
    lines[0].SongPosition = 108;
    for (TLyrics& line : lines) {
        if (line.SongPosition == -1)
            line.SongPosition = song.MaxSongPosition - 1;
        if (!line.Text.isEmpty())
            line.Text = NormalizeApostrophesAndControls(line.Text);
    }
    UpdateLyricsMTC(song);
}

}  // namespace

TOpenResult OpenSong(TSong& song, const QString& FileToOpen, const TSettings& settings, IUserPrompt& prompt)
{
    if (song.MidiFileLoaded) {
        ClearMidiMemory(song);
        song.MidiFileLoaded = false;
    }
    TOpenResult result;
    try {
        DecodeAndBuildTimeMap(song, FileToOpen, settings);
        PrepareSongWords(song);
        if (song.LyricsArrayElements > 0) {
            try {
                ReadSongLyrics(song, settings);
            } catch (const EMidiError&) {
                song.LyricsArrayElements = 0;
                song.LyricsArray.clear();
                prompt.ShowMessage(LyricsReadErrorMessage());
            }
        }
        const bool hasLines = song.LyricsArrayElements > 0;
        if (hasLines) {
            PrepareSongLines(song);
            InsertLyrics(song, settings);
        } else {
            song.LyricsArray.clear();
        }
        song.LyricsOffset = 0;
        song.MidiFileLoaded = true;
        if (hasLines && settings.ZeiloFormat)
            UpdateZeiloeData(song, settings, prompt);
        // The copy holds only the texts; its other fields stay default.
        song.LyricsArrayCopy.assign(song.LyricsArray.size(), TLyrics{});
        for (size_t i = 0; i < song.LyricsArray.size(); ++i)
            song.LyricsArrayCopy[i].Text = song.LyricsArray[i].Text;
        // Playback starts from the head of every track.
        for (TMyTrack& track : song.MidiTrack)
            track.TrkPlayEvent = track.TrkFirstEvent;
        result.Loaded = true;
    } catch (const EMidiError& error) {
        result.Error = error.Message();
    } catch (const std::bad_alloc&) {
        result.Error = QStringLiteral("Speicherzuordnungsfehler: Bitte mehr Speicher!");
    }
    // Clearing again drops the events of a partial decode.
    if (!result.Loaded) {
        ClearMidiMemory(song);
        song.MidiFileLoaded = false;
    }
    return result;
}

}  // namespace kantiro
