// The " Bühne " menu: the stage view, the set list and the next song at a touch.
#include "main/main_form.h"

#include "dialogs/messages.h"

#include "setlist/set_list_navigator.h"
#include "setlist/set_list_panel.h"
#include "main/stage_feed.h"
#include "stageview/stage_form.h"

#include "document/document.h"
#include "document/song_summary.h"
#include "playback/midi/midi_player.h"
#include "settings/settings_store.h"
#include "stage/stage_lines.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>

namespace kantiro::gui {

TMainForm::~TMainForm()
{
    if (beatSearchCancel_)
        beatSearchCancel_->store(true);
}

void TMainForm::BuildStageMenu()
{
    //: Bühne = stage; Bühnenansicht = stage view; Bandansicht = band view
    MainMenu_Stage = menuBar()->addMenu(tr(" Bühne "));
    MainMenu_Stage->setObjectName(QStringLiteral("MainMenu_Stage"));
    const auto action = [this](const QString& name, const QString& caption, const QList<QKeySequence>& keys = {}) {
        QAction* item = MainMenu_Stage->addAction(caption);
        item->setObjectName(name);
        item->setShortcuts(keys);
        return item;
    };
    // Keys the transport does not use: F11 as in every full-screen view, Alt+arrows as a
    // browser goes forward and back, and the media keys a page turner or keyboard may send.
    MainMenu_StageView = action(QStringLiteral("MainMenu_StageView"), tr("Bühnenansicht"), {QKeySequence(Qt::Key_F11)});
    MainMenu_StageView->setCheckable(true);
    connect(MainMenu_StageView, &QAction::triggered, this, &TMainForm::ToggleStageView);
    // The link of the band view as a QR code in the stage view's corner, for the band's phones.
    MainMenu_BandLink = action(QStringLiteral("MainMenu_BandLink"), tr("Link der Bandansicht zeigen"));
    MainMenu_BandLink->setCheckable(true);
    MainMenu_BandLink->setEnabled(false);  // while the band view serves
    connect(MainMenu_BandLink, &QAction::triggered, this, &TMainForm::ShowBandLinkOnStage);
    stage_ = std::make_unique<TStageFeed>();
    MainMenu_Stage->addSeparator();
    // The evening's key: Alt with up and down as the titles go with Alt and the arrows.
    //: the evening's key: Tonart höher / tiefer = Key up / Key down, Originaltonart = Original key
    MainMenu_KeyUp = action(QStringLiteral("MainMenu_KeyUp"), tr("Tonart höher"), {QKeySequence(Qt::ALT | Qt::Key_Up)});
    MainMenu_KeyDown = action(QStringLiteral("MainMenu_KeyDown"), tr("Tonart tiefer"), {QKeySequence(Qt::ALT | Qt::Key_Down)});
    MainMenu_KeyReset = action(QStringLiteral("MainMenu_KeyReset"), tr("Originaltonart"), {QKeySequence(Qt::ALT | Qt::Key_0)});
    for (QAction* item : {MainMenu_KeyUp, MainMenu_KeyDown, MainMenu_KeyReset})
        item->setShortcutContext(Qt::ApplicationShortcut);
    connect(MainMenu_KeyUp, &QAction::triggered, this, [this] { RemoteAction(TRemoteAction::TransposeUp, true); });
    connect(MainMenu_KeyDown, &QAction::triggered, this, [this] { RemoteAction(TRemoteAction::TransposeDown, true); });
    connect(MainMenu_KeyReset, &QAction::triggered, this, [this] { RemoteAction(TRemoteAction::TransposeReset, true); });
    MainMenu_Stage->addSeparator();
    //: Setliste = set list; Titel (in a set list) = song
    MainMenu_SetListOpen = action(QStringLiteral("MainMenu_SetListOpen"), tr("Setliste öffnen ..."));
    MainMenu_SetListSave = action(QStringLiteral("MainMenu_SetListSave"), tr("Setliste speichern"),
                                  {QKeySequence(QStringLiteral("Ctrl+Shift+S"))});
    MainMenu_SetListSaveAs = action(QStringLiteral("MainMenu_SetListSaveAs"), tr("Setliste speichern unter ..."));
    MainMenu_SetListAdd = action(QStringLiteral("MainMenu_SetListAdd"), tr("Titel zur Setliste hinzufügen"));
    MainMenu_Stage->addSeparator();
    MainMenu_NextTitle = action(QStringLiteral("MainMenu_NextTitle"), tr("Nächster Titel"),
                                {QKeySequence(Qt::ALT | Qt::Key_Right), QKeySequence(Qt::Key_MediaNext)});
    MainMenu_PreviousTitle = action(QStringLiteral("MainMenu_PreviousTitle"), tr("Vorheriger Titel"),
                                    {QKeySequence(Qt::ALT | Qt::Key_Left), QKeySequence(Qt::Key_MediaPrevious)});
    // The next song is a press away also while the stage view has the keyboard.
    for (QAction* item : {MainMenu_NextTitle, MainMenu_PreviousTitle})
        item->setShortcutContext(Qt::ApplicationShortcut);
    MainMenu_Stage->addSeparator();
    MainMenu_Follow = action(QStringLiteral("MainMenu_Follow"), tr("Externem Player folgen"));
    MainMenu_Follow->setCheckable(true);
    MainMenu_Follow->setEnabled(false);  // with a MIDI input only
    connect(MainMenu_Follow, &QAction::triggered, this, [this](bool on) {
        if (on && !FollowingRefusal().isEmpty()) {
            MainMenu_Follow->setChecked(false);
            TMessages::Show(this, FollowingRefusal());
            return;
        }
        SetFollowing(on);
    });
    MainMenu_Stage->addSeparator();
    MainMenu_SetListPrint = action(QStringLiteral("MainMenu_SetListPrint"), tr("Setliste drucken ..."));

    SetListPanel = new TSetListPanel(document_.Settings, this);
    addDockWidget(Qt::RightDockWidgetArea, SetListPanel);
    SetListPanel->hide();
    SetLists = new TSetListNavigator(*this, *SetListPanel);
    connect(MainMenu_SetListOpen, &QAction::triggered, SetLists, &TSetListNavigator::AskOpenSetList);
    connect(MainMenu_SetListSave, &QAction::triggered, SetLists, &TSetListNavigator::SaveSetList);
    connect(MainMenu_SetListSaveAs, &QAction::triggered, SetLists, &TSetListNavigator::SaveSetListAs);
    connect(MainMenu_SetListAdd, &QAction::triggered, SetLists, &TSetListNavigator::AddOpenSong);
    connect(MainMenu_SetListPrint, &QAction::triggered, SetLists, &TSetListNavigator::PrintSetList);
    connect(MainMenu_NextTitle, &QAction::triggered, SetLists, [this] { SetLists->Step(1); });
    connect(MainMenu_PreviousTitle, &QAction::triggered, SetLists, [this] { SetLists->Step(-1); });
    const auto showStates = [this] {
        const bool hasList = !SetListPanel->List().Entries.empty();
        for (QAction* item : {MainMenu_SetListSave, MainMenu_SetListSaveAs, MainMenu_SetListPrint, MainMenu_NextTitle, MainMenu_PreviousTitle})
            item->setEnabled(hasList);
        MainMenu_SetListAdd->setEnabled(document_.Song.MidiFileLoaded);
        for (QAction* item : {MainMenu_KeyUp, MainMenu_KeyDown, MainMenu_KeyReset})
            item->setEnabled(document_.Song.MidiFileLoaded);
    };
    connect(SetListPanel, &TSetListPanel::ListChanged, this, showStates);
    connect(this, &TMainForm::SongOpened, this, showStates);
    connect(MainMenu_Stage, &QMenu::aboutToShow, this, showStates);
    showStates();
}

void TMainForm::ShowSetListPanel()
{
    if (SetListPanel->isVisible())
        return;
    const int width = std::max(SetListPanel->minimumWidth(), SetListPanel->sizeHint().width());
    SetListPanel->show();
    const QScreen* shown = screen();
    const int room = shown ? shown->availableGeometry().right() - x() - frameGeometry().width() + this->width() : 0;
    if (!isMaximized() && !isFullScreen() && minimumWidth() < maximumWidth())
        resize(std::min(this->width() + width, std::max(room, this->width())), height());
    resizeDocks({SetListPanel}, {width}, Qt::Horizontal);
}

void TMainForm::ToggleStageView()
{
    const TSettings& settings = document_.Settings;
    if (!stage_->Form) {
        stage_->Form = new TStageForm(this);
        stage_->Form->setWindowFlag(Qt::Window);
        connect(stage_->Form, &TStageForm::Closed, this, [this] {
            StoreStagePlace();
            MainMenu_StageView->setChecked(false);
        });
        connect(SetLists, &TSetListNavigator::NoticeChanged, this, [this] {
            stage_->Form->SetNotice(SetLists->Notice());
            stage_->Form->SetNextTitle(SetLists->NextTitle());
        });
        // The stage view stays in front of the main window: whatever brings the main window
        // forward (a file handed over, a click on it) leaves the stage where it is. Dialogs
        // are left alone, so a question is never hidden behind the stage.
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focused) {
            if (focused && focused == windowHandle() && stage_->Form->isVisible())
                stage_->Form->raise();
        });
        ApplyStageAppearance();
        ShowBandLinkOnStage();
    }
    if (stage_->Form->isVisible()) {
        stage_->Form->close();
        return;
    }
    RefreshStageSong();
    RefreshStagePosition(player_.TimePosition.load());
    stage_->Form->ShowOnStage(settings.StageScreen,
                              QRect(settings.StageLeft, settings.StageTop, settings.StageWidth, settings.StageHeight));
    MainMenu_StageView->setChecked(true);
}

