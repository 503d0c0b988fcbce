// The band view: the band's phones and tablets show what the stage view shows, and with remote
// control allowed their buttons act as the keys do.
#include "main/main_form.h"

#include "look/qr_image.h"
#include "setlist/set_list_navigator.h"
#include "main/stage_feed.h"
#include "stageview/stage_form.h"

#include "band_link.h"
#include "band_server.h"
#include "document/document.h"
#include "playback/midi/midi_player.h"
#include "playback/input/remote_control.h"
#include "settings/remote_binding.h"
#include "settings/access_key.h"
#include "settings/settings_store.h"
#include "stage/band_state.h"

#include <QAction>
#include <QApplication>
#include <QStatusBar>

namespace kantiro::gui {

void TMainForm::SetBandServer(bandview::TBandServer* server)
{
    band_ = server;
    if (!band_)
        return;
    connect(band_, &bandview::TBandServer::CommandRequested, this, &TMainForm::BandCommand);
    connect(SetLists, &TSetListNavigator::NoticeChanged, this, [this] { RefreshStagePosition(CurrentMs()); });
    TSettings& settings = document_.Settings;
    // A settings file written by hand may switch the view on without a key: one is made, since
    // a page without a key is never served.
    if (settings.BandViewActive && !IsAccessKey(settings.BandViewKey)) {
        settings.BandViewKey = NewAccessKey();
        store_.WriteStrToReg(QStringLiteral("BandViewKey"), settings.BandViewKey);
    }
    const QString problem = ApplyBandView(settings);
    if (!problem.isEmpty())
        statusBar()->showMessage(tr("Bandansicht: %1").arg(problem), 15000);
}

QString TMainForm::ApplyBandView(const TSettings& settings)
{
    if (!band_)
        return QString();
    const QString problem = band_->Apply(settings);
    MainMenu_BandLink->setEnabled(band_->Listening());
    if (!band_->Listening())
        MainMenu_BandLink->setChecked(false);
    ShowBandLinkOnStage();
    RefreshStageSong();
    return problem;
}

bool TMainForm::BandViewServing() const
{
    return band_ && band_->Listening();
}

void TMainForm::PublishBandView(int32_t ms, const TStagePosition& at)
{
    const TSong& song = document_.Song;
    TBandView view;
    if (song.MidiFileLoaded) {
        view.Title = stage_->Title;
        view.Lines = stage_->Lines;
        view.LengthMs = song.SongLength;
        view.Ms = ms;
        view.At = at;
    }
    view.Playing = following_ ? remote_->FollowedPosition().Running : IsPlaying();
    view.NextTitle = SetLists->NextTitle();
    view.Notice = SetLists->Notice();
    view.Remote = document_.Settings.BandViewRemote;
    if (song.MidiFileLoaded) {
        view.Key = EveningKeyCaption();
        view.ChordSettings = &document_.Settings;
        if (const std::optional<TChordKey> key = PlayedKey()) {
            view.PlayedRoot = key->Root;
            view.PlayedMinor = key->Minor;
        }
    }
    view.SetList = SetLists->Overview();
    band_->Publish(BandStateMessage(view));
}

void TMainForm::BandCommand(bandview::TBandCommand command)
{
    // A dialog or the editor has the song: the page waits as a pedal would.
    if (QApplication::activeModalWidget() || !document_.Settings.BandViewRemote)
        return;
    switch (command) {
    case bandview::TBandCommand::Play:
        if (!IsPlaying() && !RecordingTiming)
            RemoteAction(TRemoteAction::PlayStop, true);
        break;
    case bandview::TBandCommand::Stop:
        RemoteAction(TRemoteAction::Stop, true);
        break;
    case bandview::TBandCommand::Next:
        RemoteAction(TRemoteAction::NextTitle, true);
        break;
    case bandview::TBandCommand::Previous:
        RemoteAction(TRemoteAction::PreviousTitle, true);
        break;
    case bandview::TBandCommand::KeyUp:
        RemoteAction(TRemoteAction::TransposeUp, true);
        break;
    case bandview::TBandCommand::KeyDown:
        RemoteAction(TRemoteAction::TransposeDown, true);
        break;
    case bandview::TBandCommand::KeyReset:
        RemoteAction(TRemoteAction::TransposeReset, true);
        break;
    }
    RefreshStagePosition(CurrentMs());
}

void TMainForm::ShowBandLinkOnStage()
{
    if (!stage_->Form)
        return;
    if (!MainMenu_BandLink->isChecked() || !BandViewServing()) {
        stage_->Form->SetCorner(QImage(), QString());
        return;
    }
    const TSettings& settings = document_.Settings;
    const QString link = bandview::BandViewLink(settings.BandViewAddress, band_->Port(), settings.BandViewKey);
    // The caption names the view, not the key: the code carries the link.
    stage_->Form->SetCorner(QrImage(link, 1), tr("Bandansicht"));
}

}  // namespace kantiro::gui
