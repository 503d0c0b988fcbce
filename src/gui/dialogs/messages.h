#pragma once

#include "common/user_prompt.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace kantiro::gui {

// The answers to the question before unsaved changes would be lost.
enum class TSaveChoice { Save, Discard, Cancel };

// The program's message boxes: a text with one OK button, questions with "Ja" and
// "Nein", and the question whether to save changes. Line breaks of the texts may be carriage
// returns, as the core writes them. When a box closes, the window it belongs to is active
// again (also without a window manager, which would otherwise leave the keyboard nowhere).
// Tests script them: nothing is shown, questions take the prepared answers in order (then
// "Nein", and "Abbrechen" for the save question), and every text is kept.
class TMessages {
    Q_DECLARE_TR_FUNCTIONS(TMessages)

public:
    static void Show(QWidget* parent, const QString& text);
    static bool Ask(QWidget* parent, const QString& question);
    // "Speichern", "Verwerfen" or "Abbrechen".
    static TSaveChoice AskSaveChanges(QWidget* parent, const QString& question);

    static void Script(const QList<bool>& answers = {});
    static void ScriptSaveChoices(const QList<TSaveChoice>& choices);
    static void Unscript();
    static QStringList& Shown();

    static QString ForDisplay(const QString& text);
};

// Questions and messages in the middle of a core operation, as message boxes.
class TGuiPrompt : public IUserPrompt {
public:
    explicit TGuiPrompt(QWidget* parent) : parent_(parent) {}
    void ShowMessage(const QString& text) override { TMessages::Show(parent_, text); }
    bool AskYesNo(const QString& question) override { return TMessages::Ask(parent_, question); }

private:
    QWidget* parent_;
};

}  // namespace kantiro::gui
