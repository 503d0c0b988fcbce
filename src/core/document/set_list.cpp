/*
 * Reads and writes set lists as M3U text. ReadSetList checks the file, decodes it as UTF-8 or
 * Windows-1252, and walks its lines. Each '#' line goes into a pending entry, and the next path
 * line closes that entry; whatever is still pending at the end becomes the trailing comments.
 * EncodeSetList does the reverse and keeps Windows-1252 only for a list that was read that way and
 * can still be written in it. Add, Move, Remove and the evening setters set the modified flag, and
 * SaveAs clears it only after the bytes are written.
 */
#include "document/set_list.h"

#include "common/cp1252.h"
#include "common/regular_file.h"
#include "song/midi_error.h"
#include "song/whole_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringTokenizer>
#include <QUrl>

#include <string_view>

namespace kantiro {

namespace {

// A list of 100,000 lines is far beyond any evening; a bigger file is no set list.
constexpr int64_t kLargestList = 16 * 1024 * 1024;

// Strips a UTF-8 byte order mark, then tries strict UTF-8. `utf8` is set to true when UTF-8 is
// forced or the bytes decode without error; otherwise the same bytes, minus the mark, are decoded
// as Windows-1252. For example, a lone byte above 0x7F breaks UTF-8 and selects Windows-1252.
QString Decode(const QByteArray& bytes, bool forceUtf8, bool& utf8)
{
    QByteArrayView data(bytes);
    if (data.startsWith("\xEF\xBB\xBF"))
        data = data.sliced(3);
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(data);
    utf8 = forceUtf8 || !decoder.hasError();
    return utf8 ? text : DecodeWindows1252(std::string_view(data.data(), static_cast<size_t>(data.size())));
}

// "#EXTINF:215,Artist - Title": the seconds and the title.
void ReadExtInf(QStringView line, TSetListEntry& entry)
{
    // Skips the eight characters of "#EXTINF:"; the caller has already matched that prefix.
    const QStringView body = line.sliced(8);
    const qsizetype comma = body.indexOf(u',');
    bool number = false;
    // Without a comma the whole body is taken as the seconds.
    const int seconds = body.first(comma < 0 ? body.size() : comma).trimmed().toInt(&number);
    // A value that is not a number, or is negative, gives -1. "#EXTINF:abc,Song" gives -1 and
    // "Song"; "#EXTINF:215" gives 215 and an empty title.
    entry.Seconds = number && seconds >= 0 ? seconds : -1;
    entry.Title = comma < 0 ? QString() : body.sliced(comma + 1).trimmed().toString();
}

QString Folder(const QString& fileName)
{
    // Relative song paths are resolved against, and written relative to, this folder.
    return QFileInfo(fileName).absolutePath();
}

}  // namespace

bool IsSetListFile(const QString& fileName)
{
    // The suffix is lowered, so "Gig.M3U8" counts as a set list.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == QLatin1String("m3u") || suffix == QLatin1String("m3u8");
}

QString EntryTitle(const TSetListEntry& entry)
{
    // completeBaseName drops only the last suffix: "Song.live.mid" gives "Song.live".
    return entry.Title.isEmpty() ? QFileInfo(entry.FilePath).completeBaseName() : entry.Title;
}

QString EntryTitle(const TSetListEntry& entry, const QString& songTitle)
{
    // The list's own title wins, then the song's title, then the file name.
    return entry.Title.isEmpty() && !songTitle.isEmpty() ? songTitle : EntryTitle(entry);
}

void TSetList::Add(const QString& songFile, int index)
{
    TSetListEntry entry;
    entry.FilePath = QFileInfo(songFile).absoluteFilePath();
    // A negative index, or one past the end, appends the entry.
    const auto at = index < 0 || index > static_cast<int>(Entries.size()) ? Entries.end() : Entries.begin() + index;
    Entries.insert(at, entry);
    modified_ = true;
}

void TSetList::Move(int from, int to)
{
    const int count = static_cast<int>(Entries.size());
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return;
    // The entry is copied before the erase, and it lands at index `to` of the shortened vector:
    // moving 0 to 2 in [A,B,C] gives [B,C,A].
    TSetListEntry entry = Entries[static_cast<size_t>(from)];
    Entries.erase(Entries.begin() + from);
    Entries.insert(Entries.begin() + to, entry);
    modified_ = true;
}

void TSetList::Remove(int index)
{
    if (index < 0 || index >= static_cast<int>(Entries.size()))
        return;
    Entries.erase(Entries.begin() + index);
    modified_ = true;
}

void TSetList::Save()
{
    if (FileName.isEmpty())
        //: Setliste → set list
        throw EMidiError(
            QCoreApplication::translate("SetList", "Die Setliste hat noch keinen Dateinamen: bitte \"Speichern unter\" wählen."));
    SaveAs(FileName);
}

void TSetList::SaveAs(const QString& fileName)
{
    // FileName and the flag are only set after both calls, so an exception leaves the list as it
    // was.
    const QByteArray bytes = EncodeSetList(*this, fileName);
    SaveWholeFile(fileName, bytes);
    FileName = QFileInfo(fileName).absoluteFilePath();
    modified_ = false;
}

QString TSetList::Name() const
{
    return FileName.isEmpty() ? QCoreApplication::translate("SetList", "Setliste") : QFileInfo(FileName).completeBaseName();
}

TSetList ReadSetList(const QString& fileName)
{
    // The folder check runs before the read so a folder gets its own message.
    if (QFileInfo(fileName).isDir())
        throw EMidiError(QCoreApplication::translate("SetList", "\"%1\" ist ein Ordner, keine Setliste.").arg(fileName));
    // The more specific failures are tested first; any other failure gets the general message.
    const TFileRead file = ReadRegularFile(fileName, kLargestList);
    if (file.Failure == TReadFailure::TooLarge)
        throw EMidiError(QCoreApplication::translate("SetList", "\"%1\" ist zu groß für eine Setliste.").arg(fileName));
    if (file.Failure == TReadFailure::Open)
        throw EMidiError(QCoreApplication::translate("SetList", "Die Setliste \"%1\" kann nicht geöffnet werden: %2")
                             .arg(fileName, file.Reason));
    if (file.Failure != TReadFailure::None)
        throw EMidiError(QCoreApplication::translate("SetList", "Die Setliste \"%1\" kann nicht gelesen werden: %2")
                             .arg(fileName, file.Reason));
    const QByteArray& bytes = file.Bytes;
    // A NUL byte means binary data, such as a song file given the wrong suffix.
    if (bytes.contains('\0'))
        throw EMidiError(QCoreApplication::translate("SetList", "\"%1\" ist keine Setliste (M3U-Datei).").arg(fileName));

    TSetList list;
    list.FileName = QFileInfo(fileName).absoluteFilePath();
    const bool m3u8 = QFileInfo(fileName).suffix().compare(QLatin1String("m3u8"), Qt::CaseInsensitive) == 0;
    // Decode records in list.Utf8 which encoding the list was read in, so saving can keep it.
    QString text = Decode(bytes, m3u8, list.Utf8);
    // Lists made on old Macs end their lines with a lone CR.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const QDir folder(Folder(list.FileName));
    TSetListEntry pending;
    for (QStringView line : QStringTokenizer(text, u'\n')) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(u'#')) {
            // The header is dropped wherever it stands; encoding writes its own.
            if (line.compare(u"#EXTM3U", Qt::CaseInsensitive) == 0)
                continue;
            // A second #EXTINF overwrites the first. Only the first evening line of an entry is
            // parsed; later ones are kept as plain comments.
            if (line.startsWith(QLatin1String("#EXTINF:"), Qt::CaseInsensitive))
                ReadExtInf(line, pending);
            else if (IsEveningLine(line) && pending.Evening.Line.isEmpty())
                pending.Evening = ReadEveningLine(line);
            else
                pending.Comments.append(line.toString());
            continue;
        }
        QString location = line.toString();
        if (location.startsWith(QLatin1String("file://")))
            location = QUrl(location).toLocalFile();
        location.replace(u'\\', u'/');  // lists made on Windows
        // Records whether the list named this song absolutely, so saving keeps that form.
        pending.Absolute = QDir::isAbsolutePath(location);
        // With the list in /gig/lists, "../Songs/a.mid" becomes /gig/Songs/a.mid. Songs that are
        // missing are still added.
        pending.FilePath = QDir::cleanPath(folder.absoluteFilePath(location));
        list.Entries.push_back(pending);
        pending = TSetListEntry();
    }
    // '#' lines after the last path are kept; a pending #EXTINF without a path is dropped.
    list.TrailingComments = pending.Comments;
    if (!pending.Evening.Line.isEmpty())
        list.TrailingComments.append(pending.Evening.Line);
    return list;
}

