#include "document/batch.h"

#include "common/file_error_text.h"
#include "common/user_prompt.h"
#include "document/document.h"
#include "lyrics/line_classes.h"
#include "song/midi_error.h"
#include "song/whole_file.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace kantiro {

namespace {

// Nobody sits in front of a batch run: messages are kept with the song, questions get the
// answer that changes nothing.
class TBatchPrompt final : public IUserPrompt {
public:
    explicit TBatchPrompt(QStringList& messages) : messages_(messages) {}
    void ShowMessage(const QString& text) override { messages_.append(text); }
    bool AskYesNo(const QString& question) override
    {
        messages_.append(question);
        return false;
    }

private:
    QStringList& messages_;
};

bool HasChordLine(const TDocument& document)
{
    const TSong& song = document.Song;
    for (size_t i = 0; i < song.LyricsLineCount(); ++i)
        if (IsExtChordLine(song.LyricsArray[i].Text, document.Settings))
            return true;
    return false;
}

// The song's file, unchanged, into the folder (a file of that name is replaced whole).
void CopyInto(const QString& fileName, const QString& folder)
{
    QFile source(fileName);
    if (!source.open(QIODevice::ReadOnly))
        throw EMidiError(QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden: %2").arg(fileName, FileErrorText(source)));
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError)
        throw EMidiError(QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden: %2").arg(fileName, FileErrorText(source)));
    SaveWholeFile(folder + u'/' + QFileInfo(fileName).fileName(), bytes);
}

void Work(TDocument& document, const TBatchOptions& options, TBatchFileResult& result)
{
    const QString& file = result.FileName;
    switch (options.Kind) {
    case TBatchKind::Update:
        document.Save(file, document.Song.MidiFileFormat == 0 ? 0 : 1, options.SysexToFirstTrack);
        break;
    case TBatchKind::ConvertToF0:
        document.Save(file, 0, options.SysexToFirstTrack);
        break;
    case TBatchKind::ConvertToF1:
        document.Save(file, 1, options.SysexToFirstTrack);
        break;
    case TBatchKind::NonLeadsheets:
        result.Processed = true;  // examined; a failing copy is counted on its own
        if (HasChordLine(document))
            return;
        try {
            CopyInto(file, options.TargetFolder);
            result.Copied = true;
        } catch (const EMidiError& error) {
            result.CopyFailed = true;
            result.Error = error.Message();
        }
        return;
    }
    result.Processed = true;
}

void Count(TBatchResult& tally, const TBatchFileResult& song)
{
    ++tally.Done;
    tally.Missed += song.Processed ? 0 : 1;
    tally.Copied += song.Copied ? 1 : 0;
    tally.NotCopied += song.CopyFailed ? 1 : 0;
}

}  // namespace

TBatchFileResult ProcessBatchFile(const QString& fileName, const TSettings& settings, const TBatchOptions& options)
{
    TBatchFileResult result;
    result.FileName = fileName;
    TBatchPrompt prompt(result.Messages);
    TDocument document;
    document.Settings = settings;
    try {
        const TOpenResult opened = document.Open(fileName, prompt);
        if (!opened.Loaded) {
            result.Error = opened.Error;
            return result;
        }
        Work(document, options, result);
    } catch (const EMidiError& error) {
        result.Error = error.Message();
    } catch (const std::bad_alloc&) {
        result.Error = QStringLiteral("Speicherzuordnungsfehler: Bitte mehr Speicher!");
    }
    return result;
}

TBatchResult RunBatch(const QStringList& files, const TSettings& settings, const TBatchOptions& options,
                      const TBatchProgress& progress)
{
    TBatchResult tally;
    const int total = static_cast<int>(files.size());
    tally.Total = total;
    const int jobs = std::clamp(options.Jobs, 1, std::max(total, 1));

    // Workers take the next song while nobody cancelled; the results come back to this thread,
    // which alone counts them and talks to the caller.
    std::atomic<int> next{0};
    std::atomic<bool> cancel{false};
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<TBatchFileResult> finished;
    int working = jobs;
    const auto worker = [&] {
        for (int i = next++; i < total && !cancel.load(); i = next++) {
            TBatchFileResult result = ProcessBatchFile(files[i], settings, options);
            const std::lock_guard lock(mutex);
            finished.push_back(std::move(result));
            changed.notify_one();
        }
        const std::lock_guard lock(mutex);
        --working;
        changed.notify_one();
    };
    std::vector<std::thread> threads;
    threads.reserve(static_cast<size_t>(jobs));
    for (int i = 0; i < jobs; ++i)
        threads.emplace_back(worker);

    const auto tell = [&](const TBatchFileResult* last) {
        if (progress && !progress(tally, last))
            cancel = true;
    };
    for (bool more = true; more;) {
        std::deque<TBatchFileResult> arrived;
        {
            std::unique_lock lock(mutex);
            changed.wait_for(lock, std::chrono::milliseconds(50), [&] { return !finished.empty() || working == 0; });
            arrived.swap(finished);
            more = working > 0 || !arrived.empty();
        }
        for (const TBatchFileResult& song : arrived) {
            Count(tally, song);
            tell(&song);
        }
        if (arrived.empty() && more)
            tell(nullptr);
    }
    for (std::thread& thread : threads)
        thread.join();
    tally.Cancelled = cancel.load() && tally.Done < tally.Total;
    return tally;
}

QString BatchCaption(TBatchKind kind)
{
    switch (kind) {
    case TBatchKind::ConvertToF0:
        return QStringLiteral("Dateien werden zu SMF-Format0 konvertiert ...");
    case TBatchKind::ConvertToF1:
        return QStringLiteral("Dateien werden zu SMF-Format1 konvertiert ...");
    case TBatchKind::NonLeadsheets:
        return QStringLiteral("Dateien werden untersucht ...");
    case TBatchKind::Update:
        break;
    }
    return QStringLiteral("Dateien werden gespeichert ...");
}

QString BatchFinalMessage(TBatchKind kind, const TBatchResult& result)
{
    if (result.Cancelled)
        return QStringLiteral("Vorgang abgebrochen!");
    if (result.Total == 0)
        return QStringLiteral("Keine MIDI-Dateien gefunden!");
    const bool copyRun = kind == TBatchKind::NonLeadsheets;
    QString message = result.Missed > 0
                          ? QStringLiteral("Vorgang abgeschloßen!\r\n%1 Dateien aus %2 wurden NICHT %3!")
                                .arg(result.Missed)
                                .arg(result.Total)
                                .arg(copyRun ? QStringLiteral("untersucht") : QStringLiteral("bearbeitet"))
                          : QStringLiteral("Vorgang erfolgreich abgeschloßen!\r\n%1 Dateien wurden bearbeitet!").arg(result.Total);
    if (!copyRun)
        return message;
    // Of the songs that were to be copied, how many could not be.
    if (result.NotCopied > 0)
        return message + QStringLiteral("\r\n%1 aus %2 wurden NICHT kopiert!").arg(result.NotCopied).arg(result.Copied + result.NotCopied);
    return message + QStringLiteral("\r\n%1 Dateien wurden kopiert").arg(result.Copied);
}

}  // namespace kantiro
