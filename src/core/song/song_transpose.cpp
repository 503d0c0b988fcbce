/*
 * Moves the pitch of every note event outside the drum channel, and rewrites each key signature
 * event, by a number of semitones. TransposeSong works in two passes: it first works out each new
 * note from the value as loaded, then writes them all, so a plain move that leaves 0..127 throws
 * before any note changes. Plain mode shifts by octaves until the note fits. Intelligent mode
 * raises notes on bass channels above kLowestBassNote, and folds every other channel's shift by a
 * per-channel limit taken from the row that Mode selects.
 */
#include "song/song_transpose.h"

#include "song/music/key_signature.h"
#include "song/midi_error.h"

#include <array>
#include <optional>
#include <vector>

#include <QCoreApplication>

namespace kantiro {

namespace {

constexpr int kDrumChannel = 9;  // channel 10
constexpr int kLowestBassNote = 28;

// Per mode and channel: the largest shift a part may take before it goes the other way.
constexpr std::array<std::array<int, 16>, 4> kFoldingLimits = {{
    {6, 5, 4, 3, 6, 5, 4, 3, 6, 5, 4, 3, 6, 5, 4, 3},
    {3, 6, 5, 4, 3, 6, 5, 4, 3, 6, 5, 4, 3, 6, 5, 4},
    {4, 3, 6, 5, 4, 3, 6, 5, 4, 3, 6, 5, 4, 3, 6, 5},
    {5, 4, 3, 6, 5, 4, 3, 6, 5, 4, 3, 6, 5, 6, 5, 4},
}};

bool IsNote(const TypMidiEvent& e)
{
    return e.DType == kDTypeChannel && (e.Kind() == 0x80 || e.Kind() == 0x90) && e.Channel() != kDrumChannel;
}

std::optional<int> PlainNote(int original, int semitones)
{
    // Tries the exact shift, then an octave up, then an octave down. For example, original 120
    // with +10 gives 130 and 142, both out of range, then 118.
    for (int n : {original + semitones, original + semitones + 12, original + semitones - 12})
        if (n >= 0 && n <= 127)
            return n;
    return std::nullopt;
}

int BassNote(int original, int semitones)
{
    int n = original + semitones;
    if (n < kLowestBassNote)
        n += n + 12 >= kLowestBassNote ? 12 : 24;
    while (n > 127)  // a high part on a bass channel still has to stay a note
        n -= 12;
    return n;
}

int FoldedShift(int semitones, int limit)
{
    int v = semitones;
    // A shift beyond the limit turns into the opposite direction. For example, +7 with limit 5
    // becomes -5, and -7 with limit 4 becomes +5.
    if (v > limit)
        v -= 12;
    if (v < -limit)
        v += 12;
    return v;
}

std::optional<int> FoldedNote(int original, int shift)
{
    const int n = original + shift;
    // Results up to two octaves outside 0..127 are pulled back by whole octaves. For example, -3
    // becomes 9 and 130 becomes 118.
    if (n >= -24 && n <= -13)
        return n + 24;
    if (n >= -12 && n <= -1)
        return n + 12;
    if (n >= 0 && n <= 127)
        return n;
    if (n >= 128 && n <= 139)
        return n - 12;
    if (n >= 140 && n <= 151)
        return n - 24;
    return std::nullopt;  // leaves the note as it sounds
}

}  // namespace

void TransposeSong(TSong& song, int semitones, const TNoteTransposition& how)
{
    song.TempoArrayCounter = 0;
    // A Mode outside 1..4 uses the first row.
    const auto& limits = kFoldingLimits[static_cast<size_t>(how.Mode >= 1 && how.Mode <= 4 ? how.Mode - 1 : 0)];

    // Every new note value first, so that a note out of range changes nothing at all.
    std::vector<std::pair<PtrMidiEvent, uint8_t>> moves;
    for (const TMyTrack& track : song.MidiTrack) {
        for (PtrMidiEvent e = track.TrkFirstEvent; e; e = e->NextEvent) {
            if (!IsNote(*e))
                continue;
            // Reads ValueOrg but writes Value, so each call starts again from the loaded pitch.
            const int original = e->ValueOrg[0];
            std::optional<int> note;
            if (!how.Intelligent) {
                note = PlainNote(original, semitones);
                if (!note)
                    throw EMidiError(QCoreApplication::translate("SongTranspose",
                                                                 "Transponierungsergebniss außerhalb des gültigen Bereichs!"));
            } else if (song.BassOnChannel[e->Channel()]) {
                note = BassNote(original, semitones);
            } else {
                note = FoldedNote(original, FoldedShift(semitones, limits[e->Channel()]));
            }
            // Only the intelligent folding can yield no value here, and that note keeps its
            // current pitch.
            if (note)
                moves.emplace_back(e, static_cast<uint8_t>(*note));
        }
    }
    for (const auto& [event, note] : moves)
        event->Value[0] = note;

    for (int t = 0; t < song.NumberOfSourceTracks; ++t) {
        for (const TKeySigns& key : song.KeySignArray[static_cast<size_t>(t)].ValArray) {
            // The new byte comes from the stored key.SF, not from the event's current byte. Only
            // events with a data length of 2 are touched.
            if (key.MidiEvent && key.MidiEvent->DLength == 2 && !key.MidiEvent->Meta.empty())
                key.MidiEvent->Meta[0] = static_cast<char>(TransposeKeySignature(static_cast<uint8_t>(key.SF), semitones));
        }
    }
}

}  // namespace kantiro
