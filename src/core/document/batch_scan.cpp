/*
 * Lists the songs of a folder tree breadth first, in name order within each folder. A list of
 * folders grows as subfolders are found, and the loop walks it by index until no folder is left.
 * Each folder is held twice: once as the path handed to the caller and used for the files' paths,
 * and once as its canonical path. The canonical paths of folders and files already met keep links
 * from leading the scan in circles or repeating a song.
 */
#include "document/batch.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace kantiro {

QStringList ScanMidiFiles(const QString& root, bool skipNonLeadsheetFolders,
                          const std::function<void(const QString& folder)>& onFolder)
{
    QStringList files;
    const QFileInfo rootInfo(root);
    if (root.isEmpty() || !rootInfo.isDir())
        return files;
    // Folders and files are known by where they really are, so that links never lead the
    // scan in circles nor make it work on a song twice.
    QSet<QString> seenFolders{rootInfo.canonicalFilePath()};
    QSet<QString> seenFiles;
    // These two lists always grow together: folders[i] is the path reported and built on, and
    // realFolders[i] is its canonical form, used to name the files inside it.
    QStringList folders{QDir::cleanPath(rootInfo.absoluteFilePath())};
    QStringList realFolders{rootInfo.canonicalFilePath()};
    // The loop uses an index rather than an iterator, because folders gains entries inside the
    // loop.
    for (qsizetype next = 0; next < folders.size(); ++next) {
        const QString folder = folders[next];
        const QString realFolder = realFolders[next];
        if (onFolder)
            onFolder(folder + u'/');
        const QFileInfoList entries =
            QDir(folder).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& entry : entries) {
            if (entry.isDir()) {
                if (skipNonLeadsheetFolders && entry.fileName().contains(QLatin1String("_NonLS"), Qt::CaseInsensitive))
                    continue;
                const QString real = entry.canonicalFilePath();
                // An empty canonical path means the entry leads nowhere (a broken link), so it is
                // skipped like a folder already seen.
                if (real.isEmpty() || seenFolders.contains(real))
                    continue;
                seenFolders.insert(real);
                folders.append(entry.filePath());
                realFolders.append(real);
            } else if (entry.suffix().compare(QLatin1String("mid"), Qt::CaseInsensitive) == 0) {
                // Only a link needs resolving: the folder's real path is known already.
                const QString real = entry.isSymLink() ? entry.canonicalFilePath() : realFolder + u'/' + entry.fileName();
                // A file reached through another folder or a link has the same real path, so only
                // its first path found is listed.
                if (real.isEmpty() || seenFiles.contains(real))
                    continue;
                seenFiles.insert(real);
                files.append(entry.filePath());
            }
        }
    }
    return files;
}

QString NonLeadsheetFolder(const QString& root)
{
    return QDir::cleanPath(root + QStringLiteral("/_NonLS"));
}

}  // namespace kantiro
