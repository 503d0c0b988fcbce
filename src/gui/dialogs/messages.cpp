#include "dialogs/messages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

namespace kantiro::gui {

namespace {

// What the program asked or told, with its buttons, for a support log or a test watching from
// outside (QT_LOGGING_RULES="kantiro.messages.info=true"); silent otherwise.
Q_LOGGING_CATEGORY(shownMessages, "kantiro.messages", QtWarningMsg)

struct TScript {
    bool Active = false;
    QList<bool> Answers;
    QList<TSaveChoice> SaveChoices;
    QStringList Shown;
};

TScript& State()
{
    static TScript script;
    return script;
}

// What is typed in a question's first moments was meant for something else (a word in a text
// field, a key that switched the song and so brought the question up): it is dropped, and so is
// a key still held from before (its repeats), so no question is answered by a key pressed
// before it came up.
// Keys reach the box's buttons, not the box: the guard watches the whole application while the
// box is there and drops the keys meant for any part of it.
class TTypingGuard : public QObject {
public:
    explicit TTypingGuard(QMessageBox& box) : QObject(&box), box_(box) { qApp->installEventFilter(this); }
    ~TTypingGuard() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &box_ && event->type() == QEvent::Show)
            shown_.start();
        const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
        if (key && PartOfBox(watched) &&
            (static_cast<QKeyEvent*>(event)->isAutoRepeat() || !shown_.isValid() || shown_.elapsed() < kGraceMs)) {
            event->accept();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool PartOfBox(QObject* watched) const
    {
        if (watched == box_.windowHandle())
            return true;
        auto* widget = qobject_cast<QWidget*>(watched);
        return widget && (widget == &box_ || box_.isAncestorOf(widget));
    }

    static constexpr qint64 kGraceMs = 300;
    QMessageBox& box_;
    QElapsedTimer shown_;
};

// Runs the box and gives the keyboard back to the window it came from.
void Run(QMessageBox& box, QWidget* parent)
{
    QStringList buttons;
    for (const QAbstractButton* button : box.buttons())
        buttons.append(button->text());
    qCInfo(shownMessages).noquote() << box.text() << "|" << buttons.join(QStringLiteral(" | "));
    new TTypingGuard(box);
    box.exec();
    if (parent && parent->window()->isVisible())
        parent->window()->activateWindow();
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
    Run(box, parent);
}

bool TMessages::Ask(QWidget* parent, const QString& question)
{
    if (State().Active) {
        State().Shown.append(ForDisplay(question));
        return !State().Answers.isEmpty() && State().Answers.takeFirst();
    }
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), ForDisplay(question), QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(tr("Ja"), QMessageBox::YesRole);
    box.addButton(tr("Nein"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    Run(box, parent);
    return box.clickedButton() == yes;
}

TSaveChoice TMessages::AskSaveChanges(QWidget* parent, const QString& question)
{
    if (State().Active) {
        State().Shown.append(ForDisplay(question));
        return State().SaveChoices.isEmpty() ? TSaveChoice::Cancel : State().SaveChoices.takeFirst();
    }
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(), ForDisplay(question), QMessageBox::NoButton, parent);
    //: Speichern / Verwerfen / Abbrechen = Save / Discard / Cancel
    QPushButton* save = box.addButton(tr("Speichern"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(tr("Verwerfen"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(tr("Abbrechen"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    Run(box, parent);
    if (box.clickedButton() == save)
        return TSaveChoice::Save;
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
