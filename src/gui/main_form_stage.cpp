// The " Bühne " menu: the stage view, the set list and the next song at a touch.
#include "main_form.h"

#include "set_list_navigator.h"
#include "set_list_panel.h"

#include "document/document.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace kantiro::gui {

// Builds the stage menu and ties it to the set list. A local helper creates each action, names it
// and gives it its shortcuts. The set-list dock panel is then created hidden on the right, and a
// navigator is made over this form and that panel. The open, save, add and print actions go to the
// navigator's slots, and next and previous step it by +1 and -1. One shared lambda sets which
// items are enabled. It runs when the list changes, when a song opens, just before the menu shows,
// and once at the end, so the first state is already right.
void TMainForm::BuildStageMenu()
{
    MainMenu_Stage = menuBar()->addMenu(QStringLiteral(" Bühne "));
    MainMenu_Stage->setObjectName(QStringLiteral("MainMenu_Stage"));
    // The object name makes the action findable through findChild. An empty key list leaves the
    // action without a shortcut.
    const auto action = [this](const QString& name, const QString& caption, const QList<QKeySequence>& keys = {}) {
        QAction* item = MainMenu_Stage->addAction(caption);
        item->setObjectName(name);
        item->setShortcuts(keys);
        return item;
    };
    // Keys the transport does not use: F11 as in every full-screen view, Alt+arrows as a
    // browser goes forward and back, and the media keys a page turner or keyboard may send.
    MainMenu_StageView = action(QStringLiteral("MainMenu_StageView"), QStringLiteral("Bühnenansicht"), {QKeySequence(Qt::Key_F11)});
    MainMenu_Stage->addSeparator();
    MainMenu_SetListOpen = action(QStringLiteral("MainMenu_SetListOpen"), QStringLiteral("Setliste öffnen ..."));
    MainMenu_SetListSaveAs = action(QStringLiteral("MainMenu_SetListSaveAs"), QStringLiteral("Setliste speichern unter ..."));
    MainMenu_SetListAdd = action(QStringLiteral("MainMenu_SetListAdd"), QStringLiteral("Titel zur Setliste hinzufügen"));
    MainMenu_Stage->addSeparator();
    MainMenu_NextTitle = action(QStringLiteral("MainMenu_NextTitle"), QStringLiteral("Nächster Titel"),
                                {QKeySequence(Qt::ALT | Qt::Key_Right), QKeySequence(Qt::Key_MediaNext)});
    MainMenu_PreviousTitle = action(QStringLiteral("MainMenu_PreviousTitle"), QStringLiteral("Vorheriger Titel"),
                                    {QKeySequence(Qt::ALT | Qt::Key_Left), QKeySequence(Qt::Key_MediaPrevious)});
    MainMenu_Stage->addSeparator();
    MainMenu_SetListPrint = action(QStringLiteral("MainMenu_SetListPrint"), QStringLiteral("Setliste drucken ..."));

    // The panel has to exist before the navigator, which is built on references to this form and
    // to the panel.
    SetListPanel = new TSetListPanel(document_.Settings, this);
    addDockWidget(Qt::RightDockWidgetArea, SetListPanel);
    SetListPanel->hide();
    SetLists = new TSetListNavigator(*this, *SetListPanel);
    connect(MainMenu_SetListOpen, &QAction::triggered, SetLists, &TSetListNavigator::AskOpenSetList);
    connect(MainMenu_SetListSaveAs, &QAction::triggered, SetLists, &TSetListNavigator::SaveSetListAs);
    connect(MainMenu_SetListAdd, &QAction::triggered, SetLists, &TSetListNavigator::AddOpenSong);
    connect(MainMenu_SetListPrint, &QAction::triggered, SetLists, &TSetListNavigator::PrintSetList);
    connect(MainMenu_NextTitle, &QAction::triggered, SetLists, [this] { SetLists->Step(1); });
    connect(MainMenu_PreviousTitle, &QAction::triggered, SetLists, [this] { SetLists->Step(-1); });
    // Save, print, next and previous need a non-empty list, and adding needs a loaded song.
    // Example: with an empty list and a song open, only the stage view, open and add items are
    // enabled.
    const auto showStates = [this] {
        const bool hasList = !SetListPanel->List().Entries.empty();
        for (QAction* item : {MainMenu_SetListSaveAs, MainMenu_SetListPrint, MainMenu_NextTitle, MainMenu_PreviousTitle})
            item->setEnabled(hasList);
        MainMenu_SetListAdd->setEnabled(document_.Song.MidiFileLoaded);
    };
    connect(SetListPanel, &TSetListPanel::ListChanged, this, showStates);
    connect(this, &TMainForm::SongOpened, this, showStates);
    connect(MainMenu_Stage, &QMenu::aboutToShow, this, showStates);
    showStates();
}

}  // namespace kantiro::gui
