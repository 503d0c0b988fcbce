/*
 * Entry points of the lyrics and text commands that main's command table maps command words to;
 * each takes the command's arguments and returns the process exit code.
 */
#pragma once

#include <QStringList>

namespace kantiro::cli {

int LyricsCommand(const QStringList& args);
int ImportTextCommand(const QStringList& args);
int EditCommand(const QStringList& args);
int DkeImportCommand(const QStringList& args);
int DkeExportCommand(const QStringList& args);
int LrcImportCommand(const QStringList& args);
int LrcExportCommand(const QStringList& args);
int TextExportCommand(const QStringList& args);
int StripChordsCommand(const QStringList& args);
int StripPunctuationCommand(const QStringList& args);
int InsertChordLinesCommand(const QStringList& args);

}  // namespace kantiro::cli
