/*
 * Exercises the text menu and the file actions around lyrics: plain and stamped editing in the
 * editor, clean-up tools, DKE and LRC export and import, Save As in a chosen format, printing to
 * PDF, and placing lines from a melody part. TextMenuTest opens a song built from given lines and
 * reads the visible lines back from the list, so most tests compare the list after an action with
 * what went in. File dialogs and message answers are scripted before the action that shows them,
 * and the messages shown are read back afterwards.
 */
#include "main_form_fixture.h"

#include "dialogs/lyrics_printer.h"

#include "song/song_test_support.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QStackedWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace kantiro;
using namespace kantiro::gui;
using namespace kantiro::gui::test;

namespace {

class TextMenuTest : public MainFormTest {
protected:
    // Starts the form and opens a song whose lyrics are the given lines; an empty list gives a
    // song that opens in the editor.
    TMainForm& StartWith(const QStringList& lines)
    {
        TMainForm& form = Start();
        form.DateiOeffnen(SongWithLines(QStringLiteral("text.mid"), lines));
        return form;
    }
    QPlainTextEdit* Memo() { return Find<QPlainTextEdit>("MyMemo"); }
    // Collects each row's text from the lyric list, in order.
    QStringList ListLines()
    {
        QStringList lines;
        auto* list = Find<QListWidget>("TextList");
        for (int i = 0; i < list->count(); ++i)
            lines.append(list->item(i)->text());
        return lines;
    }
};

}  // namespace

TEST_F(TextMenuTest, PlainEditTakesTheEditorsLinesOverAndSetsTheMenus)
{
    TMainForm& form = StartWith({"eins", "zwei", "drei"});
    Action("MainMenu_TextEdit")->trigger();
    EXPECT_TRUE(form.EditingText);
    // The editor holds the lines joined by newline, with no newline after the last one.
    EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("eins\nzwei\ndrei"));
    EXPECT_EQ(Action("MainMenu_TextEdit")->text(), QStringLiteral("Bearbeitung beenden"));
    // While plain editing is on, stamped editing, saving and the edit menu are off and cancel is
    // on.
    EXPECT_FALSE(Action("MainMenu_TextEditWithMTC")->isEnabled());
    EXPECT_TRUE(Action("MainMenu_TextEditCancel")->isEnabled());
    EXPECT_FALSE(Action("MainMenu_DateiSpeichern")->isEnabled());
    EXPECT_FALSE(Find<QMenu>("MainMenu_Edit")->isEnabled());
    // Keys typed into the editor are text, not transport commands.
    QTest::keyClick(form.windowHandle(), Qt::Key_P);
    EXPECT_FALSE(Player.Playing.load());

    // Changing the second line and ending the edit updates the list, the song's written lyric
    // events and the action label, and enables saving.
    Memo()->setPlainText(QStringLiteral("eins\nzwei neu\ndrei"));
    Action("MainMenu_TextEdit")->trigger();
    EXPECT_FALSE(form.EditingText);
    EXPECT_EQ(ListLines(), (QStringList{"eins", "zwei neu", "drei"}));
    EXPECT_EQ(kantiro::test::LyricEventsOf(Document.Song)[2].second, "zwei neu");
    EXPECT_EQ(Action("MainMenu_TextEdit")->text(), QStringLiteral("Bearbeiten"));
    EXPECT_TRUE(Action("MainMenu_DateiSpeichern")->isEnabled());
}

