/*
 * Implements the info, dump and convert commands. Each one parses its arguments against the common
 * options, expects exactly one song file, opens it through a TCliSession into a TDocument, and
 * then prints a report from song_report or saves a copy. Usage errors are checked before anything
 * is opened.
 */
#include "song_commands.h"

#include "cli_session.h"
#include "song_report.h"

#include "song/decoder.h"
#include "song/midi_error.h"
#include "song/song_writer.h"

#include <QCoreApplication>
#include <QJsonDocument>

namespace kantiro::cli {

namespace {

// Prints an indented JSON object as UTF-8 to standard output.
void PrintJson(const QJsonObject& object)
{
    PrintOut(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented)));
}

}  // namespace

// --json chooses the JSON report; without it the same fields are printed as text.
int InfoCommand(const QStringList& rawArgs)
{
    const TArguments args(rawArgs, CommonValueOptions(), CommonFlags());
    args.ExpectPositionalCount(1);
    TCliSession session(args);
    TDocument document;
    session.Open(document, args.Positional(0, QT_TRANSLATE_NOOP("CliArguments", "das Lied")));
    if (args.Has(QStringLiteral("--json")))
        PrintJson(SongInfoJson(document.Song));
    else
        PrintOut(SongInfoText(document.Song));
    return kExitOk;
}

// Both paths fill document.Song, which the reference song points to, so the dump below reads
// whichever path ran.
int DumpCommand(const QStringList& rawArgs)
{
    const TArguments args(rawArgs, CommonValueOptions(), CommonFlags() << QStringLiteral("--decode-only"));
    args.ExpectPositionalCount(1);
    TCliSession session(args);
    TDocument document;
    TSong& song = document.Song;
    const QString file = args.Positional(0, QT_TRANSLATE_NOOP("CliArguments", "die Midi-Datei"));
    // With --decode-only, only DecodeMidiFile runs on the file, and session.Open is skipped. Its
    // EMidiError is turned into kExitFile here.
    if (args.Has(QStringLiteral("--decode-only"))) {
        try {
            DecodeMidiFile(song, file, session.Settings());
        } catch (const EMidiError& error) {
            throw TCliExit{kExitFile, error.Message()};
        }
    } else {
        session.Open(document, file);
    }
    if (args.Has(QStringLiteral("--json")))
        PrintJson(EventDumpJson(song));
    else
        PrintOut(EventDumpText(song));
    return kExitOk;
}

// The format and target checks run before the session is created or the file is read.
int ConvertCommand(const QStringList& rawArgs)
{
    const TArguments args(rawArgs, CommonValueOptions() << QStringLiteral("--format"), CommonFlags());
    args.ExpectPositionalCount(1);
    const QString format = args.Value(QStringLiteral("--format"));
    // Only the exact strings "0" and "1" pass; for example, "01" or " 1" is refused.
    if (format != QLatin1String("0") && format != QLatin1String("1"))
        throw TCliExit{kExitUsage, QCoreApplication::translate("SongCommands", "--format muss 0 oder 1 sein.")};
    const QString out = args.Value(QStringLiteral("-o"));
    if (out.isEmpty())
        throw TCliExit{kExitUsage, QCoreApplication::translate("SongCommands", "Es fehlt die Zieldatei (-o DATEI).")};
    // An audio song is refused by its file name before it is opened.
    if (IsAudioSongFile(args.Positional(0, QT_TRANSLATE_NOOP("CliArguments", "die Midi-Datei"))))
        throw TCliExit{kExitUsage,
                       QCoreApplication::translate("SongCommands",
                                                   "Ein Audio-Lied wird nicht als Midi-Datei gespeichert: -o der Befehle, die es "
                                                   "ändern, schreibt seine Zeilen als LRC-Datei.")};
    TCliSession session(args);
    TDocument document;
    session.Open(document, args.Positional(0, QT_TRANSLATE_NOOP("CliArguments", "die Midi-Datei")));
    // The note is computed only for format 0. It is printed to stderr, and saving continues
    // anyway.
    if (const QString note = format == QLatin1String("0") ? Format0VerseNote(document.Song) : QString(); !note.isEmpty())
        PrintErr(note + u'\n');
    // After the check above, toInt can only give 0 or 1.
    session.Save(document, out, format.toInt());
    return kExitOk;
}

}  // namespace kantiro::cli
