#include "lyrics/stacked_verses.h"

#include "song/tempo_map.h"

#include <QRegularExpression>

#include <limits>

namespace kantiro {

namespace {

constexpr int32_t kSameTick = 4;

// The lyric events of one source track, as they stand in the lyrics track.
struct TVerse {
    int Track = -1;
    std::vector<PtrMidiEvent> Events;
};

bool OnSameTicks(const TVerse& a, const TVerse& b)
{
    const TVerse& small = a.Events.size() <= b.Events.size() ? a : b;
    const TVerse& large = &small == &a ? b : a;
    if (small.Events.empty())
        return false;
    std::vector<int32_t> ticks;
    ticks.reserve(large.Events.size());
    for (PtrMidiEvent e : large.Events)
        ticks.push_back(e->Position);
    std::sort(ticks.begin(), ticks.end());
    size_t near = 0;
    for (PtrMidiEvent e : small.Events) {
        const auto at = std::lower_bound(ticks.begin(), ticks.end(), e->Position - kSameTick);
        near += at != ticks.end() && *at <= e->Position + kSameTick ? 1 : 0;
    }
    return 2 * near > small.Events.size();
}

QString TrackName(const TSong& song, int track)
{
    for (PtrMidiEvent e = song.MidiTrack[static_cast<size_t>(track)].TrkFirstEvent; e; e = e->NextEvent)
        if (e->IsMeta(kMetaTrackName))
            return DecodeLyricBytes(e->Meta, song.LyricsEncoding);
    return QString();
}

// "Verse 1", "Strophe 1", "1. Strophe", "Couplet 1", "Estrofa 1" as a name, "1." or "1)"
// before the first words.
bool SaysFirstVerse(const TSong& song, const TVerse& verse)
{
    static thread_local const QRegularExpression name(
        QStringLiteral("(verse|vers|strophe|str\\.|couplet|estrofa|stanza|lyrics?|text)\\s*0*1\\b|\\b1\\.?\\s*(verse|vers|strophe|str\\.)"),
        QRegularExpression::CaseInsensitiveOption);
    static thread_local const QRegularExpression words(QStringLiteral("^\\s*1\\s*[.):]"));
    if (name.match(TrackName(song, verse.Track)).hasMatch())
        return true;
    for (PtrMidiEvent e : verse.Events)
        if (e->Meta.find_first_not_of("\r\n ") != std::string::npos)
            return words.match(QString::fromLatin1(e->Meta.data(), static_cast<qsizetype>(e->Meta.size()))).hasMatch();
    return false;
}

// Puts a copy of the event into the source track at its place by position.
PtrMidiEvent PlaceInTrack(TSong& song, TMyTrack& track, PtrMidiEvent after, const TypMidiEvent& e)
{
    while (after->NextEvent && after->NextEvent != track.TrkLastEvent && after->NextEvent->Position <= e.Position)
        after = after->NextEvent;
    PtrMidiEvent copy = NewMetaEvent(song, kMetaLyric, e.Position, e.Meta);
    copy->TimePosition = e.TimePosition;
    song.InsertEventAfter(track, after, copy);
    ++track.TrkEventCounter;
    return copy;
}

}  // namespace

void SeparateStackedVerses(TSong& song)
{
    song.OtherVerseTracks.clear();
    if (song.MidiFileFormat != 1)
        return;
    std::vector<TVerse> verses;
    size_t counted = 0;
    for (int t = 0; t < song.NumberOfSourceTracks; ++t) {
        const int32_t count = song.MidiTrack[static_cast<size_t>(t)].TrkLyricsCounter;
        if (count > 0) {
            verses.push_back({t, {}});
            verses.back().Events.reserve(static_cast<size_t>(count));
            counted += static_cast<size_t>(count);
        }
    }
    if (verses.size() < 2)
        return;
    TMyTrack& lyrics = song.LyricsTrack();
    std::vector<PtrMidiEvent> all;
    for (PtrMidiEvent e = lyrics.TrkFirstEvent; e; e = e->NextEvent)
        if (e->IsLyric())
            all.push_back(e);
    // The decoder closes the lyrics with a line break of its own after the last track's words.
    const bool closingBreak = all.size() == counted + 1 && all.back()->Meta == "\r";
    if (all.size() != counted && !closingBreak)
        return;  // not as the decoder left them
    size_t next = 0;
    for (TVerse& verse : verses)
        for (int32_t k = 0; k < song.MidiTrack[static_cast<size_t>(verse.Track)].TrkLyricsCounter; ++k)
            verse.Events.push_back(all[next++]);

    std::vector<std::vector<bool>> stacked(verses.size(), std::vector<bool>(verses.size(), false));
    bool any = false;
    for (size_t a = 0; a < verses.size(); ++a)
        for (size_t b = a + 1; b < verses.size(); ++b)
            if (OnSameTicks(verses[a], verses[b]))
                stacked[a][b] = stacked[b][a] = any = true;
    if (!any)
        return;
    size_t first = verses.size();
    for (size_t v = 0; v < verses.size() && first == verses.size(); ++v)
        if (std::find(stacked[v].begin(), stacked[v].end(), true) != stacked[v].end() && SaysFirstVerse(song, verses[v]))
            first = v;
    for (size_t v = 0; v < verses.size() && first == verses.size(); ++v)
        if (std::find(stacked[v].begin(), stacked[v].end(), true) != stacked[v].end())
            first = v;

    // Unlinking the closing break first keeps the first verse's words whole at the end.
    const auto removeEvent = [&](PtrMidiEvent victim) {
        PtrMidiEvent previous = lyrics.TrkFirstEvent;
        while (previous->NextEvent != victim)
            previous = previous->NextEvent;
        song.RemoveEventAfter(lyrics, previous);
    };
    if (closingBreak)
        removeEvent(all.back());
    for (size_t v = 0; v < verses.size(); ++v) {
        if (v == first || !stacked[first][v])
            continue;
        TMyTrack& home = song.MidiTrack[static_cast<size_t>(verses[v].Track)];
        PtrMidiEvent after = home.TrkFirstEvent;
        for (PtrMidiEvent e : verses[v].Events) {
            after = PlaceInTrack(song, home, after, *e);
            removeEvent(e);
            --song.LyricsArrayElements;
        }
        home.TrkOldLyrics = false;
        song.OtherVerseTracks.push_back(verses[v].Track);
    }
    for (int t = 0; t < song.NumberOfSourceTracks; ++t)
        song.MidiTrack[static_cast<size_t>(t)].TrkOldLyrics = t == verses[first].Track;
    // The first verse's words close with a line break, as the decoder closes a song's words.
    PtrMidiEvent last = nullptr;
    for (PtrMidiEvent e = lyrics.TrkFirstEvent; e; e = e->NextEvent)
        if (e->IsLyric())
            last = e;
    if (last && last->Meta != "\r" && last->Position <= std::numeric_limits<int32_t>::max() - 4) {
        PtrMidiEvent lineEnd = NewMetaEvent(song, kMetaLyric, last->Position + 4, "\r");
        lineEnd->TimePosition = TimeOfPosition(song, lineEnd->Position);
        song.InsertEventAfter(lyrics, last, lineEnd);
        ++lyrics.TrkEventCounter;
    }
}

}  // namespace kantiro
