/*
 * Runs one batch job over a folder tree: it parses the run kind, root folder, job count and sysex
 * flag, loads the session settings, scans for MIDI files and hands the list to RunBatch. The
 * progress callback prints each finished file's error and notes to stderr and redraws a one-line
 * counter. The callback returns false once SIGINT or SIGTERM has set the interrupted flag, which
 * lets the run stop early. The nonls kind writes into a separate target folder, so that folder is
 * created before scanning starts.
 */
#include "batch_command.h"

#include "cli_session.h"

#include "document/batch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <csignal>
#include <map>
#include <thread>

#include <malloc.h>
#include <unistd.h>

namespace kantiro::cli {

namespace {

// Set from a signal handler, so it is atomic; only the progress callback reads it, once per report
// from RunBatch.
std::atomic<bool> interrupted{false};

// Only stores the flag; the batch ends at the next progress report rather than at the signal
// itself.
void OnInterrupt(int)
{
    interrupted = true;
}

// Matching is exact and case-sensitive, so "Update" or "F0" is bad usage and exits before any
// settings are loaded.
TBatchKind KindOf(const QString& word)
{
    static const std::map<QString, TBatchKind> kinds{{QStringLiteral("update"), TBatchKind::Update},
                                                     {QStringLiteral("f0"), TBatchKind::ConvertToF0},
                                                     {QStringLiteral("f1"), TBatchKind::ConvertToF1},
                                                     {QStringLiteral("nonls"), TBatchKind::NonLeadsheets}};
    const auto kind = kinds.find(word);
    if (kind == kinds.end())
        throw TCliExit{
            kExitUsage,
            QCoreApplication::translate("BatchCommand", "Unbekannter Lauf \"%1\": update, f0, f1 oder nonls.").arg(word)};
    return kind->second;
}

// Without --jobs, one job per hardware thread; hardware_concurrency may report 0, which max turns
// into 1. With --jobs, anything that is not an integer from 1 to 256, such as "0", "300" or "abc",
// is bad usage.
int JobsOf(const TArguments& args)
{
    if (!args.Has(QStringLiteral("--jobs")))
        return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    bool ok = false;
    const int jobs = args.Value(QStringLiteral("--jobs")).toInt(&ok);
    if (!ok || jobs < 1 || jobs > 256)
        throw TCliExit{kExitUsage, QCoreApplication::translate("BatchCommand", "--jobs erwartet eine Zahl von 1 bis 256.")};
    return jobs;
}

// CRLF is replaced first, then a lone CR, so "a\r\nb" becomes "a\nb" and not "a\n\nb"; a bare CR
// on a terminal would return to the line start and overwrite the text.
QString Lines(QString message)
{
    return message.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

// One line on a terminal that the next one overwrites; nothing when stderr is a file.
class TProgressLine {
public:
    // Whether stderr is a terminal is decided once here; when it is not, Show prints nothing and
    // Clear never has anything to erase.
    TProgressLine() : shown_(isatty(STDERR_FILENO) == 1) {}
    void Show(const QString& text)
    {
        if (!shown_)
            return;
        // CR goes back to column 0 and ESC[K erases to the end of the line, so the new text
        // replaces the old one without a newline.
        PrintErr(QStringLiteral("\r\033[K") + text);
        used_ = true;
    }
    void Clear()
    {
        if (used_)
            PrintErr(QStringLiteral("\r\033[K"));
        used_ = false;
    }

private:
    bool shown_;
    // True while a progress line is on screen; Clear erases it before any other text is written to
    // stderr.
    bool used_ = false;
};

}  // namespace

int BatchCommand(const QStringList& rawArgs)
{
    const TArguments args(rawArgs, {QStringLiteral("--settings"), QStringLiteral("--set"), QStringLiteral("--jobs")},
                          {QStringLiteral("--sysex-to-first-track")});
    // Exactly two positionals: the run kind and the root folder.
    args.ExpectPositionalCount(2);
    TBatchOptions options;
    options.Kind = KindOf(args.Positional(0, QT_TRANSLATE_NOOP("CliArguments", "der Lauf (update, f0, f1 oder nonls)")));
    const QString root = args.Positional(1, QT_TRANSLATE_NOOP("CliArguments", "das Hauptverzeichniss"));
    options.Jobs = JobsOf(args);
    options.SysexToFirstTrack = args.Has(QStringLiteral("--sysex-to-first-track"));
    // Built after the argument checks, so a bad --settings file or --set value is reported before
    // a missing root folder.
    TCliSession session(args);
    if (!QFileInfo(root).isDir())
        throw TCliExit{kExitFile,
                       QCoreApplication::translate("BatchCommand", "Das Verzeichniss \"%1\" gibt es nicht.").arg(root)};
    // Only the nonls run copies files into a separate folder; the same flag is passed to the scan.
    const bool copyRun = options.Kind == TBatchKind::NonLeadsheets;
    if (copyRun) {
        options.TargetFolder = NonLeadsheetFolder(root);
        if (!QDir().mkpath(options.TargetFolder))
            throw TCliExit{kExitFile,
                           QCoreApplication::translate("BatchCommand", "Das Verzeichniss %1 konnte nicht erstellt werden!")
                               .arg(options.TargetFolder)};
    }

    // The jobs open song after song: memory handed back to the system after each song would
    // only be faulted in again for the next one.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    // 64 << 20 is 64 MiB: smaller allocations stay on the heap instead of getting their own
    // mapping, and up to 256 MiB of free heap top is kept before glibc trims it.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    TProgressLine progress;
    // The callback redraws the progress line with each folder as it is scanned.
    const QStringList files = ScanMidiFiles(root, copyRun, [&](const QString& folder) {
        progress.Show(QCoreApplication::translate("BatchCommand", "Einlesen des Verzeichniss: ") + folder);
    });
    // Installed only after scanning, so Ctrl+C during the scan still ends the process the default
    // way.
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    const QString caption = BatchCaption(options.Kind);
    const TBatchResult result =
        RunBatch(files, session.Settings(), options, [&](const TBatchResult& tally, const TBatchFileResult* last) {
            if (last && !last->Error.isEmpty()) {
                progress.Clear();
                PrintErr(QStringLiteral("%1: %2\n").arg(last->FileName, Lines(last->Error)));
            }
            // With a null `last` this loops over an empty list, so `last` is never dereferenced.
            for (const QString& note : last ? last->Notes : QStringList()) {
                progress.Clear();
                PrintErr(QStringLiteral("%1: %2\n").arg(last->FileName, Lines(note)));
            }
            // For example "[12/340] " followed by the caption of the run kind.
            progress.Show(QStringLiteral("[%1/%2] %3").arg(tally.Done).arg(tally.Total).arg(caption));
            // Returning false asks RunBatch to stop starting further files.
            return !interrupted.load();
        });
    // Erases the counter so the final message starts on a clean line.
    progress.Clear();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    PrintOut(Lines(BatchFinalMessage(options.Kind, result)) + u'\n');
    if (result.Cancelled)
        return kExitCancelled;
    // A cancelled run takes precedence; otherwise any missed or uncopied file makes the whole run
    // a file error.
    return result.Missed > 0 || result.NotCopied > 0 ? kExitFile : kExitOk;
}

}  // namespace kantiro::cli
