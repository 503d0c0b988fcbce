#include "lyrics/formats/lrc_sidecar.h"

#include "lyrics/formats/lrc_file.h"
#include "lyrics/line_cleaning.h"
#include "lyrics/readers/text_import.h"
#include "song/time/tempo_map.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace kantiro {

namespace {

const QString kKeyTag = QStringLiteral("kantiro-key");
const QString kTempoTag = QStringLiteral("kantiro-tempo");

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int32_t Clamped(int64_t ms)
{
    return static_cast<int32_t>(std::clamp<int64_t>(ms, 0, std::numeric_limits<int32_t>::max()));
}

// An ID tag: "[name:value]" alone on its line, the name no time. Returns name and value.
std::optional<std::pair<QString, QString>> IdTag(QStringView line)
{
    static const QRegularExpression tag(QStringLiteral("^\\s*\\[([^\\]\\d:][^\\]:]*):([^\\]]*)\\]\\s*$"));
    const QRegularExpressionMatch match = tag.match(line.toString());
    if (!match.hasMatch())
        return std::nullopt;
    return std::make_pair(match.captured(1).trimmed().toLower(), match.captured(2).trimmed());
}

std::optional<int> WholeNumber(const QString& text)
{
    bool ok = false;
    const int value = (text.startsWith(u'+') ? text.mid(1) : text).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The text after a line's stamps: word stamps taken out (and noted where they stood), tabs
// as blanks, control characters gone. `lineMs` is the line's own stamp as written.
TSidecarLine LineOf(QStringView text, int32_t lineMs)
{
    TSidecarLine line;
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'<') {
            const qsizetype close = text.indexOf(u'>', i + 1);
            if (close > 0)
                if (const std::optional<int32_t> word = ParseLrcTime(text.sliced(i + 1, close - i - 1))) {
                    line.Words.emplace_back(static_cast<int>(shown.size()), *word - lineMs);
                    i = close;
                    continue;
                }
        }
        if (text[i] == u'\t')
            shown += u' ';
        else if (IsApostropheVariant(text[i]))
            shown += u'\'';
        else if (text[i].unicode() >= 0x20)
            shown += text[i];
    }
    line.Text = shown;
    return line;
}

// The latest stamp an LRC file holds (four digits of minutes): a later one could not be read back.
constexpr int64_t kLatestStamp = int64_t{9999} * 60'000 + 59'990;

QString TimedLine(const TSidecarLine& line, int32_t offset)
{
    const int64_t written = std::min(int64_t(line.Ms) + offset, kLatestStamp);
    QString text = u'[' + LrcTimeText(written) + u']';
    int at = 0;
    for (const auto& [index, ms] : line.Words) {
        const int upTo = std::clamp(index, at, static_cast<int>(line.Text.size()));
        text += QStringView(line.Text).sliced(at, upTo - at);
        at = upTo;
        text += u'<' + LrcTimeText(std::min(written + ms, kLatestStamp)) + u'>';
    }
    text += QStringView(line.Text).sliced(at);
    return text;
}

// The words of a line as its stamps see them: where each starts, and its letters and digits
// in lower case. A word of punctuation alone is none.
struct TPlainWords {
    std::vector<int> Starts;
    std::vector<int> Ends;
    QStringList Plain;
};

TPlainWords PlainWords(const QString& text)
{
    TPlainWords words;
    for (qsizetype i = 0; i < text.size();) {
        if (text[i].isSpace()) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        QString plain;
        for (; i < text.size() && !text[i].isSpace(); ++i)
            if (text[i].isLetterOrNumber())
                plain += text[i].toLower();
        if (plain.isEmpty())
            continue;
        words.Starts.push_back(static_cast<int>(start));
        words.Ends.push_back(static_cast<int>(i));
        words.Plain.append(plain);
    }
    return words;
}

bool SameWords(const QString& a, const QString& b)
{
    return a == b || PlainWords(a).Plain == PlainWords(b).Plain;
}

}  // namespace

