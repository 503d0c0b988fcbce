/*
 * Prints a set list. It reads the list, summarizes the song file of each entry with the session's
 * settings, and prints either numbered text lines or one JSON report, always with the summed
 * length of the evening. A list that cannot be read ends with kExitFile. Missing songs are still
 * listed, but the command then returns kExitFile instead of kExitOk.
 */
#include "setlist_command.h"

#include "cli_session.h"
#include "song_report.h"

#include "document/set_list.h"
#include "document/song_summary.h"
#include "song/midi_error.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kantiro::cli {

int SetListCommand(const QStringList& rawArgs)
{
    // --json is added to the common flags for this command only.
    const TArguments args(rawArgs, CommonValueOptions(), CommonFlags() << QStringLiteral("--json"));
    args.ExpectPositionalCount(1);
    TCliSession session(args);
    TSetList list;
    try {
        list = ReadSetList(args.Positional(0, QT_TRANSLATE_NOOP("CliArguments", "die Setliste")));
    } catch (const EMidiError& error) {
        // A set list that cannot be read leaves as a file error and carries the decoder's message.
        throw TCliExit{kExitFile, error.Message()};
    }
    const bool json = args.Has(QStringLiteral("--json"));
    const TGermanTexts german(json);
    QJsonArray entries;
    QStringList lines;
    // The lengths are summed in 64 bits so that many long songs cannot overflow before the sum is
    // clamped below.
    int64_t total = 0;
    bool allFound = true;
    int number = 0;
    for (const TSetListEntry& entry : list.Entries) {
        // The number counts every entry, found or not, so the numbers in the text, the JSON and
        // the final title count all agree.
        ++number;
        const TSongSummary song = SummarizeSong(entry.FilePath, session.Settings());
        // The list was read in the user's language; its notes are read again for the JSON.
        const QString eveningProblem =
            json && !entry.Evening.Problem.isEmpty() ? ReadEveningLine(entry.Evening.Line).Problem : entry.Evening.Problem;
        // A song title is passed only for audio songs; for other songs EntryTitle gets an empty
        // string.
        const QString title = EntryTitle(entry, song.Audio ? song.Title : QString());
        // One missing song is enough to make allFound false for the rest of the loop.
        allFound &= song.Found;
        total += song.LengthMs;
        // Every entry produces a JSON object, even in text mode; it is only printed when --json is
        // given.
        entries.append(QJsonObject{{"Number", number},
                                   {"File", entry.FilePath},
                                   {"Found", song.Found},
                                   {"Problem", song.Problem},
                                   {"Title", title},
                                   {"LengthMs", song.LengthMs},
                                   {"Length", LengthText(song.LengthMs)},
                                   {"Tempo", song.Tempo},
                                   {"Key", FoundKeyJson(song.FoundKey)},
                                   {"PlayedKey", PlayedKeyName(song.FoundKey, entry.Evening.Transpose, TKeyNaming::German)},
                                   {"Transpose", entry.Evening.Transpose},
                                   {"TempoPercent", entry.Evening.TempoPercent},
                                   {"EveningProblem", eveningProblem},
                                   {"LyricLines", song.LyricLines},
                                   {"Audio", song.Audio},
                                   {"Artist", song.Artist}});
        // Without a naming argument, unlike the German-named JSON field above, the key name is
        // left to PlayedKeyName's default.
        const QString playedKey = PlayedKeyName(song.FoundKey, entry.Evening.Transpose);
        // Left empty at the normal tempo. At 90 percent it becomes " (90 %)" and is placed right
        // after "bpm".
        const QString tempoShare =
            entry.Evening.TempoPercent == 100 ? QString() : QStringLiteral(" (%1 %)").arg(entry.Evening.TempoPercent);
        if (song.Found)
            lines.append(
                QCoreApplication::translate("SetlistCommand", "%1. %2  %3  %4 bpm%5  %6  %n Zeilen", nullptr, song.LyricLines)
                    .arg(number, 2)
                    .arg(title, LengthText(song.LengthMs))
                    .arg(song.Tempo)
                    .arg(tempoShare, playedKey.isEmpty() ? QStringLiteral("-") : playedKey));
        else
            lines.append(QCoreApplication::translate("SetlistCommand", "%1. %2  FEHLT: %3 (%4)")
                             .arg(number, 2)
                             .arg(title, song.Problem, entry.FilePath));
        // An evening note is added as an indented line below the entry, whether or not the song
        // was found.
        if (!entry.Evening.Problem.isEmpty())
            lines.append(QCoreApplication::translate("SetlistCommand", "    Hinweis: %1").arg(entry.Evening.Problem));
    }
    // The total is capped at INT32_MAX. For example, a sum of 3,000,000,000 ms is shown as
    // 2,147,483,647 ms.
    const auto totalMs = static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
    if (json) {
        const QJsonObject report{{"Entries", entries}, {"TotalLengthMs", totalMs}, {"TotalLength", LengthText(totalMs)}};
        PrintOut(QString::fromUtf8(QJsonDocument(report).toJson(QJsonDocument::Indented)));
    } else {
        // %n takes the entry count, so the plural form follows the number of titles.
        lines.append(QCoreApplication::translate("SetlistCommand", "Gesamtlänge: %1 (%n Titel)", nullptr, number)
                         .arg(LengthText(totalMs)));
        PrintOut(lines.join(u'\n') + u'\n');
    }
    // Returns kExitFile only when some song was not found; the report has been printed in full by
    // then.
    return allFound ? kExitOk : kExitFile;
}

}  // namespace kantiro::cli
