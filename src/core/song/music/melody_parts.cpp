#include "song/music/melody_parts.h"

#include "common/lyrics_encoding.h"
#include "song/music/gm_instruments.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>

namespace kantiro {

namespace {

constexpr uint8_t kDrumChannel = 9;
constexpr int kFewestMelodyNotes = 8;
constexpr int32_t kTogether = 4;  // ticks: notes that start this close start together

const QRegularExpression& MelodyWords()
{
    static thread_local const QRegularExpression words(
        QStringLiteral("melod|vocal|voice|voix|voz|gesang|singstimme|stimme|s[aä]nger|singer|lead|solo|sopran|chant|"
                       "canto|cantus|vox|lyric|lied|tune|^\\s*s\\.?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    return words;
}

const QRegularExpression& AccompanimentWords()
{
    static thread_local const QRegularExpression words(
        QStringLiteral("bass|drum|schlag|perc|chord|akkord|begleit|accomp|pad|string|rhythm|left|links|harmon|alto|alt\\b|"
                       "tenor|bari|^\\s*[atb]\\.?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    return words;
}

QString MetaText(const TSong& song, const TypMidiEvent& e)
{
    return DecodeLyricBytes(std::string_view(e.Meta).substr(0, e.Meta.find('\0')), song.LyricsEncoding).trimmed();
}

// Per channel of a track: the name of the track, its first program.
struct TTrackFacts {
    QString Name;
    std::array<int, 16> Program;
};

TTrackFacts FactsOf(const TSong& song, int track)
{
    TTrackFacts facts;
    facts.Program.fill(-1);
    QStringList names;
    for (PtrMidiEvent e = song.MidiTrack[static_cast<size_t>(track)].TrkFirstEvent; e; e = e->NextEvent) {
        if ((e->IsMeta(kMetaTrackName) || e->IsMeta(0x04)) && names.size() < 2) {
            const QString text = MetaText(song, *e);
            if (!text.isEmpty() && !names.contains(text))
                names.append(text);
        } else if (e->IsChannelMessage() && e->Kind() == 0xC0 && facts.Program[e->Channel()] < 0) {
            facts.Program[e->Channel()] = e->Value[0] & 0x7F;
        }
    }
    facts.Name = names.join(QStringLiteral(" / "));
    return facts;
}

// Share of the notes that sound alone: no other note starts while they sound (a short overlap
// of legato playing aside).
double SingleVoiced(const ANotes& notes, int32_t slack)
{
    if (notes.size() < 2)
        return 1.0;
    size_t alone = 0;
    for (size_t i = 0; i + 1 < notes.size(); ++i)
        alone += notes[i + 1].On >= notes[i].Off - slack ? 1 : 0;
    return static_cast<double>(alone) / static_cast<double>(notes.size() - 1);
}

// The notes of a channel one at a time: notes that start together count once (the highest
// sounding), a note ends at the latest where the next one starts.
ANotes OneAtATime(const ANotes& notes, int channel)
{
    ANotes line;
    for (const TNote& note : notes) {
        if (note.Channel != channel)
            continue;
        if (!line.empty() && note.On - line.back().On <= kTogether) {
            line.back().Off = std::max(line.back().Off, note.Off);
            line.back().Pitch = std::max(line.back().Pitch, note.Pitch);
            continue;
        }
        if (!line.empty())
            line.back().Off = std::min(line.back().Off, note.On);
        line.push_back(note);
    }
    return line;
}

// Share of the notes that start together with another, within `slack` (a strum starts its
// strings one after another): the notes of chords. A legato melody whose notes overlap a little
// starts each note on its own.
double StartsTogether(const ANotes& notes, int32_t slack)
{
    if (notes.size() < 2)
        return 0.0;
    size_t together = 0;
    for (size_t i = 0; i < notes.size(); ++i) {
        const bool withPrevious = i > 0 && notes[i].On - notes[i - 1].On <= slack;
        const bool withNext = i + 1 < notes.size() && notes[i + 1].On - notes[i].On <= slack;
        together += withPrevious || withNext ? 1 : 0;
    }
    return static_cast<double>(together) / static_cast<double>(notes.size());
}

double InSingingRange(const ANotes& notes)
{
    std::vector<int> pitches;
    pitches.reserve(notes.size());
    for (const TNote& note : notes)
        pitches.push_back(note.Pitch);
    std::nth_element(pitches.begin(), pitches.begin() + static_cast<long>(pitches.size() / 2), pitches.end());
    const int median = pitches[pitches.size() / 2];
    if (median >= 55 && median <= 79)  // G3 to G5: where voices sing
        return 1.0;
    return median >= 48 && median <= 86 ? 0.4 : 0.0;
}

bool IsVoiceProgram(int program)
{
    return program == 52 || program == 53 || program == 54 || program == 85;
}

bool IsBassProgram(int program)
{
    return program >= 32 && program <= 39;
}

}  // namespace

AMelodyParts MelodyParts(const TSong& song)
{
    AMelodyParts parts;
    std::vector<ANotes> notesOf;
    const int32_t slack = std::max<int32_t>(song.TimeBase / 8, 1);
    for (int t = 0; t < song.NumberOfSourceTracks; ++t) {
        const ANotes notes = NotesOfTrack(song, t);
        if (notes.empty())
            continue;
        const TTrackFacts facts = FactsOf(song, t);
        std::array<ANotes, 16> byChannel;
        for (const TNote& note : notes)
            byChannel[note.Channel].push_back(note);
        for (uint8_t c = 0; c < 16; ++c) {
            const ANotes& own = byChannel[c];
            if (own.empty() || c == kDrumChannel)
                continue;
            TMelodyPart part;
            part.Track = t;
            part.Channel = c;
            part.Name = facts.Name;
            part.Instrument = GeneralMidiInstrument(facts.Program[c] < 0 ? 0 : facts.Program[c]);
            part.NoteCount = static_cast<int>(own.size());
            // Chords: three or more notes at once, or notes that still start together when
            // those at the same tick count once (strummed). A melody doubled in octaves or thirds
            // is still one line.
            const ANotes line = OneAtATime(own, c);
            part.Chordal = own.size() * 2 >= line.size() * 5 || StartsTogether(line, slack) > 0.5;
            double score = 2.0 * SingleVoiced(own, slack) + InSingingRange(own);
            if (MelodyWords().match(part.Name).hasMatch())
                score += 3.0;
            else if (AccompanimentWords().match(part.Name).hasMatch())
                score -= 1.5;
            if (c == 3)
                score += 1.0;
            if (IsVoiceProgram(facts.Program[c]))
                score += 1.0;
            if (IsBassProgram(facts.Program[c]))
                score -= 2.0;
            part.Score = score;
            parts.push_back(part);
        }
    }
    // Many notes count against the part with the most: a melody is seldom a part of a few notes.
    int most = 0;
    for (const TMelodyPart& part : parts)
        most = std::max(most, part.NoteCount);
    for (TMelodyPart& part : parts)
        part.Score += std::sqrt(static_cast<double>(part.NoteCount) / std::max(most, 1));
    return parts;
}

AMelodyParts MelodyCandidates(const AMelodyParts& parts, size_t most)
{
    AMelodyParts candidates;
    for (const TMelodyPart& part : parts)
        if (part.NoteCount >= kFewestMelodyNotes)
            candidates.push_back(part);
    // Strummed or held chords are accompaniment however many notes they have; a song of chords
    // alone still gets them.
    if (std::any_of(candidates.begin(), candidates.end(), [](const TMelodyPart& part) { return !part.Chordal; }))
        std::erase_if(candidates, [](const TMelodyPart& part) { return part.Chordal; });
    std::stable_sort(candidates.begin(), candidates.end(), [](const TMelodyPart& a, const TMelodyPart& b) { return a.Score > b.Score; });
    if (candidates.size() > most)
        candidates.resize(most);
    return candidates;
}

std::optional<TMelodyPart> GuessMelodyPart(const AMelodyParts& parts)
{
    const AMelodyParts candidates = MelodyCandidates(parts, 1);
    if (candidates.empty())
        return std::nullopt;
    return candidates.front();
}

ANotes MelodyLine(const TSong& song, int track, int channel)
{
    return OneAtATime(NotesOfTrack(song, track), channel);
}

}  // namespace kantiro