int32_t SidecarOffset(const QStringList& keptLines)
{
    for (const QString& kept : keptLines)
        if (const auto tag = IdTag(kept); tag && tag->first == u"offset")
            if (const std::optional<int> value = WholeNumber(tag->second))
                return *value;
    return 0;
}

TSidecar ParseSidecar(const QString& text)
{
    TSidecar sidecar;
    if (CountTextLines(text) > kMostTextLines) {
        sidecar.TooLong = true;
        return sidecar;
    }
    const QStringList fileLines = SplitTextLines(text);
    // The offset holds for the whole file, wherever its tag stands.
    sidecar.OffsetMs = SidecarOffset(fileLines);
    int32_t lastStamp = std::numeric_limits<int32_t>::min();
    for (qsizetype n = 0; n < fileLines.size(); ++n) {
        const QString& fileLine = fileLines[n];
        const int number = static_cast<int>(n + 1);
        QStringView rest = fileLine;
        while (!rest.isEmpty() && IsSpaceOrControl(rest.front()))
            rest = rest.sliced(1);
        if (rest.isEmpty())
            continue;
        const std::optional<std::pair<QString, QString>> tag = IdTag(rest);
        if (tag && tag->first == u"ti")
            sidecar.Title = tag->second;
        if (tag && tag->first == u"ar")
            sidecar.Artist = tag->second;
        if (tag && (tag->first == kKeyTag || tag->first == kTempoTag)) {
            const bool key = tag->first == kKeyTag;
            const std::optional<int> value = WholeNumber(tag->second);
            const bool fits = value && (key ? std::abs(*value) <= kMostAudioKey
                                            : *value >= kLeastAudioTempo && *value <= kMostAudioTempo);
            if (fits)
                (key ? sidecar.Key : sidecar.Tempo) = *value;
            else
                sidecar.Problems.append(
                    QCoreApplication::translate("LrcSidecar",
                                                "Die Angabe \"%1\" in Zeile %2 der LRC-Datei wird nicht übernommen: %3.")
                        .arg(rest.trimmed().toString())
                        .arg(number)
                        .arg(key ? QCoreApplication::translate("LrcSidecar", "die Tonart reicht von -6 bis +6 Halbtönen")
                                 : QCoreApplication::translate("LrcSidecar", "das Tempo reicht von 50 bis 150 %")));
            continue;
        }
        if (rest.startsWith(u'[') && rest.size() > 1 && !IsDigit(rest[1])) {
            // A tag, or a comment in brackets: kept as it is, as other readers skip it.
            sidecar.KeptLines.append(fileLine);
            continue;
        }
        std::vector<int32_t> stamps;
        while (rest.startsWith(u'[')) {
            const qsizetype close = rest.indexOf(u']');
            const std::optional<int32_t> time = close < 0 ? std::nullopt : ParseLrcTime(rest.sliced(1, close - 1));
            if (!time)
                break;  // text in brackets after the stamps, or no stamp at all
            stamps.push_back(*time);
            rest = rest.sliced(close + 1);
        }
        if (stamps.empty()) {
            // Neither a tag nor a timed line (a broken stamp, text without one): kept as it is.
            sidecar.KeptLines.append(fileLine);
            sidecar.UnreadLines.append(number);
            continue;
        }
        // Word stamps belong to the line's first time; at its other times the words come
        // as far after the line's stamp.
        const int32_t first = *std::min_element(stamps.begin(), stamps.end());
        for (int32_t stamp : stamps) {
            // Blanks after the stamps belong to the text: chord lines keep their columns.
            TSidecarLine line = LineOf(rest, first);
            line.Ms = Clamped(int64_t(stamp) - sidecar.OffsetMs);
            line.FileLine = number;
            sidecar.OutOfOrder |= stamp < lastStamp;
            lastStamp = stamp;
            sidecar.Lines.push_back(std::move(line));
        }
    }
    std::stable_sort(sidecar.Lines.begin(), sidecar.Lines.end(),
                     [](const TSidecarLine& a, const TSidecarLine& b) { return a.Ms < b.Ms; });
    return sidecar;
}

