/*
 * Builds and runs the main window, in this order: the top panel, the stacked lyrics area and the
 * menu bar are built first, then the timers are created and the recovery keeper is attached.
 * FormCreate then applies the stored settings to those widgets. A key hook on the whole
 * application feeds transport keys into the window's handlers. Three timers drive display steps,
 * transport steps and the draining of player messages. The first paint queues the start of the
 * sound systems. Closing is refused during playback or capture; otherwise it asks about unsaved
 * changes and stores the window's position and, when the prompter display is off, its size.
 */
#include "main/main_form.h"

#include "main/focus_return.h"
#include "dialogs/info_form.h"
#include "look/led.h"
#include "look/logo.h"
#include "dialogs/manual.h"
#include "main/recovery_keeper.h"
#include "setlist/set_list_navigator.h"
#include "setlist/set_list_panel.h"
#include "main/stage_feed.h"
#include "look/styles.h"
#include "main/transport_rules.h"
#include "dialogs/wait_form.h"
#include "look/zeileur_fonts.h"

#include "document/document.h"
#include "playback/midi/midi_player.h"
#include "settings/settings_loader.h"
#include "settings/settings_store.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace kantiro::gui {

namespace {

// Used as the window title.
QString ApplicationTitle()
{
    return QStringLiteral(" Kantiro 4");
}

// The icon comes from the parent's style, and the minimum of 78 by 30 pixels keeps every transport
// button at least that large in the button row.
QPushButton* TransportButton(const QString& name, const QString& caption, QStyle::StandardPixmap icon, QWidget* parent)
{
    auto* button = new QPushButton(parent->style()->standardIcon(icon), caption, parent);
    button->setObjectName(name);
    // Keys belong to the transport wherever the focus is; a button must not take Space or Enter.
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumWidth(78);
    button->setMinimumHeight(30);
    return button;
}

// A red dot, as recorders have.
QIcon RecordIcon()
{
    // A 16 by 16 transparent pixmap with a 10-pixel circle drawn from (3,3), so the dot sits
    // centred at (8,8).
    QPixmap dot(16, 16);
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(220, 40, 40));
    painter.drawEllipse(QRectF(3, 3, 10, 10));
    return QIcon(dot);
}

// Only the look and cursor are set here; a click does something only through the event filter that
// each caller installs on the label.
QLabel* ClickableLabel(const QString& name, const QString& caption, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

}  // namespace

TMainForm::TMainForm(TDocument& document, TSettingsStore& store, TMidiPlayer& player, TVSTiForm* vsti,
                     const QStringList& arguments, QWidget* parent)
    : TSongHost(parent), document_(document), store_(store), player_(player), vsti_(vsti), prompt_(this)
{
    // The object names let widgets be found by name, e.g. with findChild.
    setObjectName(QStringLiteral("TMainForm"));
    setWindowTitle(ApplicationTitle());
    setWindowIcon(KantiroIcon());
    // The player is pointed at the document's song before any timer is created, so no timer step
    // can run without a song.
    player_.SetSong(&document_.Song);
    // The hook is a child of this window; AppKeyDown and AppKeyUp reach the window's handlers for
    // every key press and release in the application.
    keyHook_ = new TKeyHook(this);
    connect(keyHook_, &TKeyHook::AppKeyDown, this, &TMainForm::KeyHookAppKeyDown);
    connect(keyHook_, &TKeyHook::AppKeyUp, this, &TMainForm::KeyHookAppKeyUp);

    // The central widget holds the top panel above the lyrics area; the volume panel is not in
    // this layout.
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Central"));
    central->setFocusPolicy(Qt::StrongFocus);  // keys land here, where no control acts on them
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(10, 6, 10, 10);
    layout->setSpacing(8);
    setCentralWidget(central);
    // Both builders create PanelTop and LyricsArea, so they must run before the two addWidget
    // calls.
    BuildTopPanel();
    BuildLyricsArea();
    layout->addWidget(PanelTop);
    // Stretch 1 gives the lyrics area all height left over, while PanelTop keeps its fixed 84
    // pixels.
    layout->addWidget(LyricsArea, 1);
    // The menus must exist before FormCreate, which disables several of them.
    BuildMenus();
    BuildTextPopups();

    // Fires once, 30 ms after each start.
    DisplayTimer = new QTimer(this);
    DisplayTimer->setObjectName(QStringLiteral("DisplayTimer"));
    DisplayTimer->setInterval(30);
    DisplayTimer->setSingleShot(true);  // re-armed after each step, so steps never overlap
    connect(DisplayTimer, &QTimer::timeout, this, &TMainForm::DisplayTimerTimer);
    // Repeats every 50 ms for as long as it runs.
    TransportTimer = new QTimer(this);
    TransportTimer->setObjectName(QStringLiteral("TransportTimer"));
    TransportTimer->setInterval(50);
    connect(TransportTimer, &QTimer::timeout, this, &TMainForm::TransportTimerTimer);
    // Started right away, so messages from the player are drained every 30 ms from construction
    // on.
    MessageTimer = new QTimer(this);
    MessageTimer->setInterval(30);
    connect(MessageTimer, &QTimer::timeout, this, &TMainForm::DrainPlayerMessages);
    MessageTimer->start();

    // The keeper reports its problems in the status bar for 8 seconds.
    Recovery = new TRecoveryKeeper(document_, this);
    Recovery->OnProblem = [this](const QString& text) { statusBar()->showMessage(text, 8000); };
    // Runs only now, when every widget, menu and timer that it touches exists.
    FormCreate(arguments);
    setAcceptDrops(true);
    // Parented to this window; it installs its own application-wide filter, so it needs no stored
    // pointer.
    new TFocusReturn(this);
    // Gives the first keyboard focus to the central widget, which takes strong focus.
    central->setFocus();
}


