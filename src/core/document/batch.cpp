#include "document/batch.h"

#include "common/user_prompt.h"
#include "document/document.h"
#include "lyrics/line_classes.h"
#include "song/decoder.h"
#include "song/midi_error.h"
#include "song/song_writer.h"
#include "song/whole_file.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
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

// One song between the work of a job and its file: what to write where.
struct TBatchSong {
    TBatchFileResult Result;
    QString Target;  // empty: nothing to write
    QByteArray Bytes;
};

// Opens the song in the job's document and makes the bytes its run writes.
TBatchSong PrepareSong(TDocument& document, const QString& fileName, const TBatchOptions& options)
{
    TBatchSong song;
    TBatchFileResult& result = song.Result;
    result.FileName = fileName;
    TBatchPrompt prompt(result.Messages);
    try {
        const TOpenResult opened = document.Open(fileName, prompt);
        if (!opened.Loaded) {
            result.Error = opened.Error;
            return song;
        }
        const int ownFormat = document.Song.MidiFileFormat == 0 ? 0 : 1;
        switch (options.Kind) {
        case TBatchKind::Update:
        case TBatchKind::ConvertToF0:
        case TBatchKind::ConvertToF1: {
            const int format = options.Kind == TBatchKind::Update        ? ownFormat
                               : options.Kind == TBatchKind::ConvertToF0 ? 0
                                                                         : 1;
            const std::string bytes = document.Encoded(format, options.SysexToFirstTrack);
            if (const QString note = format == 0 ? Format0VerseNote(document.Song) : QString(); !note.isEmpty())
                result.Notes.append(note);
            song.Bytes = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
            // A song that would be written as it is stays untouched (a second run, a song
            // already in its format): nothing to wait for, and its date stays.
            if (song.Bytes == ReadSongFileBytes(fileName)) {
                result.Processed = true;
                song.Bytes.clear();
                break;
            }
            song.Target = fileName;
            break;
        }
        case TBatchKind::NonLeadsheets:
            result.Processed = true;  // examined; a copy that fails is counted on its own
            if (HasChordLine(document))
                break;
            try {
                song.Bytes = ReadSongFileBytes(fileName);
                song.Target = options.TargetFolder + u'/' + QFileInfo(fileName).fileName();
            } catch (const EMidiError& error) {
                result.CopyFailed = true;
                result.Error = error.Message();
            }
            break;
        }
    } catch (const EMidiError& error) {
        result.Error = error.Message();
    } catch (const std::bad_alloc&) {
        result.Error = QCoreApplication::translate("Batch", "Speicherzuordnungsfehler: Bitte mehr Speicher!");
    }
    return song;
}

// Writes the song whole through the safe writer (temporary file, flushed to disk, renamed).
void WriteSong(TBatchSong& song, TBatchKind kind)
{
    const bool copy = kind == TBatchKind::NonLeadsheets;
    try {
        SaveWholeFile(song.Target, song.Bytes);
        (copy ? song.Result.Copied : song.Result.Processed) = true;
    } catch (const EMidiError& error) {
        song.Result.CopyFailed = copy;
        song.Result.Error = error.Message();
    }
}

void Count(TBatchResult& tally, const TBatchFileResult& song)
{
    ++tally.Done;
    tally.Missed += song.Processed ? 0 : 1;
    tally.Copied += song.Copied ? 1 : 0;
    tally.NotCopied += song.CopyFailed ? 1 : 0;
}

// Writing a file waits for the disk far longer than it works: several writers wait together,
// so that the jobs never wait for the disk and the disk takes many files in one go.
constexpr int kWriters = 16;

}  // namespace

