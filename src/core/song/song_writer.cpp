#include "song/song_writer.h"

#include "song/midi_error.h"
#include "song/whole_file.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace kantiro {

namespace {

// An event with the tick it is written at.
struct TPlaced {
    int32_t Position;
    PtrMidiEvent Event;
    bool AsText = false;  // a lyric event written as a text event
};
using AEvents = std::vector<TPlaced>;

void PutWord32(std::string& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>(value >> shift & 0xFF));
}

void PutWord16(std::string& out, uint16_t value)
{
    out.push_back(static_cast<char>(value >> 8));
    out.push_back(static_cast<char>(value & 0xFF));
}

void PutVarLen(std::string& out, uint32_t value)
{
    char groups[5];
    int count = 0;
    do {
        groups[count++] = static_cast<char>(value & 0x7F);
        value >>= 7;
    } while (value);
    while (count > 1)
        out.push_back(static_cast<char>(groups[--count] | 0x80));
    out.push_back(groups[0]);
}

// One MTrk chunk from events in position order, closed by one end-of-track event.
class TChunkWriter {
public:
    explicit TChunkWriter(bool runningStatus) : runningStatus_(runningStatus) {}

    std::string Write(const AEvents& events, int32_t endPosition)
    {
        for (const TPlaced& placed : events)
            WriteEvent(placed.Position, *placed.Event, placed.AsText);
        PutDelta(std::max(endPosition, lastPosition_));
        body_ += std::string("\xFF\x2F\x00", 3);
        std::string chunk = "MTrk";
        PutWord32(chunk, static_cast<uint32_t>(body_.size()));
        return chunk + body_;
    }

private:
    void PutDelta(int32_t position)
    {
        position = std::max(position, lastPosition_);
        PutVarLen(body_, static_cast<uint32_t>(position - lastPosition_));
        lastPosition_ = position;
    }

    void WriteEvent(int32_t position, const TypMidiEvent& e, bool asText)
    {
        PutDelta(position);
        if (e.DType == kDTypeChannel) {
            if (!runningStatus_ || e.Command != lastStatus_)
                body_.push_back(static_cast<char>(e.Command));
            lastStatus_ = e.Command;
            body_.push_back(static_cast<char>(e.Value[0] & 0x7F));
            if (e.DLength >= 3)
                body_.push_back(static_cast<char>(e.Value[1] & 0x7F));
            return;
        }
        // A reader that lets meta and system-exclusive events end the running status must
        // still understand the file: the next channel message gets its status byte again.
        lastStatus_ = 0;
        body_.push_back(static_cast<char>(e.Command));
        if (e.Command == kCommandMeta)
            body_.push_back(static_cast<char>((asText ? kMetaText : e.MType) & 0x7F));
        PutVarLen(body_, static_cast<uint32_t>(e.Meta.size()));
        body_ += e.Meta;
    }

    bool runningStatus_;
    uint8_t lastStatus_ = 0;
    int32_t lastPosition_ = 0;
    std::string body_;
};

void SortByPosition(AEvents& events)
{
    std::stable_sort(events.begin(), events.end(),
                     [](const TPlaced& a, const TPlaced& b) { return a.Position < b.Position; });
}

// The events of a track that belong in a file: not the internal head, not the end of track.
// A track plays in list order, so an event listed after a later one is written at that
// later tick: the order of the bytes a device receives stays as it is.
AEvents ContentOf(const TMyTrack& track)
{
    AEvents events;
    if (!track.TrkFirstEvent)
        return events;
    int32_t position = 0;
    const auto add = [&](PtrMidiEvent e) {
        position = std::max(position, e->Position);
        events.push_back({position, e});
    };
    for (PtrMidiEvent e = track.TrkFirstEvent->NextEvent; e && e != track.TrkLastEvent; e = e->NextEvent)
        add(e);
    if (track.TrkLastEvent && !track.TrkLastEvent->IsEndOfTrack() && track.TrkLastEvent != track.TrkFirstEvent)
        add(track.TrkLastEvent);
    return events;
}

// The lyrics and prompter tracks start with the track name the program gave them.
AEvents AddedTrackContent(const TMyTrack& track)
{
    AEvents events = ContentOf(track);
    if (!events.empty() && events.front().Event->IsMeta(kMetaTrackName) && events.front().Position == 0)
        events.erase(events.begin());
    return events;
}

AEvents WithName(AEvents events, const TMyTrack& track)
{
    const PtrMidiEvent name = track.TrkFirstEvent ? track.TrkFirstEvent->NextEvent : nullptr;
    if (name && name->IsMeta(kMetaTrackName))
        events.insert(events.begin(), {name->Position, name});
    return events;
}

std::string FileHeader(uint16_t format, size_t chunkCount, uint16_t timeBase)
{
    if (chunkCount > 0xFFFF)
        throw EMidiError(QCoreApplication::translate("SongWriter", "Das Lied hat zu viele Spuren für eine Midi-Datei!"));
    std::string header = "MThd";
    PutWord32(header, 6);
    PutWord16(header, format);
    PutWord16(header, static_cast<uint16_t>(chunkCount));
    PutWord16(header, timeBase);
    return header;
}

