/*
 * Reads and writes the "#EXTKANTIRO:" line that holds an entry's evening transposition and tempo,
 * and provides the TSetList setters for them. ReadEveningLine keeps the raw line together with the
 * values it stood for. While the current values still match those, EveningLine writes the raw line
 * back unchanged; otherwise it builds a new line from the values that differ from the defaults,
 * followed by the fields it does not know. A line that cannot be read records a Problem and keeps
 * the default values. A setter clamps its value and, on a real change, drops such a line and marks
 * the list.
 */
#include "document/set_list_evening.h"

#include "document/set_list.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace kantiro {

namespace {

// Matched case-insensitively but always written in this form.
const QLatin1String kTag("#EXTKANTIRO:");

QString SignedNumber(int value)
{
    // 2 gives "+2", -3 gives "-3", and 0 gives "0".
    return value > 0 ? QStringLiteral("+%1").arg(value) : QString::number(value);
}

// Accepts one to three digits, with a sign only when `sign` is true. "+007" gives 7; "1.5", "" and
// "1000" give nothing.
std::optional<int> Number(const QString& text, bool sign)
{
    static const QRegularExpression withSign(QStringLiteral("^[+-]?[0-9]{1,3}$"));
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
    if (!(sign ? withSign : digits).match(text).hasMatch())
        return std::nullopt;
    return text.toInt();
}

// A line that could not be read gives way to the values the musician chose instead of it.
void Rewrite(TEntryEvening& evening)
{
    // Only an unreadable line is cleared. A readable one keeps Line so EveningLine can compare its
    // values.
    if (evening.Problem.isEmpty())
        return;
    evening.Problem.clear();
    evening.Line.clear();
}

}  // namespace

bool IsEveningLine(QStringView line)
{
    return line.startsWith(kTag, Qt::CaseInsensitive);
}

TEntryEvening ReadEveningLine(QStringView line)
{
    TEntryEvening evening;
    evening.Line = line.toString();
    // These defaults stand for absent fields: "#EXTKANTIRO:tempo=95" gives transpose 0.
    int transpose = 0;
    int tempo = 100;
    bool transposeSeen = false;
    bool tempoSeen = false;
    QString problem;
    // Keeps only the first problem found.
    const auto note = [&problem](const QString& what) {
        if (problem.isEmpty())
            problem = what;
    };
    const QString body = line.sliced(kTag.size()).toString();
    // Empty fields are skipped, so "transpose=+2,,tempo=95" is still readable.
    for (const QString& part : body.split(u',')) {
        const QString field = part.trimmed();
        if (field.isEmpty())
            continue;
        const qsizetype equals = field.indexOf(u'=');
        // -1 means there is no '=' and 0 means there is no name.
        if (equals <= 0) {
            note(QCoreApplication::translate("SetListEvening", "\"%1\" ist keine Angabe der Form Name=Wert").arg(field));
            continue;
        }
        // Names are compared in lower case; values are trimmed.
        const QString name = field.first(equals).trimmed().toLower();
        const QString value = field.sliced(equals + 1).trimmed();
        if (name == QLatin1String("transpose")) {
            const std::optional<int> semitones = Number(value, true);
            if (transposeSeen) {
                note(QCoreApplication::translate("SetListEvening", "transpose steht zweimal darin"));
                continue;
            }
            // "transpose=+7" is a problem, and so is a value of more than three digits.
            if (!semitones || std::abs(*semitones) > kEveningTransposeLimit) {
                note(QCoreApplication::translate("SetListEvening", "die Transponierung \"%1\" liegt nicht zwischen -6 und +6")
                         .arg(value));
                continue;
            }
            transpose = *semitones;
            transposeSeen = true;
        } else if (name == QLatin1String("tempo")) {
            // No sign is allowed here, so "tempo=+95" is a problem.
            const std::optional<int> percent = Number(value, false);
            if (tempoSeen) {
                note(QCoreApplication::translate("SetListEvening", "tempo steht zweimal darin"));
                continue;
            }
            if (!percent || *percent < kEveningTempoLowest || *percent > kEveningTempoHighest) {
                note(QCoreApplication::translate("SetListEvening", "das Tempo \"%1\" liegt nicht zwischen 50 und 150 Prozent")
                         .arg(value));
                continue;
            }
            tempo = *percent;
            tempoSeen = true;
        } else {
            // Unknown fields are kept trimmed, in their order, and are written back after
            // transpose and tempo.
            evening.Others.append(field);
        }
    }
    // One problem voids the whole line: "transpose=+2,tempo=200" plays at 0 and 100 %.
    if (!problem.isEmpty()) {
        // A line made anew once the values change keeps the fields of others; what could not
        // be read gives way to the values chosen then.
        //: Titel (an entry of a set list) → song; Tonart → key
        evening.Problem =
            QCoreApplication::translate("SetListEvening",
                                        "Die Zeile \"%1\" ist nicht lesbar: %2. Der Titel spielt in seiner eigenen Tonart und "
                                        "seinem eigenen Tempo.")
                .arg(evening.Line, problem);
        return evening;
    }
    // Current and as-read values start equal, so an unchanged entry writes its line back exactly.
    evening.Transpose = evening.LineTranspose = transpose;
    evening.TempoPercent = evening.LineTempoPercent = tempo;
    return evening;
}

