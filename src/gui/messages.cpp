/*
 * Shows information, yes/no and save/discard/cancel message boxes, or answers them from queued
 * replies without any window once a script is set. A single static script record is shared by
 * every call. Script and ScriptSaveChoices switch scripting on and fill the answer queues. Each
 * scripted notice or question appends its displayed text to Shown, and Unscript resets everything.
 * Texts have their line endings turned into plain newlines before they are shown or recorded.
 */
#include "messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace kantiro::gui {

namespace {

struct TScript {
    bool Active = false;
    QList<bool> Answers;
    QList<TSaveChoice> SaveChoices;
    QStringList Shown;
};

TScript& State()
{
    // A function-local static, created on first use and shared by all TMessages calls for the rest
    // of the program.
    static TScript script;
    return script;
}

// Runs the box and gives the keyboard back to the window it came from.
void Run(QMessageBox& box, QWidget* parent)
{
    box.exec();
    // exec blocks until the box closes. Focus then goes back to the parent's top-level window,
    // unless that window has been hidden in the meantime.
    if (parent && parent->window()->isVisible())
        parent->window()->activateWindow();
}

}  // namespace

QString TMessages::ForDisplay(const QString& text)
{
    // The text is copied first because replace works in place. CRLF pairs go first, so "a\r\nb"
    // becomes "a\nb" and not "a\n\nb"; any lone CR then becomes LF.
    QString shown = text;
    return shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

void TMessages::Show(QWidget* parent, const QString& text)
{
    if (State().Active) {
        State().Shown.append(ForDisplay(text));
        return;
    }
    QMessageBox box(QMessageBox::Information, QApplication::applicationName(), ForDisplay(text), QMessageBox::Ok, parent);
    Run(box, parent);
}

bool TMessages::Ask(QWidget* parent, const QString& question)
{
    if (State().Active) {
        State().Shown.append(ForDisplay(question));
        // Answers are taken in queue order, and an empty queue answers no.
        return !State().Answers.isEmpty() && State().Answers.takeFirst();
    }
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), ForDisplay(question), QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("Nein"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    Run(box, parent);
    return box.clickedButton() == yes;
}

TSaveChoice TMessages::AskSaveChanges(QWidget* parent, const QString& question)
{
    if (State().Active) {
        State().Shown.append(ForDisplay(question));
        // An empty save-choice queue answers Cancel.
        return State().SaveChoices.isEmpty() ? TSaveChoice::Cancel : State().SaveChoices.takeFirst();
    }
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(), ForDisplay(question), QMessageBox::NoButton, parent);
    QPushButton* save = box.addButton(QStringLiteral("Speichern"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("Verwerfen"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    Run(box, parent);
    if (box.clickedButton() == save)
        return TSaveChoice::Save;
    // Any outcome other than save or discard, including Escape, counts as Cancel.
    return box.clickedButton() == discard ? TSaveChoice::Discard : TSaveChoice::Cancel;
}

void TMessages::ScriptSaveChoices(const QList<TSaveChoice>& choices)
{
    State().Active = true;
    State().SaveChoices = choices;
}

void TMessages::Script(const QList<bool>& answers)
{
    State().Active = true;
    State().Answers = answers;
    // Script clears Shown, while ScriptSaveChoices leaves it as it is.
    State().Shown.clear();
}

void TMessages::Unscript()
{
    // Assigning a fresh record switches scripting off and empties both queues and Shown.
    State() = TScript();
}

QStringList& TMessages::Shown()
{
    // Returns a reference into the shared record, so callers may read or clear it; it stays valid
    // for the program's lifetime.
    return State().Shown;
}

}  // namespace kantiro::gui
