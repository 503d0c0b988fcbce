/*
 * Picks the part of one lyrics line to transpose and hands it to Transpose or TransposeDE,
 * following the settings. A leading chord-line keyword is left as it is, and only the text after
 * it is rewritten. The keyword is then put back in front of the result.
 */
#include "lyrics/chords/lyric_line_transpose.h"

#include "lyrics/chords/chord_transpose.h"
#include "lyrics/keyword_lists.h"
#include "lyrics/line_classes.h"

namespace kantiro {

int FindChordLineTextPrefix(const QString& line, const TSettings& settings)
{
    if (IsBlankLine(line))
        return -1;
    int found = -1;
    qsizetype foundLength = 0;
    const auto keywords = ChordLineTexts(settings);
    for (size_t i = 0; i < keywords.size(); ++i) {
        const QString& keyword = keywords[i];
        // The strict comparison keeps the earlier of two equally long keywords, and an empty
        // keyword can never beat a length of 0.
        if (keyword.size() > foundLength && line.startsWith(keyword, Qt::CaseSensitive)) {
            found = static_cast<int>(i);
            foundLength = keyword.size();
        }
    }
    return found;
}

std::optional<QString> TransposeLyricLine(const QString& untransposed, int h, bool sharp,
                                          const TSettings& settings)
{
    const int keywordIndex = FindChordLineTextPrefix(untransposed, settings);
    QString prefix;
    QString chords;
    if (keywordIndex >= 0) {
        // A keyword line is transposed after the keyword, whatever follows it.
        prefix = settings.ChordLineTextArray[static_cast<size_t>(keywordIndex)];
        chords = untransposed.mid(prefix.size());
    } else if (IsExtChordLine(untransposed, settings)) {
        chords = untransposed;
    }
    // Empty when the keyword is the whole line, or when the line is neither a keyword line nor an
    // extended chord line.
    if (chords.isEmpty())
        return std::nullopt;
    const bool transposed = settings.UseGermanChordNames ? TransposeDE(chords, h, sharp, settings)
                                                         : Transpose(chords, h, sharp, settings);
    if (!transposed)
        return std::nullopt;
    return prefix + chords;
}

}  // namespace kantiro
