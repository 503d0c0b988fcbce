/*
 * Prepares a freshly decoded song's lyric events for the line reader, then chooses its lyrics
 * encoding. Verses are separated and karaoke words moved first. The lyric events are gathered only
 * after those steps, so that the line marks, the joining of syllables, the encoding check and the
 * breath-line split all see the same event list.
 */
#include "lyrics/song_words.h"

#include "lyrics/timing/breath_lines.h"
#include "lyrics/dictionary_words.h"
#include "lyrics/karaoke_words.h"
#include "lyrics/stacked_verses.h"
#include "lyrics/timing/syllable_layout.h"

namespace kantiro {

namespace {

ALyricEvents LyricEvents(const TMyTrack& track)
{
    ALyricEvents events;
    for (PtrMidiEvent e = track.TrkFirstEvent; e; e = e->NextEvent)
        if (e->IsLyric())
            events.push_back(e);
    return events;
}

TLyricsEncoding EncodingOf(const ALyricEvents& events)
{
    TUtf8Evidence evidence;
    for (PtrMidiEvent e : events)
        evidence.Add(e->Meta);
    return evidence.IsUtf8() ? TLyricsEncoding::Utf8 : TLyricsEncoding::Windows1252;
}

}  // namespace

void PrepareSongWords(TSong& song)
{
    // Reset first, so that the verse step decodes track names as Windows-1252 and a song without
    // lyrics keeps this encoding.
    song.LyricsEncoding = TLyricsEncoding::Windows1252;
    SeparateStackedVerses(song);
    MoveKaraokeWords(song);
    if (song.LyricsArrayElements <= 0)
        return;
    const ALyricEvents events = LyricEvents(song.LyricsTrack());
    ReadLineMarks(events);
    const bool joinedByMarks = JoinBareSyllables(events);
    // Blanks and line breaks are ASCII in both encodings: the steps below leave it as it is.
    const TLyricsEncoding encoding = EncodingOf(events);
    // The dictionary is used only when the marks did not join the syllables.
    if (!joinedByMarks)
        JoinWordsByDictionary(events, encoding);
    SplitIntoBreathLines(song, events, encoding);
    DropLeadingLineBreak(events);
    song.LyricsEncoding = encoding;
}

}  // namespace kantiro
