/*
 * Estimates a song's key. For a MIDI song the lengths of its non-drum notes are summed per pitch
 * class and correlated with major and minor probe-tone profiles on all twelve roots; when the best
 * two scores differ by less than kNearTie, the opening key signature and then the bass of the
 * final chord choose between them. For an audio song the key comes only from a sidecar line or the
 * file's tag, parsed and moved by the song's stored key. FindSongKey picks between the two paths
 * and gives a reason for the user whenever the key stays unknown.
 */
#include "song/music/key_finder.h"

#include "song/music/key_tag.h"
#include "song/music/note_list.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <QCoreApplication>

namespace kantiro {

namespace {

constexpr uint8_t kDrumChannel = 9;

// Two keys closer than this in correlation are a near tie that a key signature may decide.
constexpr double kNearTie = 0.1;

// How strongly listeners hear each degree as belonging to a major or minor key (probe-tone
// ratings, tonic first).
constexpr APitchWeights kMajorProfile = {6.35, 2.23, 3.48, 2.33, 4.38, 4.09, 2.52, 5.19, 2.39, 3.66, 2.29, 2.88};
constexpr APitchWeights kMinorProfile = {6.33, 2.68, 3.52, 5.38, 2.60, 3.53, 2.54, 4.75, 3.98, 2.69, 3.34, 3.17};

// Pearson correlation, -1..1, of the weights with the profile rotated so its tonic falls on root:
// with root 7 (G), pitch class 7 reads profile[0] and pitch class 2 reads profile[7]. The double
// modulo keeps the index non-negative when pc is below root.
double Correlation(const APitchWeights& weights, const APitchWeights& profile, int root)
{
    const double meanWeight = std::accumulate(weights.begin(), weights.end(), 0.0) / 12;
    const double meanProfile = std::accumulate(profile.begin(), profile.end(), 0.0) / 12;
    double products = 0;
    double weightSquares = 0;
    double profileSquares = 0;
    for (int pc = 0; pc < 12; ++pc) {
        const double w = weights[static_cast<size_t>(pc)] - meanWeight;
        const double p = profile[static_cast<size_t>(((pc - root) % 12 + 12) % 12)] - meanProfile;
        products += w * p;
        weightSquares += w * w;
        profileSquares += p * p;
    }
    // Every pitch class equally long: no key stands out.
    if (weightSquares <= 0)
        return 0;
    return products / std::sqrt(weightSquares * profileSquares);
}

struct TCandidate {
    TMusicalKey Key;
    double Score = 0;
};

TFoundKey Unknown(const QString& why)
{
    TFoundKey found;
    found.Why = why;
    return found;
}

// The accidentals of the signatures the song starts with. Signatures that contradict each
// other there (a notation program's default C major beside the real one) say nothing.
std::vector<int> SignatureAccidentals(const TSong& song)
{
    std::vector<int> signatures;
    // Only the signatures at the earliest position count: one found earlier discards those
    // gathered so far, and equal signatures from several tracks merge into one entry.
    int32_t first = INT32_MAX;
    for (const TKeySignArray& track : song.KeySignArray)
        for (int i = 0; i < track.Elements && i < static_cast<int>(track.ValArray.size()); ++i) {
            const TKeySigns& sign = track.ValArray[static_cast<size_t>(i)];
            const int sharps = SignedSharps(sign.SF);
            if (!sign.MidiEvent || sharps < -7 || sharps > 7)
                continue;
            if (sign.MidiEvent->Position < first) {
                first = sign.MidiEvent->Position;
                signatures.clear();
            }
            if (sign.MidiEvent->Position == first && std::find(signatures.begin(), signatures.end(), sharps) == signatures.end())
                signatures.push_back(sharps);
        }
    if (signatures.size() > 1)
        signatures.clear();
    return signatures;
}

TFoundKey KeyOfAudioSong(const TAudioSong& audio)
{
    // The sidecar is the musician's own word; the tags come with the file.
    QString named;
    // The first line that is a key tag wins even when its value is blank; a blank value then falls
    // back to the file's tag.
    for (const QString& line : audio.SidecarTags)
        if (const std::optional<QString> value = SidecarKeyValue(line)) {
            named = *value;
            break;
        }
    if (named.trimmed().isEmpty())
        named = audio.TagKey;
    if (named.trimmed().isEmpty())
        return Unknown(QCoreApplication::translate("KeyFinder", "Die Audiodatei nennt keine Tonart."));
    const std::optional<TMusicalKey> key = ParseKeyTag(named);
    if (!key)
        return Unknown(
            QCoreApplication::translate("KeyFinder", "Die Tonart \"%1\" der Audiodatei ist nicht lesbar.").arg(named.trimmed()));
    TFoundKey found;
    found.Known = true;
    // The file names its own key; the song sounds it moved by the key stored with it.
    found.Key = TransposedKey(*key, audio.Key);
    found.Confidence = 1;
    return found;
}

}  // namespace

APitchWeights PitchWeightsOfSong(const TSong& song)
{
    APitchWeights weights{};
    for (int track = 0; track < song.NumberOfSourceTracks; ++track)
        for (const TNote& note : NotesOfTrack(song, track)) {
            if (note.Channel == kDrumChannel)
                continue;
            // A note without length still sounds a moment.
            weights[note.Pitch % 12u] += std::max(note.Off - note.On, 1);
        }
    return weights;
}

int FinalBassOfSong(const TSong& song)
{
    ANotes notes;
    for (int track = 0; track < song.NumberOfSourceTracks; ++track)
        for (const TNote& note : NotesOfTrack(song, track))
            if (note.Channel != kDrumChannel)
                notes.push_back(note);
    if (notes.empty())
        return -1;
    // lastStart is the latest onset, end the latest offset. E.g. a last chord at 960 ending at
    // 1920 gives moment 1440, so a note held from 0 to 1000 is left out.
    int32_t lastStart = 0;
    int32_t end = 0;
    for (const TNote& note : notes) {
        lastStart = std::max(lastStart, note.On);
        end = std::max(end, note.Off);
    }
    // Halfway through the last chord the notes played legato into it have ended.
    const int32_t moment = lastStart + (end - lastStart) / 2;
    int lowest = 128;
    for (const TNote& note : notes)
        if (note.On <= moment && (note.Off > moment || note.On == lastStart))
            lowest = std::min(lowest, static_cast<int>(note.Pitch));
    return lowest % 12;
}

TFoundKey KeyOfPitchWeights(const APitchWeights& weights, const TKeyHints& hints)
{
    if (std::all_of(weights.begin(), weights.end(), [](double w) { return w <= 0; }))
        return Unknown(QCoreApplication::translate("KeyFinder", "Das Lied hat keine Noten."));
    std::vector<TCandidate> candidates;
    for (int root = 0; root < 12; ++root) {
        candidates.push_back({{root, TKeyMode::Major}, Correlation(weights, kMajorProfile, root)});
        candidates.push_back({{root, TKeyMode::Minor}, Correlation(weights, kMinorProfile, root)});
    }
    // The stable sort keeps equal scores in the order they were pushed: C major, C minor, C# major
    // and so on.
    std::stable_sort(candidates.begin(), candidates.end(), [](const TCandidate& a, const TCandidate& b) { return a.Score > b.Score; });
    TCandidate chosen = candidates[0];
    const TCandidate& second = candidates[1];
    const auto signed_ = [&hints](const TMusicalKey& key) {
        return std::any_of(hints.Signatures.begin(), hints.Signatures.end(), [&key](int sharps) {
            return KeyOfSignature(sharps, key.Mode == TKeyMode::Minor) == key;
        });
    };
    const auto ending = [&hints](const TMusicalKey& key) { return key.Root == hints.FinalBass; };
    // A signature decides only when exactly one of the two keys matches it; with one sharp both G
    // major and E minor match, and then a final bass of E (4) switches to E minor.
    if (chosen.Score - second.Score < kNearTie) {
        if (signed_(chosen.Key) != signed_(second.Key)) {
            if (signed_(second.Key))
                chosen = second;
        } else if (ending(second.Key) && !ending(chosen.Key)) {
            chosen = second;
        }
    }
    TFoundKey found;
    found.Known = true;
    found.Key = chosen.Key;
    // A negative best correlation is reported as confidence 0.
    found.Confidence = std::clamp(chosen.Score, 0.0, 1.0);
    return found;
}

TFoundKey FindSongKey(const TSong& song)
{
    if (song.Audio)
        return KeyOfAudioSong(*song.Audio);
    // The drum check only chooses the message and stops after the first track that has a drum
    // note.
    bool drums = false;
    for (int track = 0; track < song.NumberOfSourceTracks && !drums; ++track)
        for (const TNote& note : NotesOfTrack(song, track))
            drums |= note.Channel == kDrumChannel;
    const APitchWeights weights = PitchWeightsOfSong(song);
    const bool pitched = std::any_of(weights.begin(), weights.end(), [](double w) { return w > 0; });
    // A song with neither pitched notes nor drums goes on to KeyOfPitchWeights, which reports it
    // has no notes.
    if (!pitched && drums)
        return Unknown(QCoreApplication::translate("KeyFinder", "Das Lied hat nur Schlagzeug."));
    return KeyOfPitchWeights(weights, TKeyHints{SignatureAccidentals(song), FinalBassOfSong(song)});
}

}  // namespace kantiro
