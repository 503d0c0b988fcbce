#include "lyrics/timing/melody_timing.h"

#include "lyrics/line_classes.h"
#include "lyrics/timing/melody_alignment.h"
#include "lyrics/words/hyphenation_patterns.h"
#include "lyrics/words/syllable_count.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace kantiro {

namespace {

constexpr int32_t kStep = 4;  // ticks between lines that are not sung, as the capture steps them
constexpr size_t kFitCandidates = 4;
constexpr double kSignWeight = 0.25;  // per point of a part's score, in units of cost per syllable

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
        ticks.push_back(static_cast<int32_t>(from + (int64_t(to) - from) * before / std::max<int64_t>(total, 1)));
        before += count;
    }
    return ticks;
}

// The lines with their kinds and syllables, and the syllables of the sung ones in order.
struct TSungLines {
    std::vector<TLineTiming> Lines;
    std::optional<TLanguage> Language;
    std::vector<int> SungSyllables;
    std::vector<size_t> SungLines;
};

TSungLines CountSungLines(const TSong& song, const TSettings& settings)
{
    TSungLines result;
    const size_t lineCount = song.LyricsLineCount();
    QStringList texts;
    for (size_t i = 0; i < lineCount; ++i)
        texts.append(song.LyricsArray[i].Text);
    // Without a language the vowels count as in German, which has no silent letters.
    TLanguage guess{};
    if (GuessLanguage(texts.join(u'\n'), guess))
        result.Language = guess;
    const TLanguage language = result.Language.value_or(TLanguage::German);
    const THyphenationPatterns* patterns = result.Language ? THyphenationPatterns::Installed(language) : nullptr;
    result.Lines.resize(lineCount);
    for (size_t i = 0; i < lineCount; ++i) {
        TLineTiming& line = result.Lines[i];
        const QString& text = texts[static_cast<qsizetype>(i)];
        const bool counted = !IsBlankLine(text) && !IsInfoLine(text, settings) && !IsChordLine(text, settings);
        line.Syllables = counted ? CountSyllables(text, language, patterns) : 0;
        line.Kind = KindOf(text, settings, line.Syllables);
        if (line.Kind == TLineKind::Sung) {
            result.SungSyllables.push_back(line.Syllables);
            result.SungLines.push_back(i);
        }
    }
    return result;
}

// A part with its notes and how the sung lines lie on them.
struct TFit {
    std::optional<TMelodyPart> Part;
    ANotes Notes;
    TLineAlignment Alignment;
};

TFit FitOf(const TSong& song, const TMelodyPart& part, const std::vector<int>& syllables)
{
    TFit fit;
    fit.Part = part;
    fit.Notes = MelodyLine(song, part.Track, part.Channel);
    if (!syllables.empty())
        fit.Alignment = AlignLines(syllables, fit.Notes, song.TimeBase);
    return fit;
}

// How badly a part carries the text: the alignment's cost per syllable, less a little for each
// sign that the part is the melody. Voices of a choir sing the same words and fit about as well,
// so the signs decide between them; an accompaniment with hundreds of unsung notes costs far
// more per syllable than any sign makes up for.
double Weight(const TFit& fit, int64_t syllableCount)
{
    return fit.Alignment.Cost / static_cast<double>(std::max<int64_t>(syllableCount, 1)) - kSignWeight * fit.Part->Score;
}

// Of the few parts that look most like the melody, the one whose notes carry the syllables of
// the text at the lowest cost: the signs alone mistake a busy accompaniment for the melody.
// All of them together stay within the alignment's bound; the part that looks most like the
// melody is always weighed, the others while the bound leaves room. Without a part that
// carries the lines, the first of them with the reason.
TFit BestFit(const TSong& song, const AMelodyParts& parts, const std::vector<int>& syllables)
{
    const AMelodyParts candidates = MelodyCandidates(parts, kFitCandidates);
    if (candidates.empty())
        return {};
    if (syllables.empty())
        return FitOf(song, candidates.front(), syllables);
    int64_t syllableCount = 0;
    for (int count : syllables)
        syllableCount += count;
    std::optional<TFit> best;
    std::optional<TFit> first;
    int64_t work = 0;
    for (const TMelodyPart& part : candidates) {
        const int64_t needed = AlignmentWork(syllables, static_cast<size_t>(part.NoteCount));
        if (first && work + needed > kMostAlignmentWork)
            continue;
        work += needed;
        TFit fit = FitOf(song, part, syllables);
        if (!first)
            first = fit;
        if (!fit.Alignment.Starts.empty() && (!best || Weight(fit, syllableCount) < Weight(*best, syllableCount)))
            best = std::move(fit);
    }
    return best ? std::move(*best) : std::move(*first);
}

}  // namespace

