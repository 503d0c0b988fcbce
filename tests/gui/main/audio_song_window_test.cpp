// An audio song in the window: its lines at once, its beats found behind them, the transpose
// dialog's six semitones, the tempo dialog's percent, the evening's key on top, and saving into
// the sidecar — never into the music.
#include "dialog_fixture.h"

#include "dialogs/edit_tempo_form.h"
#include "dialogs/edit_transpose_form.h"
#include "document/document.h"
#include "song/audio/audio_song.h"

#include <QCryptographicHash>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>

using namespace kantiro;
using namespace kantiro::gui;
using namespace kantiro::gui::test;

namespace {

class AudioSongWindow : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        qputenv("XDG_CACHE_HOME", QFile::encodeName(Dir.filePath(QStringLiteral("cache"))));
    }
    void TearDown() override
    {
        DialogTest::TearDown();
        qunsetenv("XDG_CACHE_HOME");
    }

    // Clicks at 100 per minute for 12 s, made by sox, with a sidecar of chord and sung lines.
    QString ClickSong()
    {
        const QString click = Dir.filePath(QStringLiteral("click.wav"));
        const QString song = Dir.filePath(QStringLiteral("klicks.mp3"));
        EXPECT_EQ(QProcess::execute(QStringLiteral("sox"), {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"),
                                                            QStringLiteral("-c"), QStringLiteral("1"), click, QStringLiteral("synth"),
                                                            QStringLiteral("0.03"), QStringLiteral("sine"), QStringLiteral("1500"),
                                                            QStringLiteral("pad"), QStringLiteral("0"), QStringLiteral("0.57")}),
                  0);
        EXPECT_EQ(QProcess::execute(QStringLiteral("sox"), {click, song, QStringLiteral("repeat"), QStringLiteral("19")}), 0);
        WriteFile(QStringLiteral("klicks.lrc"), "[ti:Klicks]\n[ar:Metronom]\n[00:01.00]G       D7\n[00:01.20]Erste Zeile\n"
                                                  "[00:04.00]Zweite <00:05.00>Zeile\n");
        return song;
    }
    static QByteArray Digest(const QString& path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }
    static QString Text(const QString& path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }
};

}  // namespace

TEST_F(AudioSongWindow, OpensKeysTempoAndSavesIntoItsSidecar)
{
    const QString song = ClickSong();
    const QByteArray music = Digest(song);
    StartWithDialogs();
    ASSERT_TRUE(Form->DateiOeffnen(song));
    auto* list = Find<QListWidget>("TextList");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("Erste Zeile"));
    // The beats come from a worker, the lines stay where they are in the music.
    ASSERT_TRUE(WaitUntil([&] { return !Document.BeatGridPending(); }, 20000));
    ASSERT_TRUE(Document.Song.Audio);
    EXPECT_NEAR(Document.Song.Audio->Bpm, 100, 2);
    EXPECT_FALSE(Document.Modified());

    // The transpose dialog offers six semitones either way.
    Action("MainMenu_EditTranspose")->trigger();
    auto* amount = In<QSpinBox>(Dialogs->EditTransposeForm, "Transpose_UpDown");
    EXPECT_EQ(amount->minimum(), -6);
    EXPECT_EQ(amount->maximum(), 6);
    amount->setValue(2);
    In<QPushButton>(Dialogs->EditTransposeForm, "Btn_OK")->click();
    EXPECT_EQ(Document.Song.Audio->Key, 2);
    EXPECT_EQ(list->item(0)->text().trimmed(), QStringLiteral("A       E7"));

    // The tempo dialog takes percent of the music's own tempo.
    Action("MainMenu_EditTempo")->trigger();
    auto* tempo = In<QSpinBox>(Dialogs->EditTempoForm, "Tempo_UpDown");
    EXPECT_EQ(tempo->minimum(), 50);
    EXPECT_EQ(tempo->maximum(), 150);
    tempo->setValue(90);
    In<QPushButton>(Dialogs->EditTempoForm, "Btn_OK")->click();
    EXPECT_EQ(Document.Song.Audio->Tempo, 90);

    // The evening's key is on top and is not saved.
    Action("MainMenu_KeyUp")->trigger();
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Bb      F7"));  // B♭-Dur is written with flats

    Action("MainMenu_DateiSpeichern")->trigger();
    EXPECT_FALSE(Document.Modified());
    const QString sidecar = Text(Dir.filePath(QStringLiteral("klicks.lrc")));
    EXPECT_TRUE(sidecar.contains(QStringLiteral("[ti:Klicks]"))) << sidecar.toStdString();
    EXPECT_TRUE(sidecar.contains(QStringLiteral("[kantiro-key:+2]"))) << sidecar.toStdString();
    EXPECT_TRUE(sidecar.contains(QStringLiteral("[kantiro-tempo:90]"))) << sidecar.toStdString();
    EXPECT_TRUE(sidecar.contains(QStringLiteral("A       E7"))) << sidecar.toStdString();
    EXPECT_TRUE(sidecar.contains(QStringLiteral("<00:05.00>Zeile"))) << sidecar.toStdString();
    EXPECT_EQ(Digest(song), music);
}
