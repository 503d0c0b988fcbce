/*
 * Decodes a standard MIDI file held in memory into a TSong, in two passes over the bytes. The
 * first pass walks every track chunk to find the song's last tick, count the events that will be
 * stored and the tempo, metre and key entries, and recognise the prompter signature. PrepareLists
 * then sizes the pool and tables, gives every track a head event and names the lyrics and prompter
 * tracks. The second pass seeks back to the first chunk and builds the events: lyrics go to the
 * lyrics track, and the tempo, metre and key tables are filled. Close ends every track at the
 * song's last tick, marks the old lyrics and prompter tracks and strips old prompter data; any
 * malformed value or read past the buffer's end throws EMidiError.
 */
#include "song/decoder.h"

#include "common/regular_file.h"
#include "common/rounding.h"
#include "settings/settings.h"
#include "song/midi_error.h"
#include "song/prompter_signature.h"
#include "song/track_order.h"

#include <cstring>
#include <new>
#include <string_view>
#include <limits>

#include <QCoreApplication>

namespace kantiro {

namespace {

const char* const kFileTooShort = QT_TRANSLATE_NOOP("Decoder", "Fehler in der Mididatei: Datei zu kurz!");
const char* const kHeaderError1 = QT_TRANSLATE_NOOP("Decoder", "Fehler im MidiDateiHeader - 1!");
const char* const kHeaderError2 = QT_TRANSLATE_NOOP("Decoder", "Fehler im MidiDateiHeader - 2!");
const char* const kTrackHeaderError = QT_TRANSLATE_NOOP("Decoder", "Fehler im TrackHeader - 1!");
const char* const kFileError = QT_TRANSLATE_NOOP("Decoder", "Fehler in der MidiDatei!");
const char* const kTruncated = QT_TRANSLATE_NOOP("Decoder", "Fehler in der MidiDatei: Die Datei endet mitten in einem Ereignis!");
const char* const kBadFormat = QT_TRANSLATE_NOOP("Decoder", "Fehler im MidiDateiHeader: Das Dateiformat ist größer als 255!");
const char* const kBadLength = QT_TRANSLATE_NOOP("Decoder", "Fehler in der MidiDatei: Ungültige Längenangabe!");
const char* const kPositionOverflow =
    QT_TRANSLATE_NOOP("Decoder", "Fehler in der MidiDatei: Die Position eines Ereignisses ist zu groß!");
const char* const kBadTempo = QT_TRANSLATE_NOOP("Decoder", "Fehler in der MidiDatei: Ungültiges Tempo!");
const char* const kBadMetre = QT_TRANSLATE_NOOP("Decoder", "Fehler in der MidiDatei: Ungültige Taktart!");
const char* const kBadKeySignature = QT_TRANSLATE_NOOP("Decoder", "Fehler in der MidiDatei: Ungültige Tonart!");

// Marked noreturn, so callers such as VarLen need no return statement after calling it.
[[noreturn]] void Fail(const char* message)
{
    throw EMidiError(QCoreApplication::translate("Decoder", message));
}

// Reads the file buffer; every read past its end fails the decode.
class TByteReader {
public:
    explicit TByteReader(std::string_view bytes)
        : data_(reinterpret_cast<const uint8_t*>(bytes.data())), size_(bytes.size()) {}

    size_t Pos() const { return pos_; }
    void Seek(size_t pos) { pos_ = pos; }

