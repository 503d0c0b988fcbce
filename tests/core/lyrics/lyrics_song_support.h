/*
 * Builds songs with given lyric lines for lyrics tests and reads their lines back as (position,
 * text) pairs.
 */
#pragma once

#include "song/midi_builder.h"
#include "song/song_test_support.h"

#include "lyrics/lyrics_insertion.h"
#include "lyrics/text_editing.h"

#include <QString>

#include <utility>
#include <vector>

namespace kantiro::test {

using TLines = std::vector<std::pair<int32_t, QString>>;

// A 4/4 song at 120 quarter notes per minute ending at `end`, whose lyrics are the given lines.
inline void MakeSongWithLines(TSong& song, const TLines& lines, int end = 5000, int division = 480)
{
    // One track with a single event at tick 0 and its end at `end`, so the song is `end` ticks
    // long.
    DecodeWithTimeMap(song, SmfFile(1, division, {TTrackBytes().Event(0, {0x90, 60, 1}).End(static_cast<uint32_t>(end)).Chunk()}));
    song.MidiFileLoaded = true;
    song.LyricsArray.clear();
    for (const auto& [position, text] : lines) {
        TLyrics line;
        line.SongPosition = position;
        line.Text = text;
        song.LyricsArray.push_back(line);
    }
    song.LyricsArrayElements = static_cast<int32_t>(lines.size());
    // Times, insertion and the text copy run in this order, after the array and its count have
    // been set.
    UpdateLyricsMTC(song);
    InsertLyrics(song, TSettings());
    CopyLyricsTexts(song);
}

// Only the first LyricsArrayElements entries are lines; later slots are ignored.
inline TLines LinesOf(const TSong& song)
{
    TLines lines;
    for (int32_t i = 0; i < song.LyricsArrayElements; ++i)
        lines.emplace_back(song.LyricsArray[static_cast<size_t>(i)].SongPosition, song.LyricsArray[static_cast<size_t>(i)].Text);
    return lines;
}

}  // namespace kantiro::test
