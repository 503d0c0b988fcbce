/*
 * Collects the texts a window shows into a map keyed by "step|place", where a place is the
 * slash-joined path of object names from the top window down. Window visits a widget and all its
 * descendants. Widget reads the texts that belong to its kind: titles, tips, labels, items, cells
 * and menu entries. Actions records menu entries by their index. CatchPopup opens a context menu
 * or message box through a callback, records it from a polling timer and dismisses it, so that no
 * popup waits for a user. Add drops blank texts, and a later text at the same key replaces the
 * earlier one.
 */
#include "language/shown_texts.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QFontComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableWidget>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace kantiro::gui::test {

namespace {

QString PlainText(const QString& text)
{
    // Rich-text labels are reduced to their plain text, so markup and entities do not count as
    // shown words.
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

}  // namespace

// Unnamed objects are given their class name plus the number of earlier siblings of the same
// class, named or not. For example, a parent "Form" with children [QLabel "A", unnamed QLabel]
// yields "Form/QLabel#1" for the second label.
QString PlaceOf(const QObject* object)
{
    QStringList parts;
    for (; object; object = object->parent()) {
        QString part = object->objectName();
        if (part.isEmpty()) {
            part = QString::fromLatin1(object->metaObject()->className());
            if (const QObject* parent = object->parent()) {
                int number = 0;
                for (const QObject* sibling : parent->children()) {
                    if (sibling == object)
                        break;
                    // The comparison yields a bool, which adds 0 or 1.
                    number += qstrcmp(sibling->metaObject()->className(), object->metaObject()->className()) == 0;
                }
                part += QStringLiteral("#%1").arg(number);
            }
        }
        parts.prepend(part);
    }
    return parts.join(u'/');
}

void TCollector::Add(const QString& place, const QString& text)
{
    // Whitespace-only texts are skipped. Assignment replaces an earlier text at the same key, so
    // among parts that share a place the last one stays.
    if (!text.trimmed().isEmpty())
        shown_[step_ + u'|' + place] = text;
}

void TCollector::Actions(const QString& place, const QList<QAction*>& actions)
{
    // Qt's own entries (an editor's undo, copy, paste ...) are Qt's translation, not ours.
    static const QRegularExpression qtOwn(QStringLiteral("^(edit|link)-|^select-all$"));
    // i counts every action, including Qt's own skipped ones, so the number of each of our entries
    // stays the same from one language to the other.
    for (qsizetype i = 0; i < actions.size(); ++i)
        if (!qtOwn.match(actions[i]->objectName()).hasMatch())
            Add(QStringLiteral("%1/action#%2").arg(place).arg(i), actions[i]->text());
}

void TCollector::Window(QWidget* window)
{
    Widget(window);
    // findChildren searches recursively, so nested widgets are visited too. Only actions owned
    // directly by the window are gathered as "own", because menus report their own entries.
    for (QWidget* part : window->findChildren<QWidget*>())
        Widget(part);
    Actions(PlaceOf(window) + QStringLiteral("/own"), window->findChildren<QAction*>(Qt::FindDirectChildrenOnly));
}

void TCollector::Widget(QWidget* widget)
{
    // The user's own words and the machine's names: the lyrics, the keyword lists, the fonts and
    // the system.
    static const QStringList data{QStringLiteral("TextList"), QStringLiteral("ChordLineTextList"),
                                  QStringLiteral("InfoTextList"), QStringLiteral("L_System")};
    if (data.contains(widget->objectName()) || qobject_cast<QFontComboBox*>(widget))
        return;
    const QString place = PlaceOf(widget);
    // Only windows and dock widgets have a title of their own worth recording.
    if (widget->isWindow() || qobject_cast<QDockWidget*>(widget))
        Add(place + QStringLiteral("/title"), widget->windowTitle());
    Add(place + QStringLiteral("/tip"), widget->toolTip());
    if (auto* label = qobject_cast<QLabel*>(widget))
        Add(place, PlainText(label->text()));
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        Add(place, button->text());
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        Add(place, group->title());
    if (auto* tabs = qobject_cast<QTabBar*>(widget))
        for (int i = 0; i < tabs->count(); ++i) {
            Add(QStringLiteral("%1/tab#%2").arg(place).arg(i), tabs->tabText(i));
            Add(QStringLiteral("%1/tab#%2/tip").arg(place).arg(i), tabs->tabToolTip(i));
        }
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        for (int i = 0; i < combo->count(); ++i)
            Add(QStringLiteral("%1/item#%2").arg(place).arg(i), combo->itemText(i));
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        Add(place + QStringLiteral("/placeholder"), edit->placeholderText());
        if (edit->isReadOnly())  // what the program writes into it
            Add(place, edit->text());
    }
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
        Add(place + QStringLiteral("/suffix"), spin->property("suffix").toString());
    if (auto* editor = qobject_cast<QPlainTextEdit*>(widget))
        Add(place + QStringLiteral("/placeholder"), editor->placeholderText());
    if (auto* list = qobject_cast<QListWidget*>(widget))
        for (int i = 0; i < list->count(); ++i) {
            Add(QStringLiteral("%1/item#%2").arg(place).arg(i), list->item(i)->text());
            Add(QStringLiteral("%1/item#%2/tip").arg(place).arg(i), list->item(i)->toolTip());
        }
    if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
        for (int column = 0; column < tree->columnCount(); ++column) {
            Add(QStringLiteral("%1/head#%2").arg(place).arg(column), tree->headerItem()->text(column));
            for (int row = 0; row < tree->topLevelItemCount(); ++row) {
                // Cells are keyed as "row,column", so one row's texts sit under the same row
                // number in both languages.
                Add(QStringLiteral("%1/%2,%3").arg(place).arg(row).arg(column), tree->topLevelItem(row)->text(column));
                Add(QStringLiteral("%1/%2,%3/tip").arg(place).arg(row).arg(column), tree->topLevelItem(row)->toolTip(column));
            }
        }
    }
    if (auto* table = qobject_cast<QTableWidget*>(widget)) {
        for (int column = 0; column < table->columnCount(); ++column) {
            // Header items and cells that were never set are null and are passed over.
            if (const QTableWidgetItem* head = table->horizontalHeaderItem(column))
                Add(QStringLiteral("%1/head#%2").arg(place).arg(column), head->text());
            for (int row = 0; row < table->rowCount(); ++row)
                if (const QTableWidgetItem* item = table->item(row, column))
                    Add(QStringLiteral("%1/%2,%3").arg(place).arg(row).arg(column), item->text());
        }
    }
    if (auto* menu = qobject_cast<QMenu*>(widget)) {
        Add(place + QStringLiteral("/menu"), menu->title());
        // The looks are named as their makers named them.
        if (!menu->objectName().startsWith(QLatin1String("MainMenu_Styles")) || menu->objectName() == QLatin1String("MainMenu_Styles"))
            Actions(place, menu->actions());
    }
    if (auto* bar = qobject_cast<QMenuBar*>(widget))
        Actions(place, bar->actions());
}

