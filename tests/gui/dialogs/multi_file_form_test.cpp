// The batch dialog.
#include "dialog_fixture.h"

#include "dialogs/multi_file_form.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace kantiro;
using namespace kantiro::gui;
using namespace kantiro::gui::test;

namespace {

// Fixture for the batch dialog: it builds a tree of songs in the test's temporary folder, opens
// the dialog through the main menu as a user would, and reads back the MIDI file format each song
// was saved in.
class MultiFile : public DialogTest {
protected:
    TMultiFileForm* Dialog() { return Dialogs->MultiFileForm; }
    template <typename T = QWidget>
    T* Control(const char* name)
    {
        return In<T>(Dialog(), name);
    }

    // A tree of songs: names in capitals, a folder of copies, chords in one song, none in
    // another, and a file that is no song. Returns its root.
    QString MakeTree()
    {
        // mkpath also makes "Lieder" itself, so the tree needs no separate root call; "_NonLS" is
        // the folder the special mode copies into, and alt.mid is placed there beforehand.
        QDir(Dir.path()).mkpath(QStringLiteral("Lieder/ROCK"));
        QDir(Dir.path()).mkpath(QStringLiteral("Lieder/_NonLS"));
        SongWithTempo(QStringLiteral("Lieder/akkorde.mid"), {"Am   G", "Text"});
        SongWithTempo(QStringLiteral("Lieder/ROCK/NUR TEXT.MID"), {"Erste Zeile", "Zweite Zeile"});
        SongWithTempo(QStringLiteral("Lieder/_NonLS/alt.mid"), {"alt"});
        // An MThd header that declares six bytes but holds only two of them, so the file cannot
        // load; this is the one file the runs below count as not processed.
        WriteFile(QStringLiteral("Lieder/kaputt.mid"), std::string("MThd\0\0\0\x06\0\0", 10));
        return Dir.filePath(QStringLiteral("Lieder"));
    }
    void Open(const QString& root)
    {
        // The menu action is triggered before the edit is filled, so whatever the dialog writes
        // into the folder edit on showing is overwritten by the root.
        Action("MainMenu_DateiMultiFile")->trigger();
        Control<QLineEdit>("E_Hauptverzeichniss")->setText(root);
    }
    // Opens the file in a local document, apart from the main window's, and returns its SMF format
    // (0 or 1), or -1 when it does not load.
    static int FormatOf(const QString& path)
    {
        TDocument document;
        TGuiPrompt prompt(nullptr);
        return document.Open(path, prompt).Loaded ? document.Song.MidiFileFormat : -1;
    }
    void DoubleClick(const char* label) { QTest::mouseDClick(Control<QLabel>(label), Qt::LeftButton); }
};

}  // namespace

// The tree holds four .mid files, counting the one in "_NonLS" and the upper-case "NUR TEXT.MID".
// Only kaputt.mid fails, hence "1 of 4".
TEST_F(MultiFile, ConversionWorksThroughTheTreeAndEndsWithTheCountOfTheMissed)
{
    TMainForm& form = StartWithDialogs();
    const QString root = MakeTree();
    form.DateiOeffnen(SongWithTempo(QStringLiteral("offen.mid"), {"eins"}));
    Open(root);
    EXPECT_TRUE(form.IgnorePlayerCommands);  // folder names are typed here, not transport keys
    // Both special-mode controls stay hidden when the program starts without the special argument
    // (compare the test that passes "KobaltSpezial").
    EXPECT_TRUE(Control<QLabel>("L_NonLeadsheets")->isHidden());
    EXPECT_TRUE(Control<QCheckBox>("SysexCopyToTrack1")->isHidden());

    Control<QPushButton>("Btn_ConvertToF1")->click();
    EXPECT_EQ(TMessages::Shown().last(), QStringLiteral("Vorgang abgeschloßen!\n1 Dateien aus 4 wurden NICHT bearbeitet!"));
    for (const char* song : {"Lieder/akkorde.mid", "Lieder/ROCK/NUR TEXT.MID", "Lieder/_NonLS/alt.mid"})
        EXPECT_EQ(FormatOf(Dir.filePath(QString::fromLatin1(song))), 1) << song;
    // The run replaced the song of the main window; the dialog is ready for the next run.
    EXPECT_FALSE(Document.Song.MidiFileLoaded);
    EXPECT_EQ(form.windowTitle(), QStringLiteral(" Kantiro 4"));
    EXPECT_EQ(Dialog()->windowTitle(), QStringLiteral(" Öffnen und gleich Speichern (Multi Mode)"));
    EXPECT_EQ(Control<QPushButton>("Btn_Close")->text(), QStringLiteral("Schliessen"));
    EXPECT_TRUE(Control<QPushButton>("Btn_Process")->isEnabled());

    // With the broken file gone, the second run succeeds for all three remaining songs and reports
    // the plain success text.
    QFile::remove(Dir.filePath(QStringLiteral("Lieder/kaputt.mid")));
    Control<QPushButton>("Btn_ConvertToF0")->click();
    EXPECT_EQ(TMessages::Shown().last(), QStringLiteral("Vorgang erfolgreich abgeschloßen!\n3 Dateien wurden bearbeitet!"));
    EXPECT_EQ(FormatOf(Dir.filePath(QStringLiteral("Lieder/ROCK/NUR TEXT.MID"))), 0);
    // The plain open-and-save run after the conversion to format 0; the check on akkorde.mid shows
    // that this run leaves format 0 as it is.
    Control<QPushButton>("Btn_Process")->click();
    EXPECT_EQ(FormatOf(Dir.filePath(QStringLiteral("Lieder/akkorde.mid"))), 0);  // the update keeps the format

    Control<QPushButton>("Btn_Close")->click();
    EXPECT_FALSE(Dialog()->isVisible());
    EXPECT_FALSE(form.IgnorePlayerCommands);
}

