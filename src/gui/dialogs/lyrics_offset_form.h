#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

namespace kantiro::gui {

class TSongHost;

// " Text " > "Lyrics zeitlich verschieben": a slim window whose slider moves the lyrics on the
// display at once (positive: earlier), so an offset can be tried while the song plays;
// "Übernehmen" moves every line of the song by it. Its place and width are kept.
// Thread safety: UI thread only.
class TLyricsOffsetForm : public QDialog {
    Q_OBJECT
public:
    explicit TLyricsOffsetForm(TSongHost& mainForm);

    void MainMenu_TextOffsetClick();
    void CB_RangeChange(int index);
    void OffsetSliderChange(int value);
    void Btn_OKClick();
    void Btn_CloseClick() { close(); }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void StoreGeometry();

    TSongHost& main_;
    QWidget* Panel;
    QSlider* OffsetSlider;
    QLabel* L_Range;
    QComboBox* CB_Range;
    QPushButton* Btn_OK;
    QPushButton* Btn_Close;
};

}  // namespace kantiro::gui