void TMainForm::BuildTopPanel()
{
    // The fixed height of 84 pixels keeps the panel from growing when the window is resized.
    PanelTop = new QWidget(this);
    PanelTop->setObjectName(QStringLiteral("PanelTop"));
    PanelTop->setFixedHeight(84);

    PlayLED = new TLed(QColor(40, 220, 70), PanelTop);
    PlayLED->setObjectName(QStringLiteral("PlayLED"));
    RecLED = new TLed(QColor(235, 40, 40), PanelTop);
    RecLED->setObjectName(QStringLiteral("RecLED"));
    auto* lamps = new QVBoxLayout;
    lamps->setSpacing(6);
    // Pairs each lamp with its caption; QT_TR_NOOP only marks the text for translation, and tr()
    // below translates it at run time. Each caption uses 85 % of the label's default font size.
    for (auto [lamp, caption] : {std::pair{PlayLED, QT_TR_NOOP("Play")}, std::pair{RecLED, QT_TR_NOOP("Rec")}}) {
        auto* row = new QHBoxLayout;
        row->addWidget(lamp);
        auto* label = new QLabel(tr(caption), PanelTop);
        QFont small = label->font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        label->setFont(small);
        row->addWidget(label);
        lamps->addLayout(row);
    }

    auto* logo = new QLabel(PanelTop);
    logo->setObjectName(QStringLiteral("Logo"));
    logo->setPixmap(KantiroLogo(52));

    // Starts at "1:01", in 24-point bold DejaVu Sans Mono. The monospace hint gives a fixed-pitch
    // fallback if that family is missing, so the width of the position text stays steady as it
    // counts.
    L_SongPosition = new QLabel(QStringLiteral("1:01"), PanelTop);
    L_SongPosition->setObjectName(QStringLiteral("L_SongPosition"));
    QFont position = L_SongPosition->font();
    position.setPointSize(24);
    position.setBold(true);
    position.setStyleHint(QFont::Monospace);
    position.setFamily(QStringLiteral("DejaVu Sans Mono"));
    L_SongPosition->setFont(position);
    L_SongPosition->setMinimumWidth(120);
    L_SongPosition->setAlignment(Qt::AlignCenter);
    L_SongPosition->setFrameShape(QFrame::StyledPanel);
    L_SongPosition->setAutoFillBackground(true);
    L_SongPosition->setBackgroundRole(QPalette::Base);

    // A click on this label is turned into the lyrics-offset menu action in eventFilter.
    L_LyricsOffset = ClickableLabel(QStringLiteral("L_LyricsOffset"), QStringLiteral("L"), PanelTop);
    L_LyricsOffset->setToolTip(tr("Lyrics zeitlich verschieben"));
    L_LyricsOffset->installEventFilter(this);

    // Each transport button takes no focus (see TransportButton), so Space and Enter always reach
    // the key hook rather than a button.
    Btn_Play = TransportButton(QStringLiteral("Btn_Play"), tr("Play"), QStyle::SP_MediaPlay, PanelTop);
    Btn_Stop = TransportButton(QStringLiteral("Btn_Stop"), tr("Stop"), QStyle::SP_MediaStop, PanelTop);
    Btn_Rew = TransportButton(QStringLiteral("Btn_Rew"), tr("Rew"), QStyle::SP_MediaSeekBackward, PanelTop);
    Btn_Frwd = TransportButton(QStringLiteral("Btn_Frwd"), tr("Frwd"), QStyle::SP_MediaSeekForward, PanelTop);
    Btn_Rec = TransportButton(QStringLiteral("Btn_Rec"), tr("Rec"), QStyle::SP_DialogYesButton, PanelTop);
    Btn_Rec->setIcon(RecordIcon());
    Btn_Play->setToolTip(tr("Wiedergabe (P, Enter)"));
    Btn_Stop->setToolTip(tr("Stop; noch einmal: zurück zum Anfang (S, Ziffernblock 0)"));
    Btn_Rew->setToolTip(tr("Zurückspulen, solange gedrückt (Bild ab, Ziffernblock −; schneller mit Umschalt oder Strg)"));
    Btn_Frwd->setToolTip(tr("Vorspulen, solange gedrückt (Bild auf, Ziffernblock +; schneller mit Umschalt oder Strg)"));
    //: a capture: the lines are timed live by tapping
    Btn_Rec->setToolTip(tr("Zeilen live timen: Leertaste zu Beginn jeder gesungenen Zeile (Ziffernblock *)"));
    // Play, Stop and Rec act on a full click, while Rew and Frwd act on press and release: winding
    // runs only while the button is held, backward with -1 and forward with 1.
    connect(Btn_Play, &QPushButton::clicked, this, &TMainForm::Btn_PlayClick);
    connect(Btn_Stop, &QPushButton::clicked, this, &TMainForm::Btn_StopClick);
    connect(Btn_Rec, &QPushButton::clicked, this, &TMainForm::Btn_RecClick);
    connect(Btn_Rew, &QPushButton::pressed, this, [this] { StartWinding(-1); });
    connect(Btn_Frwd, &QPushButton::pressed, this, [this] { StartWinding(1); });
    connect(Btn_Rew, &QPushButton::released, this, &TMainForm::StopWinding);
    connect(Btn_Frwd, &QPushButton::released, this, &TMainForm::StopWinding);

    // The range 0..100000 gives fine steps along the slider. Clicks are watched through the event
    // filter, and value changes go to PosSliderChange.
    PosSlider = new QSlider(Qt::Horizontal, PanelTop);
    PosSlider->setObjectName(QStringLiteral("PosSlider"));
    PosSlider->setRange(0, 100000);
    PosSlider->setSingleStep(1);
    PosSlider->setFocusPolicy(Qt::NoFocus);
    PosSlider->setCursor(Qt::PointingHandCursor);
    PosSlider->setToolTip(QStringLiteral("0 ms"));
    PosSlider->installEventFilter(this);
    connect(PosSlider, &QSlider::valueChanged, this, &TMainForm::PosSliderChange);

    // Hidden at first; a click on it toggles the volume panel in eventFilter.
    L_Volume = ClickableLabel(QStringLiteral("L_Volume"), tr("Vol"), PanelTop);
    L_Volume->setToolTip(tr("Lautstärke des Software-Synthesizers"));
    L_Volume->installEventFilter(this);
    L_Volume->hide();

    // Buttons on the left; the stretch pushes the lyrics-offset label and the volume label to the
    // right end of the row.
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    for (QPushButton* button : {Btn_Play, Btn_Stop, Btn_Rew, Btn_Frwd, Btn_Rec})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(L_LyricsOffset);
    buttons->addSpacing(8);
    buttons->addWidget(L_Volume);
    auto* transport = new QVBoxLayout;
    transport->addLayout(buttons);
    transport->addWidget(PosSlider);

    // Left to right: lamps, logo, position display, then the transport column, which takes all
    // spare width.
    auto* panel = new QHBoxLayout(PanelTop);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(12);
    panel->addLayout(lamps);
    panel->addWidget(logo);
    panel->addWidget(L_SongPosition);
    panel->addLayout(transport, 1);

    // The volume panel drops down beside the panel when "Vol" is clicked.
    PanelVolume = new QWidget(this);
    // The panel is a child of the main window outside any layout, so resizeEvent and eventFilter
    // place it by hand. Its "Tag" property mirrors its visibility (1 shown, 0 hidden). The volume
    // slider runs from 0 to 130, and the panel has a fixed size of 40 by 160 pixels.
    PanelVolume->setObjectName(QStringLiteral("PanelVolume"));
    PanelVolume->setAutoFillBackground(true);
    PanelVolume->setProperty("Tag", 0);
    VolSlider = new QSlider(Qt::Vertical, PanelVolume);
    VolSlider->setObjectName(QStringLiteral("VolSlider"));
    VolSlider->setRange(0, 130);
    VolSlider->setFocusPolicy(Qt::NoFocus);
    auto* volumeLayout = new QVBoxLayout(PanelVolume);
    volumeLayout->setContentsMargins(6, 6, 6, 6);
    volumeLayout->addWidget(VolSlider);
    PanelVolume->setFixedSize(40, 160);
    PanelVolume->hide();
    connect(VolSlider, &QSlider::valueChanged, this, &TMainForm::VolSliderChange);
}

