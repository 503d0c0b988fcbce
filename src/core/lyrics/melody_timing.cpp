/*
 * Sets each lyrics line's SongPosition from the song's melody. PlaceLinesOnMelody sorts lines into
 * kinds, counts syllables, and aligns the sung lines to the notes of the named or guessed melody
 * part with AlignLinesToNotes. When there is no melody part or the alignment returns nothing, the
 * sung lines are spread over the span of all parts' notes by their syllables. Lines that are not
 * sung are then set kStep ticks before the next sung line, or after the last one. The ticks are
 * made non-decreasing and written to both the song and the returned TMelodyTiming.
 */
#include "lyrics/melody_timing.h"

#include "lyrics/line_classes.h"
#include "lyrics/melody_alignment.h"
#include "lyrics/words/hyphenation_patterns.h"
#include "lyrics/words/syllable_count.h"

#include <QStringList>

#include <algorithm>

namespace kantiro {

namespace {

constexpr int32_t kStep = 4;  // ticks between lines that are not sung, as the capture steps them

// The checks run in a fixed order (blank, info, chord), so a line matching several kinds takes the
// first. Any other line with no counted syllable is Unsung.
TLineKind KindOf(const QString& text, const TSettings& settings, int syllables)
{
    if (IsBlankLine(text))
        return TLineKind::Blank;
    if (IsInfoLine(text, settings))
        return TLineKind::Info;
    if (IsChordLine(text, settings))
        return TLineKind::Chord;
    return syllables > 0 ? TLineKind::Sung : TLineKind::Unsung;
}

// The part the user named: its channel, or the first channel of the track with notes.
std::optional<TMelodyPart> NamedPart(const AMelodyParts& parts, const TMelodyChoice& choice)
{
    // A negative Channel accepts any channel of the track, and the first matching part in `parts`
    // wins.
    for (const TMelodyPart& part : parts)
        if (part.Track == choice.Track && (choice.Channel < 0 || part.Channel == choice.Channel))
            return part;
    return std::nullopt;
}

// Every note of the song's parts, drums aside: where the song's music is when no part is the
// melody.
std::pair<int32_t, int32_t> MusicSpan(const TSong& song, const AMelodyParts& parts)
{
    int32_t first = song.MaxSongPosition, last = 0;
    for (const TMelodyPart& part : parts)
        for (const TNote& note : MelodyLine(song, part.Track, part.Channel)) {
            first = std::min(first, note.On);
            last = std::max(last, note.Off);
        }
    // Without notes, or when no note ends after the earliest start, the span falls back to the
    // whole song, [0, MaxSongPosition - 1].
    if (last <= first)
        return {0, std::max(song.MaxSongPosition - 1, 0)};
    return {first, last};
}

// Sung lines spread over [from, to) by the syllables before them.
std::vector<int32_t> SpreadBySyllables(const std::vector<int>& syllables, int32_t from, int32_t to)
{
    int64_t total = 0;
    for (int count : syllables)
        total += count;
    std::vector<int32_t> ticks;
    int64_t before = 0;
    for (int count : syllables) {
        // The product is taken in 64 bits and the total is kept at least 1. Example: syllables {4,
        // 2, 2} over [0, 800) give a total of 8 and ticks 0, 400 and 600.
        ticks.push_back(static_cast<int32_t>(from + (int64_t(to) - from) * before / std::max<int64_t>(total, 1)));
        before += count;
    }
    return ticks;
}

}  // namespace

// Returns fixed lower-case names, or an empty string for a value outside the enum.
QString LineKindName(TLineKind kind)
{
    switch (kind) {
    case TLineKind::Sung:
        return QStringLiteral("sung");
    case TLineKind::Chord:
        return QStringLiteral("chord");
    case TLineKind::Info:
        return QStringLiteral("info");
    case TLineKind::Blank:
        return QStringLiteral("blank");
    case TLineKind::Unsung:
        return QStringLiteral("unsung");
    }
    return QString();
}

TMelodyTiming PlaceLinesOnMelody(TSong& song, const TSettings& settings, const std::optional<TMelodyChoice>& choice)
{
    TMelodyTiming result;
    const size_t lineCount = song.LyricsLineCount();
    // On an error return the song is left untouched and Applied stays at its default.
    if (lineCount == 0) {
        result.Error = QStringLiteral("Das Lied hat keinen Text.");
        return result;
    }
    const AMelodyParts parts = MelodyParts(song);
    if (choice) {
        result.Melody = NamedPart(parts, *choice);
        if (!result.Melody) {
            // The channel is shown counted from 1.
            result.Error = choice->Channel < 0
                               ? QStringLiteral("Die Spur %1 hat keine Noten, die eine Melodie sein könnten.").arg(choice->Track)
                               : QStringLiteral("Die Spur %1 hat auf Kanal %2 keine Noten, die eine Melodie sein könnten.")
                                     .arg(choice->Track)
                                     .arg(choice->Channel + 1);
            return result;
        }
    } else {
        result.Melody = GuessMelodyPart(parts);
    }

    QStringList texts;
    for (size_t i = 0; i < lineCount; ++i)
        texts.append(song.LyricsArray[i].Text);
    // Without a language the vowels count as in German, which has no silent letters.
    TLanguage guess{};
    if (GuessLanguage(texts.join(u'\n'), guess))
        result.Language = guess;
    const TLanguage language = result.Language.value_or(TLanguage::German);
    // Hyphenation patterns are looked up only for a guessed language. The German fallback counts
    // without them.
    const THyphenationPatterns* patterns = result.Language ? THyphenationPatterns::Installed(language) : nullptr;

    std::vector<int> sungSyllables;
    std::vector<size_t> sungLines;
    result.Lines.resize(lineCount);
    for (size_t i = 0; i < lineCount; ++i) {
        TLineTiming& line = result.Lines[i];
        const QString& text = texts[static_cast<qsizetype>(i)];
        // Blank, info and chord lines get 0 syllables without being counted.
        const bool counted = !IsBlankLine(text) && !IsInfoLine(text, settings) && !IsChordLine(text, settings);
        line.Syllables = counted ? CountSyllables(text, language, patterns) : 0;
        line.Kind = KindOf(text, settings, line.Syllables);
        if (line.Kind == TLineKind::Sung) {
            sungSyllables.push_back(line.Syllables);
            sungLines.push_back(i);
        }
    }

    std::vector<int32_t> sungTicks;
    if (result.Melody && !sungLines.empty()) {
        const ANotes notes = MelodyLine(song, result.Melody->Track, result.Melody->Channel);
        const std::vector<int> starts = AlignLinesToNotes(sungSyllables, notes, song.TimeBase);
        for (int start : starts)
            sungTicks.push_back(notes[static_cast<size_t>(start)].On);
        if (!starts.empty()) {
            result.ByMelody = true;
            result.Method = QStringLiteral("Zeilen auf die Noten der Melodie gelegt (eine Silbe je Note)");
        } else {
            // The note count alone decides which reason is shown.
            result.Method = notes.size() < sungLines.size()
                                ? QStringLiteral("Die Melodie hat weniger Noten als der Text Zeilen: Zeilen nach ihren Silben über das Lied verteilt")
                                : QStringLiteral("Text und Melodie sind zu lang für den Abgleich: Zeilen nach ihren Silben über das Lied verteilt");
        }
    } else if (!sungLines.empty()) {
        result.Method = QStringLiteral("Keine Melodie gefunden: Zeilen nach ihren Silben über das Lied verteilt");
    } else {
        result.Method = QStringLiteral("Keine gesungene Zeile: Zeilen an den Anfang des Liedes gelegt");
    }
    // Spreading by syllables covers both a missing melody and a failed alignment.
    if (sungTicks.empty() && !sungLines.empty()) {
        const auto [from, to] = MusicSpan(song, parts);
        sungTicks = SpreadBySyllables(sungSyllables, from, to);
    }

    // Lines that are not sung lead up to the next sung line; after the last one they follow it.
    std::vector<int32_t> ticks(lineCount, 0);
    size_t sung = 0;
    for (size_t i = 0; i < lineCount; ++i) {
        // sungLines rises, so one cursor walks it alongside i.
        if (sung < sungLines.size() && sungLines[sung] == i) {
            ticks[i] = sungTicks[sung++];
            continue;
        }
        if (sung < sungLines.size()) {
            const int64_t ahead = static_cast<int64_t>(sungLines[sung] - i);
            // Example: the next sung line is two lines ahead at tick 1000, so this line gets 1000
            // - 4 * 2 = 992, never below 0.
            ticks[i] = static_cast<int32_t>(std::max<int64_t>(int64_t(sungTicks[sung]) - kStep * ahead, 0));
        } else {
            // Lines after the last sung one step kStep past the previous line, capped below
            // INT32_MAX.
            ticks[i] = i == 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(int64_t(ticks[i - 1]) + kStep, INT32_MAX - 1));
        }
    }
    // A lead-up tick counted back from a sung line can fall before the line above it. The running
    // maximum keeps all positions non-decreasing.
    for (size_t i = 1; i < lineCount; ++i)
        ticks[i] = std::max(ticks[i], ticks[i - 1]);
    for (size_t i = 0; i < lineCount; ++i) {
        song.LyricsArray[i].SongPosition = ticks[i];
        result.Lines[i].Tick = ticks[i];
    }
    song.TimingChanged = true;
    result.Applied = true;
    return result;
}

}  // namespace kantiro