void CatchPopup(TCollector& collect, const QString& place, const std::function<void()>& open)
{
    bool caught = false;
    QTimer poll;
    poll.setInterval(10);
    // open() blocks inside the popup's own event loop, and this timer fires within that loop. It
    // waits for a menu or a modal box, then records it and closes it, which lets open() return.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            collect.Actions(place, menu->actions());
            caught = true;
            menu->close();
        } else if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            collect.Add(place + QStringLiteral("/title"), box->windowTitle());
            collect.Add(place, box->text());
            QAbstractButton* away = nullptr;
            const QList<QAbstractButton*> buttons = box->buttons();
            for (qsizetype i = 0; i < buttons.size(); ++i) {
                collect.Add(QStringLiteral("%1/button#%2").arg(place).arg(i), buttons[i]->text());
                const QMessageBox::ButtonRole role = box->buttonRole(buttons[i]);
                // Among several reject or no buttons the last one wins; with none, the box is
                // rejected. The question is thus answered in the negative, and the code after it
                // continues.
                if (role == QMessageBox::RejectRole || role == QMessageBox::NoRole)
                    away = buttons[i];
            }
            caught = true;
            away ? away->click() : box->reject();
        } else {
            return;
        }
        poll.stop();
    });
    poll.start();
    open();
    // The timer is stopped again in case nothing appeared, and the expectation then reports the
    // place that showed no popup.
    poll.stop();
    EXPECT_TRUE(caught) << place.toStdString();
}

}  // namespace kantiro::gui::test
