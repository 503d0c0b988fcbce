#pragma once

#include <QColor>
#include <QWidget>

namespace kantiro::gui {

// A round lamp: lit in its colour, dark otherwise.
class TLed : public QWidget {
    Q_OBJECT
public:
    TLed(const QColor& color, QWidget* parent = nullptr);

    bool Active() const { return active_; }
    void SetActive(bool active);
    QSize sizeHint() const override { return {18, 18}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
    bool active_ = false;
};

}  // namespace kantiro::gui
