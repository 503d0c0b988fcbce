/*
 * A non-modal dialog that transposes the open song by semitones and applies each change of its
 * controls at once through the document; OK accepts what was applied and Cancel takes it back.
 * While the dialog is open, the tempo entry stays locked. The controls mirror the document's
 * TTransposeState: TakeChoices writes them into it before each step, and ShowChoices reads them
 * back without applying again. An accepted intelligent transposition of the music disables the
 * text-editing entries until new text or a new song arrives. The dialog's place is saved in the
 * settings whenever it hides after being moved.
 */
#include "dialogs/edit_transpose_form.h"

#include "dialogs/messages.h"
#include "main/song_host.h"

#include "document/document.h"
#include "lyrics/chords/transposition.h"
#include "settings/settings_store.h"
#include "song/midi_error.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kantiro::gui {

namespace {

// The entries that change the text: after an intelligent transposition of the music the text
// can only change again once the song is saved and opened anew.
const char* const kTextEditingEntries[] = {"MainMenu_TextEdit",          "MainMenu_TextEditWithMTC",
                                           "MainMenu_TextExtractChords", "MainMenu_TextExtractPunctuation",
                                           "MainMenu_TextOffset",        "PopupMenu_TextEdit",
                                           "PopupMenu_TextEditWithMTC"};

}  // namespace

// A title bar without window buttons, and a fixed size on Windows.
TEditTransposeForm::TEditTransposeForm(TSongHost& mainForm)
    : QDialog(&mainForm, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      main_(mainForm),
      tempoLock_(mainForm.findChild<QAction*>(QStringLiteral("MainMenu_EditTempo")), this)
{
    setObjectName(QStringLiteral("TEditTransposeForm"));
    setWindowTitle(tr(" Transponierung"));
    setModal(false);
    // The controls must exist before ShowChoices fills them from the document's transposition
    // state.
    BuildControls();
    ShowChoices();
    const TSettings& settings = main_.Document().Settings;
    // It reopens where it was last hidden, read from the saved settings.
    move(settings.TransposeFormLeft, settings.TransposeFormTop);

    connect(mainForm.findChild<QAction*>(QStringLiteral("MainMenu_EditTranspose")), &QAction::triggered, this,
            &TEditTransposeForm::MainMenu_EditTransposeClick);
    connect(&mainForm, &TSongHost::SongOpening, this, &TEditTransposeForm::SongOpening);
    // A newly opened song gets its text-editing popup entries back.
    connect(&mainForm, &TSongHost::SongOpened, this, [this] { LockTextEditing(false); });
    connect(&mainForm, &TSongHost::TextReplaced, this, &TEditTransposeForm::TextReplaced);
    // Open when the program ends: its place is kept all the same.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &QWidget::hide);
}

void TEditTransposeForm::BuildControls()
{
    L_Transpose = Named(new QLabel(tr("Transponierung:"), this), "L_Transpose");
    // The range -9..9 holds only until the menu opens the dialog and sets the song's own range.
    Transpose_UpDown = Named(new TSignedSpinBox(-9, 9, "E_Transpose", this), "Transpose_UpDown");
    Transpose_UpDown->setToolTip(tr("Halbtöne nach oben (+) oder unten (-)"));
    CB_Intelligent = Named(new QCheckBox(tr("Intelligent"), this), "CB_Intelligent");
    CB_Intelligent->setToolTip(tr("Jeden Midi-Kanal in seine eigene Lage falten, Bässe nie unter Note 28"));
    GB_Modes = Named(new QGroupBox(this), "GB_Modes");
    auto* modes = new QGridLayout(GB_Modes);
    modes->setContentsMargins(8, 4, 8, 4);
    auto* modeGroup = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        RB_Mode[i] = new QRadioButton(tr("Mode %1").arg(i + 1), GB_Modes);
        RB_Mode[i]->setObjectName(QStringLiteral("RB_Mode%1").arg(i + 1));
        // The ids 1 to 4 are the same mode numbers that TakeChoices stores as i + 1.
        modeGroup->addButton(RB_Mode[i], i + 1);
        modes->addWidget(RB_Mode[i], i / 2, i % 2);
        // Every mode click applies the transposition at once.
        connect(RB_Mode[i], &QRadioButton::clicked, this, &TEditTransposeForm::ChooseAndApply);
    }
    CB_LyricsOnly = Named(new QCheckBox(tr("nur Lyrics"), this), "CB_LyricsOnly");
    CB_LyricsOnly->setToolTip(tr("Nur die Akkordzeilen transponieren, die Musik bleibt, wie sie ist"));
    L_ZielTonart = Named(new QLabel(tr("Zieltonart:"), this), "L_ZielTonart");
    RB_Sharp = Named(new QRadioButton(QStringLiteral("#"), this), "RB_Sharp");
    RB_Flat = Named(new QRadioButton(QStringLiteral("b"), this), "RB_Flat");
    auto* accidentalGroup = new QButtonGroup(this);
    // Their own group keeps # and b exclusive of each other, apart from the mode buttons.
    accidentalGroup->addButton(RB_Sharp);
    accidentalGroup->addButton(RB_Flat);
    Btn_OK = Named(new QPushButton(tr("OK"), this), "Btn_OK");
    Btn_Cancel = Named(new QPushButton(tr("Abbrechen"), this), "Btn_Cancel");
    for (QPushButton* button : {Btn_OK, Btn_Cancel})
        button->setAutoDefault(false);

    auto* amount = new QHBoxLayout;
    amount->addWidget(L_Transpose);
    amount->addWidget(Transpose_UpDown, 1);
    auto* accidentals = new QHBoxLayout;
    accidentals->addWidget(L_ZielTonart);
    accidentals->addWidget(RB_Sharp);
    accidentals->addWidget(RB_Flat);
    accidentals->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Btn_OK);
    buttons->addWidget(Btn_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addLayout(amount);
    layout->addWidget(CB_Intelligent);
    layout->addWidget(GB_Modes);
    layout->addWidget(CB_LyricsOnly);
    layout->addLayout(accidentals);
    layout->addStretch();
    layout->addLayout(buttons);
    // Window managers elide a title that does not fit in its middle ("Tran… erung"): the dialog
    // is wide enough for its title in a bold title-bar font beside the bar's buttons.
    QFont titleFont = font();
    titleFont.setBold(true);
    // Example: a bold title 70 px wide gives 70 * 6 / 5 + 96 = 180, the least width anyway, and a
    // 100 px title gives 216.
    const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(windowTitle()) * 6 / 5 + 96;
    setMinimumSize(std::max(180, titleWidth), 245);
    setFixedSize(sizeHint().expandedTo(minimumSize()));

    // Each step of the amount applies at once; ShowChoices blocks this signal while it writes the
    // stored amount back.
    connect(Transpose_UpDown, &QSpinBox::valueChanged, this, &TEditTransposeForm::ChooseAndApply);
    // clicked is not sent by setChecked, so ShowChoices can check these buttons without applying
    // again.
    for (QAbstractButton* choice : std::initializer_list<QAbstractButton*>{CB_Intelligent, CB_LyricsOnly, RB_Sharp, RB_Flat})
        connect(choice, &QAbstractButton::clicked, this, &TEditTransposeForm::ChooseAndApply);
    connect(Btn_OK, &QPushButton::clicked, this, &TEditTransposeForm::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &TEditTransposeForm::Btn_CancelClick);
}

