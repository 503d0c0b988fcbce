#include "lyrics/stacked_verses.h"

#include "song/time/tempo_map.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <optional>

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

// The words as the lyrics are written back when a song is saved: each line one event, followed
// by an event holding only its line break (a blank line is the break alone).
bool InLineForm(const TVerse& verse)
{
    const std::vector<PtrMidiEvent>& events = verse.Events;
    bool anyText = false;
    for (size_t k = 0; k < events.size(); ++k) {
        const std::string& bytes = events[k]->Meta;
        if (bytes == "\r")
            continue;
        if (bytes.find_first_of("\r\n") != std::string::npos || k + 1 == events.size() || events[k + 1]->Meta != "\r")
            return false;
        anyText = true;
    }
    return anyText;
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

// Which verse stays the song's lyrics, and which verses go back into their tracks.
struct TChoice {
    size_t First = 0;
    std::vector<size_t> Others;
};

// A song saved with its other verses: the lyrics were written back as lines into the first
// verse's track, every other verse stayed in its own track as it came. Told apart by that form
// alone, so that retimed lines or verses shorter than the first one are found again.
std::optional<TChoice> SavedWithOtherVerses(const std::vector<TVerse>& verses)
{
    TChoice choice;
    size_t lineForms = 0;
    for (size_t v = 0; v < verses.size(); ++v) {
        if (InLineForm(verses[v])) {
            choice.First = v;
            ++lineForms;
        } else {
            choice.Others.push_back(v);
        }
    }
    if (lineForms != 1 || choice.Others.empty())
        return std::nullopt;
    return choice;
}

// Verses as a notation program writes them: their words mostly on the same ticks. The first
// verse is the one whose name or first words say so, else the lowest track of them.
std::optional<TChoice> StackedOnSameTicks(const TSong& song, const std::vector<TVerse>& verses)
{
    std::vector<std::vector<bool>> stacked(verses.size(), std::vector<bool>(verses.size(), false));
    bool any = false;
    for (size_t a = 0; a < verses.size(); ++a)
        for (size_t b = a + 1; b < verses.size(); ++b)
            if (OnSameTicks(verses[a], verses[b]))
                stacked[a][b] = stacked[b][a] = any = true;
    if (!any)
        return std::nullopt;
    const auto stacksWithAny = [&](size_t v) { return std::find(stacked[v].begin(), stacked[v].end(), true) != stacked[v].end(); };
    TChoice choice;
    choice.First = verses.size();
    for (size_t v = 0; v < verses.size() && choice.First == verses.size(); ++v)
        if (stacksWithAny(v) && SaysFirstVerse(song, verses[v]))
            choice.First = v;
    for (size_t v = 0; v < verses.size() && choice.First == verses.size(); ++v)
        if (stacksWithAny(v))
            choice.First = v;
    for (size_t v = 0; v < verses.size(); ++v)
        if (v != choice.First && stacked[choice.First][v])
            choice.Others.push_back(v);
    return choice;
}

// Puts the verse's events back into its track, each where the decoder found it: on its tick
// behind as many of the track's events as stood before it there. One walk through the track.
void PutBack(TSong& song, TMyTrack& home, const std::vector<PtrMidiEvent>& events, const std::vector<int32_t>& ranks)
{
    PtrMidiEvent after = home.TrkFirstEvent;
    int32_t tick = std::numeric_limits<int32_t>::min();
    int32_t passed = 0;  // events of the track on `tick` passed so far
    for (size_t k = 0; k < events.size(); ++k) {
        const PtrMidiEvent e = events[k];
        if (e->Position != tick) {
            tick = e->Position;
            passed = 0;
        }
        const int32_t rank = k < ranks.size() ? ranks[k] : std::numeric_limits<int32_t>::max();
        // Only the events decoded into the track lie ahead: those put back are behind `after`.
        for (PtrMidiEvent next = after->NextEvent; next && next != home.TrkLastEvent; next = after->NextEvent) {
            if (next->Position > tick || (next->Position == tick && passed >= rank))
                break;
            passed += next->Position == tick ? 1 : 0;
            after = next;
        }
        song.InsertEventAfter(home, after, e);
        ++home.TrkEventCounter;
        after = e;
    }
}

}  // namespace

void SeparateStackedVerses(TSong& song)
{
    song.OtherVerseTracks.clear();
    // The ranks serve this step only.
    struct TForgetRanks {
        TSong& Song;
        ~TForgetRanks()
        {
            for (TMyTrack& track : Song.MidiTrack)
                std::vector<int32_t>().swap(track.TrkLyricRanks);
        }
    } forget{song};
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
    all.reserve(counted + 1);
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

    std::optional<TChoice> choice = SavedWithOtherVerses(verses);
    if (!choice)
        choice = StackedOnSameTicks(song, verses);
    if (!choice)
        return;

    // The lyric events of the other verses (and the decoder's closing break, so that the first
    // verse's words stay whole at the end) leave the lyrics track in one walk.
    std::vector<bool> leaving(all.size(), false);
    size_t start = 0;
    std::vector<size_t> firstEventOf(verses.size());
    for (size_t v = 0; v < verses.size(); ++v) {
        firstEventOf[v] = start;
        start += verses[v].Events.size();
    }
    for (size_t v : choice->Others)
        std::fill_n(leaving.begin() + static_cast<std::ptrdiff_t>(firstEventOf[v]), verses[v].Events.size(), true);
    if (closingBreak)
        leaving.back() = true;
    size_t index = 0;
    for (PtrMidiEvent previous = lyrics.TrkFirstEvent; PtrMidiEvent e = previous->NextEvent;) {
        if (!e->IsLyric() || !leaving[index++]) {
            previous = e;
            continue;
        }
        previous->NextEvent = e->NextEvent;
        if (lyrics.TrkLastEvent == e)
            lyrics.TrkLastEvent = previous;
        e->NextEvent = nullptr;
        if (closingBreak && e == all.back())
            song.Pool.Free(e);
        --lyrics.TrkEventCounter;
    }
    for (size_t v : choice->Others) {
        const TVerse& verse = verses[v];
        TMyTrack& home = song.MidiTrack[static_cast<size_t>(verse.Track)];
        PutBack(song, home, verse.Events, home.TrkLyricRanks);
        home.TrkOldLyrics = false;
        song.LyricsArrayElements -= static_cast<int32_t>(verse.Events.size());
        song.OtherVerseTracks.push_back(verse.Track);
    }
    std::sort(song.OtherVerseTracks.begin(), song.OtherVerseTracks.end());
    for (int t = 0; t < song.NumberOfSourceTracks; ++t)
        song.MidiTrack[static_cast<size_t>(t)].TrkOldLyrics = t == verses[choice->First].Track;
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
