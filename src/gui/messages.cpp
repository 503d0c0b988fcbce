#include "messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace kantiro::gui {

namespace {

struct TScript {
    bool Active = false;
    QList<bool> Answers;
    QStringList Shown;
};

TScript& State()
{
    static TScript script;
    return script;
}

}  // namespace

QString TMessages::ForDisplay(const QString& text)
{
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
    box.exec();
}

bool TMessages::Ask(QWidget* parent, const QString& question)
{
    if (State().Active) {
        State().Shown.append(ForDisplay(question));
        return !State().Answers.isEmpty() && State().Answers.takeFirst();
    }
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), ForDisplay(question), QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("Nein"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.exec();
    return box.clickedButton() == yes;
}

void TMessages::Script(const QList<bool>& answers)
{
    State().Active = true;
    State().Answers = answers;
    State().Shown.clear();
}

void TMessages::Unscript()
{
    State() = TScript();
}

QStringList& TMessages::Shown()
{
    return State().Shown;
}

}  // namespace kantiro::gui
