/*
 * Reads Liang pattern files into one hash level that maps pattern letters to their digits. It
 * finds a word's break points by looking up every substring of the dot-framed word. Installed
 * keeps one loaded set per language for the process and loads it on first use. Load and Parse give
 * nullptr for an unreadable file or one without patterns.
 */
#include "lyrics/words/hyphenation_patterns.h"

#include <QFile>

#include <array>
#include <mutex>

namespace kantiro {

namespace {

QString DecodeLine(const QByteArray& line, bool utf8)
{
    return utf8 ? QString::fromUtf8(line) : QString::fromLatin1(line);
}

bool IsKeywordLine(const QString& line)
{
    // Only an ASCII capital counts, so a pattern starting with a capital non-ASCII letter is kept.
    return !line.isEmpty() && line.front().isUpper() && line.front().unicode() < 0x80;
}

}  // namespace

std::unique_ptr<THyphenationPatterns> THyphenationPatterns::Parse(const QByteArray& bytes)
{
    auto patterns = std::make_unique<THyphenationPatterns>();
    const qsizetype firstLineEnd = bytes.indexOf('\n');
    if (firstLineEnd < 0)
        return nullptr;
    // A charset line starting with "UTF" in any case means UTF-8; any other means Latin-1.
    const bool utf8 = bytes.left(firstLineEnd).trimmed().toUpper().startsWith("UTF");
    // The levels before the last hold compound boundaries (69,000 of the German patterns, most
    // of the load), which seldom fall inside a group of vowels: only the last level is read.
    const qsizetype lastLevel = bytes.lastIndexOf("\nNEXTLEVEL");
    // from is the newline that ends the NEXTLEVEL line; with no newline after it, the file gives
    // nullptr.
    const qsizetype from = lastLevel >= 0 ? bytes.indexOf('\n', lastLevel + 1) : firstLineEnd;
    if (from < 0)
        return nullptr;
    const QList<QByteArray> lines = bytes.mid(from).split('\n');
    patterns->levels_.emplace_back();
    // mid(from) starts with a newline, so lines[0] is always empty and is skipped.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = DecodeLine(lines[i], utf8).trimmed();
        if (line.isEmpty() || line.front() == u'%' || line.front() == u'#')
            continue;
        // Keywords (LEFTHYPHENMIN …) and patterns with replacements ("c1c/c=c,1,2") are left out:
        // the breaks they add are few and counting syllables needs no replacement.
        if (IsKeywordLine(line) || line.contains(u'/'))
            continue;
        QString letters;
        // digits holds one value per gap around the letters. Trace "2n1g": '2' sets digits[0], 'n'
        // gives [2,0], '1' sets the last to 1, and 'g' gives letters "ng" with digits [2,1,0]. A
        // '.' is kept as a letter.
        QByteArray digits(1, 0);
        for (QChar c : line) {
            if (c.isDigit()) {
                digits.back() = static_cast<char>(c.digitValue());
            } else {
                letters.append(c.toLower());
                digits.append(char(0));
            }
        }
        if (letters.isEmpty())
            continue;
        // longest_ bounds the substring lengths that BreakPoints looks up.
        patterns->longest_ = std::max(patterns->longest_, static_cast<int>(letters.size()));
        // A repeated letter sequence replaces the earlier digits.
        patterns->levels_.back().insert(letters, digits);
    }
    const bool any = std::any_of(patterns->levels_.begin(), patterns->levels_.end(), [](const ALevel& l) { return !l.isEmpty(); });
    return any ? std::move(patterns) : nullptr;
}

std::unique_ptr<THyphenationPatterns> THyphenationPatterns::Load(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return nullptr;
    return Parse(in.readAll());
}

const THyphenationPatterns* THyphenationPatterns::Installed(TLanguage language)
{
    static TPerLanguage<THyphenationPatterns> installed;
    // The names are indexed by the language's value, so their order must follow TLanguage.
    static const std::array<const char*, kLanguages.size()> names{"de_DE", "en_US", "fr", "es_ES"};
    return installed.Get(language, [language] {
        return Load(QStringLiteral("/usr/share/hyphen/hyph_%1.dic").arg(QString::fromLatin1(names[static_cast<size_t>(language)])));
    });
}

std::vector<int> THyphenationPatterns::BreakPoints(const QString& word) const
{
    const QString framed = u'.' + word.toLower() + u'.';
    const qsizetype n = framed.size();
    std::vector<int> points;
    for (const ALevel& level : levels_) {
        std::vector<char> values(static_cast<size_t>(n) + 1, 0);
        for (qsizetype start = 0; start < n; ++start) {
            for (qsizetype length = 1; length <= longest_ && start + length <= n; ++length) {
                const auto found = level.constFind(framed.mid(start, length));
                if (found == level.constEnd())
                    continue;
                const QByteArray& digits = found.value();
                for (qsizetype k = 0; k < digits.size(); ++k)
                    values[static_cast<size_t>(start + k)] = std::max(values[static_cast<size_t>(start + k)], digits[k]);
            }
        }
        // values[j] lies between framed[j-1] and framed[j]; the word's character p is framed[p+1].
        for (qsizetype p = 1; p < word.size(); ++p)
            if (values[static_cast<size_t>(p + 1)] % 2 == 1)
                points.push_back(static_cast<int>(p));
    }
    // Points from several levels are merged in order, without duplicates.
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

}  // namespace kantiro
