/*
 * Non-modal options dialog with tabs for general, keyword, Zeilö, stage, band-view and, when the
 * host offers one, remote-control settings. Opening it from the main menu copies the document's
 * settings into working_, fills every control from that copy and refreshes the output lists. OK
 * builds an edited copy from working_ plus the controls and tries the band view with it first.
 * Only if the band view accepts it does the copy go to the document through the song host,
 * followed by fonts, window frame, stage look, band view and remote following. A renewed band-view
 * key skips this and is stored at once.
 */
#include "options/options_form.h"

#include "options/band_view_options_page.h"
#include "dialogs/dialog_parts.h"
#include "dialogs/messages.h"
#include "main/song_host.h"
#include "options/remote_options_page.h"

#include "document/document.h"
#include "playback/midi/midi_player.h"
#include "playback/audio/vsti_form.h"
#include "playback/midi/midi_player.h"
#include "settings/settings_loader.h"
#include "settings/settings_store.h"
#include "common/ui_language.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kantiro::gui {

namespace {

// Each keyword list holds up to 254 entries.
constexpr int kMaxKeywords = 254;

// Items are first, first+step, and so on up to last, so an item's index is (value - first) / step.
// Example: 4 to 16 in steps of 2 gives seven items, 4, 6, ..., 16.
QComboBox* NumberList(const char* name, int first, int last, int step, QWidget* parent)
{
    auto* list = Named(new QComboBox(parent), name);
    for (int value = first; value <= last; value += step)
        list->addItem(QString::number(value));
    return list;
}

QCheckBox* CheckBox(const char* name, const QString& caption, QWidget* parent)
{
    return Named(new QCheckBox(caption, parent), name);
}

// Restores the normal cursor however the opening ends.
struct TBusyCursor {
    // The override cursor is pushed in the constructor and popped in the destructor, so every way
    // out of the scope leaves the override stack balanced.
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// CustomizeWindowHint with only WindowTitleHint gives a title bar without close, minimise or
// maximise buttons. The pages are built in tab order, followed by the OK/Cancel row and the hook
// to the main menu's options action.
TOptionsForm::TOptionsForm(TSongHost& mainForm)
    : QDialog(&mainForm, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      main_(mainForm)
{
    // The main form's key hook looks for this object name and a visible window to leave the keys
    // to this dialog.
    setObjectName(QStringLiteral("TOptionsForm"));
    setWindowTitle(tr(" Einstellungen"));
    // Being non-modal, the dialog is not reported by QApplication::activeModalWidget, which is why
    // the key hook also checks the object name.
    setModal(false);
    OptionsPages = Named(new QTabWidget(this), "OptionsPages");
    OptionsPages->addTab(BuildGeneralPage(), tr("Allgemein"));
    //: Stichwörter = keywords (words the program looks for in the lyrics)
    OptionsPages->addTab(BuildKeywordPage(), tr("Stichwörter"));
    // Kept in a member so its tab can be shown or hidden by index when the Zeilö option changes.
    OptionsSheet_Zeilo = BuildZeiloPage();
    OptionsPages->addTab(OptionsSheet_Zeilo, QStringLiteral("Zeilö"));
    OptionsPages->addTab(BuildStagePage(), tr("Bühne"));
    // The remote page exists only when the host returns a remote object; RemotePage stays null
    // otherwise and is checked before each use.
    if (main_.Remote()) {
        RemotePage = new TRemoteOptionsPage(*main_.Remote(), this);
        RemotePage->setObjectName(QStringLiteral("OptionsSheet_Remote"));
        //: Fernsteuerung = remote control (foot pedals, MIDI controllers)
        OptionsPages->addTab(RemotePage, tr("Fernsteuerung"));
    }
    BandViewPage = new TBandViewOptionsPage(this);
    OptionsPages->addTab(BandViewPage, tr("Bandansicht"));
    // A new key replaces the old one at once, not only at OK: whoever had the old link is out.
    connect(BandViewPage, &TBandViewOptionsPage::KeyRenewed, this, [this](const QString& key) {
        // working_ takes the key too, so EditedSettings, which starts from working_, does not put
        // the old key back on OK.
        working_.BandViewKey = key;
        main_.Document().Settings.BandViewKey = key;
        main_.Store().WriteStrToReg(QStringLiteral("BandViewKey"), key);
        main_.ApplyBandView(main_.Document().Settings);
    });
    Btn_Ok = Named(new QPushButton(tr("OK"), this), "Btn_Ok");
    Btn_Cancel = Named(new QPushButton(tr("Abbrechen"), this), "Btn_Cancel");
    // With no auto-default buttons, Enter in an edit does not press OK; in the keyword edits Enter
    // adds the entry instead.
    for (QPushButton* button : {Btn_Ok, Btn_Cancel})
        button->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btn_Ok);
    buttons->addWidget(Btn_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(OptionsPages);
    layout->addLayout(buttons);
    setMinimumSize(300, 290);

    connect(Btn_Ok, &QPushButton::clicked, this, &TOptionsForm::Btn_OkClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &TOptionsForm::Btn_CancelClick);
    // The main form must already hold an action with this object name when the dialog is built.
    connect(mainForm.findChild<QAction*>(QStringLiteral("MainMenu_Options")), &QAction::triggered, this,
            &TOptionsForm::MainMenu_OptionsClick);
    // The port stays open between songs when the user wants it so.
    main_.Player().GrabMidiDriver = main_.Document().Settings.GrabMidiDriver;
}

QWidget* TOptionsForm::BuildGeneralPage()
{
    auto* page = Named(new QWidget(this), "OptionsSheet_General");
    auto* options = Named(new QGroupBox(tr(" Optionen "), page), "GB_Options");
    CB_UseGermanChordNames = CheckBox("CB_UseGermanChordNames", tr("Akkorde in deutscher Schreibweise"), options);
    CB_VSTiEnabled = CheckBox("CB_VSTiEnabled", tr("Software-Synthesizer verwenden"), options);
    CB_ZeiloFormat = CheckBox("CB_ZeiloFormat", tr("Unterstützung für den Tonhaus Zeilö"), options);
    L_CopyrightString = Named(new QLabel(tr("Copyright"), options), "L_CopyrightString");
    E_CopyrightString = Named(new QLineEdit(options), "E_CopyrightString");
    // The language of the texts: the desktop's, or one chosen here. Each language is named in
    // its own words, so that it is found whatever language the program speaks now.
    auto* languageLabel = Named(new QLabel(tr("Sprache"), options), "L_Language");
    CB_Language = Named(new QComboBox(options), "CB_Language");
    //: the language of the desktop
    CB_Language->addItem(tr("System"), QString());
    CB_Language->addItem(QStringLiteral("Deutsch"), QStringLiteral("de"));
    CB_Language->addItem(QStringLiteral("English"), QStringLiteral("en"));
    auto* languageHint = Named(new QLabel(tr("Wirkt ab dem nächsten Start."), options), "L_LanguageHint");
    auto* language = new QHBoxLayout;
    language->addWidget(CB_Language);
    language->addWidget(languageHint, 1);
    auto* optionsLayout = new QGridLayout(options);
    optionsLayout->addWidget(CB_UseGermanChordNames, 0, 0, 1, 2);
    optionsLayout->addWidget(CB_VSTiEnabled, 1, 0, 1, 2);
    optionsLayout->addWidget(CB_ZeiloFormat, 2, 0, 1, 2);
    optionsLayout->addWidget(L_CopyrightString, 3, 0);
    optionsLayout->addWidget(E_CopyrightString, 3, 1);
    optionsLayout->addWidget(languageLabel, 4, 0);
    optionsLayout->addLayout(language, 4, 1);
    connect(CB_ZeiloFormat, &QCheckBox::clicked, this, &TOptionsForm::CB_ZeiloFormatMouseUp);

    //: MIDI Ausgabe = MIDI output
    auto* output = Named(new QGroupBox(tr(" MIDI Ausgabe "), page), "GB_MidiOutput");
    L_MidiPort = Named(new QLabel(tr("Port"), output), "L_MidiPort");
    CB_MidiOutput = Named(new QComboBox(output), "CB_MidiOutput");
    L_AudioPort = Named(new QLabel(tr("Audio"), output), "L_AudioPort");
    CB_AudioOutput = Named(new QComboBox(output), "CB_AudioOutput");
    CB_GrabMidiDriver = CheckBox("CB_GrabMidiDriver", tr("Midi-Treiber immer offen halten"), output);
    L_SoundFont = Named(new QLabel(tr("SoundFont"), output), "L_SoundFont");
    E_SoundFont = Named(new QLineEdit(output), "E_SoundFont");
    E_SoundFont->setReadOnly(true);
    Btn_SoundFont = Named(new QPushButton(QStringLiteral("..."), output), "Btn_SoundFont");
    Btn_SoundFont->setToolTip(tr("SoundFont für den Software-Synthesizer wählen"));
    Btn_SoundFont->setFixedWidth(32);
    Btn_SoundFont->setAutoDefault(false);
    for (QComboBox* list : {CB_MidiOutput, CB_AudioOutput}) {
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // A minimum content length of 16 characters sets the lists' width from that length rather
        // than from their longest device name.
        list->setMinimumContentsLength(16);
    }
    auto* outputLayout = new QGridLayout(output);
    outputLayout->addWidget(L_MidiPort, 0, 0);
    outputLayout->addWidget(CB_MidiOutput, 0, 1, 1, 2);
    // The audio device and the port option share one place: only one of them is shown.
    outputLayout->addWidget(L_AudioPort, 1, 0);
    outputLayout->addWidget(CB_AudioOutput, 1, 1, 1, 2);
    // Shares row 1 with the audio label and list, spanning all three columns.
    outputLayout->addWidget(CB_GrabMidiDriver, 1, 0, 1, 3);
    outputLayout->addWidget(L_SoundFont, 2, 0);
    outputLayout->addWidget(E_SoundFont, 2, 1);
    outputLayout->addWidget(Btn_SoundFont, 2, 2);
    outputLayout->setColumnStretch(1, 1);
    connect(CB_MidiOutput, &QComboBox::activated, this, &TOptionsForm::CB_MidiOutputChange);
    connect(CB_AudioOutput, &QComboBox::activated, this, &TOptionsForm::CB_AudioOutputChange);
    connect(Btn_SoundFont, &QPushButton::clicked, this, &TOptionsForm::Btn_SoundFontClick);

    // Audio songs (MP3, WAV, FLAC, OGG): how loud, and how the key and tempo are changed.
    auto* audio = Named(new QGroupBox(tr(" Audiodateien "), page), "GB_AudioSongs");
    CB_AudioLoudnessMatch = CheckBox("CB_AudioLoudnessMatch", tr("Gleich laut abspielen, Ziel:"), audio);
    CB_AudioLoudnessMatch->setToolTip(tr("Jede Audiodatei wird auf dieselbe Lautheit (EBU R128) gebracht, ohne zu übersteuern"));
    E_AudioLoudnessTarget = Named(new QSpinBox(audio), "E_AudioLoudnessTarget");
    E_AudioLoudnessTarget->setRange(-40, -5);
    E_AudioLoudnessTarget->setSuffix(QStringLiteral(" LUFS"));
    CB_AudioFasterStretch = CheckBox("CB_AudioFasterStretch", tr("Tonart und Tempo mit weniger Rechenzeit ändern"), audio);
    CB_AudioFasterStretch->setToolTip(tr("Für langsame Rechner: etwas weniger Klangqualität bei geänderter Tonart"));
    auto* audioLayout = new QGridLayout(audio);
    audioLayout->addWidget(CB_AudioLoudnessMatch, 0, 0);
    audioLayout->addWidget(E_AudioLoudnessTarget, 0, 1);
    audioLayout->addWidget(CB_AudioFasterStretch, 1, 0, 1, 3);
    audioLayout->setColumnStretch(2, 1);
    // ShowSettings sets the first enabled state; after that, the target field follows the
    // checkbox.
    connect(CB_AudioLoudnessMatch, &QCheckBox::toggled, E_AudioLoudnessTarget, &QWidget::setEnabled);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(options);
    layout->addWidget(output);
    layout->addWidget(audio);
    layout->addStretch();
    return page;
}

QGroupBox* TOptionsForm::BuildKeywordGroup(const QString& caption, TKeywordList& parts, const char* edit,
                                           const char* list, const char* append, const char* remove)
{
    auto* group = new QGroupBox(caption, this);
    parts.Edit = Named(new QLineEdit(group), edit);
    parts.List = Named(new QListWidget(group), list);
    // The list is sorted, so entries appear alphabetically and TakeKeywordList stores them in that
    // order, not in the order they were added.
    parts.List->setSortingEnabled(true);
    // Six text lines tall plus a margin for the frame.
    parts.List->setFixedHeight(parts.List->fontMetrics().height() * 6 + 8);
    parts.Append = Named(new QPushButton(tr("Hinzufügen"), group), append);
    parts.Delete = Named(new QPushButton(tr("Löschen"), group), remove);
    for (QPushButton* button : {parts.Append, parts.Delete})
        button->setAutoDefault(false);
    auto* layout = new QGridLayout(group);
    layout->addWidget(parts.Edit, 0, 0);
    layout->addWidget(parts.Append, 0, 1);
    layout->addWidget(parts.List, 1, 0, 2, 1);
    layout->addWidget(parts.Delete, 1, 1, Qt::AlignTop);

    // The lambdas capture a copy of the four widget pointers by value rather than a reference to
    // parts.
    const TKeywordList keywords = parts;
    connect(keywords.Append, &QPushButton::clicked, this, [keywords] {
        const QString text = keywords.Edit->text();
        // Empty text is ignored, and a full list refuses more; duplicates are accepted. Example:
        // with 254 entries the click leaves both the edit and the list unchanged.
        if (text.isEmpty() || keywords.List->count() >= kMaxKeywords)
            return;
        keywords.List->addItem(text);
        keywords.Edit->clear();
    });
    connect(keywords.Delete, &QPushButton::clicked, this, [keywords] {
        // Only an item that is both current and still selected is deleted; the edit is cleared in
        // every case.
        if (QListWidgetItem* selected = keywords.List->currentItem(); selected && selected->isSelected())
            delete keywords.List->takeItem(keywords.List->row(selected));
        keywords.Edit->clear();
    });
    // A chosen entry goes into the edit, to be changed and added anew.
    connect(keywords.List, &QListWidget::itemClicked, this, [keywords](QListWidgetItem* item) { keywords.Edit->setText(item->text()); });
    // Return in the edit acts like pressing Append.
    connect(keywords.Edit, &QLineEdit::returnPressed, keywords.Append, &QPushButton::click);
    return group;
}

QWidget* TOptionsForm::BuildKeywordPage()
{
    auto* page = Named(new QWidget(this), "OptionsSheet_Keywords");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(BuildKeywordGroup(tr(" Texte in Akkordzeilen: (für Transponierung) "), chordLines_, "E_ChordLine",
                                        "ChordLineTextList", "Btn_ChordLineTextAppend", "Btn_ChordLineTextDelete"));
    layout->addWidget(BuildKeywordGroup(tr(" Texte zum überspringen: (beim Durchsteppen) "), infoTexts_, "E_Info",
                                        "InfoTextList", "Btn_InfoTextAppend", "Btn_InfoTextDelete"));
    return page;
}

QWidget* TOptionsForm::BuildStagePage()
{
    auto* page = Named(new QWidget(this), "OptionsSheet_Stage");
    auto* view = Named(new QGroupBox(tr(" Bühnenansicht "), page), "GB_StageView");
    CB_StageLight = CheckBox("CB_StageLight", tr("Hell (dunkle Schrift auf Weiß)"), view);
    CB_StageLight->setToolTip(tr("Sonst helle Schrift auf Schwarz, wie auf einer dunklen Bühne"));
    auto* fontLabel = Named(new QLabel(tr("Schriftart"), view), "L_StageFont");
    CB_StageFont = Named(new QFontComboBox(view), "CB_StageFont");
    CB_StageFont->setFontFilters(QFontComboBox::ScalableFonts);
    auto* viewLayout = new QGridLayout(view);
    viewLayout->addWidget(CB_StageLight, 0, 0, 1, 2);
    viewLayout->addWidget(fontLabel, 1, 0);
    viewLayout->addWidget(CB_StageFont, 1, 1);
    viewLayout->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(view);
    layout->addStretch();
    return page;
}

QWidget* TOptionsForm::BuildZeiloPage()
{
    auto* page = Named(new QWidget(this), "OptionsSheet_Zeilo");
    auto* group = Named(new QGroupBox(QStringLiteral(" Zeilö "), page), "GB_Zeilo");
    // For the controller list, index equals value (0..119). For channel, font and height, index
    // equals value - 1. The tick list holds 4, 6, ..., 16 and is read back by its text.
    CB_ZeiloCmdController = NumberList("CB_ZeiloCmdController", 0, 119, 1, group);
    CB_ZeiloMidiChannel = NumberList("CB_ZeiloMidiChannel", 1, 16, 1, group);
    CB_ZeiloFont = NumberList("CB_ZeiloFont", 1, 6, 1, group);
    CB_ZeiloFontHeight = NumberList("CB_ZeiloFontHeight", 1, 6, 1, group);
    CB_ZeiloDeltaTicks = NumberList("CB_ZeiloDeltaTicks", 4, 16, 2, group);
    CB_ZeiloInversVideo = CheckBox("CB_ZeiloInversVideo", tr("Display Invers"), group);
    CB_ZeiloForYamaha = CheckBox("CB_ZeiloForYamaha", QStringLiteral("Yamaha Tyros"), group);
    CB_VirtualZeilo = CheckBox("CB_VirtualZeilo", QStringLiteral("Virtual-Zeilö"), group);
    CB_ZeiloPresent = CheckBox("CB_ZeiloPresent", tr("Anzeige am Zeilö"), group);
    L_ZeiloTimeShift = Named(new QLabel(tr("Lyrics vorziehen (ms):"), group), "L_ZeiloTimeShift");
    E_ZeiloTimeShift = Named(new QLineEdit(group), "E_ZeiloTimeShift");
    // The time-shift row stays hidden, but its edit still loads and checks
    // working_.ZeiloTimeShift.
    L_ZeiloTimeShift->hide();
    E_ZeiloTimeShift->hide();
    auto* form = new QFormLayout;
    form->addRow(tr("Commando-Controller:"), CB_ZeiloCmdController);
    form->addRow(tr("Midi Kanal:"), CB_ZeiloMidiChannel);
    form->addRow(tr("Schriftart:"), CB_ZeiloFont);
    form->addRow(tr("Schriftgrösse:"), CB_ZeiloFontHeight);
    form->addRow(tr("Abstand zwischen Befehle (Ticks):"), CB_ZeiloDeltaTicks);
    form->addRow(L_ZeiloTimeShift, E_ZeiloTimeShift);
    auto* boxes = new QGridLayout;
    boxes->addWidget(CB_ZeiloInversVideo, 0, 0);
    boxes->addWidget(CB_ZeiloForYamaha, 0, 1);
    boxes->addWidget(CB_VirtualZeilo, 1, 0);
    boxes->addWidget(CB_ZeiloPresent, 1, 1);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addLayout(form);
    groupLayout->addLayout(boxes);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addStretch();
    // activated fires only on a user's choice, so ShowSettings setting the index does not refill
    // the heights; it calls FillFontHeights itself.
    connect(CB_ZeiloFont, &QComboBox::activated, this, &TOptionsForm::CB_ZeiloFontChange);
    connect(E_ZeiloTimeShift, &QLineEdit::editingFinished, this, &TOptionsForm::E_ZeiloTimeShiftExit);
    return page;
}

void TOptionsForm::MainMenu_OptionsClick()
{
    // A second menu click while the dialog is open only brings it to the front, keeping any edits
    // not yet confirmed.
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    // The wait cursor stays until the function returns, covering the device refreshes below.
    const TBusyCursor busy;
    // Settings come first because ShowOutputs below falls back on working_'s device name, which
    // this call has just copied.
    ShowSettings();
    // A device plugged in or a server started since the last look is offered now.
    main_.ChangeSong([this] { main_.Player().RefreshOutputs(); });
    if (main_.Synth())
        main_.Synth()->RefreshDevices();
    if (RemotePage)
        RemotePage->ReadSettings(main_.Document().Settings);
    // The name the player is using wins; only when it reports none is the stored device name
    // preselected.
    const QString inUse = main_.Player().CurrentOutputName();
    ShowOutputs(inUse.isEmpty() ? working_.MidiOutputDeviceName : inUse);
    // The names ShowOutputs selected are remembered as they stood when the dialog opened.
    openedOutput_ = midiOutputName_;
    openedAudioOutput_ = audioOutputName_;
    // The dialog always opens on the first tab, sized to its content and centred on the main form.
    OptionsPages->setCurrentIndex(0);
    adjustSize();
    CenterOn(this, &main_);
    show();
    raise();
    activateWindow();
}

void TOptionsForm::ShowSettings()
{
    // working_ is the base of EditedSettings, so any field without a control on these pages keeps
    // the document's value.
    working_ = main_.Document().Settings;
    const TSettings& s = working_;
    // findText gives -1 for a tick value not in the list, and max turns that into the first item.
    // Example: a stored 5 shows as 4.
    CB_ZeiloDeltaTicks->setCurrentIndex(std::max(CB_ZeiloDeltaTicks->findText(QString::number(s.ZeiloDeltaTicks)), 0));
    // Controller values above 119 show as 119. The channel is stored 0-based, so index 15 shows
    // channel 16.
    CB_ZeiloCmdController->setCurrentIndex(std::min<int>(s.ZeiloCmdController, 119));
    CB_ZeiloMidiChannel->setCurrentIndex(std::min<int>(s.ZeiloMidiChannel, 15));
    // Fonts 1..6 map to indices 0..5, with out-of-range values clamped first. Example: a stored 0
    // shows font 1.
    CB_ZeiloFont->setCurrentIndex(std::clamp<int>(s.ZeiloFont, 1, 6) - 1);
    // The number of heights depends on the font, so they are filled only after the font is known.
    FillFontHeights(s.ZeiloFont, s.ZeiloFontHeight);
    E_ZeiloTimeShift->setText(QString::number(s.ZeiloTimeShift));
    CB_ZeiloInversVideo->setChecked(s.ZeiloInversVideo);
    CB_ZeiloForYamaha->setChecked(s.ZeiloForYamaha);
    CB_ZeiloFormat->setChecked(s.ZeiloFormat);
    CB_VirtualZeilo->setChecked(s.VirtualZeilo);
    CB_ZeiloPresent->setChecked(s.ZeiloPresent);

    E_CopyrightString->setText(s.CopyrightString);
    // An unknown language code makes findData return -1, which shows as System.
    CB_Language->setCurrentIndex(std::max(CB_Language->findData(s.Language), 0));
    FillKeywordList(chordLines_.List, s.ChordLineTextArray, s.ChordLineTextArrayElm);
    FillKeywordList(infoTexts_.List, s.InfoTextArray, s.InfoTextArrayElm);
    chordLines_.Edit->clear();
    infoTexts_.Edit->clear();
    CB_VSTiEnabled->setChecked(s.VSTiEnabled);
    // The stored choice is shown even when SynthesizerUsable() is false; the box is then only
    // greyed out.
    CB_VSTiEnabled->setEnabled(SynthesizerUsable());
    CB_GrabMidiDriver->setChecked(s.GrabMidiDriver);
    CB_AudioLoudnessMatch->setChecked(s.AudioLoudnessMatch);
    E_AudioLoudnessTarget->setValue(s.AudioLoudnessTarget);
    E_AudioLoudnessTarget->setEnabled(s.AudioLoudnessMatch);
    CB_AudioFasterStretch->setChecked(s.AudioFasterStretch);
    CB_UseGermanChordNames->setChecked(s.UseGermanChordNames);
    CB_StageLight->setChecked(s.StageLight);
    CB_StageFont->setCurrentFont(QFont(s.StageFontName));
    BandViewPage->ShowSettings(s);
    // The Zeilö tab is visible only while the format option is on; CB_ZeiloFormatMouseUp keeps it
    // in step with clicks.
    OptionsPages->setTabVisible(OptionsPages->indexOf(OptionsSheet_Zeilo), s.ZeiloFormat);
}

void TOptionsForm::FillFontHeights(int font, int height)
{
    // The first font has a sixth height, the others five.
    const int heights = font == 1 ? 6 : 5;
    CB_ZeiloFontHeight->clear();
    for (int value = 1; value <= heights; ++value)
        CB_ZeiloFontHeight->addItem(QString::number(value));
    // An out-of-range height is clamped. Example: height 6 with font 2 gives five items with 5
    // selected.
    CB_ZeiloFontHeight->setCurrentIndex(std::clamp(height, 1, heights) - 1);
}

void TOptionsForm::FillKeywordList(QListWidget* list, const TInfoTextArray& entries, int32_t count)
{
    list->clear();
    // count is clamped to 0 up to the array size, so a negative or oversized stored count cannot
    // index past the array.
    for (int32_t i = 0; i < std::clamp(count, 0, static_cast<int32_t>(entries.size())); ++i)
        list->addItem(entries[static_cast<size_t>(i)]);
}

void TOptionsForm::TakeKeywordList(const QListWidget* list, TInfoTextArray& entries, int32_t& count)
{
    // Every slot is emptied first so no old entry survives. The count is capped at the array size
    // and the entries are copied in list order.
    entries.fill(QString());
    count = std::min(list->count(), static_cast<int>(entries.size()));
    for (int i = 0; i < count; ++i)
        entries[static_cast<size_t>(i)] = list->item(i)->text();
}

void TOptionsForm::CB_ZeiloFormatMouseUp()
{
    OptionsPages->setTabVisible(OptionsPages->indexOf(OptionsSheet_Zeilo), CB_ZeiloFormat->isChecked());
}

void TOptionsForm::CB_ZeiloFontChange(int index)
{
    // The current height carries over and FillFontHeights clamps it. Example: font 1 with height
    // 6, switched to font 3, gives height 5.
    FillFontHeights(index + 1, CB_ZeiloFontHeight->currentIndex() + 1);
}

void TOptionsForm::E_ZeiloTimeShiftExit()
{
    // Empty input counts as 0. A number from 0 to 255 goes into working_; anything else is dropped
    // and the edit shows the previous value again. Example: "300" reverts, while " 12 " becomes
    // 12.
    QString text = E_ZeiloTimeShift->text().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("0");
    bool number = false;
    const int value = text.toInt(&number);
    if (number && value >= 0 && value <= 255)
        working_.ZeiloTimeShift = value;
    E_ZeiloTimeShift->setText(QString::number(working_.ZeiloTimeShift));
}

TSettings TOptionsForm::EditedSettings() const
{
    // Starts from working_, so a renewed band-view key and the checked time shift are kept. Every
    // control is then read back through the inverse of ShowSettings' mappings.
    TSettings edited = working_;
    edited.UseGermanChordNames = CB_UseGermanChordNames->isChecked();
    edited.VSTiEnabled = CB_VSTiEnabled->isChecked();
    edited.ZeiloFormat = CB_ZeiloFormat->isChecked();
    edited.CopyrightString = E_CopyrightString->text();
    edited.Language = CB_Language->currentData().toString();
    edited.MidiOutputDeviceName = midiOutputName_;
    // An empty audio name keeps the stored device instead of clearing it.
    if (!audioOutputName_.isEmpty())
        edited.AudioOutDeviceName = audioOutputName_;
    edited.GrabMidiDriver = CB_GrabMidiDriver->isChecked();
    edited.AudioLoudnessMatch = CB_AudioLoudnessMatch->isChecked();
    edited.AudioLoudnessTarget = E_AudioLoudnessTarget->value();
    edited.AudioFasterStretch = CB_AudioFasterStretch->isChecked();
    TakeKeywordList(chordLines_.List, edited.ChordLineTextArray, edited.ChordLineTextArrayElm);
    TakeKeywordList(infoTexts_.List, edited.InfoTextArray, edited.InfoTextArrayElm);
    edited.ZeiloCmdController = static_cast<uint8_t>(CB_ZeiloCmdController->currentIndex());
    edited.ZeiloMidiChannel = static_cast<uint8_t>(CB_ZeiloMidiChannel->currentIndex());
    edited.ZeiloFont = static_cast<uint8_t>(CB_ZeiloFont->currentIndex() + 1);
    edited.ZeiloFontHeight = static_cast<uint8_t>(CB_ZeiloFontHeight->currentIndex() + 1);
    // The tick list holds its values as text, so the text is stored, not the index.
    edited.ZeiloDeltaTicks = static_cast<uint8_t>(CB_ZeiloDeltaTicks->currentText().toInt());
    edited.ZeiloInversVideo = CB_ZeiloInversVideo->isChecked();
    edited.ZeiloForYamaha = CB_ZeiloForYamaha->isChecked();
    edited.VirtualZeilo = CB_VirtualZeilo->isChecked();
    edited.ZeiloPresent = CB_ZeiloPresent->isChecked();
    if (RemotePage)
        RemotePage->WriteSettings(edited);
    edited.StageLight = CB_StageLight->isChecked();
    edited.StageFontName = CB_StageFont->currentFont().family();
    BandViewPage->TakeSettings(edited);
    return edited;
}

void TOptionsForm::Btn_OkClick()
{
    TDocument& document = main_.Document();
    // Kept to roll back the band view and to compare old and new settings after applying.
    const TSettings before = document.Settings;
    const TSettings edited = EditedSettings();
    // A port that is taken is refused here, with the reason on the page; the view serves on
    // as it did.
    const QString bandProblem = main_.ApplyBandView(edited);
    if (!bandProblem.isEmpty()) {
        // The server goes back to the old settings. The dialog stays open on the band-view tab
        // with the message, and nothing else is applied.
        main_.ApplyBandView(before);
        BandViewPage->ShowServerProblem(bandProblem);
        OptionsPages->setCurrentWidget(BandViewPage);
        return;
    }
    // Clears any message left by an earlier failed OK.
    BandViewPage->ShowServerProblem(QString());
    hide();
    TOptionsChange change;
    // ApplyOptions runs inside ChangeSong and reports through change which follow-up steps are
    // needed.
    main_.ChangeSong([&] { change = document.ApplyOptions(edited, main_.Store(), main_.Prompt()); });
    // The language is read at the next start; it is kept as every other option.
    StoreChangedSetting(main_.Store(), document.Settings, edited, kUiLanguageSettingKey);
    // From here on the document's settings, as ApplyOptions left them, are used rather than the
    // edited copy.
    const TSettings& now = document.Settings;
    main_.Player().GrabMidiDriver = now.GrabMidiDriver;
    main_.Player().SetAudioSongSettings(now);
    // A change of the synthesizer choice takes effect only at the next start, so the user is just
    // told.
    if (change.VSTiEnabledChanged)
        TMessages::Show(&main_, now.VSTiEnabled
                                    ? tr("Der Software-Synthesizer wird nach einem Neustart vom Kantiro 4 verwendet.")
                                    : tr("Der Software-Synthesizer wird nach einem Neustart vom Kantiro 4 nicht mehr verwendet."));
    main_.ApplyLyricsFont();
    // The window takes the prompter's display size, or its own again, only when that changed.
    if (before.VirtualZeilo != now.VirtualZeilo ||
        (now.VirtualZeilo && (before.ZeiloFont != now.ZeiloFont || before.ZeiloFontHeight != now.ZeiloFontHeight)))
        main_.ApplyWindowFrame();
    main_.ShowTextChanged();
    main_.ApplyStageAppearance();
    // Applied a second time, now with the document's final settings, after the earlier check with
    // the edited copy.
    main_.ApplyBandView(now);  // the pages learn whether their buttons may act
    if (RemotePage) {
        // Any learning on the remote page ends on OK, and following an external player is set from
        // the new settings.
        RemotePage->StopLearning();
        main_.SetFollowing(now.FollowExternalPlayer);
    }
    if (change.PrompterRebuilt)
        BackToSongStart(main_);
}

}  // namespace kantiro::gui
