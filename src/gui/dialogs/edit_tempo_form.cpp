/*
 * A non-modal dialog that changes the song's tempo: a MIDI song by whole beats per minute, an
 * audio song in percent of its own tempo. The menu entry fills the controls from the document and
 * locks the transposition entry. OK hands the value to the document inside the host's ChangeSong,
 * while Cancel, Escape and a song being opened only hide the dialog and unlock. A refused change
 * keeps the dialog open with its message, and an accepted MIDI change sends the song back to its
 * start.
 */
#include "dialogs/edit_tempo_form.h"

#include "dialogs/messages.h"
#include "main/song_host.h"

#include "common/rounding.h"
#include "document/document.h"
#include "song/midi_error.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace kantiro::gui {

// A title bar without window buttons; Escape still reaches reject, which acts as Cancel.
TEditTempoForm::TEditTempoForm(TSongHost& mainForm)
    : QDialog(&mainForm, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      main_(mainForm),
      transposeLock_(mainForm.findChild<QAction*>(QStringLiteral("MainMenu_EditTranspose")), this)
{
    setObjectName(QStringLiteral("TEditTempoForm"));
    setModal(false);
    L_Tempo = Named(new QLabel(tr("Tempo:"), this), "L_Tempo");
    E_Tempo = Named(new QLineEdit(this), "E_Tempo");
    // Shows the song's own tempo for reference; it never takes focus or typing.
    E_Tempo->setReadOnly(true);
    E_Tempo->setFocusPolicy(Qt::NoFocus);
    E_Tempo->setAlignment(Qt::AlignRight);
    E_Tempo->setFixedWidth(52);
    E_Tempo->setToolTip(tr("Tempo des Liedes beim Öffnen (Schläge pro Minute)"));
    Tempo_UpDown = Named(new TSignedSpinBox(-40, 40, "E_TempoDiff", this), "Tempo_UpDown");
    Tempo_UpDown->setToolTip(tr("Änderung in Schlägen pro Minute"));
    Btn_OK = Named(new QPushButton(tr("OK"), this), "Btn_OK");
    Btn_Cancel = Named(new QPushButton(tr("Abbrechen"), this), "Btn_Cancel");
    for (QPushButton* button : {Btn_OK, Btn_Cancel})
        button->setAutoDefault(false);

    auto* values = new QHBoxLayout;
    values->addWidget(L_Tempo);
    values->addWidget(E_Tempo);
    values->addWidget(Tempo_UpDown, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Btn_OK);
    buttons->addWidget(Btn_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addLayout(values);
    layout->addLayout(buttons);
    setMinimumSize(180, 85);
    setFixedSize(sizeHint().expandedTo(minimumSize()));

    connect(Btn_OK, &QPushButton::clicked, this, &TEditTempoForm::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &TEditTempoForm::Btn_CancelClick);
    connect(mainForm.findChild<QAction*>(QStringLiteral("MainMenu_EditTempo")), &QAction::triggered, this,
            &TEditTempoForm::MainMenu_EditTempoClick);
    // A song being opened closes the dialog and clears its values.
    connect(&mainForm, &TSongHost::SongOpening, this, &TEditTempoForm::Reset);
}

void TEditTempoForm::MainMenu_EditTempoClick()
{
    const TSong& song = main_.Document().Song;
    if (!song.MidiFileLoaded)
        return;
    transposeLock_.SetLocked(true);
    setWindowTitle(QString());
    if (song.Audio) {
        // An audio song is stretched in percent of its own tempo, its pitch unchanged.
        E_Tempo->setText(QString::number(static_cast<int>(std::lround(song.Audio->Bpm))));
        Tempo_UpDown->SetSigned(false);
        // The range comes before the value because setValue clamps to the range in force: a tempo
        // of 100 % set under the MIDI range -40..40 would become 40.
        Tempo_UpDown->setRange(50, 150);
        Tempo_UpDown->setSuffix(QStringLiteral(" %"));
        Tempo_UpDown->setToolTip(tr("Tempo in Prozent des Originals, die Tonhöhe bleibt"));
        Tempo_UpDown->setValue(song.Audio->Tempo);
    } else {
        // The first tempo entry's original value is a MIDI tempo in microseconds per quarter note:
        // 500000 gives 60000000 / 500000 = 120 beats per minute. With no entry or a value of 0,
        // the field stays empty.
        const int32_t original = song.TempoArray.empty() ? 0 : song.TempoArray[0].OriginalTempoLongint;
        E_Tempo->setText(original > 0 ? QString::number(static_cast<int>(RoundHalfEven(60000000.0 / original))) : QString());
        Tempo_UpDown->SetSigned(true);
        Tempo_UpDown->setRange(-40, 40);
        Tempo_UpDown->setSuffix(QString());
        Tempo_UpDown->setToolTip(tr("Änderung in Schlägen pro Minute"));
        // The change in force, never one that was cancelled.
        Tempo_UpDown->setValue(main_.Document().PrevTempoDiff);
    }
    CenterOn(this, &main_);
    show();
    raise();
    activateWindow();
    // Focus starts on Cancel, so a space press cancels rather than applies.
    Btn_Cancel->setFocus();
}

void TEditTempoForm::Btn_OKClick()
{
    TDocument& document = main_.Document();
    const int difference = Tempo_UpDown->value();
    bool changed = false;
    QString refusal;
    // The error is caught inside the change so that ChangeSong runs to its end; the message is
    // kept and shown afterwards.
    main_.ChangeSong([&] {
        try {
            // The one spin value is a percent for an audio song and a change in beats per minute
            // for a MIDI song; the result tells whether the song changed.
            changed = document.IsAudioSong() ? document.ApplyTempoPercent(difference) : document.ApplyTempoDifference(difference);
        } catch (const EMidiError& error) {
            refusal = error.Message();
        }
    });
    if (!refusal.isEmpty()) {
        // The song stays as it was; the window stays open for a smaller change.
        TMessages::Show(this, refusal);
        return;
    }
    hide();
    transposeLock_.SetLocked(false);
    // Without a change, nothing is redrawn or rewound.
    if (!changed)
        return;
    // An audio song plays on, stretched; a MIDI song starts again with the new tempo.
    if (document.IsAudioSong()) {
        main_.ShowTextChanged();
        return;
    }
    BackToSongStart(main_);
}

void TEditTempoForm::Btn_CancelClick()
{
    hide();
    transposeLock_.SetLocked(false);
}

void TEditTempoForm::Reset()
{
    hide();
    transposeLock_.SetLocked(false);
    E_Tempo->clear();
    // Setting zero leaves the song alone: nothing in this class listens to the spin box.
    Tempo_UpDown->setValue(0);
}

}  // namespace kantiro::gui
