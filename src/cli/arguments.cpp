/*
 * Sorts the command-line words in one pass into value options, flags and positional arguments, and
 * reports misuse by throwing TCliExit with kExitUsage and a translated message.
 */
#include "arguments.h"

#include <QCoreApplication>

namespace kantiro::cli {

TArguments::TArguments(const QStringList& args, const QStringList& valueOptions, const QStringList& flags)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (valueOptions.contains(arg)) {
            if (i + 1 >= args.size())
                throw TCliExit{kExitUsage,
                               QCoreApplication::translate("CliArguments", "Die Option %1 braucht einen Wert.").arg(arg)};
            // The next word is taken as the value even if it starts with '-'; a repeated option
            // appends, and Value returns only the first.
            values_[arg].append(args[++i]);
        } else if (flags.contains(arg)) {
            flags_.append(arg);
        } else if (arg.size() > 1 && arg[0] == u'-' && !arg[1].isDigit()) {  // -5 is a number
            throw TCliExit{kExitUsage, QCoreApplication::translate("CliArguments", "Unbekannte Option: %1").arg(arg)};
        } else {
            positional_.append(arg);
        }
    }
}

QString TArguments::Positional(int index, const char* what) const
{
    if (index >= positional_.size())
        throw TCliExit{
            kExitUsage,
            QCoreApplication::translate("CliArguments", "Es fehlt: %1").arg(QCoreApplication::translate("CliArguments", what))};
    return positional_[index];
}

void TArguments::ExpectPositionalCount(int count) const
{
    // Only too many positional arguments are refused here; too few show up later through
    // Positional(index, what).
    if (positional_.size() > count)
        throw TCliExit{
            kExitUsage,
            QCoreApplication::translate("CliArguments", "Zu viele Angaben: %1").arg(positional_.mid(count).join(u' '))};
}

}  // namespace kantiro::cli
