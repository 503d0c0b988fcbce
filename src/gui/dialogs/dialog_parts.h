#pragma once

#include <QSpinBox>
#include <QString>

class QAction;
class QActionGroup;

namespace kantiro::gui {

// Gives a control the name tests and the manual know it by.
template <typename T>
T* Named(T* control, const char* name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// An up-down control with its read-only edit: the amount shows with its sign ("+0", "+5",
// "-3") and changes only through the arrows, the wheel or the arrow keys. The edit carries
// the name `editName`.
class TSignedSpinBox : public QSpinBox {
    Q_OBJECT
public:
    TSignedSpinBox(int minimum, int maximum, const char* editName, QWidget* parent);
    // A percentage is no change up or down: it shows without its sign.
    void SetSigned(bool showSign) { signed_ = showSign; update(); }

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;

private:
    bool signed_ = true;
};

// Holds a menu entry disabled while a dialog is open, whatever enables or disables it
// meanwhile (the transport does whenever playback starts or stops); unlocked, the entry shows
// what it was last set to.
class TMenuLock {
public:
    TMenuLock(QAction* entry, QObject* parent);
    void SetLocked(bool locked);
    bool Locked() const;

private:
    QActionGroup* group_;
};

// Places a dialog over the middle of the window.
void CenterOn(QWidget* dialog, const QWidget* window);

class TSongHost;
// After a change that moves every event in time: the song stands at its start (a song that
// was started meanwhile stops, the player's pointers are never moved under it).
void BackToSongStart(TSongHost& mainForm);

}  // namespace kantiro::gui
