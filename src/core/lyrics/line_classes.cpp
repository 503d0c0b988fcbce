/*
 * Sorts lyric lines into blank lines, info keyword lines, lines holding a chord-line keyword, and
 * lines made only of chord tokens, using the keyword lists and the chord-name choice of the
 * settings. Both chord-line tests go through AllTokensPass, which walks the line between the
 * delimiters the chord-line scanner skips and stops at the first token the given test rejects.
 * IsChordLine and IsExtChordLine differ only in where a token ends and in which tokens pass.
 */
#include "lyrics/line_classes.h"

#include "lyrics/chords/chord_line_scanner.h"
#include "lyrics/chords/chord_names.h"
#include "lyrics/keyword_lists.h"

#include <QLocale>

#include <algorithm>

namespace kantiro {

namespace {

bool IsRepeatMark(const QString& token)
{
    return token == u"/" || token == u"-";
}

// A token with a slash: the part before it must be a chord; the part after it is a bass
// chord, or a number that forms a chord with the root letter ("Am/7" reads as "A7").
bool IsSlashChordToken(const QString& token, qsizetype slash, bool german)
{
    const QString chord = token.left(slash);
    if (!IsChordName(chord, german))
        return false;
    const QString bass = token.mid(slash + 1);
    // Example: for "Am/7", "Am" is a chord but "7" alone is not, so the first character of the
    // chord is put before the bass and "A7" is tried.
    return IsChordName(bass, german) || IsChordName(chord.front() + bass, german);
}

template <typename TokenEnd, typename TokenTest>
bool AllTokensPass(const QString& line, TokenEnd tokenEnd, TokenTest tokenTest)
{
    qsizetype pos = SkipChordLineDelimiters(line, 0);
    while (pos < line.size()) {
        // Each token runs from pos to the end that tokenEnd gives, and the test sees it without
        // its delimiters.
        const qsizetype end = tokenEnd(line, pos);
        if (!tokenTest(line.mid(pos, end - pos)))
            return false;
        pos = SkipChordLineDelimiters(line, end);
    }
    return true;
}

}  // namespace

bool IsBlankLine(const QString& TextString)
{
    for (QChar c : TextString)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

bool IsInfoLine(const QString& TextString, const TSettings& settings)
{
    if (IsBlankLine(TextString))
        return false;
    // Only spaces are trimmed; a tab is part of the line.
    qsizetype first = 0;
    qsizetype last = TextString.size() - 1;
    // The blank check above guarantees at least one non-space character, so neither loop can run
    // off the string; "  Chorus " is cut to "Chorus".
    while (TextString[first] == u' ')
        ++first;
    while (TextString[last] == u' ')
        --last;
    // Both sides are lowered with the default locale, so case folding follows its rules. Because
    // the line has no outer spaces left, a keyword stored with leading or trailing spaces never
    // matches.
    const QLocale locale;
    const QString line = locale.toLower(TextString.mid(first, last - first + 1));
    const auto keywords = InfoTexts(settings);
    return std::any_of(keywords.begin(), keywords.end(),
                       [&](const QString& keyword) { return locale.toLower(keyword) == line; });
}

bool IsChordLineText(const QString& TextString, const TSettings& settings)
{
    if (IsBlankLine(TextString))
        return false;
    const auto keywords = ChordLineTexts(settings);
    return std::any_of(keywords.begin(), keywords.end(), [&](const QString& keyword) {
        // Empty keywords are skipped because every string contains the empty string, which would
        // make every non-blank line a chord-keyword line.
        return !keyword.isEmpty() && TextString.contains(keyword, Qt::CaseSensitive);
    });
}

bool IsChordLine(const QString& TextString, const TSettings& settings)
{
    if (IsBlankLine(TextString))
        return false;
    return AllTokensPass(TextString, ChordTokenEnd,
                         [&](const QString& token) { return IsChordToken(token, settings); });
}

bool IsExtChordLine(const QString& TextString, const TSettings& settings)
{
    if (IsBlankLine(TextString))
        return false;
    return AllTokensPass(TextString, ExtChordTokenEnd,
                         [&](const QString& token) { return IsExtChordToken(token, settings); });
}

bool IsChordToken(const QString& token, bool german)
{
    if (IsRepeatMark(token))
        return true;
    // Only the first slash splits the token: "A/B/C" is read as chord "A" with bass "B/C".
    const qsizetype slash = token.indexOf(u'/');
    if (slash >= 0)
        return IsSlashChordToken(token, slash, german);
    return IsChordName(token, german);
}

bool IsChordToken(const QString& token, const TSettings& settings)
{
    return IsChordToken(token, settings.UseGermanChordNames);
}

bool IsExtChordToken(const QString& token, const TSettings& settings)
{
    // Repeat marks and tokens with a slash get the plain chord test, so a keyword can never pass
    // as part of a slash form.
    if (IsRepeatMark(token) || token.contains(u'/'))
        return IsChordToken(token, settings);
    const auto keywords = ChordLineTexts(settings);
    // Keywords must match the whole token, with case, unlike the substring test of
    // IsChordLineText.
    if (std::find(keywords.begin(), keywords.end(), token) != keywords.end())
        return true;
    return IsChordName(token, settings.UseGermanChordNames);
}

}  // namespace kantiro
