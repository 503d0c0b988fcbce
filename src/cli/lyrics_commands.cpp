/*
 * Shows, imports, exports and rewrites a song's lyrics. Each command opens the song through
 * TSongCommand. Imports and edits change the document and end in Finish, which prints the line
 * listing or saves the song with -o. Exports require -o and write a separate file through a
 * TDocument member pointer, leaving the song unsaved. The text tools work out changed lines and
 * pass them to EndStampedEdit, the same path that edit --mtc takes. Missing text exits with the
 * no-text code, and other failures exit with the file-error code.
 */
#include "lyrics_commands.h"

#include "cli_session.h"
#include "song_report.h"

#include "lyrics/line_cleaning.h"
#include "lyrics/readers/document_error.h"
#include "lyrics/readers/lyrics_document.h"
#include "lyrics/readers/plain_text_reader.h"
#include "song/midi_error.h"

#include <QCoreApplication>
#include <QFile>

#include <functional>

namespace kantiro::cli {

namespace {

// A text file written by a person: UTF-8 (with or without mark), else Windows-1252.
QStringList ReadEditorLines(const QString& path)
{
    try {
        // Only EDocumentError becomes a file error; the text is split into lines after decoding.
        return SplitTextLines(ReadPlainText(ReadLyricsFileBytes(path)));
    } catch (const EDocumentError& error) {
        throw TCliExit{kExitFile, error.Message()};
    }
}

// `what` is the file pattern shown in the message, such as "DATEI.lrc", and is passed through
// untranslated.
void RequireOutput(const TArguments& args, const char* what)
{
    if (args.Value(QStringLiteral("-o")).isEmpty())
        throw TCliExit{
            kExitUsage,
            QCoreApplication::translate("LyricsCommands", "Es fehlt die Zieldatei (-o %1).").arg(QString::fromUtf8(what))};
}

// The tool has no edit that could stay open: an edit without text leaves the song unchanged.
int FinishEdit(TSongCommand& command, const TEditEnd& end, const QString& noTextMessage)
{
    // NoText is checked first, so it takes precedence over any other outcome of the edit.
    if (end.NoText)
        throw TCliExit{kExitNoText, noTextMessage};
    if (!end.Ended)
        throw TCliExit{kExitFile, end.Error};
    return command.Finish(LyricsListing(command.Document.Song));
}

void RequireLyrics(const TSongCommand& command)
{
    // Checked before the tool runs, so a song without lines exits with no-text instead of starting
    // an edit.
    if (command.Document.Song.LyricsLineCount() == 0)
        throw TCliExit{kExitNoText, QCoreApplication::translate("LyricsCommands", "Das Lied hat keinen Text.")};
}

// An import of timed lines into the song: shows the lines, or writes the song with -o.
template <typename TImport>
int TimedImportCommand(const QStringList& args, const char* what, TImport import)
{
    TSongCommand command(args, 2);
    // The import runs on the opened document with the second positional as its file; a failed
    // import exits with the import's own message as a file error.
    const auto result = import(command.Document, command.Args.Positional(1, what), command.Session.Prompt());
    if (!result.Imported)
        throw TCliExit{kExitFile, result.Message};
    return command.Finish(LyricsListing(command.Document.Song));
}

// Writes a file made from the song with -o.
int ExportCommand(const QStringList& args, const char* target, void (TDocument::*write)(const QString&) const)
{
    TSongCommand command(args, 1);
    RequireOutput(command.Args, target);
    try {
        (command.Document.*write)(command.Args.Value(QStringLiteral("-o")));
    } catch (const EMidiError& error) {
        throw TCliExit{kExitFile, error.Message()};
    }
    return kExitOk;
}

// A text tool: the song's lines, changed, taken over as an edit with position stamps.
int RunTextTool(TSongCommand& command, const QStringList& lines)
{
    RequireLyrics(command);
    const TEditEnd end = command.Document.EndStampedEdit(lines, command.Session.Prompt());
    return FinishEdit(command, end, QCoreApplication::translate("LyricsCommands", "Nach dem Entfernen bleibt kein Text übrig."));
}

}  // namespace

int LyricsCommand(const QStringList& args)
{
    TSongCommand command(args, 1);
    PrintOut(LyricsListing(command.Document.Song));
    return kExitOk;
}

int ImportTextCommand(const QStringList& args)
{
    TSongCommand command(args, 2);
    const QString textFile = command.Args.Positional(1, QT_TRANSLATE_NOOP("CliArguments", "die Textdatei"));
    // Checked up front so that a missing file gets its own message instead of a failed load.
    if (!QFile::exists(textFile))
        throw TCliExit{kExitFile, QCoreApplication::translate("LyricsCommands", "Die Datei \"%1\" gibt es nicht.").arg(textFile)};
    const TTextLoad load = command.Document.LoadTextFile(textFile, command.Session.Prompt());
    // Without a message of its own, a failed load is reported as a file with no text; otherwise
    // its carriage returns become line feeds.
    if (!load.Loaded)
        throw TCliExit{kExitFile,
                       load.Message.isEmpty()
                           ? QCoreApplication::translate("LyricsCommands", "Die Datei \"%1\" enthält keinen Text.").arg(textFile)
                           : QString(load.Message).replace(u'\r', u'\n')};
    return command.Finish(LyricsListing(command.Document.Song));
}

int EditCommand(const QStringList& args)
{
    TSongCommand command(args, 1, {QStringLiteral("--plain"), QStringLiteral("--mtc")});
    const bool plain = command.Args.Has(QStringLiteral("--plain"));
    // The two sides are equal when both options or neither are given, so exactly one is required.
    if (plain == command.Args.Has(QStringLiteral("--mtc")))
        throw TCliExit{kExitUsage,
                       QCoreApplication::translate("LyricsCommands",
                                                   "Bitte genau eine der Optionen --plain DATEI oder --mtc DATEI angeben.")};
    const QString file = command.Args.Value(plain ? QStringLiteral("--plain") : QStringLiteral("--mtc"));
    // Read before the edit, so an unreadable file exits with a file error before the song changes.
    const QStringList lines = ReadEditorLines(file);
    IUserPrompt& prompt = command.Session.Prompt();
    // Plain lines and lines with MTC stamps go to different document edits; both end in the same
    // FinishEdit checks.
    const TEditEnd end = plain ? command.Document.EndPlainEdit(lines, prompt) : command.Document.EndStampedEdit(lines, prompt);
    return FinishEdit(
        command, end,
        QCoreApplication::translate("LyricsCommands", "Die Datei \"%1\" enthält keinen Text - das Lied bleibt unverändert.")
            .arg(file));
}

int DkeImportCommand(const QStringList& args)
{
    return TimedImportCommand(
        args, QT_TRANSLATE_NOOP("CliArguments", "die DKE-Datei"),
        [](TDocument& document, const QString& file, IUserPrompt& prompt) { return document.ImportDKEFile(file, prompt); });
}

int DkeExportCommand(const QStringList& args)
{
    // "DATEI.dke" only names the expected target in the message for a missing -o.
    return ExportCommand(args, "DATEI.dke", &TDocument::ExportDKEFile);
}

int LrcImportCommand(const QStringList& args)
{
    return TimedImportCommand(
        args, QT_TRANSLATE_NOOP("CliArguments", "die LRC-Datei"),
        [](TDocument& document, const QString& file, IUserPrompt& prompt) { return document.ImportLrcFile(file, prompt); });
}

int LrcExportCommand(const QStringList& args)
{
    return ExportCommand(args, "DATEI.lrc", &TDocument::ExportLrcFile);
}

int TextExportCommand(const QStringList& args)
{
    return ExportCommand(args, "DATEI.txt", &TDocument::SaveLyricsText);
}

int StripChordsCommand(const QStringList& args)
{
    TSongCommand command(args, 1);
    // The lines without chord lines go through the stamped edit, like a file passed with edit
    // --mtc.
    return RunTextTool(command, command.Document.ChordLinesRemoved());
}

int StripPunctuationCommand(const QStringList& args)
{
    TSongCommand command(args, 1);
    return RunTextTool(command, command.Document.PunctuationRemoved());
}

int InsertChordLinesCommand(const QStringList& args)
{
    TSongCommand command(args, 1, {}, {QStringLiteral("--title-lines")});
    const bool titleLines = command.Args.Has(QStringLiteral("--title-lines"));
    // --title-lines is passed to the document, which decides where empty chord lines go.
    return RunTextTool(command, command.Document.EmptyChordLinesInserted(titleLines));
}

}  // namespace kantiro::cli