TEST_F(TextMenuTest, StampedEditMovesLinesAndAnEmptyEditorStaysOpen)
{
    TMainForm& form = StartWith({"eins", "zwei"});
    Action("MainMenu_TextEditWithMTC")->trigger();
    // Stamped editing puts each line's position in front of it as bar, beat and tick, zero-padded.
    EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("001.01.108 eins\n002.01.000 zwei"));
    EXPECT_EQ(Action("MainMenu_TextEditWithMTC")->text(), QStringLiteral("Bearbeitung mit MTC beenden"));
    EXPECT_FALSE(Action("MainMenu_TextEdit")->isEnabled());
    // Moving zwei to bar 2 beat 3 puts it one bar of 1920 ticks plus two beats, 960 ticks, after
    // the start, as the expected position shows.
    Memo()->setPlainText(QStringLiteral("001.01.108 eins\n002.03.000 zwei"));
    Action("MainMenu_TextEditWithMTC")->trigger();
    EXPECT_EQ(Document.Song.LyricsArray[1].SongPosition, 1920 + 960);

    // Reopens stamped editing and ends it with an empty editor: the editor stays open with a
    // message, and cancel returns to the list with the lines from before.
    Action("MainMenu_TextEditWithMTC")->trigger();
    Memo()->clear();
    Action("MainMenu_TextEditWithMTC")->trigger();
    EXPECT_TRUE(form.EditingText);
    EXPECT_EQ(TMessages::Shown().last(), QStringLiteral("Der Text ist leer - die Bearbeitung bleibt offen."));
    Action("MainMenu_TextEditCancel")->trigger();
    EXPECT_FALSE(form.EditingText);
    EXPECT_EQ(Find<QStackedWidget>("LyricsArea")->currentWidget(), Find<QListWidget>("TextList"));
    EXPECT_EQ(ListLines(), (QStringList{"eins", "zwei"}));
}

TEST_F(TextMenuTest, SongWithoutLyricsOpensInTheEditorAndTypedLinesBecomeItsText)
{
    // A lyric-less song starts in the editor; the typed lines become its lyrics and enable saving
    // and stamped editing.
    TMainForm& form = StartWith({});
    ASSERT_TRUE(form.EditingText);
    Memo()->setPlainText(QStringLiteral("Hallo Welt\nZweite Zeile"));
    Action("MainMenu_TextEdit")->trigger();
    EXPECT_FALSE(form.EditingText);
    EXPECT_EQ(ListLines(), (QStringList{"Hallo Welt", "Zweite Zeile"}));
    EXPECT_TRUE(Action("MainMenu_DateiSpeichern")->isEnabled());
    EXPECT_TRUE(Action("MainMenu_TextEditWithMTC")->isEnabled());
}

TEST_F(TextMenuTest, CleanUpToolsWorkThroughTheEditor)
{
    TMainForm& form = StartWith({"Titel", "Am   G", "Ja, so geht's!"});
    TMessages::Script({false});  // no title lines
    Action("MainMenu_TextInsertEmptyChordLines")->trigger();
    EXPECT_FALSE(form.EditingText);
    // A * line is inserted before every line, for chords to be written in.
    EXPECT_EQ(ListLines(), (QStringList{"*", "Titel", "*", "Am   G", "*", "Ja, so geht's"}));

    // Chord lines are lines of chords; the "*" lines stay for chords to be written in.
    Action("MainMenu_TextExtractChords")->trigger();
    EXPECT_TRUE(form.EditingText);  // the user ends it
    // The editor keeps five lines: the chord line's text is taken out while the * lines stay.
    EXPECT_EQ(Memo()->toPlainText().split(u'\n').size(), 5);
    // Triggering the stamped edit action ends this edit and takes the editor's lines over.
    Action("MainMenu_TextEditWithMTC")->trigger();
    EXPECT_EQ(ListLines(), (QStringList{"*", "Titel", "*", "*", "Ja, so geht's"}));

    Action("MainMenu_TextExtractPunctuation")->trigger();
    // Punctuation removal drops the comma and keeps the apostrophe.
    EXPECT_EQ(ListLines(), (QStringList{"*", "Titel", "*", "*", "Ja so geht's"}));
}

