/*
 * Turns a TBandView into the compact JSON state for the band's browser page. BandStateMessage
 * collects the title, timing, set list and the current and next lines. LineObject gives each
 * line's words, heading and chord array. When settings are present, it adds one chord array per
 * instrument of BandInstruments, transposed by ShiftedChordLine and spelled for the key that
 * instrument reads in.
 */
#include "stage/band_state.h"

#include "stage/live_chords.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>

namespace kantiro {

namespace {

// Builds one {"at": column, "name": chord} object per chord that ChordsOfLine finds; a line
// without chords gives an empty array.
QJsonArray ChordArray(const QString& chordLine)
{
    QJsonArray chords;
    for (const TLineChord& chord : ChordsOfLine(chordLine))
        chords.append(QJsonObject{{QStringLiteral("at"), chord.Column}, {QStringLiteral("name"), chord.Name}});
    return chords;
}

// The server sends each instrument's chords rather than letting the page transpose them: the
// page then spells every chord exactly as the program does, and a line holds few chords.
QJsonObject InstrumentChords(const TBandView& view, const QString& chordLine)
{
    QJsonObject variants;
    // Without settings or chords the object stays empty, and LineObject then leaves out "for".
    if (!view.ChordSettings || chordLine.trimmed().isEmpty())
        return variants;
    for (const TBandInstrument& instrument : BandInstruments()) {
        // Spelling follows the instrument's own key: a played C (0) on "bb" (+2) reads in D, a
        // sharp key.
        const bool sharp = SharpKey(view.PlayedRoot + instrument.Semitones, view.PlayedMinor);
        variants.insert(QLatin1String(instrument.Name),
                        ChordArray(ShiftedChordLine(chordLine, instrument.Semitones, sharp, *view.ChordSettings)));
    }
    return variants;
}

QJsonValue LineObject(const TBandView& view, int index)
{
    const AStageLines& lines = view.Lines;
    // An index outside the lines, such as -1, gives JSON null.
    if (index < 0 || index >= static_cast<int>(lines.size()))
        return QJsonValue::Null;
    const TStageLine& line = lines[static_cast<size_t>(index)];
    QJsonObject object{{QStringLiteral("sung"), line.Sung},
                       {QStringLiteral("chords"), ChordArray(line.Chords)},
                       {QStringLiteral("heading"), line.Heading},
                       // Chords without words to sing: the page shows them in the words' place.
                       {QStringLiteral("interlude"), line.Sung.trimmed().isEmpty()}};
    const QJsonObject variants = InstrumentChords(view, line.Chords);
    if (!variants.isEmpty())
        object.insert(QStringLiteral("for"), variants);
    return object;
}

QJsonArray SetListArray(const std::vector<TBandSetEntry>& entries)
{
    QJsonArray list;
    for (const TBandSetEntry& entry : entries)
        list.append(QJsonObject{{QStringLiteral("title"), entry.Title},
                                {QStringLiteral("key"), entry.Key},
                                {QStringLiteral("current"), entry.Current}});
    return list;
}

}  // namespace

const std::vector<TBandInstrument>& BandInstruments()
{
    static const std::vector<TBandInstrument> instruments{
        {"capo1", -1}, {"capo2", -2}, {"capo3", -3}, {"capo4", -4}, {"capo5", -5}, {"capo6", -6},
        {"capo7", -7}, {"bb", 2},     {"eb", -3},    {"f", 7},
    };
    return instruments;
}

QByteArray BandStateMessage(const TBandView& view)
{
    bool hasChords = false, hasHeadings = false;
    for (const TStageLine& line : view.Lines) {
        // Only lines with both chords and words count, so interludes alone leave hasChords false.
        hasChords = hasChords || (!line.Chords.trimmed().isEmpty() && !line.Sung.trimmed().isEmpty());
        hasHeadings = hasHeadings || !line.Heading.isEmpty();
    }
    // A negative length becomes 0. Elapsed is clamped into 0..length and floored to whole seconds:
    // 12345 ms gives 12000.
    const int32_t length = std::max(view.LengthMs, 0);
    // Whole seconds: the page moves its bar on by itself between them, and a state that
    // changes only once a second costs 50 pages next to nothing.
    const int32_t elapsed = std::clamp(view.Ms, 0, length) / 1000 * 1000;
    // The next title goes out only once NextTitleDue says so; otherwise the field is an empty
    // string.
    const bool nextTitleDue = NextTitleDue(view.Lines, view.At, view.Ms, view.LengthMs);
    // countIn is at least 1 while a count-in runs, and 0 otherwise.
    const QJsonObject state{
        {QStringLiteral("title"), view.Title},
        {QStringLiteral("message"), StageMessage(view.Title, view.Lines, view.LengthMs)},
        {QStringLiteral("line"), LineObject(view, view.At.Current)},
        {QStringLiteral("next"), LineObject(view, view.At.Next)},
        {QStringLiteral("countIn"), view.At.CountIn ? std::max(view.At.CountInBeats, 1) : 0},
        {QStringLiteral("hasChords"), hasChords},
        {QStringLiteral("hasHeadings"), hasHeadings},
        {QStringLiteral("elapsed"), elapsed},
        {QStringLiteral("length"), length},
        {QStringLiteral("playing"), view.Playing},
        {QStringLiteral("nextTitle"), nextTitleDue ? view.NextTitle : QString()},
        {QStringLiteral("notice"), view.Notice},
        {QStringLiteral("remote"), view.Remote},
        {QStringLiteral("key"), view.Key},
        {QStringLiteral("set"), SetListArray(view.SetList)},
    };
    return QJsonDocument(state).toJson(QJsonDocument::Compact);
}

}  // namespace kantiro
