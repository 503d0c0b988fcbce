/*
 * Looks up the first argument in the command table and runs that command with the remaining
 * arguments. It turns a TCliExit or an out-of-memory error into a message on stderr and an exit
 * code.
 */
#include "command_runner.h"

#include "arguments.h"
#include "cli_session.h"

#include <new>

#include <QCoreApplication>

namespace kantiro::cli {

int RunCommand(const TCommandTable& commands, const QStringList& args, const QString& usage)
{
    // QStringList::value(0) yields an empty string when there are no arguments, so an empty call
    // is reported as an unknown command.
    const auto command = commands.find(args.value(0));
    if (command == commands.end()) {
        PrintErr(QCoreApplication::translate("CommandRunner", "Unbekannter Befehl: %1\n\n").arg(args.value(0)) + usage);
        return kExitUsage;
    }
    try {
        return command->second(args.mid(1));
    } catch (const TCliExit& exit) {
        // Messages keep the program's carriage returns; on a terminal they would overwrite the line.
        QString message = exit.Message;
        message.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        PrintErr(message + u'\n');
        return exit.Code;
    } catch (const std::bad_alloc&) {
        PrintErr(QCoreApplication::translate("CommandRunner", "Speicherzuordnungsfehler: Bitte mehr Speicher!\n"));
        return kExitFile;
    }
}

}  // namespace kantiro::cli