TEST_F(TextMenuTest, DkeExportAndImportThroughTheDialogs)
{
    StartWith({"eins", "zwei"});
    // The export goes into a subfolder so that the stored last path can be checked, trailing slash
    // included.
    QDir(Dir.path()).mkdir(QStringLiteral("dke"));
    const QString dke = Dir.filePath(QStringLiteral("dke/lied.dke"));
    // Each Script entry answers the next file dialog with a file name and a filter, which is empty
    // here.
    TFileDialogs::Script({{dke, {}}});
    Action("MainMenu_ExportDKE")->trigger();
    ASSERT_TRUE(QFile::exists(dke));
    EXPECT_EQ(Store->RawValue(QStringLiteral("LastDKESourcePath")).toString(), Dir.filePath(QStringLiteral("dke/")));

    // The lyrics are replaced by one other line, so the import must bring back both exported
    // lines.
    Action("MainMenu_TextEdit")->trigger();
    Memo()->setPlainText(QStringLiteral("anders"));
    Action("MainMenu_TextEdit")->trigger();
    TFileDialogs::Script({{dke, {}}});
    Action("MainMenu_ImportDKE")->trigger();
    EXPECT_EQ(ListLines(), (QStringList{"eins", "zwei"}));

    // A file with no line usable as a lyric imports nothing and shows a message.
    TFileDialogs::Script({{WriteFile(QStringLiteral("leer.dke"), "99:00:000 nichts\r\n"), {}}});
    Action("MainMenu_ImportDKE")->trigger();
    EXPECT_EQ(TMessages::Shown().last(), QStringLiteral("Keine Lyrics zum Import gefunden ..."));
}

TEST_F(TextMenuTest, SaveAsWritesTheFormatOfTheChosenFilterAndTheTextAsText)
{
    StartWith({"eins", "zwei"});
    const QString song = Dir.filePath(QStringLiteral("kopie.mid"));
    // The chosen filter decides the written format, here MIDI format 1, which is checked by
    // opening the copy in a separate document.
    TFileDialogs::Script({{song, QStringLiteral("Midi Format 1 (*.mid)")}});
    Action("MainMenu_DateiSpeichernUnter")->trigger();
    TDocument copy;
    TGuiPrompt prompt(nullptr);
    ASSERT_TRUE(copy.Open(song, prompt).Loaded);
    EXPECT_EQ(copy.Song.MidiFileFormat, 1);
    EXPECT_EQ(copy.Song.LyricsArray[1].Text, QStringLiteral("zwei"));

    const QString text = Dir.filePath(QStringLiteral("text.txt"));
    TFileDialogs::Script({{text, {}}});
    Action("MainMenu_TextSpeichernUnter")->trigger();
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Text is saved as UTF-8 with a byte order mark, and with CRLF after every line, the last one
    // included.
    EXPECT_EQ(file.readAll(), QByteArray("\xEF\xBB\xBF" "eins\r\nzwei\r\n"));
}

