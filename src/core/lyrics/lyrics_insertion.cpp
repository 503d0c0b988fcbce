#include "lyrics/lyrics_insertion.h"

#include "settings/settings.h"
#include "song/midi_error.h"
#include "song/time/position_text.h"
#include "song/song_end.h"
#include "song/time/tempo_map.h"

#include <new>
#include <optional>

#include <QCoreApplication>

namespace kantiro {

namespace {

struct TEntry {
    int32_t Position;
    QString Text;
};

void RemoveLyricEvents(TSong& song, TMyTrack& track)
{
    PtrMidiEvent previous = track.TrkFirstEvent;
    while (PtrMidiEvent e = previous->NextEvent) {
        if (e->Command == kCommandMeta && e->DType == kDTypeMeta && e->MType == kMetaLyric)
            song.RemoveEventAfter(track, previous);
        else
            previous = e;
    }
}

// The entries of the lines in line order, neighbours at least 4 ticks apart. `lastTick` is the
// song's last tick: a line there keeps its line break on it, and nothing is pushed onto or
// past it. Without it the end can move and every entry is spaced on.
std::vector<TEntry> WorkingList(const TSong& song, const TSettings& settings, std::optional<int32_t> lastTick)
{
    const size_t lineCount = song.LyricsLineCount();
    std::vector<TEntry> entries;
    entries.reserve(2 * lineCount + 2);
    const QString lineEnd(u'\r');
    // Lines that would come before the start of the song are placed at its start.
    const auto atLeastZero = [](int64_t position) { return static_cast<int32_t>(std::max<int64_t>(position, 0)); };
    if (!settings.CopyrightString.isEmpty() && lineCount > 0) {
        const int64_t first = song.LyricsArray[0].SongPosition;
        entries.push_back({atLeastZero(first - 8), settings.CopyrightString});
        entries.push_back({atLeastZero(first - 4), lineEnd});
    }
    for (size_t i = 0; i < lineCount; ++i) {
        const TLyrics& line = song.LyricsArray[i];
        const int32_t position = atLeastZero(line.SongPosition);
        const int32_t end = position == lastTick ? position : atLeastZero(int64_t(position) + 4);
        entries.push_back({position, line.Text});
        entries.push_back({end, lineEnd});
    }
    for (size_t k = 1; k < entries.size(); ++k) {
        const int64_t pushed = int64_t(entries[k - 1].Position) + 4;
        if (entries[k].Position < pushed && (!lastTick || entries[k].Position < *lastTick))
            entries[k].Position = static_cast<int32_t>(std::min<int64_t>(pushed, INT32_MAX - 1));
    }
    return entries;
}

int32_t LastPosition(const std::vector<TEntry>& entries)
{
    int32_t last = -1;
    for (const TEntry& entry : entries)
        last = std::max(last, entry.Position);
    return last;
}

// Where the entries go. Lines at or past the end would fall behind the end-of-track events and
// be lost when the song is saved: then the end moves behind them and every entry is spaced on.
std::vector<TEntry> PlannedEntries(const TSong& song, const TSettings& settings)
{
    std::vector<TEntry> entries = WorkingList(song, settings, song.MaxSongPosition - 1);
    if (LastPosition(entries) >= song.MaxSongPosition)
        entries = WorkingList(song, settings, std::nullopt);
    return entries;
}

void MakeRoomForEveryLine(TSong& song, const std::vector<TEntry>& entries)
{
    const int32_t last = LastPosition(entries);
    if (last < song.MaxSongPosition)
        return;
    const int digits = MeasureDigits(song);
    ExtendSongEnd(song, last + 1);
    if (MeasureDigits(song) != digits)
        UpdateLyricsMTC(song);
}

}  // namespace

void SpaceLinesAsWritten(TSong& song, const TSettings& settings)
{
    const std::vector<TEntry> entries = PlannedEntries(song, settings);
    const size_t first = entries.size() - 2 * song.LyricsLineCount();  // behind the copyright notice
    for (size_t i = 0; i < song.LyricsLineCount(); ++i)
        song.LyricsArray[i].SongPosition = entries[first + 2 * i].Position;
}

void UpdateLyricsMTC(TSong& song)
{
    for (size_t i = 0; i < song.LyricsLineCount(); ++i)
        song.LyricsArray[i].MTC = SongPositionToMTC(song, song.LyricsArray[i].SongPosition);
}

void InsertLyrics(TSong& song, const TSettings& settings)
{
    TMyTrack& track = song.LyricsTrack();
    RemoveLyricEvents(song, track);
    if (song.TimingChanged) {
        song.TimingChanged = false;
        UpdateLyricsMTC(song);
    }
    const std::vector<TEntry> entries = PlannedEntries(song, settings);
    MakeRoomForEveryLine(song, entries);

    size_t k = 0;
    const auto skipEmpty = [&] {
        while (k < entries.size() && entries[k].Text.isEmpty())
            ++k;
    };
    skipEmpty();
    PtrMidiEvent previous = track.TrkFirstEvent;
    PtrMidiEvent current = previous->NextEvent;
    try {
        while (k < entries.size() && current) {
            const bool atEnd = current == track.TrkLastEvent;
            if (atEnd && current->Position < song.MaxSongPosition)
                current->Position = song.MaxSongPosition;
            if (entries[k].Position < current->Position) {
                std::string bytes = EncodeLyricText(entries[k].Text, song.LyricsEncoding);
                PtrMidiEvent e = NewMetaEvent(song, kMetaLyric, entries[k].Position, std::move(bytes));
                // The new event plays at the time the tempo map gives its position.
                e->TimePosition = TimeOfPosition(song, e->Position);
                song.InsertEventAfter(track, previous, e);
                ++track.TrkEventCounter;
                previous = e;
                ++k;
                skipEmpty();
            } else if (atEnd) {
                break;  // nothing goes after the end of the track
            } else {
                previous = current;
                current = current->NextEvent;
            }
        }
    } catch (const std::bad_alloc&) {
        throw EMidiError(QCoreApplication::translate("LyricsInsertion", "1069: Speicherzuordnungsfehler: Bitte mehr Speicher!"));
    }
}

}  // namespace kantiro