void TMainForm::BuildLyricsArea()
{
    // The list is added first (page 0) and the text editor second (page 1); the page order follows
    // from the addWidget order below.
    LyricsArea = new QStackedWidget(this);
    LyricsArea->setObjectName(QStringLiteral("LyricsArea"));
    // The list takes no focus and scrolls whole items, one row per lyrics line.
    TextList = new QListWidget(LyricsArea);
    TextList->setObjectName(QStringLiteral("TextList"));
    TextList->setSelectionMode(QAbstractItemView::SingleSelection);
    TextList->setFocusPolicy(Qt::NoFocus);
    TextList->setUniformItemSizes(true);
    TextList->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // The list follows the music: a click does not choose another line.
    connect(TextList, &QListWidget::itemClicked, this, [this] { SetTextListIndex(CurrentLine); });
    MyMemo = new QPlainTextEdit(LyricsArea);
    MyMemo->setObjectName(QStringLiteral("MyMemo"));
    // No wrapping, so each lyrics line stays on one row and chord columns line up.
    MyMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    MyMemo->setPlaceholderText(tr("Hier den Liedtext eingeben oder über „Text“ › „Laden“ laden."));
    LyricsArea->addWidget(TextList);
    LyricsArea->addWidget(MyMemo);
}

void TMainForm::BuildMenus()
{
    QMenuBar* bar = menuBar();
    // Adds an action with the given caption to a menu and sets its object name.
    const auto action = [this](QMenu* menu, const QString& name, const QString& caption) {
        QAction* item = menu->addAction(caption);
        item->setObjectName(name);
        return item;
    };

    //: menu bar: Datei = File, Text = Lyrics, Bearbeiten = Edit, Einstellungen = Options, Hilfe = Help; the spaces around stay
    MainMenu_Datei = bar->addMenu(tr(" Datei "));
    // The spaces around the menu captions are part of the translated text.
    MainMenu_Datei->setObjectName(QStringLiteral("MainMenu_Datei"));
    MainMenu_DateiOeffnen = action(MainMenu_Datei, QStringLiteral("MainMenu_DateiOeffnen"), tr("Öffnen"));
    MainMenu_DateiOeffnen->setShortcut(QKeySequence::Open);
    connect(MainMenu_DateiOeffnen, &QAction::triggered, this, &TMainForm::MainMenu_DateiOeffnenClick);
    MainMenu_DateiHistory = MainMenu_Datei->addMenu(tr("Zuletzt verwendet"));
    MainMenu_DateiHistory->setObjectName(QStringLiteral("MainMenu_DateiHistory"));
    // Nine history entries named Midifile1..Midifile9. Each lambda hands its 0-based tag to
    // MainMenu_DateiMidifile1Click, so the third entry passes 2.
    for (int tag = 0; tag < 9; ++tag) {
        QAction* item = action(MainMenu_DateiHistory, QStringLiteral("MainMenu_DateiMidifile%1").arg(tag + 1),
                               tr("Midifile %1").arg(tag + 1));
        connect(item, &QAction::triggered, this, [this, tag] { MainMenu_DateiMidifile1Click(tag); });
        MainMenu_DateiMidifile[static_cast<size_t>(tag)] = item;
    }
    MainMenu_Datei->addSeparator();
    MainMenu_DateiSpeichern = action(MainMenu_Datei, QStringLiteral("MainMenu_DateiSpeichern"), tr("Speichern"));
    MainMenu_DateiSpeichern->setShortcut(QKeySequence::Save);
    connect(MainMenu_DateiSpeichern, &QAction::triggered, this, &TMainForm::MainMenu_DateiSpeichernClick);
    MainMenu_DateiSpeichernUnter =
        action(MainMenu_Datei, QStringLiteral("MainMenu_DateiSpeichernUnter"), tr("Speichern unter"));
    // Ctrl+Shift+S saves the set list of the evening.
    MainMenu_DateiSpeichernUnter->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+S")));
    // Added to the menu without a shortcut.
    MainMenu_DateiMultiFile =
        action(MainMenu_Datei, QStringLiteral("MainMenu_DateiMultiFile"), tr("Öffnen und gleich speichern"));
    MainMenu_Datei->addSeparator();
    MainMenu_DateiProgrammBeenden =
        action(MainMenu_Datei, QStringLiteral("MainMenu_DateiProgrammBeenden"), tr("Programm beenden"));
    MainMenu_DateiProgrammBeenden->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    // Connected to close(), so quitting goes through closeEvent and its checks.
    connect(MainMenu_DateiProgrammBeenden, &QAction::triggered, this, &QWidget::close);

    //: the menu of the lyrics (Liedtext, Text = lyrics)
    MainMenu_Text = bar->addMenu(tr(" Text "));
    MainMenu_Text->setObjectName(QStringLiteral("MainMenu_Text"));
    MainMenu_TextLaden = action(MainMenu_Text, QStringLiteral("MainMenu_TextLaden"), tr("Laden"));
    MainMenu_TextSpeichern = action(MainMenu_Text, QStringLiteral("MainMenu_TextSpeichern"), tr("Speichern"));
    // Kept in the menu but hidden.
    MainMenu_TextSpeichern->setVisible(false);
    MainMenu_TextSpeichernUnter =
        action(MainMenu_Text, QStringLiteral("MainMenu_TextSpeichernUnter"), tr("Speichern unter ..."));
    MainMenu_TextDrucken = action(MainMenu_Text, QStringLiteral("MainMenu_TextDrucken"), tr("Drucken / Vorschau"));
    MainMenu_Text->addSeparator();
    MainMenu_ImportDKE = action(MainMenu_Text, QStringLiteral("MainMenu_ImportDKE"), tr("DKE importieren"));
    MainMenu_ExportDKE = action(MainMenu_Text, QStringLiteral("MainMenu_ExportDKE"), tr("DKE exportieren"));
    MainMenu_ImportLRC = action(MainMenu_Text, QStringLiteral("MainMenu_ImportLRC"), tr("LRC importieren"));
    MainMenu_ExportLRC = action(MainMenu_Text, QStringLiteral("MainMenu_ExportLRC"), tr("LRC exportieren"));
    MainMenu_Text->addSeparator();
    MainMenu_TextEdit = action(MainMenu_Text, QStringLiteral("MainMenu_TextEdit"), tr("Bearbeiten"));
    //: editing the lyrics with each line's time stamp (MTC)
    MainMenu_TextEditWithMTC =
        action(MainMenu_Text, QStringLiteral("MainMenu_TextEditWithMTC"), tr("Bearbeiten mit MTC"));
    MainMenu_TextEditCancel =
        action(MainMenu_Text, QStringLiteral("MainMenu_TextEditCancel"), tr("Bearbeitung abbrechen"));
    MainMenu_Text->addSeparator();
    //: Akkordzeile = chord line
    MainMenu_TextExtractChords =
        action(MainMenu_Text, QStringLiteral("MainMenu_TextExtractChords"), tr("Akkordzeilen entfernen"));
    MainMenu_TextInsertEmptyChordLines = action(MainMenu_Text, QStringLiteral("MainMenu_TextInsertEmptyChordLines"),
                                                tr("Leere Akkordzeilen einfügen"));
    MainMenu_TextExtractPunctuation =
        action(MainMenu_Text, QStringLiteral("MainMenu_TextExtractPunctuation"), tr("Satzzeichen entfernen"));
    MainMenu_Text->addSeparator();
    MainMenu_TextOffset =
        action(MainMenu_Text, QStringLiteral("MainMenu_TextOffset"), tr("Lyrics zeitlich verschieben"));
    MainMenu_TextMelodyTiming = action(MainMenu_Text, QStringLiteral("MainMenu_TextMelodyTiming"),
                                       tr("Zeiten aus der Melodie vorschlagen ..."));
    MainMenu_TextSchriftAuswahl =
        action(MainMenu_Text, QStringLiteral("MainMenu_TextSchriftAuswahl"), tr("Schrift auswählen"));

    MainMenu_Edit = bar->addMenu(tr(" Bearbeiten "));
    MainMenu_Edit->setObjectName(QStringLiteral("MainMenu_Edit"));
    //: Rückgängig / Wiederholen = Undo / Redo
    MainMenu_EditUndo = action(MainMenu_Edit, QStringLiteral("MainMenu_EditUndo"), tr("Rückgängig"));
    MainMenu_EditUndo->setShortcut(QKeySequence::Undo);
    // One handler serves both directions: true steps back (undo), false steps forward (redo).
    connect(MainMenu_EditUndo, &QAction::triggered, this, [this] { StepHistory(true); });
    MainMenu_EditRedo = action(MainMenu_Edit, QStringLiteral("MainMenu_EditRedo"), tr("Wiederholen"));
    MainMenu_EditRedo->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))});
    connect(MainMenu_EditRedo, &QAction::triggered, this, [this] { StepHistory(false); });
    // The undo state is refreshed each time the menu is about to open.
    connect(MainMenu_Edit, &QMenu::aboutToShow, this, &TMainForm::ShowUndoState);
    MainMenu_Edit->addSeparator();
    MainMenu_EditTempo = action(MainMenu_Edit, QStringLiteral("MainMenu_EditTempo"), tr("Tempo"));
    //: Transponierung = transpose (the song's key)
    MainMenu_EditTranspose = action(MainMenu_Edit, QStringLiteral("MainMenu_EditTranspose"), tr("Transponierung"));

    // Called between Edit and Options, so the menus it adds appear in the bar between them.
    BuildStageMenu();

    MainMenu_Options = bar->addAction(tr(" Einstellungen "));
    // A plain action on the bar, not a menu; a click runs AwaitOutputs.
    MainMenu_Options->setObjectName(QStringLiteral("MainMenu_Options"));
    // The options list the outputs and inputs: they are there before the options' own handler runs.
    connect(MainMenu_Options, &QAction::triggered, this, &TMainForm::AwaitOutputs);

    // Placed after Options and before Help, which fixes the Styles menu's place in the bar.
    BuildStyleMenus();

    MainMenu_Help = bar->addMenu(tr(" Hilfe "));
    MainMenu_Help->setObjectName(QStringLiteral("MainMenu_Help"));
    MainMenu_HelpManual = action(MainMenu_Help, QStringLiteral("MainMenu_HelpManual"), tr("Bedienungsanleitung"));
    MainMenu_HelpManual->setShortcut(QKeySequence::HelpContents);
    connect(MainMenu_HelpManual, &QAction::triggered, this, &TMainForm::MainMenu_HelpManualClick);
    MainMenu_HelpInfo = action(MainMenu_Help, QStringLiteral("MainMenu_HelpInfo"), tr("Info über Kantiro 4"));
    connect(MainMenu_HelpInfo, &QAction::triggered, this, &TMainForm::MainMenu_HelpInfoClick);

    // The highlighted menu item: Enter on a menu item must not start playback.
    for (QMenu* menu : bar->findChildren<QMenu*>()) {
        // Runs after every menu above has been added. findChildren searches recursively, so
        // submenus such as the history and style menus are covered. The hovered item is remembered
        // while a menu is open and cleared when it closes.
        connect(menu, &QMenu::hovered, this, [this](QAction* item) { fCurrSelMenuItem = item; });
        connect(menu, &QMenu::aboutToHide, this, [this] { fCurrSelMenuItem = nullptr; });
    }
}

