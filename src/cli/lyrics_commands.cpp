#include "lyrics_commands.h"

#include "cli_session.h"
#include "song_report.h"

#include "lyrics/dke_file.h"
#include "lyrics/lrc_file.h"
#include "lyrics/line_cleaning.h"
#include "lyrics/lyrics_text_file.h"
#include "lyrics/readers/plain_text_reader.h"
#include "lyrics/text_editing.h"
#include "lyrics/text_tools.h"
#include "lyrics/transposition.h"
#include "song/midi_error.h"

#include <QFile>

#include <functional>

namespace kantiro::cli {

namespace {

// A text file written by a person: UTF-8 (with or without mark), else Windows-1252.
QStringList ReadEditorLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TCliExit{kExitFile, QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(path, file.errorString())};
    return SplitTextLines(ReadUtf8OrWindows1252(file.readAll()));
}

void RequireOutput(const TArguments& args, const char* what)
{
    if (args.Value(QStringLiteral("-o")).isEmpty())
        throw TCliExit{kExitUsage, QStringLiteral("Es fehlt die Zieldatei (-o %1).").arg(QString::fromUtf8(what))};
}

int EndStampedEditWith(TSongCommand& command, const QStringList& lines)
{
    const TEditEnd end = EndStampedEdit(command.Song, command.Session.Settings(), lines, command.Session.Prompt());
    if (!end.Ended)
        throw TCliExit{kExitFile, end.Error};
    return command.Finish(LyricsListing(command.Song));
}

// An import of timed lines into the song: shows the lines, or writes the song with -o.
template <typename TImport>
int TimedImportCommand(const QStringList& args, const char* what, TImport import)
{
    TSongCommand command(args, 2);
    TTransposeState transposition;
    const auto result = import(command, command.Args.Positional(1, what), transposition);
    if (!result.Imported)
        throw TCliExit{kExitFile, result.Message};
    return command.Finish(LyricsListing(command.Song));
}

// Writes a file made from the song with -o.
int ExportCommand(const QStringList& args, const char* target, void (*write)(const TSong&, const QString&))
{
    TSongCommand command(args, 1);
    RequireOutput(command.Args, target);
    try {
        write(command.Song, command.Args.Value(QStringLiteral("-o")));
    } catch (const EMidiError& error) {
        throw TCliExit{kExitFile, error.Message()};
    }
    return kExitOk;
}

}  // namespace

int LyricsCommand(const QStringList& args)
{
    TSongCommand command(args, 1);
    PrintOut(LyricsListing(command.Song));
    return kExitOk;
}

int ImportTextCommand(const QStringList& args)
{
    TSongCommand command(args, 2);
    const QString textFile = command.Args.Positional(1, "die Textdatei");
    if (!QFile::exists(textFile))
        throw TCliExit{kExitFile, QStringLiteral("Die Datei \"%1\" gibt es nicht.").arg(textFile)};
    const TTextLoad load = LoadTextFile(command.Song, command.Session.Settings(), textFile, command.Session.Prompt());
    if (!load.Loaded)
        throw TCliExit{kExitFile, load.Message.isEmpty() ? QStringLiteral("Die Datei \"%1\" enthält keinen Text.").arg(textFile)
                                                         : QString(load.Message).replace(u'\r', u'\n')};
    return command.Finish(LyricsListing(command.Song));
}

int EditCommand(const QStringList& args)
{
    TSongCommand command(args, 1, {QStringLiteral("--plain"), QStringLiteral("--mtc")});
    const bool plain = command.Args.Has(QStringLiteral("--plain"));
    if (plain == command.Args.Has(QStringLiteral("--mtc")))
        throw TCliExit{kExitUsage, QStringLiteral("Bitte genau eine der Optionen --plain DATEI oder --mtc DATEI angeben.")};
    const QStringList lines = ReadEditorLines(command.Args.Value(plain ? QStringLiteral("--plain") : QStringLiteral("--mtc")));
    if (!plain)
        return EndStampedEditWith(command, lines);
    const TEditEnd end = EndPlainEdit(command.Song, command.Session.Settings(), lines, command.Session.Prompt());
    if (!end.Ended)
        throw TCliExit{kExitFile, end.Error};
    return command.Finish(LyricsListing(command.Song));
}

int DkeImportCommand(const QStringList& args)
{
    return TimedImportCommand(args, "die DKE-Datei", [](TSongCommand& command, const QString& file, TTransposeState& transposition) {
        return ImportDKEFile(command.Song, command.Session.Settings(), file, command.Session.Prompt(), transposition);
    });
}

int DkeExportCommand(const QStringList& args)
{
    return ExportCommand(args, "DATEI.dke", &ExportDKEFile);
}

int LrcImportCommand(const QStringList& args)
{
    return TimedImportCommand(args, "die LRC-Datei", [](TSongCommand& command, const QString& file, TTransposeState& transposition) {
        return ImportLrcFile(command.Song, command.Session.Settings(), file, command.Session.Prompt(), transposition);
    });
}

int LrcExportCommand(const QStringList& args)
{
    return ExportCommand(args, "DATEI.lrc", &ExportLrcFile);
}

int TextExportCommand(const QStringList& args)
{
    return ExportCommand(args, "DATEI.txt", &SaveLyricsText);
}

int StripChordsCommand(const QStringList& args)
{
    TSongCommand command(args, 1);
    return EndStampedEditWith(command, ChordLinesRemoved(command.Song, command.Session.Settings()));
}

int StripPunctuationCommand(const QStringList& args)
{
    TSongCommand command(args, 1);
    return EndStampedEditWith(command, PunctuationRemoved(command.Song, command.Session.Settings()));
}

int InsertChordLinesCommand(const QStringList& args)
{
    TSongCommand command(args, 1, {}, {QStringLiteral("--title-lines")});
    const bool titleLines = command.Args.Has(QStringLiteral("--title-lines"));
    return EndStampedEditWith(command, EmptyChordLinesInserted(command.Song, command.Session.Settings(), titleLines));
}

}  // namespace kantiro::cli
