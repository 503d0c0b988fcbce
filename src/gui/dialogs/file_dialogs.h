#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace kantiro::gui {

// The filter of a dialog that opens a song: every song the program opens, then MIDI files and
// audio files apart, then every file.
QString SongFileFilter();
// The filter of every file ("Alle Dateien (*)"), the last of a dialog's filters.
QString AllFilesFilter();

// The open and save dialogs. Filters are Qt filters ("Midi Dateien (*.mid);;Alle Dateien (*)").
// Tests script them: the prepared names are returned in order (then none) without a dialog.
class TFileDialogs {
public:
    static QString OpenFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter);
    // `selectedFilter` takes the filter the user chose (it may decide the format written).
    static QString SaveFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                                const QString& defaultSuffix, QString* selectedFilter = nullptr);
    static QString FolderName(QWidget* parent, const QString& title, const QString& folder);

    // The folder a dialog starts in: the first of `candidates` (folders, or files whose folder
    // counts) that exists, else the user's music folder, else the home folder — never the
    // folder the program happened to be started from.
    static QString StartFolder(const QStringList& candidates);
    // The folder (or file) the last dialog was given to start in, also when scripted.
    static QString LastStart();

    struct TScripted {
        QString FileName;
        QString Filter;  // the chosen filter of a save dialog
    };
    static void Script(const QList<TScripted>& answers);
    static void Unscript();
};

}  // namespace kantiro::gui
