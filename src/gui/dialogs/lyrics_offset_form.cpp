/*
 * A modeless offset tool. The slider writes its value straight into the song's LyricsOffset so the
 * display shifts live, and the range box rescales the slider. "Übernehmen" hands the offset to the
 * document through ChangeSong, then zeroes the slider. Any non-spontaneous hide resets the live
 * offset to 0 and writes the window's place and width to the settings store only where they
 * changed. Opening from the menu starts at offset 0 and range ±1000, then restores the kept place
 * or centres on the main window.
 */
#include "dialogs/lyrics_offset_form.h"

#include "dialogs/dialog_parts.h"
#include "main/song_host.h"

#include "document/document.h"
#include "settings/settings_store.h"
#include "song/midi_error.h"

#include <QAction>
#include <QApplication>
#include <QHideEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace kantiro::gui {

TLyricsOffsetForm::TLyricsOffsetForm(TSongHost& mainForm)
    : QDialog(&mainForm, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), main_(mainForm)
{
    setObjectName(QStringLiteral("TLyricsOffsetForm"));
    //: Versatz = offset (the lyrics shown earlier or later than the music)
    setWindowTitle(tr(" Versatz: 0 ms"));
    setModal(false);
    Panel = Named(new QWidget(this), "Panel");
    OffsetSlider = Named(new QSlider(Qt::Horizontal, Panel), "OffsetSlider");
    // The range box is connected only further down, so this range holds until
    // MainMenu_TextOffsetClick calls CB_RangeChange.
    OffsetSlider->setRange(-150, 150);
    OffsetSlider->setValue(0);
    OffsetSlider->setTickPosition(QSlider::TicksBelow);
    OffsetSlider->setToolTip(tr("Nach rechts kommen die Lyrics früher, nach links später"));
    auto* panelLayout = new QVBoxLayout(Panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(OffsetSlider);
    L_Range = Named(new QLabel(tr("Bereich (+/-)"), this), "L_Range");
    CB_Range = Named(new QComboBox(this), "CB_Range");
    CB_Range->addItems({QStringLiteral("  100"), QStringLiteral("1000"), QStringLiteral("9000")});
    CB_Range->setCurrentIndex(1);
    Btn_OK = Named(new QPushButton(tr("Übernehmen"), this), "Btn_OK");
    Btn_Close = Named(new QPushButton(tr("Schliessen"), this), "Btn_Close");
    // With autoDefault off, Enter does not press whichever button has focus.
    for (QPushButton* button : {Btn_OK, Btn_Close})
        button->setAutoDefault(false);

    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(L_Range);
    row->addWidget(CB_Range);
    row->addSpacing(12);
    row->addWidget(Btn_OK);
    row->addWidget(Btn_Close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 4, 5, 5);
    layout->setSpacing(2);
    layout->addWidget(Panel);
    layout->addLayout(row);
    setMinimumWidth(420);
    // Fixing the height to the layout's hint (at least 60) leaves only the width resizable, and
    // the width is what StoreGeometry keeps.
    setFixedHeight(std::max(sizeHint().height(), 60));
    const TSettings& settings = main_.Document().Settings;
    // The stored width never goes below the 420 minimum; for example, a stored 300 gives 420.
    resize(static_cast<int>(std::max(settings.LyricsOffsetFormWidth, 420.0f)), height());

    connect(CB_Range, &QComboBox::currentIndexChanged, this, &TLyricsOffsetForm::CB_RangeChange);
    connect(OffsetSlider, &QSlider::valueChanged, this, &TLyricsOffsetForm::OffsetSliderChange);
    connect(Btn_OK, &QPushButton::clicked, this, &TLyricsOffsetForm::Btn_OKClick);
    connect(Btn_Close, &QPushButton::clicked, this, &TLyricsOffsetForm::Btn_CloseClick);
    // The menu entry is found by its object name on the main form, so it must carry the name
    // MainMenu_TextOffset.
    connect(mainForm.findChild<QAction*>(QStringLiteral("MainMenu_TextOffset")), &QAction::triggered, this,
            &TLyricsOffsetForm::MainMenu_TextOffsetClick);
    // Closing runs hideEvent, which also resets the live offset and stores the geometry.
    connect(&mainForm, &TSongHost::SongOpening, this, &QWidget::close);
    // Open when the program ends: its place is kept all the same.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &QWidget::hide);
}

void TLyricsOffsetForm::MainMenu_TextOffsetClick()
{
    // When the value changes, setValue fires OffsetSliderChange, which resets LyricsOffset and the
    // title with it.
    OffsetSlider->setValue(0);
    CB_Range->setCurrentIndex(1);
    // Called directly because setCurrentIndex(1) emits nothing when the index is already 1, as it
    // is on the first opening, so the slider would keep its old range.
    CB_RangeChange(1);
    const TSettings& settings = main_.Document().Settings;
    resize(static_cast<int>(std::max(settings.LyricsOffsetFormWidth, 420.0f)), height());
    // A stored coordinate below -9998 on either axis makes the window centre on the main window
    // instead of moving to the stored place.
    if (settings.LyricsOffsetFormLeft < -9998 || settings.LyricsOffsetFormTop < -9998)
        CenterOn(this, &main_);
    else
        move(settings.LyricsOffsetFormLeft, settings.LyricsOffsetFormTop);
    show();
    raise();
    activateWindow();
}

void TLyricsOffsetForm::CB_RangeChange(int index)
{
    // Index 0, 1 and 2 give ±100, ±1000 and ±9000 ms; any other index, such as -1 on an emptied
    // box, falls back to 100. For 1000: page step 100, single step 10, ticks every 250. For 100:
    // page step 10, single step 1, ticks every 25.
    const int range = index == 1 ? 1000 : index == 2 ? 9000 : 100;
    OffsetSlider->setRange(-range, range);
    OffsetSlider->setPageStep(range / 10);
    OffsetSlider->setSingleStep(range >= 1000 ? 10 : 1);
    OffsetSlider->setTickInterval(range / 4);
}

void TLyricsOffsetForm::OffsetSliderChange(int value)
{
    // The display follows at once; the song's lines stay until "Übernehmen".
    main_.Document().Song.LyricsOffset = value;
    // For example, "Lyrics-Versatz: -250 ms".
    setWindowTitle(tr("Lyrics-Versatz: %1 ms").arg(value));
}

void TLyricsOffsetForm::Btn_OKClick()
{
    const int offset = OffsetSlider->value();
    // Zero leaves the song untouched, and no change goes through ChangeSong.
    if (offset == 0)
        return;
    TDocument& document = main_.Document();
    // The change runs in ChangeSong's callback. An EMidiError is caught inside it, so the slider
    // reset and the text refresh below still happen.
    main_.ChangeSong([&] {
        try {
            document.ApplyLyricsOffset(offset, main_.Prompt());
        } catch (const EMidiError&) {
            // The song keeps the lines as far as they were moved; the offset is gone either way.
        }
    });
    // The value was non-zero, so this fires OffsetSliderChange and sets LyricsOffset back to 0;
    // the lines themselves now carry the shift.
    OffsetSlider->setValue(0);
    main_.ShowTextChanged();
}

void TLyricsOffsetForm::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (event->spontaneous())
        return;  // minimised with the main window: it comes back as it was
    // However the window goes, the offset on the display goes with it.
    main_.Document().Song.LyricsOffset = 0;
    StoreGeometry();
}

void TLyricsOffsetForm::StoreGeometry()
{
    TSettings& settings = main_.Document().Settings;
    TSettingsStore& store = main_.Store();
    const QPoint place = pos();
    // Writes only on change, so closing an unmoved window writes nothing.
    if (place.x() != settings.LyricsOffsetFormLeft || place.y() != settings.LyricsOffsetFormTop) {
        settings.LyricsOffsetFormLeft = place.x();
        settings.LyricsOffsetFormTop = place.y();
        store.WriteIntToReg(QStringLiteral("LyricsOffsetFormLeft"), settings.LyricsOffsetFormLeft);
        store.WriteIntToReg(QStringLiteral("LyricsOffsetFormTop"), settings.LyricsOffsetFormTop);
    }
    // Converted to float to match the setting before comparing. A change is written as a string.
    const auto width = static_cast<float>(this->width());
    if (width != settings.LyricsOffsetFormWidth) {
        settings.LyricsOffsetFormWidth = width;
        store.WriteStrToReg(QStringLiteral("LyricsOffsetFormWidth"), QString::number(width));
    }
}

}  // namespace kantiro::gui
