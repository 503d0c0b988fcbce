/*
 * Turns the song's lyric lines into stamped editor lines for three clean-up tools: each output
 * line is the line's MTC stamp, a blank and its text. Chord lines, recognized through the
 * settings, pass unchanged, while sung lines are filtered character by character through one of
 * two keep predicates. The tools only build lists and leave the song itself untouched.
 */
#include "lyrics/text_tools.h"

#include "lyrics/line_classes.h"
#include "settings/settings.h"
#include "song/time/position_text.h"

#include <QCoreApplication>

namespace kantiro {

namespace {

QString StampedLine(const TLyrics& line)
{
    return line.MTC + u' ' + line.Text;
}

// Keeps, in order, the characters of text for which keep returns true; an empty text gives an
// empty result.
template <typename Keep>
QString Filtered(const QString& text, Keep keep)
{
    QString kept;
    for (QChar c : text)
        if (keep(c))
            kept += c;
    return kept;
}

}  // namespace

bool IsKeptWithoutPunctuation(QChar c)
{
    // Besides ASCII digits and letters, only the characters of this set survive; any other
    // character, other accented letters included, is dropped.
    static const QString kept = QStringLiteral(" #'*/:_|") + QString::fromUtf8("ÄÖÜßàáâäèéêìíîòóôöùúûü");
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || kept.contains(c);
}

bool IsKeptBesideEmptyChordLines(QChar c)
{
    // The empty-chord-line tool also keeps commas, hyphens and periods, which the punctuation tool
    // drops.
    return IsKeptWithoutPunctuation(c) || c == u',' || c == u'-' || c == u'.';
}

QString TitleLinesQuestion()
{
    //: a question answered with Yes or No; Akkordzeile → chord line
    return QCoreApplication::translate(
        "TextTools", "Sind Songname und Interpret am Anfang des Textes vorhanden?\r\rWenn Sie mit \"Ja\" beantworten "
                     "dann werden zu diesen zwei Zeilen\rkeine entsprechende Akkordzeilen eingefügt.");
}

QStringList ChordLinesRemoved(const TSong& song, const TSettings& settings)
{
    QStringList lines;
    for (size_t i = 0; i < song.LyricsLineCount(); ++i)
        if (!IsChordLine(song.LyricsArray[i].Text, settings))
            lines.append(StampedLine(song.LyricsArray[i]));
    return lines;
}

QStringList EmptyChordLinesInserted(const TSong& song, const TSettings& settings, bool titleLines)
{
    QStringList lines;
    size_t first = 0;
    if (titleLines) {
        // With fewer than two lines only those present are copied, and the loop below then starts
        // past them.
        for (; first < 2 && first < song.LyricsLineCount(); ++first)
            lines.append(StampedLine(song.LyricsArray[first]));
    }
    for (size_t i = first; i < song.LyricsLineCount(); ++i) {
        const TLyrics& line = song.LyricsArray[i];
        // The chord line sits 4 ticks before its line, e.g. a line at position 500 gets a "*" line
        // stamped at 496, so it comes first.
        lines.append(SongPositionToMTC(song, line.SongPosition - 4) + QStringLiteral(" *"));
        lines.append(IsChordLine(line.Text, settings) ? StampedLine(line)
                                                      : line.MTC + u' ' + Filtered(line.Text, IsKeptBesideEmptyChordLines));
    }
    return lines;
}

QStringList PunctuationRemoved(const TSong& song, const TSettings& settings)
{
    QStringList lines;
    for (size_t i = 0; i < song.LyricsLineCount(); ++i) {
        const TLyrics& line = song.LyricsArray[i];
        lines.append(IsChordLine(line.Text, settings) ? StampedLine(line)
                                                      : line.MTC + u' ' + Filtered(line.Text, IsKeptWithoutPunctuation));
    }
    return lines;
}

}  // namespace kantiro
