/*
 * Wraps Qt's open, save and folder dialogs so that each call first records the folder it was given
 * to start in, then either takes the next scripted answer or shows the real dialog. The script and
 * the last start folder live in function-local statics that every call shares. Script must
 * therefore come before the calls it answers, and Unscript clears both the flag and any answers
 * left. StartFolder picks a start folder from candidates and works apart from any dialog.
 */
#include "dialogs/file_dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace kantiro::gui {

QString AllFilesFilter()
{
    return QCoreApplication::translate("FileDialogs", "Alle Dateien") + QStringLiteral(" (*)");
}

// The combined song filter comes first, so a Qt dialog preselects it. ";;" separates the entries,
// and AllFilesFilter closes the list without a trailing separator.
QString SongFileFilter()
{
    // The names are translated, the patterns stay.
    //: Lied = song; Audiodatei = audio file
    return QCoreApplication::translate("FileDialogs", "Lieder") +
           QStringLiteral(" (*.mid *.MID *.kar *.KAR *.mp3 *.MP3 *.wav *.WAV *.flac *.FLAC *.ogg *.OGG *.oga *.opus);;") +
           QCoreApplication::translate("FileDialogs", "Midi Dateien") + QStringLiteral(" (*.mid *.MID *.kar *.KAR);;") +
           QCoreApplication::translate("FileDialogs", "Audiodateien") +
           QStringLiteral(" (*.mp3 *.MP3 *.wav *.WAV *.flac *.FLAC *.ogg *.OGG *.oga *.opus);;") + AllFilesFilter();
}

namespace {

struct TScript {
    bool Active = false;
    QList<TFileDialogs::TScripted> Answers;
};

QString& LastStartFolder()
{
    static QString folder;
    return folder;
}

TScript& State()
{
    static TScript script;
    return script;
}

// Returns false when no script is active, so the caller shows a real dialog. Otherwise it consumes
// one answer. An empty queue yields a default TScripted: an empty name, the same result a
// cancelled Qt dialog gives. The filter is written only when the caller passed a pointer.
bool Scripted(QString& fileName, QString* filter)
{
    if (!State().Active)
        return false;
    const TFileDialogs::TScripted answer = State().Answers.isEmpty() ? TFileDialogs::TScripted{} : State().Answers.takeFirst();
    fileName = answer.FileName;
    if (filter)
        *filter = answer.Filter;
    return true;
}

}  // namespace

QString TFileDialogs::OpenFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter)
{
    // Recorded before the script check, so LastStart reports the folder in scripted runs too.
    LastStartFolder() = folder;
    QString name;
    if (Scripted(name, nullptr))
        return name;
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QString TFileDialogs::SaveFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                                   const QString& defaultSuffix, QString* selectedFilter)
{
    LastStartFolder() = folder;
    QString name;
    if (Scripted(name, selectedFilter))
        return name;
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    // An absent or empty selectedFilter leaves Qt's default (the first filter), so a previously
    // returned choice can be passed back in to be preselected.
    if (selectedFilter && !selectedFilter->isEmpty())
        dialog.selectNameFilter(*selectedFilter);
    // On cancel, or when no file was chosen, the name is empty and selectedFilter is left as it
    // was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    if (selectedFilter)
        *selectedFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().constFirst();
}

QString TFileDialogs::FolderName(QWidget* parent, const QString& title, const QString& folder)
{
    LastStartFolder() = folder;
    QString name;
    if (Scripted(name, nullptr))
        return name;
    return QFileDialog::getExistingDirectory(parent, title, folder);
}

QString TFileDialogs::StartFolder(const QStringList& candidates)
{
    // Example: {"", "/music/a.mid"} with a.mid existing skips the empty entry and returns
    // "/music". A path that is neither a folder nor a file is skipped.
    for (const QString& candidate : candidates) {
        if (candidate.isEmpty())
            continue;
        const QFileInfo info(candidate);
        if (info.isDir())
            return QDir::cleanPath(info.absoluteFilePath());
        if (info.isFile())
            return info.absolutePath();
    }
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    if (!music.isEmpty() && QFileInfo(music).isDir())
        return music;
    return QDir::homePath();
}

QString TFileDialogs::LastStart()
{
    return LastStartFolder();
}

void TFileDialogs::Script(const QList<TScripted>& answers)
{
    State().Active = true;
    State().Answers = answers;
}

void TFileDialogs::Unscript()
{
    // Assigning a fresh TScript resets Active and drops the leftover answers together.
    State() = TScript();
}

}  // namespace kantiro::gui