QByteArray EncodeSetList(const TSetList& list, const QString& fileName)
{
    // Paths are made relative to the target's folder, not to list.FileName, so a save into another
    // folder rewrites them.
    const QDir folder(Folder(fileName));
    QStringList lines{QStringLiteral("#EXTM3U")};
    for (const TSetListEntry& entry : list.Entries) {
        lines += entry.Comments;
        if (const QString evening = EveningLine(entry.Evening); !evening.isEmpty())
            lines.append(evening);
        // Always written, even with no data: "#EXTINF:-1,".
        lines.append(QStringLiteral("#EXTINF:%1,%2").arg(entry.Seconds).arg(entry.Title));
        lines.append(entry.Absolute ? entry.FilePath : folder.relativeFilePath(entry.FilePath));
    }
    lines += list.TrailingComments;
    // Lines end with CR LF, the last one too.
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    // A list read as Windows-1252 stays so, unless a name needs a character it lacks.
    const bool m3u8 = QFileInfo(fileName).suffix().compare(QLatin1String("m3u8"), Qt::CaseInsensitive) == 0;
    // A .m3u8 file, or a list read or created as UTF-8, is written as UTF-8. A Windows-1252 list
    // switches to UTF-8 as soon as one character does not fit.
    if (!m3u8 && !list.Utf8 && FitsWindows1252(text)) {
        const std::string bytes = EncodeWindows1252(text);
        return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    return text.toUtf8();
}

void WriteSetList(TSetList& list, const QString& fileName)
{
    list.SaveAs(fileName);
}

}  // namespace kantiro