std::string Assemble(const TSong& song, uint16_t format, const std::vector<AEvents>& chunks,
                     const TSaveOptions& options)
{
    std::string file = FileHeader(format, chunks.size(), song.TimeBase);
    for (const AEvents& events : chunks)
        file += TChunkWriter(options.SaveWithRunningMode).Write(events, song.MaxSongPosition);
    return file;
}

// A song read from a format 0 file becomes a conductor chunk and one chunk per channel.
std::vector<AEvents> SplitByChannel(const TSong& song)
{
    AEvents all;
    for (int t = 0; t < song.NumberOfSourceTracks; ++t) {
        AEvents events = ContentOf(song.MidiTrack[static_cast<size_t>(t)]);
        all.insert(all.end(), events.begin(), events.end());
    }
    SortByPosition(all);
    std::vector<AEvents> chunks(17);
    for (const TPlaced& placed : all)
        chunks[placed.Event->DType == kDTypeChannel ? 1u + placed.Event->Channel() : 0u].push_back(placed);
    std::vector<AEvents> used{chunks[0]};
    for (size_t c = 1; c < chunks.size(); ++c)
        if (!chunks[c].empty())
            used.push_back(std::move(chunks[c]));
    return used;
}

}  // namespace

std::string EncodeFormat0(const TSong& song, const TSaveOptions& options)
{
    AEvents all;
    for (int t = 0; t < song.TrackCount(); ++t) {
        const TMyTrack& track = song.MidiTrack[static_cast<size_t>(t)];
        AEvents events = t < song.NumberOfSourceTracks ? ContentOf(track) : AddedTrackContent(track);
        // In the one track of a format 0 file the other verses would run into the lyrics: their
        // words stay there as text events, which a song opened keeps apart from its lyrics.
        if (std::find(song.OtherVerseTracks.begin(), song.OtherVerseTracks.end(), t) != song.OtherVerseTracks.end())
            for (TPlaced& placed : events)
                placed.AsText = placed.Event->IsLyric();
        SortByPosition(events);
        all.insert(all.end(), events.begin(), events.end());
    }
    SortByPosition(all);
    return Assemble(song, 0, {all}, options);
}

std::string EncodeFormat1(const TSong& song, const TSaveOptions& options)
{
    std::vector<AEvents> chunks;
    int lyricsHome = -1, prompterHome = -1;
    if (song.MidiFileFormat == 0) {
        chunks = SplitByChannel(song);
    } else {
        for (int t = 0; t < song.NumberOfSourceTracks; ++t) {
            const TMyTrack& track = song.MidiTrack[static_cast<size_t>(t)];
            chunks.push_back(ContentOf(track));
            if (track.TrkOldLyrics && lyricsHome < 0)
                lyricsHome = t;
            if (track.TrkOldZeiloe && prompterHome < 0)
                prompterHome = t;
        }
    }
    // The lyrics and the prompter data go back into the tracks that carried them in the file,
    // so that opening and saving again keeps the track count; otherwise into chunks of their own.
    const auto place = [&](int trackIndex, int home) {
        const TMyTrack& track = song.MidiTrack[static_cast<size_t>(trackIndex)];
        AEvents events = AddedTrackContent(track);
        if (events.empty())
            return;
        if (home >= 0) {
            AEvents& target = chunks[static_cast<size_t>(home)];
            target.insert(target.end(), events.begin(), events.end());
        } else {
            chunks.push_back(WithName(std::move(events), track));
        }
    };
    place(song.NumberOfSourceTracks, lyricsHome);
    place(song.NumberOfSourceTracks + 1, prompterHome);

    if (options.SysexToFirstTrack && !chunks.empty()) {
        AEvents sysex;
        for (AEvents& events : chunks) {
            auto isSysex = [](const TPlaced& placed) { return placed.Event->Command == kCommandSysEx; };
            std::copy_if(events.begin(), events.end(), std::back_inserter(sysex), isSysex);
            events.erase(std::remove_if(events.begin(), events.end(), isSysex), events.end());
        }
        SortByPosition(sysex);
        chunks.front().insert(chunks.front().end(), sysex.begin(), sysex.end());
    }
    for (AEvents& events : chunks)
        SortByPosition(events);
    return Assemble(song, 1, chunks, options);
}

QString Format0VerseNote(const TSong& song)
{
    if (song.OtherVerseTracks.empty())
        return {};
    QStringList tracks;
    for (int track : song.OtherVerseTracks)
        tracks.append(QString::number(track));
    return QCoreApplication::translate(
               "SongWriter", "Die weiteren Strophen (Spur %1) stehen im Format 0 als Text-Ereignisse in der einen Spur; "
                             "als Liedtext bleibt die erste Strophe.")
        .arg(tracks.join(QStringLiteral(", ")));
}

void SaveToFileFormat0(const TSong& song, const QString& NewFileName, const TSaveOptions& options)
{
    const std::string bytes = EncodeFormat0(song, options);
    SaveWholeFile(NewFileName, QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

void SaveToFileFormat1(const TSong& song, const QString& NewFileName, const TSaveOptions& options)
{
    const std::string bytes = EncodeFormat1(song, options);
    SaveWholeFile(NewFileName, QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace kantiro
