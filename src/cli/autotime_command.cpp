/*
 * Carries out the autotime command: it checks the options, loads a text file into the song's
 * lyrics, places the lines in time by a melody (chosen or found) or else by syllables, optionally
 * writes a JSON report, and ends through the command's Finish with the lyrics listing. Every
 * failure leaves as TCliExit with a usage, file or no-text exit code. The report path is compared
 * with the song, text and -o paths before anything is loaded.
 */
#include "autotime_command.h"

#include "cli_session.h"
#include "song_report.h"

#include "common/same_file.h"
#include "song/midi_error.h"
#include "song/whole_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace kantiro::cli {

namespace {

// "3" (the track's first channel with notes) or "3:4" (channel 1-16), tracks counted from 0
// as `info` lists them.
TMelodyChoice ParseMelody(const QString& value)
{
    // Compiled once per thread. Traced: "3" gives track 3 and channel -1; "3:4" gives track 3 and
    // channel index 3; "3:17" and "x" throw.
    static thread_local const QRegularExpression form(QStringLiteral("^(\\d{1,5})(?::(\\d{1,2}))?$"));
    const QRegularExpressionMatch match = form.match(value);
    const int channel = match.hasMatch() && match.hasCaptured(2) ? match.captured(2).toInt() : 0;
    if (!match.hasMatch() || (match.hasCaptured(2) && (channel < 1 || channel > 16)))
        throw TCliExit{kExitUsage,
                       QCoreApplication::translate("AutotimeCommand",
                                                   "--melody erwartet SPUR oder SPUR:KANAL (Kanal 1 bis 16), nicht \"%1\".")
                           .arg(value)};
    return {match.captured(1).toInt(), match.hasCaptured(2) ? channel - 1 : -1};
}

QJsonObject PartJson(const TMelodyPart& part)
{
    // The channel is kept from 0 and written as 1 to 16, the reverse of ParseMelody's channel - 1.
    return QJsonObject{{"Track", part.Track}, {"Channel", part.Channel + 1}, {"Name", part.Name},
                       {"Instrument", part.Instrument}, {"Notes", part.NoteCount}};
}

QJsonObject ReportJson(const TMelodyTiming& timing)
{
    QJsonArray lines;
    for (const TLineTiming& line : timing.Lines)
        lines.append(QJsonObject{{"Class", LineKindName(line.Kind)}, {"Syllables", line.Syllables}, {"Tick", line.Tick}});
    // A timing without a melody writes null for "Melody"; "Method" reads "melody" only when
    // ByMelody is set.
    return QJsonObject{{"Melody", timing.Melody ? QJsonValue(PartJson(*timing.Melody)) : QJsonValue()},
                       {"Method", timing.ByMelody ? QStringLiteral("melody") : QStringLiteral("syllables")},
                       {"MethodText", timing.MethodGerman},
                       {"Language", timing.Language ? LanguageCode(*timing.Language) : QString()},
                       {"Lines", lines}};
}

// The report must never take the place of a file the command reads or writes.
void RefuseReportOnto(const QString& report, const TArguments& args)
{
    const struct {
        QString Path;
        const char* What;
    } files[] = {{args.Positional().value(0), QT_TRANSLATE_NOOP("AutotimeCommand", "das Lied")},
                 {args.Positional().value(1), QT_TRANSLATE_NOOP("AutotimeCommand", "die Textdatei")},
                 {args.Value(QStringLiteral("-o")), QT_TRANSLATE_NOOP("AutotimeCommand", "die Zieldatei (-o)")}};
    for (const auto& file : files)
        if (SameFile(report, file.Path))
            throw TCliExit{kExitUsage,
                           QCoreApplication::translate("AutotimeCommand", "Der Bericht \"%1\" würde %2 überschreiben: bitte "
                                                                          "für --report eine andere Datei angeben.")
                               .arg(report, QCoreApplication::translate("AutotimeCommand", file.What))};
}

void WriteReport(const QString& path, const TMelodyTiming& timing)
{
    const QByteArray json = QJsonDocument(ReportJson(timing)).toJson();
    try {
        SaveWholeFile(path, json);
    } catch (const EMidiError& error) {
        throw TCliExit{kExitFile, error.Message()};
    }
}

}  // namespace

int AutotimeCommand(const QStringList& args)
{
    TSongCommand command(args, 2, {QStringLiteral("--melody"), QStringLiteral("--report")});
    // --report is checked before --melody is parsed and before the text file loads, so a report
    // that would overwrite an input fails before any work is done.
    const QString report = command.Args.Value(QStringLiteral("--report"));
    if (command.Args.Has(QStringLiteral("--report")))
        RefuseReportOnto(report, command.Args);
    std::optional<TMelodyChoice> choice;
    if (command.Args.Has(QStringLiteral("--melody")))
        choice = ParseMelody(command.Args.Value(QStringLiteral("--melody")));
    const QString textFile = command.Args.Positional(1, QT_TRANSLATE_NOOP("CliArguments", "die Textdatei"));
    // A missing text file gets its own message before LoadTextFile runs.
    if (!QFile::exists(textFile))
        throw TCliExit{kExitFile,
                       QCoreApplication::translate("AutotimeCommand", "Die Datei \"%1\" gibt es nicht.").arg(textFile)};
    TDocument& document = command.Document;
    IUserPrompt& prompt = command.Session.Prompt();
    const TTextLoad load = document.LoadTextFile(textFile, prompt);
    if (!load.Loaded)
        throw TCliExit{kExitFile,
                       load.Message.isEmpty()
                           ? QCoreApplication::translate("AutotimeCommand", "Die Datei \"%1\" enthält keinen Text.").arg(textFile)
                           : QString(load.Message).replace(u'\r', u'\n')};
    TMelodyTiming timing;
    try {
        timing = document.ApplyMelodyTiming(choice, prompt);
    } catch (const EMidiError& error) {
        throw TCliExit{kExitFile, error.Message()};
    }
    if (!timing.Applied)
        throw TCliExit{choice ? kExitUsage : kExitNoText, timing.Error};
    // When the timing fell back to syllables, its method text goes to stderr so the user learns
    // the lines were not placed by a melody.
    if (!timing.ByMelody)
        PrintErr(timing.Method);
    if (command.Args.Has(QStringLiteral("--report")))
        WriteReport(report, timing);
    // The report is written only once the timing has applied; Finish then receives the listing of
    // the new lyrics.
    return command.Finish(LyricsListing(document.Song));
}

}  // namespace kantiro::cli