QString SidecarText(const QStringList& keptLines, int key, int tempo, const std::vector<TSidecarLine>& lines)
{
    const QString end = QStringLiteral("\r\n");
    QString text;
    for (const QString& kept : keptLines)
        text += kept + end;
    if (key != 0)
        text += QStringLiteral("[%1:%2%3]").arg(kKeyTag, key > 0 ? QStringLiteral("+") : QString()).arg(key) + end;
    if (tempo != 100)
        text += QStringLiteral("[%1:%2]").arg(kTempoTag).arg(tempo) + end;
    const int32_t offset = SidecarOffset(keptLines);
    for (const TSidecarLine& line : lines)
        text += TimedLine(line, offset) + end;
    return text;
}

std::vector<TLineWordStamps> WordStampsOf(const std::vector<TSidecarLine>& lines)
{
    std::vector<TLineWordStamps> stamps;
    for (const TSidecarLine& line : lines)
        if (!line.Words.empty())
            stamps.push_back({line.Text, line.Words});
    return stamps;
}

std::vector<const TLineWordStamps*> MatchWordStamps(const QStringList& texts, const std::vector<TLineWordStamps>& stamps)
{
    std::vector<const TLineWordStamps*> matched(static_cast<size_t>(texts.size()), nullptr);
    size_t next = 0;  // the first entry not yet given to a line
    for (qsizetype i = 0; i < texts.size() && next < stamps.size(); ++i) {
        for (size_t k = next; k < stamps.size(); ++k)
            if (SameWords(stamps[k].Text, texts[i])) {
                matched[static_cast<size_t>(i)] = &stamps[k];
                next = k + 1;
                break;
            }
    }
    return matched;
}

std::vector<std::pair<int, int32_t>> WordStampsFor(const QString& text, const TLineWordStamps& entry)
{
    if (entry.Text == text)
        return entry.Words;
    const TPlainWords before = PlainWords(entry.Text);
    const TPlainWords now = PlainWords(text);
    std::vector<std::pair<int, int32_t>> words;
    for (const auto& [index, ms] : entry.Words) {
        // The word the stamp stands in or before; none: it stands after the last.
        const auto word = std::upper_bound(before.Starts.begin(), before.Starts.end(), index) - before.Starts.begin() - 1;
        const auto w = static_cast<size_t>(std::max<ptrdiff_t>(word, 0));
        if (word < 0 || w >= now.Starts.size() || index >= before.Ends[w]) {
            words.emplace_back(word < 0 ? 0 : w < now.Starts.size() ? now.Ends[w] : static_cast<int>(text.size()), ms);
            continue;
        }
        const int into = std::max(index - before.Starts[w], 0);
        words.emplace_back(std::min(now.Starts[w] + into, now.Ends[w]), ms);
    }
    return words;
}

QString AudioSidecarText(const TSong& song)
{
    const TAudioSong empty;
    const TAudioSong& audio = song.Audio ? *song.Audio : empty;
    QStringList texts;
    std::vector<TSidecarLine> lines;
    for (size_t i = 0; i < song.LyricsLineCount(); ++i) {
        const TLyrics& lyric = song.LyricsArray[i];
        TSidecarLine line;
        line.Ms = TimeOfPosition(song, std::clamp(lyric.SongPosition, 0, std::max(song.MaxSongPosition - 1, 0)));
        line.Text = lyric.Text;
        texts.append(lyric.Text);
        lines.push_back(std::move(line));
    }
    const std::vector<const TLineWordStamps*> words = MatchWordStamps(texts, audio.WordStamps);
    for (size_t i = 0; i < lines.size(); ++i)
        if (words[i])
            lines[i].Words = WordStampsFor(lines[i].Text, *words[i]);
    return SidecarText(audio.SidecarTags, audio.Key, audio.Tempo, lines);
}

}  // namespace kantiro