void TMainForm::BuildStyleMenus()
{
    // A Styles menu with a dark and a light submenu, filled from the two name lists.
    MainMenu_Styles = menuBar()->addMenu(tr(" Styles "));
    MainMenu_Styles->setObjectName(QStringLiteral("MainMenu_Styles"));
    MainMenu_StylesDark = MainMenu_Styles->addMenu(tr("Dunkel"));
    MainMenu_StylesDark->setObjectName(QStringLiteral("MainMenu_StylesDark"));
    MainMenu_StylesLight = MainMenu_Styles->addMenu(tr("Hell"));
    MainMenu_StylesLight->setObjectName(QStringLiteral("MainMenu_StylesLight"));
    // Loops over the dark and light pairs; the flag tells ChooseStyle which kind of look was
    // picked.
    for (auto [menu, names, dark] : {std::tuple{MainMenu_StylesDark, &DarkStyleNames(), true},
                                     std::tuple{MainMenu_StylesLight, &LightStyleNames(), false}}) {
        for (const QString& name : *names) {
            QAction* item = menu->addAction(name);
            item->setCheckable(true);
            item->setChecked(name == ActiveStyleName());
            // Each item is checkable and starts checked only if its name equals the active style.
            // The dark flag is captured by value into the lambda.
            connect(item, &QAction::triggered, this, [this, item, isDark = dark] { ChooseStyle(item, isDark); });
        }
    }
}