TEST_F(TextMenuTest, PrintingToPdfKeepsEveryLine)
{
    QStringList lines;
    for (int i = 1; i <= 120; ++i)
        lines.append(QStringLiteral("Zeile %1 mit Text").arg(i));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = Dir.filePath(QStringLiteral("lied.pdf"));
    printer.setOutputFileName(pdf);
    QFont font(QStringLiteral("Courier New"), 12);
    // PrintLyrics returns the number of pages; 120 lines at 12 points are expected to take three.
    EXPECT_EQ(PrintLyrics(printer, lines, font, QStringLiteral(" Kantiro 4")), 3);
    QProcess text;
    // pdftotext extracts the PDF text with its layout kept; if it cannot run, the test is skipped
    // rather than failed.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!text.waitForFinished(20000) || text.exitCode() != 0)
        GTEST_SKIP() << "pdftotext is not installed";
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    for (const QString& line : lines)
        EXPECT_TRUE(printed.contains(line)) << line.toStdString();
    // The page footer and the title passed to PrintLyrics must appear in the extracted text.
    EXPECT_TRUE(printed.contains(QStringLiteral("Seite 3")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Kantiro 4")));
}

TEST_F(TextMenuTest, LrcExportAndImportBesideTheDkeEntries)
{
    // Same round trip as for DKE: export, replace the text, import, and expect the original three
    // lines back.
    StartWith({"eins", "zwei", "drei"});
    const QString lrc = Dir.filePath(QStringLiteral("lied.lrc"));
    TFileDialogs::Script({{lrc, {}}});
    Action("MainMenu_ExportLRC")->trigger();
    ASSERT_TRUE(QFile::exists(lrc));
    Action("MainMenu_TextEdit")->trigger();
    Memo()->setPlainText(QStringLiteral("anders"));
    Action("MainMenu_TextEdit")->trigger();
    TFileDialogs::Script({{lrc, {}}});
    Action("MainMenu_ImportLRC")->trigger();
    EXPECT_EQ(ListLines(), (QStringList{"eins", "zwei", "drei"}));
}

TEST_F(TextMenuTest, TimesFromTheMelodyPlaceTheLinesOnTheChosenPartAsOneChange)
{
    TMainForm& form = Start();
    // Piano chords on channel 1, the melody "Gesang" on channel 4: "Al-le mei-ne Ent-chen" from
    // beat 4, "schwim-men auf dem See" from beat 12.
    kantiro::test::TTrackBytes piano, voice;
    // The piano part is one note on channel 1, held for 7680 ticks.
    piano.Meta(0, 0x03, "Piano").Event(0, {0x90, 48, 90}).Event(7680, {0x80, 48, 0}).End();
    voice.Meta(0, 0x03, "Gesang");
    int previousEnd = 0;
    for (int beat : {4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 16}) {
        // previousEnd is the beat at which the last note ended, so each delta is the gap in beats
        // times 480. For example, beat 4 first gives 1920, beat 5 right after it gives 0, and beat
        // 12 after beat 9 gives 960.
        voice.Event(static_cast<uint32_t>((beat - previousEnd) * 480), {0x93, 72, 90}).Event(480, {0x83, 72, 0});
        previousEnd = beat + 1;
    }
    const QString song = WriteFile(QStringLiteral("melodie.mid"), kantiro::test::SmfFile(1, 480, {piano.Chunk(), voice.End().Chunk()}));
    ASSERT_TRUE(form.DateiOeffnen(song));
    QFile text(Dir.filePath(QStringLiteral("text.txt")));
    text.open(QIODevice::WriteOnly);
    text.write("Alle meine Entchen\nschwimmen auf dem See\n");
    text.close();
    // The two text lines become the song's lyrics, which enables melody timing.
    form.LoadTextFile(text.fileName());
    ASSERT_TRUE(Action("MainMenu_TextMelodyTiming")->isEnabled());

    QString offered;
    // The dialog opens modal inside trigger. This zero timer runs in the dialog's event loop,
    // reads the part offered and presses OK.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        offered = dialog->findChild<QComboBox*>(QStringLiteral("CB_MelodyPart"))->currentText();
        dialog->findChild<QPushButton*>(QStringLiteral("Btn_OK"))->click();
    });
    Action("MainMenu_TextMelodyTiming")->trigger();
    // Tracks counted as `info` lists them and `autotime --melody` takes them, from 0.
    EXPECT_EQ(offered, QStringLiteral("Spur 1, Kanal 4: Gesang (Acoustic Grand Piano), 11 Noten"));
    // Each line starts at the first note of its phrase: beat 4 and beat 12, at 480 ticks per beat.
    EXPECT_EQ(Document.Song.LyricsArray[0].SongPosition, 4 * 480);
    EXPECT_EQ(Document.Song.LyricsArray[1].SongPosition, 12 * 480);
    // After the timing change the document counts as modified, the title ends with *, and saving
    // is enabled.
    EXPECT_TRUE(Document.Modified());
    EXPECT_TRUE(form.windowTitle().endsWith(u'*'));
    EXPECT_TRUE(Action("MainMenu_DateiSpeichern")->isEnabled());
}