std::optional<TMelodyPart> ChooseMelodyPart(const TSong& song, const TSettings& settings)
{
    return BestFit(song, MelodyParts(song), CountSungLines(song, settings).SungSyllables).Part;
}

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
    if (lineCount == 0) {
        result.Error = QCoreApplication::translate("MelodyTiming", "Das Lied hat keinen Text.");
        return result;
    }
    const AMelodyParts parts = MelodyParts(song);
    std::optional<TMelodyPart> named;
    if (choice) {
        named = NamedPart(parts, *choice);
        if (!named) {
            result.Error =
                choice->Channel < 0
                    ? QCoreApplication::translate("MelodyTiming", "Die Spur %1 hat keine Noten, die eine Melodie sein könnten.")
                          .arg(choice->Track)
                    : QCoreApplication::translate("MelodyTiming",
                                                  "Die Spur %1 hat auf Kanal %2 keine Noten, die eine Melodie sein könnten.")
                          .arg(choice->Track)
                          .arg(choice->Channel + 1);
            return result;
        }
    }

    const TSungLines lines = CountSungLines(song, settings);
    result.Language = lines.Language;
    result.Lines = lines.Lines;
    const std::vector<int>& sungSyllables = lines.SungSyllables;
    const std::vector<size_t>& sungLines = lines.SungLines;

    const TFit fit = named ? FitOf(song, *named, sungSyllables) : BestFit(song, parts, sungSyllables);
    result.Melody = fit.Part;
    std::vector<int32_t> sungTicks;
    const char* method = nullptr;
    if (result.Melody && !sungLines.empty()) {
        const ANotes& notes = fit.Notes;
        for (int start : fit.Alignment.Starts)
            sungTicks.push_back(notes[static_cast<size_t>(start)].On);
        if (!fit.Alignment.Starts.empty()) {
            result.ByMelody = true;
            method = QT_TRANSLATE_NOOP("MelodyTiming", "Zeilen auf die Noten der Melodie gelegt (eine Silbe je Note)");
        } else {
            method =
                !fit.Alignment.TooLong
                    ? QT_TRANSLATE_NOOP("MelodyTiming", "Die Melodie hat weniger Noten als der Text Zeilen: Zeilen nach ihren "
                                                        "Silben über das Lied verteilt")
                    : QT_TRANSLATE_NOOP("MelodyTiming", "Text und Melodie sind zu lang für den Abgleich: Zeilen nach ihren "
                                                        "Silben über das Lied verteilt");
        }
    } else if (!sungLines.empty()) {
        method = QT_TRANSLATE_NOOP("MelodyTiming", "Keine Melodie gefunden: Zeilen nach ihren Silben über das Lied verteilt");
    } else {
        method = QT_TRANSLATE_NOOP("MelodyTiming", "Keine gesungene Zeile: Zeilen an den Anfang des Liedes gelegt");
    }
    result.Method = QCoreApplication::translate("MelodyTiming", method);
    result.MethodGerman = QString::fromUtf8(method);
    if (sungTicks.empty() && !sungLines.empty()) {
        const auto [from, to] = MusicSpan(song, parts);
        sungTicks = SpreadBySyllables(sungSyllables, from, to);
    }

    // Lines that are not sung lead up to the next sung line; after the last one they follow it.
    std::vector<int32_t> ticks(lineCount, 0);
    size_t sung = 0;
    for (size_t i = 0; i < lineCount; ++i) {
        if (sung < sungLines.size() && sungLines[sung] == i) {
            ticks[i] = sungTicks[sung++];
            continue;
        }
        if (sung < sungLines.size()) {
            const int64_t ahead = static_cast<int64_t>(sungLines[sung] - i);
            ticks[i] = static_cast<int32_t>(std::max<int64_t>(int64_t(sungTicks[sung]) - kStep * ahead, 0));
        } else {
            ticks[i] = i == 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(int64_t(ticks[i - 1]) + kStep, INT32_MAX - 1));
        }
    }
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
