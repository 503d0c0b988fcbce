#pragma once

#include "lyrics/words/language.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>
#include <vector>

namespace kantiro {

// Liang's hyphenation patterns as the Debian hyphen packages ship them (/usr/share/hyphen):
// a charset line, then patterns such as ".ab1c" or "2n1g", levels separated by NEXTLEVEL
// (compound boundaries first, then the syllables). Only the last level is kept: it breaks
// syllables, which is what counting them needs. Read by the program itself: the German file
// holds some 78,000 patterns, which the hyphen library needs seconds to load.
// Thread safety: immutable once loaded; the installed ones are loaded once per process.
class THyphenationPatterns {
public:
    // The patterns of the language from /usr/share/hyphen, or nullptr when not installed.
    static const THyphenationPatterns* Installed(TLanguage language);

    // Reads a pattern file; nullptr when it cannot be read or holds no pattern.
    static std::unique_ptr<THyphenationPatterns> Load(const QString& file);
    // Reads patterns from the bytes of such a file.
    static std::unique_ptr<THyphenationPatterns> Parse(const QByteArray& bytes);

    // Where the word may be broken: the indexes of the characters that may start a part
    // ("Stille" gives {3}), no minimum part length.
    std::vector<int> BreakPoints(const QString& word) const;

private:
    using ALevel = QHash<QString, QByteArray>;  // letters of a pattern -> its digits
    std::vector<ALevel> levels_;
    int longest_ = 0;
};

}  // namespace kantiro
