#pragma once

#include "settings/settings.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kantiro {

// What a batch run does with each song of a folder tree.
enum class TBatchKind {
    Update,        // open as the program does and save in the song's own format
    ConvertToF0,   // open and save as format 0
    ConvertToF1,   // open and save as format 1
    NonLeadsheets  // copy each song whose lyrics hold no chord line into the root's "_NonLS" folder
};

// The songs of a folder tree: every file whose extension is ".mid" in any case, each under the
// path it was found by (case kept), folder by folder from the root down, in name order. A link
// into a folder already scanned is not followed, and a file reached twice through links counts
// once. With skipNonLeadsheetFolders, folders whose name contains "_NonLS" are left out.
// onFolder is told each folder as its scan begins.
QStringList ScanMidiFiles(const QString& root, bool skipNonLeadsheetFolders,
                          const std::function<void(const QString& folder)>& onFolder = {});

// Where the copy run puts the songs without chord lines.
QString NonLeadsheetFolder(const QString& root);

struct TBatchOptions {
    TBatchKind Kind = TBatchKind::Update;
    bool SysexToFirstTrack = false;  // format 1: every system-exclusive event into the first track
    int Jobs = 1;                    // songs processed at the same time, each with its own document
    QString TargetFolder;            // the copy run's folder (NonLeadsheetFolder of the root)
};

// What became of one song.
struct TBatchFileResult {
    QString FileName;
    bool Processed = false;  // opened and written (copy run: opened and examined)
    bool Copied = false;     // copy run: copied into the target folder
    bool CopyFailed = false;
    QString Error;           // why it was not processed or not copied
    QStringList Messages;    // what the song said while it opened (a question is answered "No")
    QStringList Notes;       // what the run did to the song beyond its task (its other verses in format 0)
};

// The tally of a run.
struct TBatchResult {
    int Total = 0;
    int Done = 0;
    int Missed = 0;     // songs that could not be opened, written or examined
    int Copied = 0;
    int NotCopied = 0;  // copy run: songs without chord lines whose copy failed
    bool Cancelled = false;
};

// Told the tally on the caller's thread after each song (`last`), and at least every 50 ms
// while songs are in work (`last` null). Returning false cancels: no further song is begun.
using TBatchProgress = std::function<bool(const TBatchResult& tally, const TBatchFileResult* last)>;

// Processes the files on options.Jobs threads, each song with its own document. A song that
// fails is counted and the run goes on. Every file is written through the safe writer: a run
// that is killed leaves each song either as it was or fully written.
TBatchResult RunBatch(const QStringList& files, const TSettings& settings, const TBatchOptions& options,
                      const TBatchProgress& progress = {});

// The caption while a run works, and the message that ends it.
QString BatchCaption(TBatchKind kind);
QString BatchFinalMessage(TBatchKind kind, const TBatchResult& result);

}  // namespace kantiro
