/*
 * Converts between LRC text and the song's lyric lines. ParseLrcTime and LrcTimeText turn a time
 * tag's text into milliseconds and back. ParseLrc applies the former to every leading bracket of
 * each file line and gives a line for each time found, sorted by time. It fails the whole parse at
 * the first digit-led bracket that is no time. ReadLrcTextLines trims blank lines at both ends and
 * lets PlaceLines map times to song positions before it replaces LyricsArray, so a failed read or
 * parse leaves the song as it was. LrcText writes each line back with its time less the lyrics
 * offset, capped to stay inside the song.
 */
#include "lyrics/formats/lrc_file.h"

#include "common/rounding.h"
#include "common/user_prompt.h"
#include "lyrics/line_classes.h"
#include "lyrics/line_cleaning.h"
#include "lyrics/lyrics_insertion.h"
#include "lyrics/readers/document_error.h"
#include "lyrics/readers/lyrics_document.h"
#include "lyrics/readers/plain_text_reader.h"
#include "lyrics/text_editing.h"
#include "song/time/tempo_map.h"
#include "song/whole_file.h"

#include <algorithm>
#include <optional>

#include <QCoreApplication>

namespace kantiro {

namespace {

constexpr int kMaxMinuteDigits = 4;  // 9999 minutes still fit the milliseconds of a position
// Spacing of lines parked before the song's end: the last one 8 ticks before MaxSongPosition, each
// earlier one 8 more.
constexpr int32_t kParkingDistance = 8;

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Reads up to `maxDigits` digits at `at`; std::nullopt when there is none.
std::optional<int> Digits(QStringView text, qsizetype& at, int maxDigits)
{
    int value = 0, count = 0;
    // Stops at the digit limit even when more digits follow, leaving `at` on the next one: with a
    // limit of 2, "123" reads 12 and the caller then fails on the "3".
    while (at < text.size() && IsDigit(text[at]) && count < maxDigits) {
        value = value * 10 + (text[at].unicode() - u'0');
        ++at;
        ++count;
    }
    return count > 0 ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

std::optional<int32_t> ParseLrcTime(QStringView text)
{
    qsizetype at = 0;
    const std::optional<int> minutes = Digits(text, at, kMaxMinuteDigits);
    // A fifth digit of minutes stands where the ':' must be, so such a time is refused.
    if (!minutes || at >= text.size() || text[at] != u':')
        return std::nullopt;
    ++at;
    const std::optional<int> seconds = Digits(text, at, 2);
    // Seconds take one or two digits below 60: "1:75" is no time, "1:5" is 1005 ms.
    if (!seconds || *seconds >= 60)
        return std::nullopt;
    int milliseconds = 0;
    if (at < text.size() && (text[at] == u'.' || text[at] == u':')) {
        const qsizetype start = ++at;
        const std::optional<int> fraction = Digits(text, at, 3);
        if (!fraction)
            return std::nullopt;
        // The fraction is scaled by its digit count: ".5" gives 500 ms, ".05" 50 ms and ".005" 5
        // ms, so "01:02.5" is 62500.
        milliseconds = *fraction * (at - start == 1 ? 100 : at - start == 2 ? 10 : 1);
    }
    // Anything left over makes the whole text invalid, so "01:02.3456" and "01:02 " are no times.
    if (at != text.size())
        return std::nullopt;
    return *minutes * 60000 + *seconds * 1000 + milliseconds;
}

QString LrcTimeText(int64_t ms)
{
    // Times below 0 count as 0 and the rest go to hundredths: 62504 ms gives 6250, written
    // "01:02.50"; from 100 minutes on, the minutes take more than two digits.
    const auto hundredths = static_cast<int64_t>(RoundHalfEven(static_cast<double>(std::max<int64_t>(ms, 0)) / 10));
    const QChar zero(u'0');
    return QStringLiteral("%1:%2.%3")
        .arg(hundredths / 6000, 2, 10, zero)
        .arg(hundredths / 100 % 60, 2, 10, zero)
        .arg(hundredths % 100, 2, 10, zero);
}

namespace {

// The text with word times ("<mm:ss.xx>") taken out, tabs as blanks, control characters gone.
QString LineText(QStringView text)
{
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A '<' only starts a word time when the text up to the next '>' parses as a time;
        // otherwise it is kept as text.
        if (text[i] == u'<') {
            const qsizetype close = text.indexOf(u'>', i + 1);
            if (close > 0 && ParseLrcTime(text.sliced(i + 1, close - i - 1))) {
                i = close;
                continue;
            }
        }
        result += text[i] == u'\t' ? QChar(u' ') : text[i];
    }
    return NormalizeApostrophesAndControls(result);
}

QString BrokenTimeMessage(QStringView tag, int fileLine)
{
    return QCoreApplication::translate("LrcFile",
                                       "Die Zeitangabe \"%1\" in Zeile %2 der LRC-Datei ist keine gültige Zeit (mm:ss.xx).")
        .arg(tag.toString())
        .arg(fileLine);
}

QString LrcTime(int32_t hundredths)
{
    // Back to milliseconds so that LrcTimeText rounds them to the same hundredths: 1215 becomes
    // "[00:12.15]".
    return u'[' + LrcTimeText(int64_t{hundredths} * 10) + u']';
}

// Positions of the lines through the tempo map, the first at 108 at the earliest, in order at
// least 4 ticks apart; lines past the end of the song parked before its end. Returns how
// many were parked.
int PlaceLines(const TSong& song, const std::vector<TLrcLine>& timed, ALyrics& lines)
{
    const auto count = static_cast<int32_t>(timed.size());
    int parked = 0;
    for (int32_t i = 0; i < count; ++i) {
        TLyrics& line = lines[static_cast<size_t>(i)];
        line.Text = timed[static_cast<size_t>(i)].Text;
        line.SongPosition = TimeToSongPosition(song, timed[static_cast<size_t>(i)].Time);
        if (line.SongPosition >= song.MaxSongPosition) {
            line.SongPosition = static_cast<int32_t>(
                std::max<int64_t>(0, int64_t(song.MaxSongPosition) - int64_t(count - i) * kParkingDistance));
            ++parked;
        }
    }
    // Needs at least one line, which ReadLrcTextLines makes sure of.
    lines.front().SongPosition = std::max(lines.front().SongPosition, 108);
    // Runs after parking, so parked lines move too: a line not after its predecessor goes 4 ticks
    // after it but never past the last tick, so lines near the end may share a position.
    for (size_t i = 1; i < lines.size(); ++i)
        if (lines[i].SongPosition <= lines[i - 1].SongPosition)
            lines[i].SongPosition = std::min(lines[i - 1].SongPosition + 4, std::max(song.MaxSongPosition - 1, 0));
    return parked;
}

}  // namespace

TLrcParse ParseLrc(const QString& text)
{
    TLrcParse result;
    const QStringList fileLines = SplitTextLines(text);
    for (qsizetype n = 0; n < fileLines.size(); ++n) {
        QStringView rest = fileLines[n];
        while (!rest.isEmpty() && IsSpaceOrControl(rest.front()))
            rest = rest.sliced(1);
        std::vector<int32_t> times;
        while (rest.startsWith(u'[')) {
            const qsizetype close = rest.indexOf(u']');
            const QStringView tag = close < 0 ? rest.sliced(1) : rest.sliced(1, close - 1);
            const std::optional<int32_t> time = close < 0 ? std::nullopt : ParseLrcTime(tag);
            // A non-time bracket ends the tags once times were read or when it does not start with
            // a digit, as in "[ar:…]"; a digit-led one such as "[1:75.00]" or an unclosed "[12:00"
            // fails the whole parse.
            if (!time && (!times.empty() || tag.isEmpty() || !IsDigit(tag.front())))
                break;  // a tag line, or text in brackets after the times
            if (!time) {
                result.Lines.clear();
                // The message shows the bracket as written, with its ']' when it has one, and the
                // file line counted from 1.
                result.Error = BrokenTimeMessage(close < 0 ? rest : rest.first(close + 1), static_cast<int>(n + 1));
                return result;
            }
            times.push_back(*time);
            rest = rest.sliced(close + 1);
        }
        // Blanks after the times belong to the text: chord lines keep their columns.
        const QString lineText = times.empty() ? QString() : LineText(rest);
        // Each time gets its own copy of the text: "[00:10.00][00:40.00]Chorus" gives two lines.
        for (int32_t time : times)
            result.Lines.push_back({time, lineText, static_cast<int>(n + 1)});
    }
    // The stable sort keeps file order among lines of equal time.
    std::stable_sort(result.Lines.begin(), result.Lines.end(),
                     [](const TLrcLine& a, const TLrcLine& b) { return a.Time < b.Time; });
    return result;
}

TLrcImport ReadLrcLines(TSong& song, const QString& FileName, IUserPrompt& prompt)
{
    QString text;
    try {
        text = ReadPlainText(ReadLyricsFileBytes(FileName));
    } catch (const EDocumentError& error) {
        return {false, error.Message()};
    }
    return ReadLrcTextLines(song, text, prompt);
}

TLrcImport ReadLrcTextLines(TSong& song, const QString& text, IUserPrompt& prompt)
{
    TLrcImport result;
    TLrcParse parsed = ParseLrc(text);
    std::vector<TLrcLine>& timed = parsed.Lines;
    const auto blank = [](const TLrcLine& line) { return IsBlankLine(line.Text); };
    // Blank lines go only at the start and end; those in between stay among the song's lines.
    timed.erase(timed.begin(), std::find_if_not(timed.begin(), timed.end(), blank));
    while (!timed.empty() && blank(timed.back()))
        timed.pop_back();
    // A broken time wins over the empty case, so its own message is shown.
    if (!parsed.Error.isEmpty() || timed.empty()) {
        result.Message = parsed.Error.isEmpty() ? QCoreApplication::translate("LrcFile", "Keine Lyrics zum Import gefunden ...")
                                                : parsed.Error;
        return result;
    }

    // The song is replaced only after placing, so every early return leaves it unchanged.
    ALyrics lines(timed.size());
    const int parked = PlaceLines(song, timed, lines);
    song.LyricsArray = std::move(lines);
    song.LyricsArrayElements = static_cast<int32_t>(song.LyricsArray.size());
    UpdateLyricsMTC(song);
    CopyLyricsTexts(song);
    if (parked > 0)
        prompt.ShowMessage(QCoreApplication::translate("LrcFile",
                                                       "%n Zeile(n) der LRC-Datei liegen hinter dem Ende des Liedes und stehen "
                                                       "jetzt an seinem Ende.",
                                                       nullptr, parked));
    result.Imported = true;
    return result;
}

QString LrcText(const TSong& song)
{
    // Rounded to the nearest hundredth, but never past the song's last tick, so that the
    // line can be read back into the song.
    const int32_t latest = TimeOfPosition(song, std::max(song.MaxSongPosition - 1, 0)) / 10;
    QString text;
    for (size_t i = 0; i < song.LyricsLineCount(); ++i) {
        const TLyrics& line = song.LyricsArray[i];
        const int64_t time = int64_t(TimeOfPosition(song, std::max(line.SongPosition, 0))) - song.LyricsOffset;
        // A line at 12347 ms with an offset of 200 gives 12147 ms, 1214.7 hundredths, rounded to
        // 1215 and written "[00:12.15]" unless the song's last tick comes earlier.
        const auto hundredths = static_cast<int32_t>(RoundHalfEven(static_cast<double>(std::max<int64_t>(time, 0)) / 10));
        text += LrcTime(std::min(hundredths, latest)) + line.Text + QStringLiteral("\r\n");
    }
    return text;
}

void ExportLrcFile(const TSong& song, const QString& FileName)
{
    SaveWholeFile(FileName, LrcText(song).toUtf8());
}

}  // namespace kantiro
