#include "lyrics/song_words.h"

#include "lyrics/karaoke_words.h"
#include "lyrics/syllable_layout.h"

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
    song.LyricsEncoding = TLyricsEncoding::Windows1252;
    MoveKaraokeWords(song);
    if (song.LyricsArrayElements <= 0)
        return;
    const ALyricEvents events = LyricEvents(song.LyricsTrack());
    ReadLineMarks(events);
    JoinBareSyllables(events);
    DropLeadingLineBreak(events);
    song.LyricsEncoding = EncodingOf(events);
}

}  // namespace kantiro
