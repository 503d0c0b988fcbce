#include "song/music/key_tag.h"

#include <QRegularExpression>

namespace kantiro {

namespace {

// C D E F G A B as pitch classes.
int LetterPitch(QChar letter)
{
    switch (letter.toLower().toLatin1()) {
    case 'c': return 0;
    case 'd': return 2;
    case 'e': return 4;
    case 'f': return 5;
    case 'g': return 7;
    case 'a': return 9;
    case 'b': return 11;
    default: return -1;
    }
}

std::optional<TMusicalKey> WheelKey(const QRegularExpressionMatch& match)
{
    const int number = match.captured(1).toInt();
    // 1B is B major, each step a fifth up; the A keys are their relative minors.
    const TMusicalKey major{(11 + 7 * (number - 1)) % 12, TKeyMode::Major};
    if (match.captured(2).compare(QLatin1String("b"), Qt::CaseInsensitive) == 0)
        return major;
    return TMusicalKey{(major.Root + 9) % 12, TKeyMode::Minor};
}

std::optional<TMusicalKey> GermanKey(const QRegularExpressionMatch& match)
{
    const QString letter = match.captured(1).toLower();
    const QString accidental = match.captured(2).toLower();
    int root = letter == QLatin1String("h") ? 11 : letter == QLatin1String("b") ? 10 : LetterPitch(letter[0]);
    // "B" already is the flat one; "Bes" is no key anyone writes.
    if (letter == QLatin1String("b") && !accidental.isEmpty())
        return std::nullopt;
    // "Es", "As": the s alone flattens only after a vowel.
    if (accidental == QLatin1String("s") && letter != QLatin1String("e") && letter != QLatin1String("a"))
        return std::nullopt;
    if (accidental == QLatin1String("is"))
        ++root;
    else if (!accidental.isEmpty())
        --root;
    const bool minor = match.captured(3).compare(QLatin1String("moll"), Qt::CaseInsensitive) == 0;
    return TMusicalKey{(root + 12) % 12, minor ? TKeyMode::Minor : TKeyMode::Major};
}

std::optional<TMusicalKey> EnglishKey(const QRegularExpressionMatch& match)
{
    int root = LetterPitch(match.captured(1)[0]);
    const QString accidental = match.captured(2);
    if (accidental == QLatin1String("#") || accidental == QStringLiteral("\u266F"))
        ++root;
    else if (!accidental.isEmpty())
        --root;
    const QString mode = match.captured(3).toLower();
    const bool minor = mode == QLatin1String("m") || mode.startsWith(QLatin1String("min"));
    return TMusicalKey{(root + 12) % 12, minor ? TKeyMode::Minor : TKeyMode::Major};
}

}  // namespace

std::optional<TMusicalKey> ParseKeyTag(QStringView text)
{
    const QString key = text.trimmed().toString();
    static const QRegularExpression wheel(QStringLiteral("^(1[0-2]|[1-9])([ab])$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression german(QStringLiteral("^([a-h])(is|es|s)?[\\s-]*(dur|moll)$"),
                                           QRegularExpression::CaseInsensitiveOption);
    // The flat sign is a small b, so only the words after it may come in any case.
    static const QRegularExpression english(QStringLiteral("^([A-Ga-g])([#b\u266F\u266D]?)\\s*(m|[Mm][Ii][Nn]|[Mm][Ii][Nn][Oo][Rr]|[Mm][Aa][Jj]|[Mm][Aa][Jj][Oo][Rr])?$"));
    if (const QRegularExpressionMatch match = wheel.match(key); match.hasMatch())
        return WheelKey(match);
    if (const QRegularExpressionMatch match = german.match(key); match.hasMatch())
        return GermanKey(match);
    if (const QRegularExpressionMatch match = english.match(key); match.hasMatch())
        return EnglishKey(match);
    return std::nullopt;
}

std::optional<QString> SidecarKeyValue(QStringView line)
{
    const QStringView trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1String("[key:"), Qt::CaseInsensitive) || !trimmed.endsWith(u']'))
        return std::nullopt;
    return trimmed.sliced(5, trimmed.size() - 6).trimmed().toString();
}

}  // namespace kantiro