void TMainForm::ChooseStyle(QAction* item, bool dark)
{
    // Any '&' mnemonic marker is stripped from the action text before it is used as the style
    // name.
    const QString name = item->text().remove(u'&');
    // Only one kind of look is kept: the name is stored under its own key and the other key is
    // cleared, both in the store and in the in-memory settings.
    store_.WriteStrToReg(QStringLiteral("StyleDarkToLoad"), dark ? name : QString());
    store_.WriteStrToReg(QStringLiteral("StyleLightToLoad"), dark ? QString() : name);
    document_.Settings.StyleDarkToLoad = dark ? name : QString();
    document_.Settings.StyleLightToLoad = dark ? QString() : name;
    ApplyStyle(name);
    // Checks are made exclusive by hand across both submenus: only the chosen item stays checked.
    for (QMenu* menu : {MainMenu_StylesDark, MainMenu_StylesLight})
        for (QAction* other : menu->actions())
            other->setChecked(other == item);
}

void TMainForm::ApplyStoredStyles()
{
    // An empty or unknown name changes neither the look nor the checks; a known one is applied and
    // becomes the only checked item.
    const auto apply = [this](const QString& name, QMenu* menu) {
        if (name.isEmpty() || !ApplyStyle(name))
            return;
        for (QMenu* each : {MainMenu_StylesDark, MainMenu_StylesLight})
            for (QAction* item : each->actions())
                item->setChecked(each == menu && item->text() == name);
    };
    // Dark is applied first and light second, so if both are set, the light one ends up active and
    // checked.
    apply(document_.Settings.StyleDarkToLoad, MainMenu_StylesDark);
    apply(document_.Settings.StyleLightToLoad, MainMenu_StylesLight);  // the light style wins
}