TEST_F(MultiFile, AnEmptyFolderEditStartsNothingAndATreeWithoutSongsSaysSo)
{
    StartWithDialogs();
    // An empty root is rejected silently: the message count before and after the click must be
    // equal.
    Open(QString());
    const qsizetype shown = TMessages::Shown().size();
    Control<QPushButton>("Btn_Process")->click();
    EXPECT_EQ(TMessages::Shown().size(), shown);
    // "leer" holds only an empty subfolder, so the walk finds folders but no files.
    QDir(Dir.path()).mkpath(QStringLiteral("leer/unter"));
    Control<QLineEdit>("E_Hauptverzeichniss")->setText(Dir.filePath(QStringLiteral("leer")));
    Control<QPushButton>("Btn_Process")->click();
    EXPECT_EQ(TMessages::Shown().last(), QStringLiteral("Keine MIDI-Dateien gefunden!"));
}

TEST_F(MultiFile, CancelStopsTheRun)
{
    StartWithDialogs();
    QDir(Dir.path()).mkpath(QStringLiteral("viele"));
    // Sixty songs make the run long enough that cancelling after the first one leaves some
    // unconverted.
    for (int i = 0; i < 60; ++i)
        SongWithTempo(QStringLiteral("viele/lied%1.mid").arg(i), {"eins"});
    Open(Dir.filePath(QStringLiteral("viele")));
    // "Abbrechen" is pressed as soon as the first song is done.
    auto* close = Control<QPushButton>("Btn_Close");
    // The progress bar reaches 1 after the first song. During a run the close button reads
    // "Abbrechen", and a click on it cancels instead of closing.
    QObject::connect(Control<QProgressBar>("ProgressBar"), &QProgressBar::valueChanged, close, [close](int done) {
        if (done == 1) {
            EXPECT_EQ(close->text(), QStringLiteral("Abbrechen"));
            close->click();
        }
    });
    Control<QPushButton>("Btn_ConvertToF1")->click();
    EXPECT_EQ(TMessages::Shown().last(), QStringLiteral("Vorgang abgebrochen!"));
    int converted = 0;
    for (int i = 0; i < 60; ++i)
        converted += FormatOf(Dir.filePath(QStringLiteral("viele/lied%1.mid").arg(i))) == 1 ? 1 : 0;
    EXPECT_LT(converted, 60);
    // Cancelling ends only the run; the dialog stays open.
    EXPECT_TRUE(Dialog()->isVisible());
}

TEST_F(MultiFile, SpecialModeCopiesTheSongsWithoutChordLinesAndMovesSysex)
{
    // The second start argument switches on the special mode, which shows the copy label and the
    // Sysex checkbox.
    StartWithDialogs({QStringLiteral("lied.mid"), QStringLiteral("KobaltSpezial")});
    const QString root = MakeTree();
    Open(root);
    ASSERT_FALSE(Control<QLabel>("L_NonLeadsheets")->isHidden());
    ASSERT_FALSE(Control<QCheckBox>("SysexCopyToTrack1")->isHidden());
    DoubleClick("L_NonLeadsheets");
    EXPECT_EQ(TMessages::Shown().last(),
              QStringLiteral("Vorgang abgeschloßen!\n1 Dateien aus 3 wurden NICHT untersucht!\n1 Dateien wurden kopiert"));
    EXPECT_EQ(QDir(root + QStringLiteral("/_NonLS")).entryList(QDir::Files), (QStringList{"alt.mid", "NUR TEXT.MID"}));

    // A copy folder that cannot be made stops the run before anything is read.
    const QString file = WriteFile(QStringLiteral("datei"), "x");
    Control<QLineEdit>("E_Hauptverzeichniss")->setText(file);
    DoubleClick("L_NonLeadsheets");
    EXPECT_EQ(TMessages::Shown().last(), QStringLiteral("Das Verzeichniss %1/_NonLS konnte nicht erstellt werden!").arg(file));
}

TEST_F(MultiFile, PlayRunPlaysEverySongAndADoubleClickMovesOn)
{
    TMainForm& form = StartWithDialogs();
    const QString root = MakeTree();
    Open(root);
    QSignalSpy opened(&form, &TMainForm::SongOpened);
    QStringList played;
    // The clock of the test does not move: each song plays until the next double-click.
    QTimer skipper;
    // Polled every 20 ms while the run started below is in progress. Each newly playing song is
    // recorded once and then skipped by a further double-click, since the manual clock never ends
    // a song on its own.
    QObject::connect(&skipper, &QTimer::timeout, [&] {
        if (form.IsPlaying() && (played.isEmpty() || played.last() != Document.Song.MidiFileName)) {
            played.append(Document.Song.MidiFileName);
            DoubleClick("L_GetFolder");
        }
    });
    skipper.start(20);
    DoubleClick("L_GetFolder");
    skipper.stop();
    // The play run does not skip "_NonLS": akkorde, NUR TEXT and alt open, and kaputt.mid fails.
    EXPECT_EQ(opened.count(), 3);  // the broken file does not open, and is counted at the end
    EXPECT_EQ(played.size(), 3);
    EXPECT_TRUE(played.contains(Dir.filePath(QStringLiteral("Lieder/ROCK/NUR TEXT.MID"))));
    EXPECT_EQ(TMessages::Shown().last(), QStringLiteral("Vorgang abgeschloßen!\n1 Dateien aus 4 wurden NICHT bearbeitet!"));
    EXPECT_FALSE(form.IsPlaying());
    EXPECT_FALSE(Document.Song.MidiFileLoaded);
}
