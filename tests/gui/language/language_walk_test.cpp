// The windows in English and in German: a walk through every window, dialog, menu, options
// page, the stage view, the set-list panel and the message boxes collects every text they show.
// In English none of them may be German; in German each text of the program is its source
// text, at the same place where English shows that text's translation.
#include "main_form_fixture.h"

#include "language/shown_texts.h"
#include "language/translation_catalog.h"

#include "dialogs/edit_tempo_form.h"
#include "dialogs/edit_transpose_form.h"
#include "dialogs/info_form.h"
#include "dialogs/lyrics_offset_form.h"
#include "dialogs/melody_timing_form.h"
#include "dialogs/multi_file_form.h"
#include "dialogs/recovery_form.h"
#include "main/dialogs.h"
#include "main/recovery_keeper.h"
#include "options/options_form.h"
#include "setlist/set_list_navigator.h"
#include "setlist/set_list_panel.h"
#include "stageview/stage_form.h"
#include "stageview/stage_frame.h"

#include "band_server.h"
#include "common/ui_language.h"
#include "playback/input/midi_input.h"
#include "playback/input/remote_control.h"
#include "settings/access_key.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QStatusBar>
#include <QTcpServer>
#include <QTextDocumentFragment>
#include <QTreeWidget>

using namespace kantiro;
using namespace kantiro::gui;
using namespace kantiro::gui::test;

namespace {

// A part of the stage picture by its name (several of a kind share it: the walk keeps the last).
QString PartName(TStagePart part)
{
    static const char* const names[] = {"heading", "chord", "sung", "next",      "count-in", "message",
                                        "title",   "next title", "elapsed", "remaining", "notice"};
    return QString::fromLatin1(names[static_cast<int>(part)]);
}

// The program as it starts, with its dialogs, a MIDI input without a system, the band view
// serving on the loopback and a recording output; a set list of two songs and a missing one.
struct TWorld {
    TWorld()
    {
        Store = std::make_unique<TSettingsStore>(Dir.filePath(QStringLiteral("Kantiro 4.ini")));
        LoadSettings(*Store, Document.Settings, Dir.path() + u'/');
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        Document.Settings.BandViewActive = true;
        Document.Settings.BandViewAddress = QStringLiteral("127.0.0.1");
        Document.Settings.BandViewPort = probe.serverPort();
        Document.Settings.BandViewKey = NewAccessKey();
        probe.close();
        Song(QStringLiteral("alpha.mid"), {"C       G", "La la la,", "F       C", "Lu lu lu!"});
        Song(QStringLiteral("beta.mid"), {"Na na na"});
        QFile list(Dir.filePath(QStringLiteral("evening.m3u8")));
        list.open(QIODevice::WriteOnly);
        list.write("#EXTM3U\nalpha.mid\ngamma.mid\nbeta.mid\n");
        SetList = list.fileName();
    }
    ~TWorld()
    {
        Player.Stop();
        if (Form)
            Form->SetRemoteControl(nullptr);
    }