void TMainForm::FormCreate(const QStringList& arguments)
{
    // Both flags are reset at start-up.
    IgnorePlayerCommands = false;
    MidiSetupFinished = false;
    // Looks at no more than the first three arguments. For example, with {"prog", "KOBALTSPEZIAL"}
    // the mode is turned on because the match ignores case. Nothing here turns it off again.
    for (int i = 0; i < std::min<int>(3, static_cast<int>(arguments.size())); ++i)
        if (arguments[i].compare(QLatin1String("kobaltspezial"), Qt::CaseInsensitive) == 0)
            KobaltSpezialMode = true;

    TSettings& settings = document_.Settings;
    // Stored window geometry is fitted to the primary screen's virtual desktop, and only if a
    // primary screen exists.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        FitStoredWindowsToDesktop(settings, screen->virtualGeometry());
    // The font is set before MeasureTextList, which derives the row count from the list's font
    // metrics.
    ApplyLyricsFont();
    ApplyWindowFrame();
    MeasureTextList();
    // Text, Edit, Save and Save As start disabled.
    MainMenu_Text->setEnabled(false);
    MainMenu_Edit->setEnabled(false);
    MainMenu_DateiSpeichern->setEnabled(false);
    MainMenu_DateiSpeichernUnter->setEnabled(false);

    // Drops recent files that no longer exist and keeps the rest in their order, before the
    // history menu is filled.
    QStringList existing;
    for (const QString& file : settings.LastMidifilesList)
        if (QFileInfo::exists(file))
            existing.append(file);
    settings.LastMidifilesList = existing;
    ShowRecentFiles();
    ApplyStoredStyles();
    // setValue clamps to 0..130 and emits valueChanged only when the value actually changes, so
    // the player is also given the stored volume directly.
    VolSlider->setValue(settings.VolumeValue);
    player_.SetAudioSongVolume(settings.VolumeValue);
    player_.SetAudioSongSettings(settings);
    // Both modifier flags start released.
    CtrlKeyDown = ShiftKeyDown = false;
    ShowNoSong();
}

