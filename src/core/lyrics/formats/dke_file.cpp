/*
 * Reads and writes DKE lyric files, where each file line holds one syllable after a "MM:SS:mmm "
 * time and a marker line closes each lyric line. ParseDke joins the syllables of each lyric line
 * and keeps the time of its first file line. ReadDKELines reads and parses the file and may ask
 * about the chord spelling; only then does it replace the song's lyric lines, turning their
 * millisecond times into song positions. DkeText goes the other way and splits off a closing
 * hyphen so that the parser's hyphen stripping gives the same text back; ExportDKEFile saves that
 * text with a byte-order mark.
 */
#include "lyrics/formats/dke_file.h"

#include "common/rounding.h"
#include "common/user_prompt.h"
#include "lyrics/decimal_field.h"
#include "lyrics/line_classes.h"
#include "lyrics/line_cleaning.h"
#include "lyrics/readers/document_error.h"
#include "lyrics/readers/lyrics_document.h"
#include "lyrics/lyrics_insertion.h"
#include "lyrics/readers/plain_text_reader.h"
#include "lyrics/text_editing.h"
#include "settings/settings.h"
#include "song/midi_error.h"
#include "song/time/tempo_map.h"
#include "song/whole_file.h"

#include <QCoreApplication>

namespace kantiro {

namespace {

// ParseDke compares a whole syllable with this text, and DkeText writes it after every lyric line,
// empty ones too.
const QString kLineEnd = QStringLiteral("***_NL_***");

QString NothingToImport()
{
    return QCoreApplication::translate("DkeFile", "Keine Lyrics zum Import gefunden ...");
}

// A hyphen at the end of a syllable only says that the word goes on.
QString WithoutContinuationHyphen(const QString& syllable)
{
    // Only a single closing hyphen is stripped: "Hal-" gives "Hal", while "-" alone and anything
    // holding "--" (such as "a--") stay whole, so a dash that is itself text survives.
    if (syllable.endsWith(u'-') && syllable != QLatin1String("-") && !syllable.contains(QLatin1String("--")))
        return syllable.chopped(1);
    return syllable;
}

QString FormatTime(int32_t time)
{
    const QChar zero(u'0');
    // Milliseconds as "MM:SS:mmm", the columns 0, 3 and 6 that ParseDke reads back: 83456 gives
    // "01:23:456".
    return QStringLiteral("%1:%2:%3")
        .arg(time / 60000, 2, 10, zero)
        .arg(time / 1000 % 60, 2, 10, zero)
        .arg(time % 1000, 3, 10, zero);
}

bool SuggestsFlatB(const QString& text)
{
    return text.contains(QLatin1String("Bb "));
}

bool SuggestsGermanH(const QString& text)
{
    return text.startsWith(QLatin1String("H ")) || text.contains(QLatin1String(" H "));
}

void CheckChordSpelling(const std::vector<TDkeLine>& lines, TSettings& settings, IUserPrompt& prompt)
{
    // A flag is set once any line shows that spelling; "Bb " counts only with a blank after it,
    // and "H" only as a word of its own at the line's start or between blanks.
    bool flatB = false, germanH = false;
    for (const TDkeLine& line : lines) {
        flatB = flatB || SuggestsFlatB(line.Text);
        germanH = germanH || SuggestsGermanH(line.Text);
    }
    // At most one question is asked, and only when the text points away from the current setting;
    // a "No" leaves the setting as it is.
    if (settings.UseGermanChordNames && flatB) {
        if (prompt.AskYesNo(QCoreApplication::translate(
                "DkeFile", "Es wurde \"Bb\" in die Akkorde gefunden.\rUnter \"Optionen\" haben sie aber \"Akkorde in deutsche "
                           "Schreibweise\" eingestellt.\r\rSoll die Einstellung ausgeschaltet werden?")))
            settings.UseGermanChordNames = false;
    } else if (!settings.UseGermanChordNames && germanH) {
        if (prompt.AskYesNo(QCoreApplication::translate(
                "DkeFile", "Es wurde \"H\" in die Akkorde gefunden.\rUnter \"Optionen\" haben sie aber \"Akkorde in deutsche "
                           "Schreibweise\" nicht eingeschaltet.\r\rSoll die Einstellung eingeschaltet werden?")))
            settings.UseGermanChordNames = true;
    }
}

}  // namespace

TDkeParse ParseDke(const QString& text)
{
    TDkeParse result;
    std::vector<TDkeLine>& lines = result.Lines;
    // A pending line sits at the back from the start so lines.back() is always valid; the end of
    // the loop drops it again if it got no text.
    lines.emplace_back();
    QString collected;
    int32_t lineStart = -1;
    for (const QString& fileLine : SplitTextLines(text)) {
        // Lines too short to hold the ten characters of a time plus one of text, and those
        // starting "99:00", give no syllable.
        if (fileLine.size() < 11 || fileLine.startsWith(QLatin1String("99:00")))
            continue;
        // The syllable starts after "MM:SS:mmm " at column 10, so blanks past that column stay
        // part of it.
        const QString syllable = fileLine.mid(10);
        const bool lineEnd = syllable == kLineEnd;
        int32_t time = 0;
        // A broken time ends the whole parse with no lines, so the import then changes nothing.
        try {
            time = static_cast<int32_t>(DecimalField(fileLine, 0, 2) * 60000 + DecimalField(fileLine, 3, 2) * 1000 +
                                        DecimalField(fileLine, 6, 3));
        } catch (const EMidiError& error) {
            result.Error = error.Message();
            result.Lines.clear();
            return result;
        }
        // Only the first file line of a lyric line sets its time; for an empty line that is the
        // end marker itself.
        if (collected.isEmpty()) {
            lineStart = time;
            lines.back().Time = time;
        }
        if (!lineEnd) {
            collected += WithoutContinuationHyphen(syllable);
            continue;
        }
        // A line of blanks is kept as an empty line so it still takes a position; the time of the
        // line pushed next is replaced by the next file line read.
        lines.back().Text = IsBlankLine(collected) ? QString() : collected;
        collected.clear();
        lines.push_back({lineStart + 4, QString()});
    }
    // Text left without a closing marker still becomes the last line; otherwise the pending line
    // pushed after the last marker is dropped.
    if (!IsBlankLine(collected))
        lines.back().Text = collected;
    else
        lines.pop_back();
    return result;
}

TDkeImport ReadDKELines(TSong& song, TSettings& settings, const QString& FileName, IUserPrompt& prompt)
{
    TDkeImport result;
    QByteArray bytes;
    try {
        bytes = ReadLyricsFileBytes(FileName);
    } catch (const EDocumentError& error) {
        result.Message = error.Message();
        return result;
    }
    // Parsing and the chord question both come before the song is touched, so a failed parse
    // leaves it as it was.
    const TDkeParse parsed = ParseDke(ReadPlainText(bytes));
    if (!parsed.Error.isEmpty() || parsed.Lines.empty()) {
        result.Message = parsed.Error.isEmpty() ? NothingToImport() : parsed.Error;
        return result;
    }
    CheckChordSpelling(parsed.Lines, settings, prompt);

    ALyrics lines;
    for (const TDkeLine& dke : parsed.Lines) {
        TLyrics line;
        line.SongPosition = TimeToSongPosition(song, dke.Time);
        line.Text = dke.Text;
        lines.push_back(line);
    }
    song.LyricsArray = std::move(lines);
    song.LyricsArrayElements = static_cast<int32_t>(song.LyricsArray.size());
    UpdateLyricsMTC(song);
    CopyLyricsTexts(song);
    result.Imported = true;
    return result;
}

QString DkeText(const TSong& song)
{
    QString text;
    const auto addLine = [&text](int32_t time, const QString& content) { text += FormatTime(time) + u' ' + content + QStringLiteral("\r\n"); };
    for (size_t i = 0; i < song.LyricsLineCount(); ++i) {
        const TLyrics& line = song.LyricsArray[i];
        // Negative positions are read as 0, so no time before the song's start is written.
        const int32_t time = TimeOfPosition(song, std::max(line.SongPosition, 0));
        if (!line.Text.isEmpty()) {
            // A hyphen at the end would read as "the word goes on": write it as a syllable of its own.
            if (WithoutContinuationHyphen(line.Text) != line.Text) {
                // "Hal-" is written as "Hal" and "-"; ParseDke keeps the lone "-" and joins the
                // two back to "Hal-".
                addLine(time, line.Text.chopped(1));
                addLine(time, QStringLiteral("-"));
            } else {
                addLine(time, line.Text);
            }
        }
        addLine(time, kLineEnd);
    }
    return text;
}

void ExportDKEFile(const TSong& song, const QString& FileName)
{
    // The UTF-8 byte-order mark goes before the text; the LRC export writes none.
    SaveWholeFile(FileName, "\xEF\xBB\xBF" + DkeText(song).toUtf8());
}

}  // namespace kantiro
