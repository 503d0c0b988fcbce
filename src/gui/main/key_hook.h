#pragma once

// Private to its room.

#include <QObject>

class QKeyEvent;

namespace kantiro::gui {

// The keys of the transport, as the handlers know them.
enum class TTransportKey {
    None,
    Enter,
    Shift,
    Ctrl,
    Space,
    PageUp,
    PageDown,
    P,
    S,
    Numpad0,
    NumpadMultiply,
    NumpadPlus,
    NumpadMinus,
};

// The transport key of a key event; keys of the number block count only from the number block.
TTransportKey TransportKeyOf(const QKeyEvent& event);

// Watches the keyboard of the whole application: every press and release in any window is
// reported, with the repeat flag of a held key, and every key goes on to its widget as usual
// (nothing is consumed). A foot switch that sends keys is reported the same way.
// Thread safety: UI thread only.
class TKeyHook : public QObject {
    Q_OBJECT
public:
    explicit TKeyHook(QObject* parent = nullptr);
    ~TKeyHook() override;

    bool SomeKeyDown = false;

Q_SIGNALS:
    void AppKeyDown(kantiro::gui::TTransportKey key, bool RepeatedKeypress);
    void AppKeyUp(kantiro::gui::TTransportKey key);
    // Every key with its modifiers (QKeyCombination::toCombined), for keys learnt as actions.
    void AnyKeyDown(int combined, bool RepeatedKeypress);
    void AnyKeyUp(int combined);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace kantiro::gui
