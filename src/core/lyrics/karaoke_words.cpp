#include "lyrics/karaoke_words.h"

#include "song/time/tempo_map.h"

#include <limits>

namespace kantiro {

namespace {

constexpr int kMinMarkedWords = 4;

bool IsLineMark(char c)
{
    return c == '/' || c == '\\';
}

bool IsText(const TypMidiEvent& e)
{
    return e.IsMeta(kMetaText) && !e.Meta.empty();
}

bool IsMarkedText(const TypMidiEvent& e)
{
    return IsText(e) && IsLineMark(e.Meta.front());
}

// The source track that holds the words, or -1.
int WordsTrack(const TSong& song)
{
    int best = -1;
    int most = kMinMarkedWords - 1;
    for (int t = 0; t < song.NumberOfSourceTracks; ++t) {
        const int count = song.MidiTrack[static_cast<size_t>(t)].TrkMarkedTexts;
        if (count > most) {
            most = count;
            best = t;
        }
    }
    return best;
}

// The event after which lyrics go: the one before the end-of-track event.
PtrMidiEvent BeforeEnd(const TMyTrack& track)
{
    PtrMidiEvent e = track.TrkFirstEvent;
    while (e->NextEvent && e->NextEvent != track.TrkLastEvent)
        e = e->NextEvent;
    return e;
}

}  // namespace

bool MoveKaraokeWords(TSong& song)
{
    if (song.LyricsArrayElements > 0)
        return false;
    const int t = WordsTrack(song);
    if (t < 0)
        return false;
    TMyTrack& words = song.MidiTrack[static_cast<size_t>(t)];
    TMyTrack& lyrics = song.LyricsTrack();
    PtrMidiEvent last = BeforeEnd(lyrics);
    int moved = 0;
    bool started = false;
    PtrMidiEvent previous = words.TrkFirstEvent;
    while (PtrMidiEvent e = previous->NextEvent) {
        started = started || IsMarkedText(*e);
        if (!started || !IsText(*e) || e->Meta.front() == '@') {
            previous = e;
            continue;
        }
        PtrMidiEvent word = NewMetaEvent(song, kMetaLyric, e->Position, std::move(e->Meta));
        word->TimePosition = e->TimePosition;
        song.InsertEventAfter(lyrics, last, word);
        last = word;
        ++lyrics.TrkEventCounter;
        ++song.LyricsArrayElements;
        ++moved;
        if (song.MidiFileFormat == 1)
            ++words.TrkLyricsCounter;
        // Text events are not counted in their track, so taking one out leaves the counter.
        song.RemoveEventAfter(words, previous, std::numeric_limits<int32_t>::max());
    }
    words.TrkMarkedTexts = 0;  // every marked text event has moved
    if (song.MidiFileFormat == 1)
        words.TrkOldLyrics = true;
    // The line break that closes decoded lyrics, so that the last line counts as complete.
    if (moved >= 2 && last->Meta != "\r") {
        const int32_t position = last->Position > std::numeric_limits<int32_t>::max() - 4 ? last->Position
                                                                                              : last->Position + 4;
        PtrMidiEvent lineEnd = NewMetaEvent(song, kMetaLyric, position, "\r");
        lineEnd->TimePosition = TimeOfPosition(song, position);
        song.InsertEventAfter(lyrics, last, lineEnd);
        ++lyrics.TrkEventCounter;
    }
    return true;
}

}  // namespace kantiro
