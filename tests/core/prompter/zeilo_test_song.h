#pragma once

#include "song/midi_builder.h"
#include "song/song_test_support.h"

#include "common/user_prompt.h"
#include "prompter/prompter_view.h"
#include "settings/settings.h"
#include "song/song.h"

#include <QString>
#include <QStringList>

#include <string>
#include <tuple>
#include <vector>

namespace kantiro::test {

// Records what an operation tells the user.
class TRecordingPrompt : public IUserPrompt {
public:
    void ShowMessage(const QString& text) override { Messages.append(text); }
    bool AskYesNo(const QString&) override { return false; }
    QStringList Messages;
};

struct TLyricLine {
    int32_t Position;
    QString Text;
};

inline void SetLyrics(TSong& song, const std::vector<TLyricLine>& lines)
{
    song.LyricsArray.clear();
    for (const TLyricLine& line : lines) {
        TLyrics lyric;
        lyric.SongPosition = line.Position;
        lyric.Text = line.Text;
        song.LyricsArray.push_back(lyric);
    }
    song.LyricsArrayElements = static_cast<int32_t>(lines.size());
}

// A loaded song of one source track at one millisecond per tick (480 ticks per quarter at
// 480000 microseconds), so the cursor leads the lyrics by 150 ticks; its last event is at endTick.
inline void MakeZeiloSong(TSong& song, const std::vector<TLyricLine>& lines, int32_t endTick)
{
    TTrackBytes track;
    track.Meta(0, 0x51, std::string("\x07\x53\x00", 3))
        .Event(0, {0x90, 60, 100})
        .Event(static_cast<uint32_t>(endTick), {0x80, 60, 0})
        .End();
    DecodeWithTimeMap(song, SmfFile(1, 480, {track.Chunk()}));
    song.MidiFileLoaded = true;
    SetLyrics(song, lines);
}

// Lines 0, 1, 2, ... every `spacing` ticks from `first` on, each with its own text.
inline std::vector<TLyricLine> NumberedLines(int count, int32_t first, int32_t spacing)
{
    std::vector<TLyricLine> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back({first + i * spacing, QStringLiteral("Zeile %1").arg(i)});
    return lines;
}

// The data bytes of the prompter as (tick, value), in list order.
inline std::vector<std::pair<int32_t, int>> ZeiloBytesOf(TSong& song, const TSettings& settings)
{
    std::vector<std::pair<int32_t, int>> bytes;
    for (PtrMidiEvent e : EventsOf(song.PrompterTrack()))
        if (e->Command == (0xB0 | settings.ZeiloMidiChannel) && e->Value[0] == settings.ZeiloCmdController)
            bytes.emplace_back(e->Position, e->Value[1]);
    return bytes;
}

// Everything that tells two events apart, for comparing whole tracks.
using TEventRow = std::tuple<int32_t, int, int, int, int, int, std::string>;
inline std::vector<TEventRow> RowsOf(const TMyTrack& track)
{
    std::vector<TEventRow> rows;
    for (PtrMidiEvent e : EventsOf(track))
        rows.emplace_back(e->Position, e->Command, e->DType, e->MType, e->Value[0], e->Value[1], e->Meta);
    return rows;
}

// The header of a download, written out by hand.
inline std::vector<uint8_t> ExpectedZeiloHeader(int font = 1, int fontHeight = 1, bool inverse = false)
{
    std::vector<uint8_t> header = {24, 'K', 'A', 'N', 'T', 'I', 'R', 'O', '4', 'Z', 'E', 'I', 'L', 'O', 25, 15, 18};
    header.push_back(static_cast<uint8_t>(font + 28));
    header.push_back(19);
    header.push_back(static_cast<uint8_t>(fontHeight + 28));
    if (inverse)
        header.push_back(26);
    header.push_back(22);
    return header;
}

inline std::vector<int> CommandedLines(const TPrompterView& view)
{
    std::vector<int> lines;
    for (const TCursorCommand& command : view.Cursor)
        lines.push_back(command.Line);
    return lines;
}

}  // namespace kantiro::test
