/*
 * Wraps the Qt file and folder dialogs so that a scripted list of answers can take the user's
 * place. After Script, each OpenFileName, SaveFileName and FolderName call takes the next answer
 * instead of showing a dialog, until Unscript. The script lives in one function-local static
 * shared by all three calls.
 */
#include "file_dialogs.h"

#include <QFileDialog>

namespace kantiro::gui {

namespace {

struct TScript {
    bool Active = false;
    QList<TFileDialogs::TScripted> Answers;
};

TScript& State()
{
    static TScript script;
    return script;
}

bool Scripted(QString& fileName, QString* filter)
{
    if (!State().Active)
        return false;
    // Once the answers run out, every further call gets an empty file name and filter while
    // scripting stays active.
    const TFileDialogs::TScripted answer = State().Answers.isEmpty() ? TFileDialogs::TScripted{} : State().Answers.takeFirst();
    fileName = answer.FileName;
    // The filter is written only when the caller passed somewhere to put it.
    if (filter)
        *filter = answer.Filter;
    return true;
}

}  // namespace

QString TFileDialogs::OpenFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter)
{
    QString name;
    if (Scripted(name, nullptr))
        return name;
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QString TFileDialogs::SaveFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                                   const QString& defaultSuffix, QString* selectedFilter)
{
    QString name;
    if (Scripted(name, selectedFilter))
        return name;
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    // The caller's filter is both input and output: it preselects the filter here, and the chosen
    // filter is written back below.
    if (selectedFilter && !selectedFilter->isEmpty())
        dialog.selectNameFilter(*selectedFilter);
    // Cancel or no selection gives an empty name and leaves the caller's filter unchanged.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    if (selectedFilter)
        *selectedFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().constFirst();
}

QString TFileDialogs::FolderName(QWidget* parent, const QString& title, const QString& folder)
{
    QString name;
    if (Scripted(name, nullptr))
        return name;
    return QFileDialog::getExistingDirectory(parent, title, folder);
}

void TFileDialogs::Script(const QList<TScripted>& answers)
{
    State().Active = true;
    State().Answers = answers;
}

void TFileDialogs::Unscript()
{
    // Both the active flag and any answers left over are reset.
    State() = TScript();
}

}  // namespace kantiro::gui