void TEditTransposeForm::TakeChoices()
{
    TTransposeState& state = main_.Document().Transposition;
    state.Amount = Transpose_UpDown->value();
    state.Notes.Intelligent = CB_Intelligent->isChecked();
    // With no mode button checked, the stored mode stays as it was.
    for (int i = 0; i < 4; ++i)
        if (RB_Mode[i]->isChecked())
            state.Notes.Mode = i + 1;
    state.LyricsOnly = CB_LyricsOnly->isChecked();
    // An unchecked sharp button is stored as flat.
    state.Sharp = RB_Sharp->isChecked();
}

void TEditTransposeForm::ShowChoices()
{
    const TTransposeState& state = main_.Document().Transposition;
    // Blocked so that writing the stored amount back does not apply the transposition a second
    // time.
    const QSignalBlocker quiet(Transpose_UpDown);
    Transpose_UpDown->setValue(state.Amount);
    CB_Intelligent->setChecked(state.Notes.Intelligent);
    // The clamp lets an out-of-range mode still check a button: 0 checks Mode 1 and 7 checks Mode
    // 4.
    RB_Mode[std::clamp(state.Notes.Mode, 1, 4) - 1]->setChecked(true);
    CB_LyricsOnly->setChecked(state.LyricsOnly);
    (state.Sharp ? RB_Sharp : RB_Flat)->setChecked(true);
    ShowOptionStates();
}

void TEditTransposeForm::ShowOptionStates()
{
    // The ranges of the intelligent transposition matter only when the music moves with it.
    CB_Intelligent->setEnabled(!CB_LyricsOnly->isChecked());
    // Example: with lyrics only checked, both are disabled; unchecked, the modes follow the
    // intelligent box.
    GB_Modes->setEnabled(!CB_LyricsOnly->isChecked() && CB_Intelligent->isChecked());
}

void TEditTransposeForm::ChooseAndApply()
{
    // The enabled states follow the new choices before the song is changed with them.
    ShowOptionStates();
    ApplyTransposition();
}