TBatchResult RunBatch(const QStringList& files, const TSettings& settings, const TBatchOptions& options,
                      const TBatchProgress& progress)
{
    TBatchResult tally;
    const int total = static_cast<int>(files.size());
    tally.Total = total;
    const int jobs = std::clamp(options.Jobs, 1, std::max(total, 1));

    // Jobs begin the next song while nobody cancelled and no more than `ahead` songs are in
    // work beyond those the caller was told of, so that a cancel takes effect within a few
    // songs. They hand each song to the writers; the written songs come back to this thread,
    // which alone counts them and talks to the caller. After a cancel, songs not yet written
    // are left as they are.
    const int ahead = kWriters + 2 * jobs;
    std::mutex mutex;  // guards everything below
    std::condition_variable room, queued, changed;
    int next = 0;
    int told = 0;
    bool cancel = false;
    std::deque<TBatchSong> toWrite;
    std::deque<TBatchFileResult> finished;
    int preparing = jobs;
    int writing = kWriters;
    const auto job = [&] {
        // One document per job: its event memory serves song after song.
        TDocument document;
        document.Settings = settings;
        for (;;) {
            int i = 0;
            {
                std::unique_lock lock(mutex);
                room.wait(lock, [&] { return cancel || next >= total || next - told < ahead; });
                if (cancel || next >= total)
                    break;
                i = next++;
            }
            TBatchSong song = PrepareSong(document, files[i], options);
            const std::lock_guard lock(mutex);
            if (song.Target.isEmpty()) {
                // Nothing to write (it failed, stays as it is, or is not to be copied).
                finished.push_back(std::move(song.Result));
                changed.notify_one();
            } else {
                toWrite.push_back(std::move(song));
                queued.notify_one();
            }
        }
        const std::lock_guard lock(mutex);
        if (--preparing == 0)
            queued.notify_all();
    };
    const auto writer = [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            queued.wait(lock, [&] { return !toWrite.empty() || preparing == 0; });
            if (toWrite.empty())
                break;
            TBatchSong song = std::move(toWrite.front());
            toWrite.pop_front();
            if (cancel)
                continue;
            lock.unlock();
            WriteSong(song, options.Kind);
            lock.lock();
            finished.push_back(std::move(song.Result));
            changed.notify_one();
        }
        --writing;
        changed.notify_one();
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < jobs; ++i)
        threads.emplace_back(job);
    for (int i = 0; i < kWriters; ++i)
        threads.emplace_back(writer);

    bool stop = false;
    for (bool more = true; more;) {
        std::deque<TBatchFileResult> arrived;
        {
            std::unique_lock lock(mutex);
            changed.wait_for(lock, std::chrono::milliseconds(50), [&] { return !finished.empty() || writing == 0; });
            arrived.swap(finished);
            more = writing > 0 || !arrived.empty();
        }
        for (const TBatchFileResult& song : arrived) {
            Count(tally, song);
            stop |= progress && !progress(tally, &song);
        }
        if (arrived.empty() && more)
            stop |= progress && !progress(tally, nullptr);
        {
            const std::lock_guard lock(mutex);
            told += static_cast<int>(arrived.size());
            cancel = stop;
        }
        room.notify_all();
    }
    for (std::thread& thread : threads)
        thread.join();
    tally.Cancelled = stop && tally.Done < tally.Total;
    return tally;
}

QString BatchCaption(TBatchKind kind)
{
    switch (kind) {
    case TBatchKind::ConvertToF0: return QCoreApplication::translate("Batch", "Dateien werden zu SMF-Format0 konvertiert ...");
    case TBatchKind::ConvertToF1: return QCoreApplication::translate("Batch", "Dateien werden zu SMF-Format1 konvertiert ...");
    case TBatchKind::NonLeadsheets: return QCoreApplication::translate("Batch", "Dateien werden untersucht ...");
    case TBatchKind::Update:
        break;
    }
    return QCoreApplication::translate("Batch", "Dateien werden gespeichert ...");
}

QString BatchFinalMessage(TBatchKind kind, const TBatchResult& result)
{
    if (result.Cancelled)
        return QCoreApplication::translate("Batch", "Vorgang abgebrochen!");
    if (result.Total == 0)
        return QCoreApplication::translate("Batch", "Keine MIDI-Dateien gefunden!");
    const bool copyRun = kind == TBatchKind::NonLeadsheets;
    QString message;
    if (result.Missed > 0)
        message =
            (copyRun
                 ? QCoreApplication::translate("Batch", "Vorgang abgeschloßen!\r\n%1 Dateien aus %2 wurden NICHT untersucht!")
                 : QCoreApplication::translate("Batch", "Vorgang abgeschloßen!\r\n%1 Dateien aus %2 wurden NICHT bearbeitet!"))
                .arg(result.Missed)
                .arg(result.Total);
    else
        message = QCoreApplication::translate("Batch", "Vorgang erfolgreich abgeschloßen!\r\n%1 Dateien wurden bearbeitet!")
                      .arg(result.Total);
    if (!copyRun)
        return message;
    // Of the songs that were to be copied, how many could not be.
    if (result.NotCopied > 0)
        return QCoreApplication::translate("Batch", "%1\r\n%2 aus %3 wurden NICHT kopiert!")
            .arg(message, QString::number(result.NotCopied), QString::number(result.Copied + result.NotCopied));
    return QCoreApplication::translate("Batch", "%1\r\n%2 Dateien wurden kopiert").arg(message, QString::number(result.Copied));
}

}  // namespace kantiro