    // Every read goes through here, so this one bound check covers Word16, Word32, VarLen and
    // Matches.
    uint8_t Byte()
    {
        if (pos_ >= size_)
            Fail(kTruncated);
        return data_[pos_++];
    }
    // Big-endian, as MIDI files store their numbers: the bytes 00 00 00 06 give 6.
    uint32_t Word32()
    {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = value << 8 | Byte();
        return value;
    }
    uint16_t Word16()
    {
        // The high byte is read into its own variable to fix the order of the two reads, because
        // the operands of one expression with two Byte() calls have no set order of evaluation.
        const uint16_t high = Byte();
        return static_cast<uint16_t>(high << 8 | Byte());
    }
    // A variable-length quantity; more than four bytes is no valid count or delta.
    uint32_t VarLen()
    {
        // Takes seven bits per byte, most significant first, and a set top bit means another byte
        // follows; the bytes 81 48 give 1 * 128 + 72 = 200.
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const uint8_t b = Byte();
            value = value << 7 | (b & 0x7F);
            if (!(b & 0x80))
                return value;
        }
        Fail(kBadLength);
    }
    void Skip(uint32_t count)
    {
        // The count is compared with the bytes remaining rather than computing pos_ + count, which
        // avoids overflow as long as pos_ lies within the buffer.
        if (count > size_ - pos_)
            Fail(kTruncated);
        pos_ += count;
    }
    std::string Take(uint32_t count)
    {
        if (count > size_ - pos_)
            Fail(kTruncated);
        std::string bytes(reinterpret_cast<const char*>(data_ + pos_), count);
        pos_ += count;
        return bytes;
    }
    bool Matches(const char* tag)
    {
        bool same = true;
        // Byte() stands first in the && so that it is still called after a mismatch; the position
        // always moves past all four tag bytes.
        for (int i = 0; i < 4; ++i)
            same = (Byte() == static_cast<uint8_t>(tag[i])) && same;
        return same;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// Program change and channel pressure carry one data byte; every other channel message carries
// two.
bool IsTwoByteStatus(uint8_t status)
{
    return status >= 0xC0 && status <= 0xDF;
}

// ReadChunk fails on these as file errors. F0, F7 and FF introduce events with lengths, and any
// other system status passes as an event without data.
bool IsIllegalSystemStatus(uint8_t status)
{
    return (status >= 0xF1 && status <= 0xF6) || status == 0xFD || status == 0xFE;
}

// Sums in 64 bits so that a position beyond the int32 range is caught before it is narrowed; eight
// deltas of the largest four-byte value, 0x0FFFFFFF, still fit, but a ninth does not.
int32_t AddDelta(int64_t& absolute, uint32_t delta)
{
    absolute += delta;
    if (absolute > std::numeric_limits<int32_t>::max())
        Fail(kPositionOverflow);
    return static_cast<int32_t>(absolute);
}

// Whether the second pass stores a meta event of this type and length.
bool IsStoredMeta(uint8_t type, uint32_t length)
{
    // Types up to 0x09, and 0x4B, 0x54, 0x59 and 0x7F, are kept when they hold at least one byte;
    // 0x51 is kept only with exactly three bytes and 0x58 only with exactly four; every other type
    // is not stored.
    if (type <= 0x09 || type == 0x4B || type == 0x54 || type == 0x59 || type == 0x7F)
        return length >= 1;
    if (type == 0x51)
        return length == 3;
    if (type == 0x58)
        return length == 4;
    return false;
}

// Recognises the prompter signature: a controller with value 24, the identification text and 25,
// all on one channel and controller number, anything in between.
class TSignatureRecogniser {
public:
    explicit TSignatureRecogniser(TSong& song) : song_(song) {}

    void StartTrack() { state_ = 0; }

    void Controller(int track, uint8_t channel, uint8_t controller, uint8_t value)
    {
        if (state_ == 15)
            return;
        if (state_ == 0) {
            // The first start value fixes the channel and controller that the rest of the
            // signature must use, and writes them straight into the song.
            if (value == kZeiloHeaderStart)
                Capture(channel, controller);
            return;
        }
        const bool ours = channel == song_.ZeiloReadMidiChannel && controller == song_.ZeiloReadCmdController;
        // In state 3 the expected value is identification byte index 2; in state 14 it is the end
        // value.
        const int expected = state_ <= 13 ? static_cast<uint8_t>(kZeiloIdentification[static_cast<size_t>(state_ - 1)])
                                          : kZeiloHeaderIdentEnd;
        // A controller that does not match leaves the progress as it is, except that a fresh start
        // value right after a start moves the capture to that controller's channel and number.
        if (ours && value == expected) {
            if (++state_ == 15) {
                song_.ZeiloReadControllerTrack = static_cast<int16_t>(track);
                foundChannel_ = song_.ZeiloReadMidiChannel;
                foundController_ = song_.ZeiloReadCmdController;
            }
        } else if (state_ == 1 && value == kZeiloHeaderStart) {
            Capture(channel, controller);
        }
    }

    // A value-24 controller in a later track must not redirect the clean-up of the track
    // whose signature was complete: keep the channel and controller of that signature.
    void Finish()
    {
        if (foundChannel_ >= 0) {
            song_.ZeiloReadMidiChannel = foundChannel_;
            song_.ZeiloReadCmdController = foundController_;
        }
    }

private:
    void Capture(uint8_t channel, uint8_t controller)
    {
        // These song fields change with every captured start, even one that never completes;
        // Finish restores those of a completed signature, and when none completes the song keeps
        // the last start captured.
        song_.ZeiloReadCmdController = controller;
        song_.ZeiloReadMidiChannel = channel;
        state_ = 1;
    }

    TSong& song_;
    // 0 waits for a start, 1 to 13 each expect the next identification byte, 14 expects the end
    // value, and 15 ignores the rest of the track; StartTrack resets it to 0 for every track, so a
    // later track can complete a signature again.
    int state_ = 0;
    int16_t foundChannel_ = -1;
    int16_t foundController_ = -1;
};

class TDecoder {
public:
    // Takes three choices: whether system events keep running status, whether note-offs are stored
    // as note-ons with velocity 0, and whether old prompter data is removed.
    TDecoder(TSong& song, std::string_view bytes, const TSettings& settings, TOldPrompterData oldPrompterData)
        : song_(song), in_(bytes), fileSize_(bytes.size()),
          keepRunningStatus_(settings.PrevCommandMode != 0),
          noteOffAsNoteOn_(settings.SaveWithRunningMode),
          removeOldPrompterData_(oldPrompterData == TOldPrompterData::Remove) {}

    void Run()
    {
        // BassOnChannel is only ever set to true during the second pass, so it is cleared before
        // anything is read.
        song_.BassOnChannel.fill(false);
        if (fileSize_ < 24)
            Fail(kFileTooShort);
        try {
            ReadHeader();
            // Both passes start here; the second pass seeks back to this offset.
            const size_t firstChunk = in_.Pos();
            ScanTracks();
            allocationPlace_ = "1001";
            PrepareLists();
            in_.Seek(firstChunk);
            BuildTracks();
            // The entries were gathered track by track; OrderAcrossTracks, given the source track
            // of each entry, rearranges them and returns the new count.
            song_.TempoArrayCounter = OrderAcrossTracks(song_.TempoArray, song_.TempoArrayCounter, tempoTracks_);
            song_.TimeSignArrayCounter =
                OrderAcrossTracks(song_.TimeSignArray, song_.TimeSignArrayCounter, metreTracks_);
            allocationPlace_ = "1055";
            Close();
        } catch (const std::bad_alloc&) {
            throw EMidiError(QString::fromLatin1(allocationPlace_) +
                             QCoreApplication::translate("Decoder", ": Speicherzuordnungsfehler: Bitte mehr Speicher!"));
        }
    }

private:
    void ReadHeader()
    {
        if (!in_.Matches("MThd"))
            Fail(kHeaderError1);
        // The header chunk's length must be exactly 6: format, track count and time base, two
        // bytes each.
        if (in_.Word32() != 6)
            Fail(kHeaderError2);
        song_.MaxSongPosition = 0;
        const uint16_t format = in_.Word16();
        if (format > 255)
            Fail(kBadFormat);
        song_.MidiFileFormat = static_cast<uint8_t>(format);
        song_.NumberOfSourceTracks = in_.Word16();
        // Each chunk needs at least its 8 header bytes: a track count the file cannot hold
        // would otherwise cost memory for tracks that never come.
        if (14 + 8 * static_cast<size_t>(song_.NumberOfSourceTracks) > fileSize_)
            Fail(kTruncated);
        // Two entries more than the source tracks: a file with 3 tracks yields 5 entries in both
        // MidiTrack and KeySignArray.
        const size_t trackCount = song_.NumberOfSourceTracks + 2u;
        song_.MidiTrack.assign(trackCount, TMyTrack{});
        song_.KeySignArray.assign(trackCount, TKeySignArray{});
        song_.TimeBase = in_.Word16();
        song_.TempoArrayElements = 0;
        song_.TimeSignArrayElements = 0;
        // -1 means no prompter signature has been seen yet; ScanTracks sets these when it captures
        // a start.
        song_.ZeiloReadControllerTrack = -1;
        song_.ZeiloReadCmdController = -1;
        song_.ZeiloReadMidiChannel = -1;
    }

    // Returns the offset just past the chunk's data; the length is not checked against the file
    // here, because every read checks the buffer itself.
    size_t ReadChunkHeader()
    {
        if (!in_.Matches("MTrk"))
            Fail(kTrackHeaderError);
        const uint32_t length = in_.Word32();
        return in_.Pos() + length;
    }

    // With PrevCommandMode 0, a system or meta event ends running status, so a data byte that
    // follows without a status fails as a file error.
    void ClearRunningStatusOnSystemEvent(uint8_t& runningStatus) const
    {
        if (!keepRunningStatus_)
            runningStatus = 0;
    }

    // Walks the events of the next chunk. Channel messages arrive with their data bytes;
    // system and meta events with their status, their bytes left for the handler to read.
    template <typename OnChannel, typename OnSystem>
    void ReadChunk(OnChannel onChannel, OnSystem onSystem)
    {
        // The chunk ends at its declared length: an event that overruns the end is still read
        // whole, and the loop stops once the position reaches or passes the end.
        const size_t end = ReadChunkHeader();
        uint8_t runningStatus = 0;
        // Deltas are relative within one chunk, so ticks start again at 0 in every track.
        int64_t absolute = 0;
        while (in_.Pos() < end) {
            const int32_t position = AddDelta(absolute, in_.VarLen());
            uint8_t status = in_.Byte();
            uint8_t data1 = 0;
            // A data byte where a status is expected reuses the last channel status: after 90 3C
            // 64, a delta of 0 followed by 3E 40 is read as 90 3E 40.
            if (status < 0x80) {
                if (runningStatus == 0)
                    Fail(kFileError);
                data1 = status;
                status = runningStatus;
            } else if (status < 0xF0) {
                runningStatus = status;
                data1 = in_.Byte();
            } else {
                if (IsIllegalSystemStatus(status))
                    Fail(kFileError);
                ClearRunningStatusOnSystemEvent(runningStatus);
                // The handler must consume the event's own bytes, because the loop continues from
                // wherever it leaves the position.
                onSystem(status, position);
                continue;
            }
            // One-data-byte messages report 0 as their second byte.
            const uint8_t data2 = IsTwoByteStatus(status) ? 0 : in_.Byte();
            onChannel(status, data1, data2, position);
        }
    }

    // First pass: positions, list sizes, the prompter signature, and how many events to expect.
    void ScanTracks()
    {
        TSignatureRecogniser signature(song_);
        storedEvents_ = 0;
        // Only the source tracks have chunks in the file.
        for (int t = 0; t < song_.NumberOfSourceTracks; ++t) {
            song_.KeySignArray[static_cast<size_t>(t)].Elements = 0;
            signature.StartTrack();
            // MaxSongPosition becomes the latest tick of any event in any track; Close later moves
            // every track's end to this tick.
            const auto reach = [this](int32_t position) { song_.MaxSongPosition = std::max(song_.MaxSongPosition, position); };
            ReadChunk(
                [&](uint8_t status, uint8_t data1, uint8_t data2, int32_t position) {
                    reach(position);
                    // The second pass stores every channel message, so each one is counted.
                    ++storedEvents_;
                    if ((status & 0xF0) == 0xB0)
                        signature.Controller(t, status & 0x0F, data1, data2);
                },
                [&](uint8_t status, int32_t position) {
                    reach(position);
                    ScanSystemEvent(t, status);
                });
        }
        signature.Finish();
    }

    void ScanSystemEvent(int t, uint8_t status)
    {
        // Sysex data is skipped here, but it counts as a stored event only for F0 with at least
        // one byte, which matches what BuildSystemEvent keeps.
        if (status == 0xF0 || status == 0xF7) {
            const uint32_t count = in_.VarLen();
            in_.Skip(count);
            if (status == 0xF0 && count >= 1)
                ++storedEvents_;
            return;
        }
        if (status != 0xFF)
            return;  // system real-time: no data
        const uint8_t type = in_.Byte();
        const uint32_t length = in_.VarLen();
        // An end-of-track with data is a file error in both passes.
        if (type == kMetaEndOfTrack && length != 0)
            Fail(kFileError);
        in_.Skip(length);
        if (IsStoredMeta(type, length))
            ++storedEvents_;
        // These counts size the tables that PrepareLists allocates and that the second pass fills,
        // one entry per stored event.
        if (type == kMetaTempo && length == 3)
            ++song_.TempoArrayElements;
        if (type == kMetaTimeSignature && length == 4)
            ++song_.TimeSignArrayElements;
        // Key signatures are counted per track at any length; the second pass records at most this
        // many and fails any that is shorter than two bytes.
        if (type == kMetaKeySignature)
            ++song_.KeySignArray[static_cast<size_t>(t)].Elements;
    }

    void PrepareLists()
    {
        const size_t trackCount = song_.MidiTrack.size();
        // Heads, end-of-track events, two track names and the closing line break.
        song_.Pool.Reserve(storedEvents_ + 2 * trackCount + 3);
        // Every track, including the two added ones, is reset and starts with a head event holding
        // one zero byte at tick 0, counted as its first event.
        for (size_t i = 0; i < trackCount; ++i) {
            TKeySignArray& keys = song_.KeySignArray[i];
            keys.ValArray.assign(static_cast<size_t>(keys.Elements), TKeySigns{});
            TMyTrack& track = song_.MidiTrack[i];
            track = TMyTrack{};
            song_.AppendEvent(track, NewMetaEvent(song_, kMetaHead, 0, std::string(1, '\0')));
            track.TrkEventCounter = 1;
        }
        song_.AppendEvent(song_.LyricsTrack(), NewMetaEvent(song_, kMetaTrackName, 0, "Lyrics"));
        song_.AppendEvent(song_.PrompterTrack(), NewMetaEvent(song_, kMetaTrackName, 0, "Zeiloe"));

        // At least one entry, plus one spare: no tempo events give 2 slots, and three give 4.
        song_.TempoArrayElements = std::max(song_.TempoArrayElements, 1) + 1;
        song_.TempoArray.assign(static_cast<size_t>(song_.TempoArrayElements), TTempo{});
        song_.TimeSignArrayElements = std::max(song_.TimeSignArrayElements, 1) + 1;
        song_.TimeSignArray.assign(static_cast<size_t>(song_.TimeSignArrayElements), TTimeSign{});
        song_.LyricsArrayElements = 0;
        // AddTempo and AddTimeSignature advance these counters as they fill entries.
        song_.TempoArrayCounter = 0;
        song_.TimeSignArrayCounter = 0;
    }

    // Second pass: the events themselves.
    void BuildTracks()
    {
        for (int t = 0; t < song_.NumberOfSourceTracks; ++t) {
            // The key slot and the run of same-tick events restart for each track, because both
            // belong to the track being built.
            keySlot_ = 0;
            runTick_ = -1;
            runCount_ = 0;
            ReadChunk([&](uint8_t status, uint8_t data1, uint8_t data2,
                          int32_t position) { BuildChannelMessage(t, status, data1, data2, position); },
                      [&](uint8_t status, int32_t position) { BuildSystemEvent(t, status, position); });
        }
    }

    void BuildChannelMessage(int t, uint8_t status, uint8_t data1, uint8_t data2, int32_t position)
    {
        TMyTrack& track = song_.MidiTrack[static_cast<size_t>(t)];
        // With SaveWithRunningMode, a note-off is stored as a note-on with velocity 0; 83 3C 40
        // becomes 93 3C 00.
        if (noteOffAsNoteOn_ && (status & 0xF0) == 0x80) {
            status = static_cast<uint8_t>(0x90 | (status & 0x0F));
            data2 = 0;
        }
        // A first data byte above 127 can only follow an explicit status; the error reports the
        // byte offset just after the message.
        if (data1 > 127) {
            throw EMidiError(QCoreApplication::translate("Decoder",
                                                         "Fehler im Midifile bei Position: %1\rWert1 = %2\rEs dürfte nicht "
                                                         "größer als 127 sein!")
                                 .arg(in_.Pos())
                                 .arg(data1));
        }
        // An out-of-range second byte is clamped instead of failing: 64 for a note-off, 127 for
        // anything else.
        if (data2 > 127)
            data2 = (status & 0xF0) == 0x80 ? 64 : 127;
        allocationPlace_ = "1015";
        PtrMidiEvent event = NewChannelEvent(song_, status, data1, data2, position);
        song_.AppendEvent(track, event);
        Listed(position);
        ++track.TrkEventCounter;
        if ((status & 0xF0) == 0xC0 && data1 >= 33 && data1 <= 40)
            song_.BassOnChannel[status & 0x0F] = true;
        // TrkFirstNote keeps the earliest note-on with nonzero velocity; a note-on with velocity 0
        // is passed over.
        if ((status & 0xF0) == 0x90 && data2 != 0 && !track.TrkFirstNote)
            track.TrkFirstNote = event;
    }

    void BuildSystemEvent(int t, uint8_t status, int32_t position)
    {
        TMyTrack& track = song_.MidiTrack[static_cast<size_t>(t)];
        // Take consumes the data in both cases so the position moves past it; only F0 with at
        // least one byte becomes an event, holding its bytes in Meta and their count in DLength.
        if (status == 0xF0 || status == 0xF7) {
            allocationPlace_ = "1020";
            const uint32_t count = in_.VarLen();
            std::string bytes = in_.Take(count);
            if (status == 0xF0 && count >= 1) {
                PtrMidiEvent event = song_.NewEvent();
                event->Command = kCommandSysEx;
                event->DType = kDTypeMeta;
                event->MType = -1;
                event->DLength = static_cast<int32_t>(count);
                event->Meta = std::move(bytes);
                event->Position = position;
                song_.AppendEvent(track, event);
                Listed(position);
                ++track.TrkEventCounter;
            }
            return;
        }
        if (status != 0xFF)
            return;
        const uint8_t type = in_.Byte();
        const uint32_t length = in_.VarLen();
        allocationPlace_ = type <= 0x04 ? "1024" : type == kMetaLyric ? "1030" : type <= 0x09 ? "1034" : "1047";
        std::string bytes = in_.Take(length);
        if (type == kMetaEndOfTrack && length != 0)
            Fail(kFileError);
        // Events the first pass did not count are skipped here too, so the events stored are
        // exactly those ScanTracks counted.
        if (!IsStoredMeta(type, length))
            return;
        // Lyrics go to the lyrics track, not to the source track, and are not passed to Listed, so
        // they never lengthen a run of same-tick events.
        if (type == kMetaLyric) {
            TMyTrack& lyrics = song_.LyricsTrack();
            song_.AppendEvent(lyrics, NewMetaEvent(song_, type, position, std::move(bytes)));
            ++lyrics.TrkEventCounter;
            ++song_.LyricsArrayElements;
            if (song_.MidiFileFormat == 1) {
                ++track.TrkLyricsCounter;
                // In format 1, the rank is the number of this track's events already standing on
                // this tick: a lyric after a note-on and a controller, all at tick 480, gets 2,
                // and a lyric at a tick with no such events gets 0.
                track.TrkLyricRanks.push_back(position == runTick_ ? runCount_ : 0);
            }
            return;
        }
        // Meta types above 0x09, except 0x7F, add to the track's event count; the other stored
        // types are kept but not counted.
        const bool counted = type > 0x09 && type != 0x7F;
        // Counted here, so that looking for karaoke words needs no walk through every track.
        if (type == kMetaText && (bytes.front() == '/' || bytes.front() == '\\'))
            ++track.TrkMarkedTexts;
        if (type == kMetaKeySignature && length < 2)
            Fail(kBadKeySignature);
        // Tempo and time signature events go into their tables and also stay in the track.
        if (type == kMetaTempo)
            AddTempo(t, bytes, position);
        if (type == kMetaTimeSignature)
            AddTimeSignature(t, bytes, position);
        PtrMidiEvent event = NewMetaEvent(song_, type, position, std::move(bytes));
        song_.AppendEvent(track, event);
        Listed(position);
        if (counted)
            ++track.TrkEventCounter;
        if (type == kMetaKeySignature) {
            TKeySignArray& keys = song_.KeySignArray[static_cast<size_t>(t)];
            // Only as many key signatures as the first pass counted are recorded, while keySlot_
            // advances for every one.
            if (keySlot_ < keys.Elements) {
                TKeySigns& key = keys.ValArray[static_cast<size_t>(keySlot_)];
                key.MidiEvent = event;
                // The length was checked to be at least two, so both bytes exist.
                key.SF = static_cast<uint8_t>(event->Meta[0]);
                key.MI = static_cast<uint8_t>(event->Meta[1]);
            }
            ++keySlot_;
        }
    }

    // Counts the events of the track being built that stand on one tick, so that a lyric event
    // knows its place among them.
    void Listed(int32_t position)
    {
        // For events at ticks 0, 0 and 96, runCount_ is 2 after the second event and 1 after the
        // third.
        runCount_ = position == runTick_ ? runCount_ + 1 : 1;
        runTick_ = position;
    }

    void AddTempo(int t, const std::string& bytes, int32_t position)
    {
        const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
        // Microseconds per quarter note, from three big-endian bytes: 07 A1 20 is 500000, which
        // gives 60000000 / 500000 = 120 beats per minute.
        int32_t tempoLongInt = b[0] << 16 | b[1] << 8 | b[2];
        // A zero tempo would divide by zero, so it falls back to 500000, which is 120 bpm.
        if (tempoLongInt == 0)
            tempoLongInt = 500000;
        const double bpm = RoundHalfEven(60000000.0 / tempoLongInt);
        // Tempo is stored as a uint16_t, so a rounded value above 65535 is refused; any value
        // below 916 microseconds per beat fails.
        if (bpm > 65535)
            Fail(kBadTempo);
        tempoTracks_.push_back(t);
        TTempo& entry = song_.TempoArray[static_cast<size_t>(song_.TempoArrayCounter++)];
        entry.SongPosition = position;
        entry.TempoLongInt = tempoLongInt;
        entry.Tempo = static_cast<uint16_t>(bpm);
        entry.OriginalTempoLongint = tempoLongInt;
        entry.OldTempoLongInt = tempoLongInt;
    }

    void AddTimeSignature(int t, const std::string& bytes, int32_t position)
    {
        const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
        // The denominator is stored in a byte as a power of two: exponent 2 gives 4, while
        // exponent 8 would need 256 and is refused.
        if (b[1] >= 8)
            Fail(kBadMetre);
        metreTracks_.push_back(t);
        TTimeSign& entry = song_.TimeSignArray[static_cast<size_t>(song_.TimeSignArrayCounter++)];
        entry.Numerator = b[0];
        entry.Denominator = static_cast<uint8_t>(1u << b[1]);
        entry.TicksInMClick = b[2];
        entry._32NotesInQNote = b[3];
        entry.SongPosition = position;
    }

    void Close()
    {
        // The line break is added before the tracks are closed, so it stands ahead of the lyrics
        // track's end event.
        AppendClosingLineBreak();
        allocationPlace_ = "1057";
        for (TMyTrack& track : song_.MidiTrack) {
            if (!track.TrkFirstEvent)
                Fail(kFileError);
            // An end-of-track that is already last moves to the song's last tick; otherwise a new
            // one is appended there, so all tracks end together.
            if (track.TrkLastEvent->IsEndOfTrack()) {
                track.TrkLastEvent->Position = song_.MaxSongPosition;
            } else {
                song_.AppendEvent(track, NewMetaEvent(song_, kMetaEndOfTrack, song_.MaxSongPosition, {}));
                ++track.TrkEventCounter;
            }
        }
        MarkOldLyricsTrack();
        RemoveOldPrompterData();
    }

    // A song's lyrics end with a line break, so that its last line counts as complete.
    void AppendClosingLineBreak()
    {
        TMyTrack& lyrics = song_.LyricsTrack();
        PtrMidiEvent last = lyrics.TrkLastEvent;
        // The counter started at 1 for the head, and the track name was not counted, so a count
        // under 3 means fewer than two lyrics; in that case, or when the last text is empty or
        // already a line break, nothing is added.
        if (lyrics.TrkEventCounter < 3 || last->Meta.empty() || last->Meta == "\r")
            return;
        // Placed four ticks after the last lyric, with the same overflow check as event positions.
        const int64_t position = int64_t(last->Position) + 4;
        if (position > std::numeric_limits<int32_t>::max())
            Fail(kPositionOverflow);
        song_.AppendEvent(lyrics, NewMetaEvent(song_, kMetaLyric, static_cast<int32_t>(position), "\r"));
        ++lyrics.TrkEventCounter;
    }

    void MarkOldLyricsTrack()
    {
        if (song_.MidiFileFormat != 1)
            return;
        TMyTrack* best = nullptr;
        for (int t = 0; t < song_.NumberOfSourceTracks; ++t) {
            TMyTrack& track = song_.MidiTrack[static_cast<size_t>(t)];
            // The comparison is strictly greater, so on a tie the earlier track keeps the mark:
            // counts 5, 8 and 8 mark the second track.
            if (track.TrkLyricsCounter > 0 && (!best || track.TrkLyricsCounter > best->TrkLyricsCounter))
                best = &track;
        }
        if (best)
            best->TrkOldLyrics = true;
    }

    static bool HasRemoteControlHeader(PtrMidiEvent head, uint8_t channel)
    {
        const uint8_t controller = static_cast<uint8_t>(0xB0 | channel);
        const uint8_t program = static_cast<uint8_t>(0xC0 | channel);
        // At -1 or 0 the loop looks for controller 0 with value 77. At 1 it waits for a controller
        // on the channel, which must be controller 32. At 2 the very next event must be a program
        // change on the channel. At 3 the header is found. Each failed step drops back to 0
        // without rechecking that event.
        int progress = -1;
        for (PtrMidiEvent e = head->NextEvent; e; e = e->NextEvent) {
            const bool isController = e->Command == controller && e->DType == kDTypeChannel;
            switch (progress) {
            case 1:
                if (isController)
                    progress = e->Value[0] == 32 ? 2 : 0;
                break;
            case 2:
                progress = e->Command == program ? 3 : 0;
                break;
            case 3:
                return true;
            default:
                if (isController && e->Value[0] == 0 && e->Value[1] == 77)
                    progress = 1;
            }
        }
        // Reached when the program change is the track's last event.
        return progress == 3;
    }

    // Prompter data an earlier run wrote into a source track is dropped (it is rebuilt in the
    // prompter track), unless that track also drives a remote control.
    void RemoveOldPrompterData()
    {
        const int s = song_.ZeiloReadControllerTrack;
        // With no signature, a track outside the source tracks or a track past 255, everything
        // stays as it was read.
        if (s < 0 || s >= song_.NumberOfSourceTracks || s >= 256)
            return;
        TMyTrack& track = song_.MidiTrack[static_cast<size_t>(s)];
        // In format 1 the track is flagged even when its data stays.
        if (song_.MidiFileFormat == 1)
            track.TrkOldZeiloe = true;
        const auto channel = static_cast<uint8_t>(song_.ZeiloReadMidiChannel);
        if (!removeOldPrompterData_ || HasRemoteControlHeader(track.TrkFirstEvent, channel))
            return;
        PtrMidiEvent previous = track.TrkFirstEvent;
        // previous moves on only past kept events, so after a removal the loop looks at the new
        // successor of the same event.
        while (PtrMidiEvent e = previous->NextEvent) {
            // Marker notes are note events on the channel before tick 20, with a key below 48 and
            // a velocity below 5.
            const bool isMarkerNote = (e->Command == (0x80 | channel) || e->Command == (0x90 | channel)) &&
                                      e->DType == kDTypeChannel && e->Position < 20 && e->Value[0] < 48 &&
                                      e->Value[1] < 5;
            const bool isPrompterByte = e->Command == (0xB0 | channel) && e->DType == kDTypeChannel &&
                                        e->Value[0] == song_.ZeiloReadCmdController;
            if (isMarkerNote || isPrompterByte)
                song_.RemoveEventAfter(track, previous);
            else
                previous = e;
        }
        // The search runs only while TrkFirstNote is empty, and stops at the first note-on with
        // nonzero velocity.
        for (PtrMidiEvent e = track.TrkFirstEvent; e && !track.TrkFirstNote; e = e->NextEvent)
            if (e->Kind() == 0x90 && e->DType == kDTypeChannel && e->Value[1] != 0)
                track.TrkFirstNote = e;
    }

    TSong& song_;
    TByteReader in_;
    size_t fileSize_;
    bool keepRunningStatus_;
    bool noteOffAsNoteOn_;
    bool removeOldPrompterData_;
    // The first pass's count of events that the second pass stores, used to reserve the pool.
    size_t storedEvents_ = 0;
    // Index of the current track's next key signature in its KeySignArray entry.
    int keySlot_ = 0;
    int32_t runTick_ = -1;  // the tick of the track's last listed event
    int32_t runCount_ = 0;  // how many of its events stand on that tick
    std::vector<int> tempoTracks_;  // the track of each tempo entry, as gathered
    std::vector<int> metreTracks_;  // likewise for the metre entries
    const char* allocationPlace_ = "1001";  // numbers an allocation failure by where it happened
};

}  // namespace

// The decoder lives only for this call and fills the song in place; an error leaves the song
// partly filled.
void DecodeMidiBytes(TSong& song, std::string_view bytes, const TSettings& settings, TOldPrompterData oldPrompterData)
{
    TDecoder(song, bytes, settings, oldPrompterData).Run();
}

QByteArray ReadSongFileBytes(const QString& fileName)
{
    // ReadRegularFile caps the read at kMaxSongFileBytes; opening failures and reading failures
    // get separate messages, each with the reason it reports.
    const TFileRead file = ReadRegularFile(fileName, kMaxSongFileBytes);
    if (file.Failure == TReadFailure::Open)
        throw EMidiError(
            QCoreApplication::translate("Decoder", "Die Datei \"%1\" kann nicht geöffnet werden: %2").arg(fileName, file.Reason));
    if (file.Failure != TReadFailure::None)
        throw EMidiError(
            QCoreApplication::translate("Decoder", "Die Datei \"%1\" kann nicht gelesen werden: %2").arg(fileName, file.Reason));
    return file.Bytes;
}

void DecodeMidiFile(TSong& song, const QString& FileToOpen, const TSettings& settings, TOldPrompterData oldPrompterData)
{
    // The name is stored before reading, so it stays set even when the file cannot be read.
    song.MidiFileName = FileToOpen;
    const QByteArray content = ReadSongFileBytes(FileToOpen);
    DecodeMidiBytes(song, std::string_view(content.constData(), static_cast<size_t>(content.size())), settings,
                    oldPrompterData);
}

}  // namespace kantiro
