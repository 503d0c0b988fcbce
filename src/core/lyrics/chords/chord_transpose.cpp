#include "lyrics/chords/chord_transpose.h"

#include "lyrics/chords/chord_line_scanner.h"
#include "lyrics/chords/chord_names.h"
#include "lyrics/line_classes.h"

#include <algorithm>

namespace kantiro {

namespace {

// A chord line being rewritten in place. Names that grow by a character either push the
// rest of the line to the right (lines with bars, where columns cannot be kept anyway) or
// take the next column (lines without bars, so that later chords stay above their syllables).
struct TChordLineRewriter {
    QString work;
    bool hasBars;
    int halbTon;
    bool sharp;
    bool german;
    const TSettings& settings;

    std::optional<QString> Run()
    {
        qsizetype pos = SkipChordLineDelimiters(work, 0);
        while (pos < work.size()) {
            const qsizetype end = ExtChordTokenEnd(work, pos);
            const std::optional<qsizetype> next = RewriteToken(pos, work.mid(pos, end - pos));
            if (!next)
                return std::nullopt;
            pos = SkipChordLineDelimiters(work, *next);
        }
        return work;
    }

    // Returns where scanning goes on, or nullopt when the token cannot be transposed.
    std::optional<qsizetype> RewriteToken(qsizetype pos, const QString& token)
    {
        const qsizetype tokenEnd = pos + token.size();
        if (token == u"/" || token == u"-")
            return tokenEnd;
        const qsizetype slash = token.indexOf(u'/');
        if (slash < 0) {
            if (IsChordLineText(token, settings))
                return tokenEnd;
            const std::optional<QString> chord = ShiftChordName(token, halbTon, sharp, german);
            if (!chord)
                return std::nullopt;
            return Write(pos, token.size(), *chord, Growth(*chord, token), 0);
        }
        const QString chordPart = token.left(slash);
        const QString bassPart = token.mid(slash + 1);
        const std::optional<QString> chord = ShiftChordName(chordPart, halbTon, sharp, german);
        if (!chord)
            return std::nullopt;
        QString bass = bassPart;
        if (IsChordToken(bassPart, german)) {
            const std::optional<QString> shiftedBass = ShiftChordName(bassPart, halbTon, sharp, german);
            if (!shiftedBass)
                return std::nullopt;
            bass = *shiftedBass;
        }
        // A longer bass note always pushes the rest right: there is no column to borrow after "/".
        return Write(pos, token.size(), *chord + u'/' + bass, Growth(*chord, chordPart),
                     Growth(bass, bassPart));
    }

    static qsizetype Growth(const QString& newName, const QString& oldName)
    {
        return std::max<qsizetype>(0, newName.size() - oldName.size());
    }

    // Replaces the token's columns with text. chordGrowth columns are taken from what follows
    // (no bars) or inserted (bars); alwaysInserted columns are inserted. Columns freed by a
    // shorter name stay blank. A space is kept between the new text and what follows it.
    qsizetype Write(qsizetype pos, qsizetype oldLength, const QString& text, qsizetype chordGrowth,
                    qsizetype alwaysInserted)
    {
        const qsizetype overwritten = hasBars ? 0 : chordGrowth;
        const qsizetype inserted = alwaysInserted + (hasBars ? chordGrowth : 0);
        const qsizetype replaced = std::min(oldLength + overwritten, work.size() - pos);
        work.replace(pos, replaced, text.leftJustified(oldLength + overwritten + inserted, u' '));
        const qsizetype after = pos + text.size();
        if (after < work.size() && work[after] != u' ')
            work.insert(after, u' ');
        return after;
    }
};

bool TransposeWith(QString& TextString, int HalbTon, bool sharp, bool german, const TSettings& settings)
{
    // Three spaces of room at the end, so that the last chord can grow into them.
    TChordLineRewriter rewriter{.work = TextString + QStringLiteral("   "),
                                .hasBars = TextString.contains(u'|'),
                                .halbTon = HalbTon,
                                .sharp = sharp,
                                .german = german,
                                .settings = settings};
    std::optional<QString> result = rewriter.Run();
    if (!result)
        return false;
    TextString = std::move(*result);
    return true;
}

}  // namespace

std::optional<QString> ShiftChordName(const QString& name, int HalbTon, bool sharp, bool german)
{
    const int index = FindChordIndex(name, german);
    if (index < 0)
        return std::nullopt;
    const int root = index % ChordRootCount;
    const int newRoot = ((root + HalbTon) % ChordRootCount + ChordRootCount) % ChordRootCount;
    int newIndex = index - root + newRoot;
    // Both halves hold the same row; the half decides how a black-key root is spelled.
    const bool inSharpHalf = newIndex >= ChordHalfSize;
    if (sharp && !inSharpHalf)
        newIndex += ChordHalfSize;
    else if (!sharp && inSharpHalf)
        newIndex -= ChordHalfSize;
    return ChordNames(german)[static_cast<size_t>(newIndex)];
}

bool Transpose(QString& TextString, int HalbTon, bool sharp, const TSettings& settings)
{
    return TransposeWith(TextString, HalbTon, sharp, false, settings);
}

bool TransposeDE(QString& TextString, int HalbTon, bool sharp, const TSettings& settings)
{
    return TransposeWith(TextString, HalbTon, sharp, true, settings);
}

}  // namespace kantiro