void TMainForm::ApplyStageAppearance()
{
    if (stage_->Form)
        stage_->Form->SetAppearance(document_.Settings.StageLight, document_.Settings.StageFontName);
}

void TMainForm::RefreshStageSong()
{
    if (!stage_ || (!stage_->Form && !BandViewServing()))
        return;
    const TSong& song = document_.Song;
    stage_->Lines = song.MidiFileLoaded ? BuildStageLines(song, document_.Settings) : AStageLines();
    ShiftStageChords(stage_->Lines, eveningKey_.Semitones(), EveningSharp(), document_.Settings);
    stage_->Title = song.MidiFileLoaded ? SummarizeOpenSong(song).Title : QString();
    if (stage_->Form) {
        // The key beside the title, so that singer and band see what they are to play.
        const QString key = song.MidiFileLoaded ? EveningKeyCaption() : QString();
        const QString title = key.isEmpty() ? stage_->Title : QStringLiteral("%1   ·   %2").arg(stage_->Title, key);
        stage_->Form->SetSong(title, stage_->Lines, song.MidiFileLoaded ? song.SongLength : 0);
        stage_->Form->SetNextTitle(SetLists->NextTitle());
    }
    RefreshStagePosition(CurrentMs());
}

void TMainForm::RefreshStagePosition(int32_t ms)
{
    if (!stage_)
        return;
    const bool staged = stage_->Form && stage_->Form->isVisible();
    if (!staged && !BandViewServing())
        return;
    // One position for both: the pages show what the stage view shows.
    const TSong& song = document_.Song;
    const TStagePosition at = StagePositionAt(song, stage_->Lines, ms, song.LyricsOffset);
    if (staged)
        stage_->Form->SetPosition(at, ms);
    if (BandViewServing())
        PublishBandView(ms, at);
}

void TMainForm::StoreStagePlace()
{
    TSettings& settings = document_.Settings;
    const QRect place = stage_->Form->WindowedGeometry();
    settings.StageScreen = stage_->Form->ScreenName();
    settings.StageLeft = place.x();
    settings.StageTop = place.y();
    settings.StageWidth = place.width();
    settings.StageHeight = place.height();
    store_.WriteStrToReg(QStringLiteral("StageScreen"), settings.StageScreen);
    store_.WriteIntToReg(QStringLiteral("StageLeft"), settings.StageLeft);
    store_.WriteIntToReg(QStringLiteral("StageTop"), settings.StageTop);
    store_.WriteIntToReg(QStringLiteral("StageWidth"), settings.StageWidth);
    store_.WriteIntToReg(QStringLiteral("StageHeight"), settings.StageHeight);
}

}  // namespace kantiro::gui