    // 4/4 bars of 2 s with a line each, notes on two channels.
    void Song(const QString& name, const std::vector<std::string>& lines)
    {
        kantiro::test::TTrackBytes track;
        for (size_t bar = 0; bar < 8; ++bar) {
            if (bar < lines.size())
                track.Lyric(0, lines[bar] + "\r");
            track.Event(0, {0x90, 60, 100}).Event(0, {0x91, 48, 100});
            track.Event(1900, {0x80, 60, 0}).Event(0, {0x81, 48, 0}).Event(20, {0xB0, 7, 100});
        }
        const std::string bytes = kantiro::test::SmfFile(0, 480, {track.End(0).Chunk()});
        QFile file(Dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    TMainForm& Start()
    {
        Form = std::make_unique<TMainForm>(Document, *Store, Player, nullptr);
        Form->resize(760, 520);
        Form->show();
        Form->SetupOutputs();
        Form->SetRemoteControl(&Remote);
        Form->SetBandServer(&Band);
        Dialogs = std::make_unique<TDialogs>(*Form);
        return *Form;
    }

    void Play(int ms)
    {
        for (int i = 0; i < ms; ++i) {
            Clock.Advance(1);
            Player.PlayerTimerTimer();
        }
        Form->DisplayTimerTimer();
    }

    QTemporaryDir Dir;
    QString SetList;
    std::unique_ptr<TSettingsStore> Store;
    TDocument Document;
    TManualClock Clock;
    TRecordingMidiOutput Output{Clock, {QStringLiteral("Port A")}};
    TMidiPlayer Player{Output, Clock};
    TSteadyClock Steady;
    TRemoteControl Remote{Steady, NoMidiSystem()};
    bandview::TBandServer Band;
    std::unique_ptr<TMainForm> Form;
    std::unique_ptr<TDialogs> Dialogs;
};

template <typename T>
T* Find(const QObject& in, const char* name)
{
    T* found = in.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

bool Wait(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Everything the program shows on the way through its windows, in the language installed.
TShown Walk()
{
    TShown shown;
    TCollector collect(shown);
    TWorld world;
    TMessages::Script();
    TMainForm& form = world.Start();
    int statusCount = 0;
    QObject::connect(form.statusBar(), &QStatusBar::messageChanged, &form, [&](const QString& text) {
        collect.Add(QStringLiteral("status#%1").arg(statusCount++, 3, 10, QLatin1Char('0')), text);
    });
    int messageCount = 0;
    const auto messages = [&] {
        for (const QString& text : TMessages::Shown())
            collect.Add(QStringLiteral("message#%1").arg(messageCount++, 3, 10, QLatin1Char('0')), text);
        TMessages::Shown().clear();
    };
    const auto action = [&](const char* name) { Find<QAction>(form, name)->trigger(); };

    // The window before a song, then with the evening's first song and the set list.
    collect.Step(QStringLiteral("start"));
    collect.Window(&form);
    if (!form.DateiOeffnen(world.SetList)) {
        ADD_FAILURE() << "the set list did not open";
        return shown;
    }
    if (!Wait([&] { return form.SetListPanel->Summary(0) && form.SetListPanel->Summary(2); }))
        ADD_FAILURE() << "the set list's songs were not summarized";
    collect.Step(QStringLiteral("song"));
    collect.Window(&form);
    collect.Add(QStringLiteral("printed set list"), QTextDocumentFragment::fromHtml(form.SetListPanel->PrintableHtml()).toPlainText());

    // Editing the text, with and without stamps, and its context menus.
    collect.Step(QStringLiteral("edit"));
    action("MainMenu_TextEdit");
    collect.Window(&form);
    auto* memo = Find<QPlainTextEdit>(form, "MyMemo");
    CatchPopup(collect, QStringLiteral("editor menu"), [&] { Q_EMIT memo->customContextMenuRequested(QPoint(5, 5)); });
    action("MainMenu_TextEditCancel");
    collect.Step(QStringLiteral("stamped edit"));
    action("MainMenu_TextEditWithMTC");
    collect.Window(&form);
    action("MainMenu_TextEditCancel");

    // A clean-up tool as an undo step; undone and redone.
    collect.Step(QStringLiteral("undo"));
    action("MainMenu_TextExtractPunctuation");
    form.ShowUndoState();
    collect.Window(Find<QMenu>(form, "MainMenu_Edit"));
    action("MainMenu_EditUndo");
    collect.Step(QStringLiteral("undone"));
    form.ShowUndoState();
    collect.Window(Find<QMenu>(form, "MainMenu_Edit"));
    action("MainMenu_EditRedo");

    // The dialogs of the menus.
    collect.Step(QStringLiteral("tempo"));
    action("MainMenu_EditTempo");
    collect.Window(world.Dialogs->EditTempoForm);
    world.Dialogs->EditTempoForm->Btn_CancelClick();
    collect.Step(QStringLiteral("transpose"));
    action("MainMenu_EditTranspose");
    collect.Window(world.Dialogs->EditTransposeForm);
    world.Dialogs->EditTransposeForm->Btn_CancelClick();
    collect.Step(QStringLiteral("offset"));
    action("MainMenu_TextOffset");
    collect.Window(world.Dialogs->LyricsOffsetForm);
    Find<QSlider>(*world.Dialogs->LyricsOffsetForm, "OffsetSlider")->setValue(250);
    collect.Window(world.Dialogs->LyricsOffsetForm);
    world.Dialogs->LyricsOffsetForm->Btn_CloseClick();
    collect.Step(QStringLiteral("batch"));
    action("MainMenu_DateiMultiFile");
    collect.Window(world.Dialogs->MultiFileForm);
    world.Dialogs->MultiFileForm->Btn_CloseClick();

    // Every options page, learning on the remote page, and a change that needs a restart.
    collect.Step(QStringLiteral("options"));
    action("MainMenu_Options");
    TOptionsForm& options = *world.Dialogs->OptionsForm;
    collect.Window(&options);
    Find<QPushButton>(options, "Btn_RemoteLearnPlayStop")->click();
    collect.Window(&options);
    Find<QPushButton>(options, "Btn_RemoteLearnKeyPlayStop")->click();
    collect.Step(QStringLiteral("options learning a key"));
    collect.Window(&options);
    Find<QPushButton>(options, "Btn_RemoteLearnKeyPlayStop")->click();
    auto* synthesizer = Find<QCheckBox>(options, "CB_VSTiEnabled");
    synthesizer->setChecked(!synthesizer->isChecked());
    Find<QPushButton>(options, "Btn_Ok")->click();
    messages();

    // The dialogs the window makes when they are needed.
    collect.Step(QStringLiteral("dialogs"));
    TMelodyTimingForm melody(world.Document.MelodyParts(), world.Document.GuessedMelodyPart(), &form);
    collect.Window(&melody);
    TMelodyTimingForm noMelody({}, std::nullopt, &form);
    collect.Window(&noMelody);
    TInfoForm info(&form);
    collect.Window(&info);
    EXPECT_TRUE(form.Recovery->KeepNow());
    TRecoveryForm recovery(form.RecoveryFolder(), &form);
    collect.Window(&recovery);

    // The stage view with the band view's link, near the end of the song; a second press for
    // the next song while it plays; ending while it plays.
    collect.Step(QStringLiteral("stage"));
    action("MainMenu_StageView");
    action("MainMenu_BandLink");
    auto* stage = form.findChild<TStageForm*>();
    EXPECT_NE(stage, nullptr);
    form.Btn_PlayClick();
    world.Play(15000);
    action("MainMenu_NextTitle");
    world.Play(10);
    if (stage) {
        collect.Window(stage);
        collect.Add(QStringLiteral("stage corner"), stage->CornerCaption());
        for (const TStageItem& item : stage->Shown())
            collect.Add(QStringLiteral("stage %1").arg(PartName(item.Part)), item.Text);
    }
    form.close();
    messages();
    form.Btn_StopClick();
    form.Btn_StopClick();
    if (stage)
        stage->close();

    // The set list: its entry's menu, the next song past the missing one, the end of the list.
    collect.Step(QStringLiteral("set list"));
    action("MainMenu_DateiSpeichern");
    auto* table = Find<QTreeWidget>(*form.SetListPanel, "SetListTable");
    const QPoint row = table->visualItemRect(table->topLevelItem(0)).center();
    CatchPopup(collect, QStringLiteral("entry menu"), [&] { Q_EMIT table->customContextMenuRequested(row); });
    action("MainMenu_KeyUp");
    action("MainMenu_KeyReset");
    form.Btn_StopClick();
    action("MainMenu_NextTitle");
    action("MainMenu_NextTitle");
    collect.Window(form.SetListPanel);
    messages();

    // Questions and messages: saving, ending, the fonts of the prompter, following.
    collect.Step(QStringLiteral("messages"));
    action("MainMenu_TextExtractPunctuation");
    TMessages::ScriptSaveChoices({TSaveChoice::Cancel});
    form.close();
    action("MainMenu_DateiSpeichern");
    TMessages::Script({false});
    form.close();
    world.Document.Settings.VirtualZeilo = true;
    action("MainMenu_TextSchriftAuswahl");
    world.Document.Settings.VirtualZeilo = false;
    form.SetFollowing(true);
    messages();

    // The message boxes themselves, with their buttons.
    collect.Step(QStringLiteral("boxes"));
    TMessages::Unscript();
    CatchPopup(collect, QStringLiteral("question"), [&] { TMessages::Ask(&form, QStringLiteral("?")); });
    CatchPopup(collect, QStringLiteral("save question"), [&] { TMessages::AskSaveChanges(&form, QStringLiteral("?")); });
    TMessages::Script();
    // The copies kept for recovery go, so that the next walk finds the folder as this one did.
    for (const TRecoveryEntry& entry : form.RecoveryFolder().Entries())
        if (entry.SongFile.startsWith(world.Dir.path()) || entry.OriginalPath.startsWith(world.Dir.path()))
            form.RecoveryFolder().Discard(entry);
    return shown;
}

class LanguageWalk : public ::testing::Test {
protected:
    // Installs English for the test; German again afterwards, as the other tests expect it.
    void English()
    {
        ASSERT_TRUE(QFile::exists(QStringLiteral(":/i18n/kantiro_en.qm"))) << "the English translation is compiled in";
        InstallUiLanguage(*qApp, TUiLanguage::English);
        english_ = true;
    }
    void TearDown() override
    {
        if (english_)
            InstallUiLanguage(*qApp, TUiLanguage::German);
        QLocale::setDefault(locale_);
        TMessages::Script();
    }

private:
    QLocale locale_;
    bool english_ = false;
};

std::string Report(const QStringList& problems)
{
    return problems.join(u'\n').toStdString();
}

}  // namespace

TEST_F(LanguageWalk, EnglishShowsNoGerman)
{
    English();
    const TShown english = Walk();
    ASSERT_GT(english.size(), 300u) << "the walk saw the windows";
    QStringList problems;
    for (const auto& [place, text] : english) {
        const QString german = GermanIn(text);
        if (!german.isEmpty())
            problems.append(QStringLiteral("%1: \"%2\": %3").arg(place, text, german));
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.size() << " German texts in English:\n" << Report(problems);
}

TEST_F(LanguageWalk, GermanShowsTheSourceTextsWhereEnglishShowsTheirTranslations)
{
    const TShown german = Walk();
    English();
    const TShown english = Walk();
    QStringList problems;
    int sources = 0;
    for (const auto& [place, text] : german) {
        const auto found = english.find(place);
        if (found == english.end()) {
            problems.append(QStringLiteral("%1: \"%2\" is not shown in English").arg(place, text));
            continue;
        }
        if (IsEnglishOnly(text)) {
            problems.append(QStringLiteral("%1: \"%2\" is English").arg(place, text));
            continue;
        }
        const std::vector<const TCatalogText*> origins = SourcesOf(text);
        if (origins.empty())
            continue;  // the user's words, names and numbers
        ++sources;
        const bool translated = std::any_of(origins.begin(), origins.end(),
                                            [&, shown = found->second](const TCatalogText* origin) { return IsTranslationOf(*origin, shown); });
        if (!translated)
            problems.append(QStringLiteral("%1: \"%2\" shows as \"%3\" in English").arg(place, text, found->second));
    }
    for (const auto& [place, text] : english)
        if (!german.count(place))
            problems.append(QStringLiteral("%1: \"%2\" is not shown in German").arg(place, text));
    EXPECT_GT(sources, 250) << "the walk saw the program's texts";
    // A few places the walk must reach (the step, the end of the place), with the German they show.
    struct TAnchor {
        const char* Step;
        const char* PlaceEnd;
        const char* Text;
    };
    for (const TAnchor& anchor : std::initializer_list<TAnchor>{
             {"options", "/L_LanguageHint", "Wirkt ab dem nächsten Start."},
             {"options learning a key", "message#000", "Der Software-Synthesizer wird nach einem Neustart vom Kantiro 4 nicht mehr verwendet."},
             {"undo", "MainMenu_Edit/action#0", "Rückgängig: Satzzeichen entfernen"},
             {"dialogs", "RecoveryList/item#0", ""},
             {"stage", "stage corner", "Bandansicht"},
             {"stage", "stage next title", "Nächster Titel: beta"},
             {"stage", "", "Nochmal drücken: nächster Titel beta"},
             {"set list", "entry menu/action#0", "Tonart höher  (+)"},
             {"edit", "editor menu/action#0", "Bearbeitung beenden"},
             {"boxes", "question/button#0", "Ja"},
             {"boxes", "save question/button#2", "Verwerfen"}}) {
        const QString step = QString::fromUtf8(anchor.Step) + u'|';
        const QString end = QString::fromUtf8(anchor.PlaceEnd);
        const QString text = QString::fromUtf8(anchor.Text);
        const bool seen = std::any_of(german.begin(), german.end(), [&](const auto& entry) {
            return entry.first.startsWith(step) && entry.first.endsWith(end) && (text.isEmpty() || entry.second == text);
        });
        EXPECT_TRUE(seen) << anchor.Step << " " << anchor.PlaceEnd << ": " << anchor.Text;
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.size() << " differences:\n" << Report(problems);
}