void TMainForm::ApplyLyricsFont()
{
    // In prompter mode the font and point size come from the prompter table, by font number and
    // height, both clamped to 1..6. Otherwise the user's font is used, with its size raised to at
    // least 1 point (0 becomes 1).
    const TSettings& settings = document_.Settings;
    QFont font;
    if (settings.VirtualZeilo) {
        font.setFamily(ZeileurFont(settings.ZeiloFont).Name);
        font.setPointSize(ZeileurFontSize(settings.ZeiloFont, settings.ZeiloFontHeight).FontSize);
        font.setFixedPitch(true);
        font.setBold(true);
    } else {
        font.setFamily(settings.FontName);
        font.setPointSize(std::max(settings.FontSize, 1));
        font.setBold(settings.FontBold);
        font.setItalic(settings.FontItalic);
        font.setUnderline(settings.FontUnderline);
    }
    // Fonts made for another system fall back to a fixed-pitch face, so chords keep their columns.
    font.setStyleHint(QFont::TypeWriter);
    TextList->setFont(font);
    MyMemo->setFont(font);
}

void TMainForm::ApplyWindowFrame()
{
    // Without a primary screen, a 1280 by 800 area is assumed for centring.
    const TSettings& settings = document_.Settings;
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1280, 800);
    // A position counts as stored only if both coordinates are above -9999.
    const bool stored = settings.MainFormLeft > -9999 && settings.MainFormTop > -9999;
    // Taken before setWindowFlag, which can hide a visible window.
    const bool shown = isVisible();
    if (settings.VirtualZeilo) {
        // The window imitates the prompter's display: its size follows font and height.
        const auto size = ZeileurFontSize(settings.ZeiloFont, settings.ZeiloFontHeight);
        // In prompter mode the window size is fixed by the table and cannot be maximised.
        setFixedSize(size.WindowWidth, size.WindowHeight);
        setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    } else {
        setMinimumSize(580, 350);
        // The maximum is lifted again so that a size fixed by prompter mode is undone when that
        // mode is off.
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setWindowFlag(Qt::WindowMaximizeButtonHint, true);
        // The stored size is used only with a stored position and a positive width and height;
        // otherwise 640 pixels wide and 430 plus the menu bar's height.
        if (stored && settings.MainFormWidth > 0 && settings.MainFormHeight > 0)
            resize(static_cast<int>(settings.MainFormWidth), static_cast<int>(settings.MainFormHeight));
        else
            resize(640, 430 + menuBar()->sizeHint().height());
    }
    // Without a stored position the window is centred. For example, on a 1280 by 800 screen a 640
    // by 470 window goes to (639,399) minus (319,234), which is (320,165).
    if (stored)
        move(settings.MainFormLeft, settings.MainFormTop);
    else
        move(screen.center() - rect().center());
    if (shown && !isVisible())
        show();  // other frame buttons take the window down; the options may change them at any time
}

void TMainForm::MeasureTextList()
{
    // The rows that fit: one line of the list's font, measured as the list shows it.
    const int itemHeight = std::max(TextList->fontMetrics().height() + 2, 1);
    // Each row is the font height plus 2 pixels, and at least one row fits. For example, a
    // 300-pixel viewport with an 18-pixel font gives 300 / 20 = 15 rows, and a middle row of 15 /
    // 2 + 1 = 8.
    TextListItemsThatFitOnDisplay = std::max(TextList->viewport()->height() / itemHeight, 1);
    TextListMiddleItemNumber = TextListItemsThatFitOnDisplay / 2 + 1;
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    TSongHost::resizeEvent(event);
    // Row counts follow every size change; an open volume panel is moved to stay at the right
    // edge, below the top panel.
    MeasureTextList();
    if (PanelVolume->isVisible())
        PanelVolume->move(width() - PanelVolume->width() - 10, PanelTop->geometry().bottom() + menuBar()->height());
}

