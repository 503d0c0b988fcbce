#include "stage/band_state.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>

namespace kantiro {

namespace {

QJsonValue LineObject(const AStageLines& lines, int index)
{
    if (index < 0 || index >= static_cast<int>(lines.size()))
        return QJsonValue::Null;
    const TStageLine& line = lines[static_cast<size_t>(index)];
    QJsonArray chords;
    for (const TLineChord& chord : ChordsOfLine(line.Chords))
        chords.append(QJsonObject{{QStringLiteral("at"), chord.Column}, {QStringLiteral("name"), chord.Name}});
    return QJsonObject{{QStringLiteral("sung"), line.Sung},
                       {QStringLiteral("chords"), chords},
                       {QStringLiteral("heading"), line.Heading},
                       // Chords without words to sing: the page shows them in the words' place.
                       {QStringLiteral("interlude"), line.Sung.trimmed().isEmpty()}};
}

}  // namespace

QByteArray BandStateMessage(const TBandView& view)
{
    bool hasChords = false, hasHeadings = false;
    for (const TStageLine& line : view.Lines) {
        hasChords = hasChords || (!line.Chords.trimmed().isEmpty() && !line.Sung.trimmed().isEmpty());
        hasHeadings = hasHeadings || !line.Heading.isEmpty();
    }
    const int32_t length = std::max(view.LengthMs, 0);
    // Whole seconds: the page moves its bar on by itself between them, and a state that
    // changes only once a second costs 50 pages next to nothing.
    const int32_t elapsed = std::clamp(view.Ms, 0, length) / 1000 * 1000;
    const bool nextTitleDue = NextTitleDue(view.Lines, view.At, view.Ms, view.LengthMs);
    const QJsonObject state{
        {QStringLiteral("title"), view.Title},
        {QStringLiteral("message"), StageMessage(view.Title, view.Lines, view.LengthMs)},
        {QStringLiteral("line"), LineObject(view.Lines, view.At.Current)},
        {QStringLiteral("next"), LineObject(view.Lines, view.At.Next)},
        {QStringLiteral("countIn"), view.At.CountIn ? std::max(view.At.CountInBeats, 1) : 0},
        {QStringLiteral("hasChords"), hasChords},
        {QStringLiteral("hasHeadings"), hasHeadings},
        {QStringLiteral("elapsed"), elapsed},
        {QStringLiteral("length"), length},
        {QStringLiteral("playing"), view.Playing},
        {QStringLiteral("nextTitle"), nextTitleDue ? view.NextTitle : QString()},
        {QStringLiteral("notice"), view.Notice},
        {QStringLiteral("remote"), view.Remote},
    };
    return QJsonDocument(state).toJson(QJsonDocument::Compact);
}

}  // namespace kantiro
