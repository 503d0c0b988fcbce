#include "lyrics/lyrics_insertion.h"

#include "settings/settings.h"
#include "song/midi_error.h"
#include "song/position_text.h"
#include "song/tempo_map.h"

#include <new>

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

std::vector<TEntry> WorkingList(const TSong& song, const TSettings& settings)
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
        const int32_t end = position == song.MaxSongPosition - 1 ? position : atLeastZero(int64_t(position) + 4);
        entries.push_back({position, line.Text});
        entries.push_back({end, lineEnd});
    }
    // Neighbours at least 4 ticks apart, in line order; the last tick of the song stays put.
    for (size_t k = 1; k < entries.size(); ++k) {
        const int64_t pushed = int64_t(entries[k - 1].Position) + 4;
        if (entries[k].Position < pushed && entries[k].Position < song.MaxSongPosition - 1)
            entries[k].Position = static_cast<int32_t>(std::min<int64_t>(pushed, INT32_MAX));
    }
    return entries;
}

}  // namespace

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
    const std::vector<TEntry> entries = WorkingList(song, settings);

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
        throw EMidiError(QStringLiteral("1069: Speicherzuordnungsfehler: Bitte mehr Speicher!"));
    }
}

}  // namespace kantiro