void TMainForm::showEvent(QShowEvent* event)
{
    TSongHost::showEvent(event);
    // Measured again once the window is shown.
    MeasureTextList();
}

void TMainForm::paintEvent(QPaintEvent* event)
{
    TSongHost::paintEvent(event);
    // The servers are asked once the song is on the screen: after this paint has been flushed.
    if (!painted_) {
        // Happens only once: the flag stops later paints, and the single-shot timer runs
        // BeginSoundSystems after this paint.
        painted_ = true;
        QTimer::singleShot(0, this, &TMainForm::BeginSoundSystems);
    }
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // A click on "Vol" toggles the panel, sets its Tag, places it at the right edge below the top
    // panel, raises it above its siblings and consumes the release.
    if (watched == L_Volume && event->type() == QEvent::MouseButtonRelease) {
        const bool show = PanelVolume->isHidden();
        PanelVolume->setProperty("Tag", show ? 1 : 0);
        PanelVolume->move(width() - PanelVolume->width() - 10, PanelTop->geometry().bottom() + menuBar()->height());
        PanelVolume->setVisible(show);
        PanelVolume->raise();
        return true;
    }
    // The release is consumed even when the offset action is disabled.
    if (watched == L_LyricsOffset && event->type() == QEvent::MouseButtonRelease) {
        if (MainMenu_TextOffset->isEnabled())
            MainMenu_TextOffset->trigger();
        return true;
    }
    // Slider events are only watched, not consumed: the press passes its x position to
    // PosSliderPressed, and the release is queued until the slider has handled it.
    if (watched == PosSlider) {
        if (event->type() == QEvent::MouseButtonPress) {
            PosSliderPressed(static_cast<QMouseEvent*>(event)->position().toPoint().x());
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // Let the slider finish its own handling (dragging) first.
            QTimer::singleShot(0, this, &TMainForm::PosSliderReleased);
        }
    }
    return TSongHost::eventFilter(watched, event);
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // Closing is refused outright while playing or capturing timings.
    if (IsPlaying() || RecordingTiming) {
        //: Wiedergabe = playback; Aufnahme = capture (timing the lines by tapping)
        TMessages::Show(this, tr("Bitte nicht während der Wiedergabe oder Aufnahme!"));
        event->ignore();
        return;
    }
    // A song with changes gets the question whether to save them; one without, the plain one.
    const bool anyChanges = document_.Modified() || !SetLists->PendingFiles().isEmpty() || SetListPanel->Modified();
    // With changes, three checks run in order and && stops at the first refusal, so later
    // questions are not asked. Without changes, the program ends at once if no MIDI file is
    // loaded, and otherwise only after a yes to the plain question.
    const bool mayEnd = anyChanges ? MaySongBeReplaced() && SetLists->MayPendingSongsEnd() && SetLists->MaySetListBeReplaced()
                                   : !document_.Song.MidiFileLoaded || TMessages::Ask(this, tr("Programm beenden?"));
    if (!mayEnd) {
        event->ignore();
        return;
    }
    // The position is saved on every accepted close.
    TSettings& settings = document_.Settings;
    settings.MainFormLeft = x();
    settings.MainFormTop = y();
    store_.WriteIntToReg(QStringLiteral("MainFormLeft"), settings.MainFormLeft);
    store_.WriteIntToReg(QStringLiteral("MainFormTop"), settings.MainFormTop);
    // The size is saved only when prompter mode is off, where it is not fixed by the font table;
    // it is stored as text.
    if (!settings.VirtualZeilo) {
        settings.MainFormHeight = static_cast<float>(height());
        settings.MainFormWidth = static_cast<float>(width());
        store_.WriteStrToReg(QStringLiteral("MainFormHeight"), QString::number(settings.MainFormHeight));
        store_.WriteStrToReg(QStringLiteral("MainFormWidth"), QString::number(settings.MainFormWidth));
    }
    event->accept();
}

void TMainForm::MainMenu_HelpManualClick()
{
    // If no path is found, the message names index.html; a missing file and a failed open each get
    // their own message.
    const QString manual = ManualPath();
    if (manual.isEmpty() || !QFileInfo::exists(manual)) {
        TMessages::Show(this, tr("Datei \"%1\" nicht gefunden!").arg(manual.isEmpty() ? QStringLiteral("index.html") : manual));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(manual)))
        TMessages::Show(this, tr("Unbekannter Fehler beim Aufruf der Datei \"%1\"").arg(manual));
}

void TMainForm::MainMenu_HelpInfoClick()
{
    // A modal dialog on the stack: exec() blocks until it closes, and it is destroyed when the
    // method returns.
    TInfoForm info(this);
    info.exec();
}

}  // namespace kantiro::gui