QString EveningLine(const TEntryEvening& evening)
{
    // "#EXTKANTIRO: Transpose=+02" is written back exactly as read until its value changes; after
    // a change to +3 it becomes "#EXTKANTIRO:transpose=+3".
    if (!evening.Line.isEmpty() && evening.Transpose == evening.LineTranspose && evening.TempoPercent == evening.LineTempoPercent)
        return evening.Line;
    QStringList fields;
    if (evening.Transpose != 0)
        fields.append(QStringLiteral("transpose=") + SignedNumber(evening.Transpose));
    if (evening.TempoPercent != 100)
        fields.append(QStringLiteral("tempo=%1").arg(evening.TempoPercent));
    fields += evening.Others;
    // With default values and no other fields nothing is written, and no line is added to the
    // list.
    if (fields.isEmpty())
        return {};
    return kTag + fields.join(u',');
}

QString PlayedKeyName(const TFoundKey& key, int transpose, TKeyNaming naming)
{
    if (!key.Known)
        return {};
    const TMusicalKey played = TransposedKey(key.Key, transpose);
    const QString name = naming == TKeyNaming::Shown ? ShownKeyName(played) : KeyName(played);
    if (transpose == 0)
        return name;
    // A transposition of +2 gives "A-Dur (+2)".
    return QStringLiteral("%1 (%2)").arg(name, SignedNumber(transpose));
}

void TSetList::SetTranspose(int index, int semitones)
{
    if (index < 0 || index >= static_cast<int>(Entries.size()))
        return;
    TEntryEvening& evening = Entries[static_cast<size_t>(index)].Evening;
    // The value is clamped first, so 9 becomes 6.
    const int value = std::clamp(semitones, -kEveningTransposeLimit, kEveningTransposeLimit);
    // An unchanged value marks nothing and keeps an unreadable line as it is.
    if (value == evening.Transpose)
        return;
    evening.Transpose = value;
    Rewrite(evening);
    MarkChanged();
}

void TSetList::SetTempoPercent(int index, int percent)
{
    if (index < 0 || index >= static_cast<int>(Entries.size()))
        return;
    TEntryEvening& evening = Entries[static_cast<size_t>(index)].Evening;
    // 200 becomes 150, and 10 becomes 50.
    const int value = std::clamp(percent, kEveningTempoLowest, kEveningTempoHighest);
    if (value == evening.TempoPercent)
        return;
    evening.TempoPercent = value;
    Rewrite(evening);
    MarkChanged();
}

}  // namespace kantiro
