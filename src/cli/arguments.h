#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace kantiro::cli {

// Exit codes of the tool.
inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitFile = 3;
inline constexpr int kExitNoText = 4;    // the song or the given text holds no text to work on
inline constexpr int kExitPlayback = 5;  // nothing to play on: no MIDI output, no audio device, no SoundFont
inline constexpr int kExitServer = 6;     // the band view cannot listen (port taken, foreign address)
inline constexpr int kExitCancelled = 130;  // a batch run stopped by Ctrl+C

// Ends a command with an exit code and a message for stderr.
struct TCliExit {
    int Code;
    QString Message;
};

// The command line after the command word: positional arguments, options with values
// (repeatable ones keep every value) and flags.
class TArguments {
public:
    // valueOptions take the next argument as their value; flags stand alone.
    TArguments(const QStringList& args, const QStringList& valueOptions, const QStringList& flags);

    const QStringList& Positional() const { return positional_; }
    // Throws TCliExit when missing; `what` (QT_TRANSLATE_NOOP in the context "CliArguments")
    // names it in the message.
    QString Positional(int index, const char* what) const;
    bool Has(const QString& option) const { return values_.contains(option) || flags_.contains(option); }
    QString Value(const QString& option) const { return values_.value(option).value(0); }
    QStringList Values(const QString& option) const { return values_.value(option); }
    void ExpectPositionalCount(int count) const;

private:
    QStringList positional_;
    QHash<QString, QStringList> values_;
    QStringList flags_;
};

}  // namespace kantiro::cli
