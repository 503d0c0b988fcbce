#include "common/file_error_text.h"

#include <QFileDevice>

#include <cerrno>
#include <cstring>

namespace kantiro {

namespace {

struct TSystemReason {
    int Errno;
    const char* German;
};

// The reasons a musician's file operations meet; they are compared with the system's own
// wording of each error number, whatever words this system's C library uses.
const TSystemReason kSystemReasons[] = {
    {ENOENT, "Datei oder Verzeichnis nicht gefunden"},
    {EACCES, "Zugriff verweigert"},
    {EPERM, "Vorgang nicht erlaubt"},
    {EISDIR, "Das ist ein Ordner, keine Datei"},
    {ENOTDIR, "Ein Teil des Pfades ist kein Ordner"},
    {ENOSPC, "Kein Speicherplatz mehr auf dem Datenträger"},
    {EDQUOT, "Der zugeteilte Speicherplatz ist erschöpft"},
    {EROFS, "Der Datenträger ist schreibgeschützt"},
    {ENAMETOOLONG, "Der Dateiname ist zu lang"},
    {ELOOP, "Zu viele Ebenen symbolischer Verknüpfungen"},
    {EMFILE, "Zu viele offene Dateien"},
    {ENFILE, "Zu viele offene Dateien im System"},
    {EIO, "Ein-/Ausgabefehler"},
    {EFBIG, "Die Datei ist zu groß"},
    {EEXIST, "Die Datei existiert bereits"},
    {EBUSY, "Gerät oder Ressource belegt"},
    {ETXTBSY, "Die Datei wird gerade benutzt"},
    {ENXIO, "Gerät oder Adresse nicht gefunden"},
    {ENODEV, "Gerät nicht gefunden"},
    {EINVAL, "Ungültiges Argument"},
};

struct TQtReason {
    const char* English;
    const char* German;
};

// Qt's own texts where it does not pass the system's reason on.
const TQtReason kQtReasons[] = {
    {"file to open is a directory", "Das ist ein Ordner, keine Datei"},
    {"Filename refers to a directory", "Das ist ein Ordner, keine Datei"},
    {"No file name specified", "Kein Dateiname angegeben"},
    {"No file engine available", "Die Datei kann nicht angesprochen werden"},
    {"Unknown error", "Unbekannter Fehler"},
    {"Writing canceled by application", "Das Schreiben wurde abgebrochen"},
};

}  // namespace

QString GermanFileErrorText(const QString& reason)
{
    for (const TSystemReason& r : kSystemReasons)
        if (reason == QString::fromLocal8Bit(std::strerror(r.Errno)))
            return QString::fromUtf8(r.German);
    for (const TQtReason& r : kQtReasons)
        if (reason.compare(QLatin1String(r.English), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(r.German);
    return reason;
}

QString FileErrorText(const QFileDevice& file)
{
    return GermanFileErrorText(file.errorString());
}

}  // namespace kantiro
