/*
 * A modal chooser for the melody part. The combo lists each part through PartCaption and
 * preselects the guessed part, and Choice reads back the track and channel at the current index.
 * With no parts, the combo is empty and disabled, the explanation says the lines are spread over
 * the song by syllables, and Choice returns none.
 */
#include "dialogs/melody_timing_form.h"

#include "dialogs/dialog_parts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kantiro::gui {

QString TMelodyTimingForm::PartCaption(const TMelodyPart& part)
{
    // A part without a name shows "ohne Namen", and the instrument is appended in parentheses only
    // when one is known.
    QString name = part.Name.isEmpty() ? tr("ohne Namen") : part.Name;
    if (!part.Instrument.isEmpty())
        name += QStringLiteral(" (%1)").arg(part.Instrument);
    // The channel is shown one-based, so stored channel 3 reads "Kanal 4"; the track is shown as
    // stored.
    return tr("Spur %1, Kanal %2: %3, %4 Noten").arg(part.Track).arg(part.Channel + 1).arg(name).arg(part.NoteCount);
}

TMelodyTimingForm::TMelodyTimingForm(const AMelodyParts& parts, const std::optional<TMelodyPart>& guess, QWidget* parent)
    : QDialog(parent), parts_(parts)
{
    setObjectName(QStringLiteral("TMelodyTimingForm"));
    setWindowTitle(tr("Zeiten aus der Melodie vorschlagen"));
    setModal(true);
    auto* label = Named(new QLabel(tr("Melodie:"), this), "L_MelodyPart");
    CB_MelodyPart = Named(new QComboBox(this), "CB_MelodyPart");
    for (const TMelodyPart& part : parts_)
        CB_MelodyPart->addItem(PartCaption(part));
    int chosen = 0;
    // Parts are matched by track and channel only. When several match, the last one wins. With no
    // guess, or no match, the first part (index 0) stays chosen.
    for (size_t i = 0; guess && i < parts_.size(); ++i)
        if (parts_[i].Track == guess->Track && parts_[i].Channel == guess->Channel)
            chosen = static_cast<int>(i);
    // With no parts the index is -1, which Choice turns into none.
    CB_MelodyPart->setCurrentIndex(parts_.empty() ? -1 : chosen);
    CB_MelodyPart->setEnabled(!parts_.empty());
    L_Explanation = Named(new QLabel(this), "L_Explanation");
    L_Explanation->setWordWrap(true);
    L_Explanation->setText(parts_.empty()
                               ? tr("Das Lied hat keine Stimme, der der Text folgen könnte: die Zeilen werden nach "
                                    "ihren Silben über das Lied verteilt.")
                               : tr("Jede gesungene Zeile kommt auf den Ton ihrer ersten Silbe. Danach lassen sich "
                                    "einzelne Zeilen wie gewohnt mit der Aufnahme korrigieren."));
    Btn_OK = Named(new QPushButton(tr("OK"), this), "Btn_OK");
    Btn_Cancel = Named(new QPushButton(tr("Abbrechen"), this), "Btn_Cancel");
    Btn_OK->setDefault(true);
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* part = new QHBoxLayout;
    part->addWidget(label);
    part->addWidget(CB_MelodyPart, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btn_OK);
    buttons->addWidget(Btn_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(part);
    layout->addWidget(L_Explanation);
    layout->addLayout(buttons);
    setMinimumWidth(460);
}

std::optional<TMelodyChoice> TMelodyTimingForm::Choice() const
{
    const int index = CB_MelodyPart->currentIndex();
    // Guards against -1 and any index beyond the parts list.
    if (index < 0 || index >= static_cast<int>(parts_.size()))
        return std::nullopt;
    return TMelodyChoice{parts_[static_cast<size_t>(index)].Track, parts_[static_cast<size_t>(index)].Channel};
}

}  // namespace kantiro::gui
