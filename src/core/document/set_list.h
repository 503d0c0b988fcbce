#pragma once

#include "document/set_list_evening.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kantiro {

// One song of a set list.
struct TSetListEntry {
    QString FilePath;     // the song's file, absolute
    bool Absolute = false;  // the list names it by an absolute path (kept so when saved)
    QString Title;        // from #EXTINF, empty when none
    int Seconds = -1;     // from #EXTINF, -1 when none
    QStringList Comments; // other '#' lines before it, written back as they were
    TEntryEvening Evening;  // its transposition and tempo on the evening (#EXTKANTIRO)
};

// The title a set list shows for the entry (panel, print, the stage's next title, the tool):
// the list's own (#EXTINF), else the song file's name without its suffix.
QString EntryTitle(const TSetListEntry& entry);
// The same when the song's own title is known: an audio song without a title in the list goes
// by the title its tags give (`songTitle`, empty for a MIDI song, which goes by its file's name).
QString EntryTitle(const TSetListEntry& entry, const QString& songTitle);

// The songs of an evening as an M3U playlist, the format every media player and file manager
// knows. Relative paths are taken from the list's folder.
struct TSetList {
    QString FileName;                // where it was read from or last saved to; empty when new
    bool Utf8 = true;                // the encoding it was read in (a .m3u may be Windows-1252)
    std::vector<TSetListEntry> Entries;
    QStringList TrailingComments;    // '#' lines after the last entry

    // Adds a song at the end (or before `index`); its path is written relative to the list.
    void Add(const QString& songFile, int index = -1);
    void Move(int from, int to);
    void Remove(int index);
    // The evening's transposition (-6..+6 semitones) and tempo (50..150 % of the song's own)
    // of an entry; values beyond are taken at the nearest limit. A change marks the list.
    void SetTranspose(int index, int semitones);
    void SetTempoPercent(int index, int percent);

    // Whether the list holds changes that are not saved: adding, moving and removing an entry
    // mark it (a move onto its own place or a removal of no entry changes nothing), saving
    // clears it. MarkChanged is for changes made to the fields directly.
    bool Modified() const { return modified_; }
    void MarkChanged() { modified_ = true; }
    // Writes the list back into FileName; EMidiError when it cannot, or when the list has
    // no file yet (that takes SaveAs).
    void Save();
    // "Speichern unter": writes the list to `fileName` and works on that file from now on.
    // The old file stays as it was. Throws EMidiError.
    void SaveAs(const QString& fileName);
    // The name the list goes by (the printed list, the name a PDF of it is offered under):
    // its file's name without the suffix, "Setliste" while it has no file.
    QString Name() const;

private:
    bool modified_ = false;
};

// Reads an M3U list: .m3u8 as UTF-8, .m3u as UTF-8 when it is valid UTF-8 and Windows-1252
// otherwise; lines end with CR LF, LF or a lone CR; #EXTM3U and #EXTINF understood, other
// '#' lines kept; #EXTKANTIRO read as the entry's evening (document/set_list_evening.h). Missing songs stay in the list. Only a regular file is read (a device or a
// FIFO is refused without waiting). Throws EMidiError with a message for the user when the file
// cannot be read.
TSetList ReadSetList(const QString& fileName);

// The list as M3U text: #EXTM3U, then per song its comments, its #EXTKANTIRO line, #EXTINF:seconds,title and its
// path (relative to `fileName`'s folder unless the list named it absolutely).
QByteArray EncodeSetList(const TSetList& list, const QString& fileName);

// Writes the list to `fileName` through the safe writer (the old file stays whole on failure)
// and remembers the name: TSetList::SaveAs. Throws EMidiError.
void WriteSetList(TSetList& list, const QString& fileName);

// Whether the file is a set list (by its name: .m3u or .m3u8).
bool IsSetListFile(const QString& fileName);

}  // namespace kantiro
