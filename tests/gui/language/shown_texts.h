#pragma once

// What the windows show: every text of a window and its parts, by the place it is shown at.

#include <QList>
#include <QString>

#include <functional>
#include <map>

class QAction;
class QObject;
class QWidget;

namespace kantiro::gui::test {

// Every text, by its place: the step of a walk and the names (or classes and numbers) of the
// part and its parents, the same in every language.
using TShown = std::map<QString, QString>;

QString PlaceOf(const QObject* object);

// Collects texts into a TShown. Window titles, labels, buttons, check boxes, group boxes, tabs,
// combo box items, tool tips, placeholders, spin box suffixes, list, tree and table items and
// headers, menus and their entries; not the user's own words (the lyrics, the keyword lists,
// font names), nor Qt's own entries of an editor's menu, nor the looks' names.
class TCollector {
public:
    explicit TCollector(TShown& shown) : shown_(shown) {}

    void Add(const QString& place, const QString& text);
    // The step the next texts belong to.
    void Step(const QString& step) { step_ = step; }
    void Actions(const QString& place, const QList<QAction*>& actions);
    // A window with everything in it, shown or not.
    void Window(QWidget* window);

private:
    void Widget(QWidget* widget);

    TShown& shown_;
    QString step_;
};

// Runs `open`, which shows a pop-up menu or a message box and waits for it; collects what it
// shows (the entries; the box's title, text and buttons) under `place` and closes it (a box by
// its "no" or "cancel" button).
void CatchPopup(TCollector& collect, const QString& place, const std::function<void()>& open);

}  // namespace kantiro::gui::test
