#pragma once

#include "song/music/key_finder.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace kantiro {

constexpr int kEveningTransposeLimit = 6;  // semitones either way
constexpr int kEveningTempoLowest = 50;    // percent of the song's own tempo
constexpr int kEveningTempoHighest = 150;

// How a set list's entry is played on the evening, kept in a line before its path that other
// players skip: "#EXTKANTIRO:transpose=+2,tempo=95".
struct TEntryEvening {
    int Transpose = 0;       // semitones, -6..+6
    int TempoPercent = 100;  // 50..150
    // The line as read, written back byte for byte while the values are those it stands for.
    QString Line;
    int LineTranspose = 0;
    int LineTempoPercent = 100;
    // Fields of other versions or programs ("color=red"), kept as written when the line is made anew.
    QStringList Others;
    // Why the line could not be read (for the user); the entry then plays as the song is, and the
    // line stays as it was until its values are changed.
    QString Problem;
};

// Whether a '#' line of a list is such a line.
bool IsEveningLine(QStringView line);
// Reads such a line; a malformed one gives the song's own key and tempo and says why.
TEntryEvening ReadEveningLine(QStringView line);
// The line to write for the entry; empty when there is nothing to say.
QString EveningLine(const TEntryEvening& evening);

// How a key is named: for the displays in the program's language, or in German as the tool's
// JSON keeps it whatever the language.
enum class TKeyNaming { Shown, German };

// The key as the entry is played: the song's key moved by the evening's transposition, with
// the transposition beside it ("A-Dur (+2)", "A major (+2)" in English); the key alone without
// one; empty when unknown.
QString PlayedKeyName(const TFoundKey& key, int transpose, TKeyNaming naming = TKeyNaming::Shown);

}  // namespace kantiro