void TEditTransposeForm::MainMenu_EditTransposeClick()
{
    const TDocument& document = main_.Document();
    if (!document.Song.MidiFileLoaded)
        return;
    // The tempo entry stays disabled until OK, Cancel or a song being opened closes the dialog.
    tempoLock_.SetLocked(true);
    // The choices for chord lines make sense only with chord lines in the text.
    const bool chords = HasTransposableChordLines(document.Song, document.Settings);
    for (QWidget* choice : std::initializer_list<QWidget*>{CB_LyricsOnly, L_ZielTonart, RB_Sharp, RB_Flat})
        choice->setEnabled(chords);
    // An audio song's music is pitch-shifted, six semitones either way at most; it has no notes
    // for the intelligent transposition to move.
    const auto [lowest, highest] = document.TranspositionRange();
    // The song's range is set before ShowChoices, so the stored amount is written inside that
    // range.
    Transpose_UpDown->setRange(lowest, highest);
    ShowChoices();
    // This comes after ShowChoices, whose ShowOptionStates would enable the intelligent choices
    // again.
    if (document.IsAudioSong()) {
        CB_Intelligent->setEnabled(false);
        GB_Modes->setEnabled(false);
    }
    show();
    raise();
    activateWindow();
    Btn_Cancel->setFocus();
}

void TEditTransposeForm::ApplyTransposition()
{
    TDocument& document = main_.Document();
    if (!document.Song.MidiFileLoaded)
        return;
    // ApplyTransposition is given no choices, so they go into the document's state first.
    TakeChoices();
    QString failure;
    // A refused transposition is caught inside the change; the text is redrawn either way, and the
    // message follows.
    main_.ChangeSong([&] {
        try {
            document.ApplyTransposition(main_.Prompt());
        } catch (const EMidiError& error) {
            failure = error.Message();
        }
    });
    main_.ShowTextChanged();
    if (!failure.isEmpty())
        TMessages::Show(this, failure);
}

void TEditTransposeForm::Btn_OKClick()
{
    // Hiding first stores a moved position through hideEvent, even when no song is loaded.
    hide();
    tempoLock_.SetLocked(false);
    TDocument& document = main_.Document();
    if (!document.Song.MidiFileLoaded)
        return;
    TakeChoices();
    bool intelligentMusic = false;
    main_.ChangeSong([&] {
        try {
            // The result tells whether the music was transposed intelligently, which locks the
            // text editing below.
            intelligentMusic = document.AcceptTransposition(main_.Prompt());
        } catch (const EMidiError& error) {
            // The dialog is already hidden, so the message stands over the main window.
            TMessages::Show(&main_, error.Message());
        }
    });
    if (intelligentMusic)
        LockTextEditing(true);
    main_.ShowTextChanged();
    // The controls are read back from the document after the accept, ready for the next opening.
    ShowChoices();
}

void TEditTransposeForm::Btn_CancelClick()
{
    hide();
    tempoLock_.SetLocked(false);
    TDocument& document = main_.Document();
    main_.ChangeSong([&] {
        try {
            // CancelTransposition runs even without a loaded song; only the redraw depends on one.
            document.CancelTransposition(main_.Prompt());
        } catch (const EMidiError& error) {
            TMessages::Show(&main_, error.Message());
        }
    });
    if (document.Song.MidiFileLoaded)
        main_.ShowTextChanged();
    // The controls show the document's state as the cancel left it.
    ShowChoices();
}

void TEditTransposeForm::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // The place is kept for the next use and the next start.
    TSettings& settings = main_.Document().Settings;
    // An unmoved dialog writes nothing to the store.
    if (pos().x() == settings.TransposeFormLeft && pos().y() == settings.TransposeFormTop)
        return;
    settings.TransposeFormLeft = pos().x();
    settings.TransposeFormTop = pos().y();
    main_.Store().WriteIntToReg(QStringLiteral("TransposeFormLeft"), settings.TransposeFormLeft);
    main_.Store().WriteIntToReg(QStringLiteral("TransposeFormTop"), settings.TransposeFormTop);
}

void TEditTransposeForm::SongOpening()
{
    // The song that was transposed is closed: its transposition ends with it.
    hide();
    // Hiding here does not go through Btn_CancelClick, so no CancelTransposition runs.
    tempoLock_.SetLocked(false);
}

void TEditTransposeForm::TextReplaced()
{
    // New text brings the popup entries back, and the controls show the state anew.
    LockTextEditing(false);
    ShowChoices();
}

void TEditTransposeForm::LockTextEditing(bool locked)
{
    // The main window enables its menu entries again for a new song or text; the list's own
    // entries come back here.
    for (const char* name : kTextEditingEntries) {
        const QString entryName = QString::fromLatin1(name);
        // Locking disables all seven entries; unlocking enables only the two PopupMenu_ ones.
        if (locked || entryName.startsWith(QLatin1String("PopupMenu_")))
            if (auto* entry = main_.findChild<QAction*>(entryName))
                entry->setEnabled(!locked);
    }
}

}  // namespace kantiro::gui
