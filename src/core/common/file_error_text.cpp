#include "common/file_error_text.h"

#include <QCoreApplication>
#include <QFileDevice>

#include <cerrno>
#include <cstring>

namespace kantiro {

namespace {

struct TSystemReason {
    int Errno;
    const char* German;
    // Qt's own words for the few error numbers it words itself (translated by Qt's catalog
    // where that is installed); nullptr for the others.
    const char* Qt = nullptr;
};

// The reasons a musician's file operations meet; they are compared with the system's own
// wording of each error number, whatever words this system's C library uses.
const TSystemReason kSystemReasons[] = {
    {ENOENT, QT_TRANSLATE_NOOP("FileErrorText", "Datei oder Verzeichnis nicht gefunden"), "No such file or directory"},
    {EACCES, QT_TRANSLATE_NOOP("FileErrorText", "Zugriff verweigert"), "Permission denied"},
    {EPERM, QT_TRANSLATE_NOOP("FileErrorText", "Vorgang nicht erlaubt")},
    {EISDIR, QT_TRANSLATE_NOOP("FileErrorText", "Das ist ein Ordner, keine Datei")},
    {ENOTDIR, QT_TRANSLATE_NOOP("FileErrorText", "Ein Teil des Pfades ist kein Ordner")},
    {ENOSPC, QT_TRANSLATE_NOOP("FileErrorText", "Kein Speicherplatz mehr auf dem Datenträger"), "No space left on device"},
    {EDQUOT, QT_TRANSLATE_NOOP("FileErrorText", "Der zugeteilte Speicherplatz ist erschöpft")},
    {EROFS, QT_TRANSLATE_NOOP("FileErrorText", "Der Datenträger ist schreibgeschützt")},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("FileErrorText", "Der Dateiname ist zu lang")},
    {ELOOP, QT_TRANSLATE_NOOP("FileErrorText", "Zu viele Ebenen symbolischer Verknüpfungen")},
    {EMFILE, QT_TRANSLATE_NOOP("FileErrorText", "Zu viele offene Dateien"), "Too many open files"},
    {ENFILE, QT_TRANSLATE_NOOP("FileErrorText", "Zu viele offene Dateien im System")},
    {EIO, QT_TRANSLATE_NOOP("FileErrorText", "Ein-/Ausgabefehler")},
    {EFBIG, QT_TRANSLATE_NOOP("FileErrorText", "Die Datei ist zu groß")},
    {EEXIST, QT_TRANSLATE_NOOP("FileErrorText", "Die Datei existiert bereits")},
    {EBUSY, QT_TRANSLATE_NOOP("FileErrorText", "Gerät oder Ressource belegt")},
    {ETXTBSY, QT_TRANSLATE_NOOP("FileErrorText", "Die Datei wird gerade benutzt")},
    {ENXIO, QT_TRANSLATE_NOOP("FileErrorText", "Gerät oder Adresse nicht gefunden")},
    {ENODEV, QT_TRANSLATE_NOOP("FileErrorText", "Gerät nicht gefunden")},
    {EINVAL, QT_TRANSLATE_NOOP("FileErrorText", "Ungültiges Argument")},
};

struct TQtReason {
    const char* QtContext;  // where Qt translates it: with Qt's own translation installed it comes translated
    const char* English;
    const char* German;
};

// Qt's own texts where it does not pass the system's reason on.
const TQtReason kQtReasons[] = {
    {"QIODevice", "file to open is a directory", QT_TRANSLATE_NOOP("FileErrorText", "Das ist ein Ordner, keine Datei")},
    {"QSaveFile", "Filename refers to a directory", QT_TRANSLATE_NOOP("FileErrorText", "Das ist ein Ordner, keine Datei")},
    {"QFSFileEngine", "No file name specified", QT_TRANSLATE_NOOP("FileErrorText", "Kein Dateiname angegeben")},
    {"QFileDevice", "No file engine available", QT_TRANSLATE_NOOP("FileErrorText", "Die Datei kann nicht angesprochen werden")},
    {"QIODevice", "Unknown error", QT_TRANSLATE_NOOP("FileErrorText", "Unbekannter Fehler")},
    {"QSaveFile", "Writing canceled by application", QT_TRANSLATE_NOOP("FileErrorText", "Das Schreiben wurde abgebrochen")},
};

}  // namespace

QString FileReasonText(const QString& reason)
{
    for (const TSystemReason& r : kSystemReasons)
        if (reason == QString::fromLocal8Bit(std::strerror(r.Errno)) ||
            (r.Qt && (reason == QLatin1String(r.Qt) || reason == QCoreApplication::translate("QIODevice", r.Qt))))
            return QCoreApplication::translate("FileErrorText", r.German);
    for (const TQtReason& r : kQtReasons)
        if (reason.compare(QLatin1String(r.English), Qt::CaseInsensitive) == 0 ||
            reason.compare(QCoreApplication::translate(r.QtContext, r.English), Qt::CaseInsensitive) == 0)
            return QCoreApplication::translate("FileErrorText", r.German);
    return reason;
}

QString FileErrorText(const QFileDevice& file)
{
    return FileReasonText(file.errorString());
}

}  // namespace kantiro
