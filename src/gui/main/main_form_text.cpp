// The " Text " menu: loading, editing with and without position stamps, the clean-up tools,
// the font, printing, DKE files and saving texts and songs under a new name.
#include "main/main_form.h"

#include "dialogs/file_dialogs.h"
#include "dialogs/lyrics_printer.h"
#include "dialogs/melody_timing_form.h"
#include "main/recovery_keeper.h"

#include "document/document.h"
#include "lyrics/text_tools.h"
#include "playback/midi/midi_player.h"
#include "settings/settings_loader.h"
#include "settings/settings_store.h"
#include "song/midi_error.h"
#include "song/song_writer.h"
#include "song/time/position_text.h"

#include <QAction>
#include <QFileInfo>
#include <QFontDialog>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTextBlock>

namespace kantiro::gui {

namespace {

// Turns a file name into its absolute folder with a trailing slash, the form the remembered paths
// are compared and stored in; for example "/music/texts/song.txt" gives "/music/texts/".
QString Folder(const QString& fileName)
{
    return QFileInfo(fileName).absolutePath() + u'/';
}

}  // namespace

// Builds the two context menus (one on the lyrics list, one on the editor) and connects every
// entry of the Text menu to its handler.
void TMainForm::BuildTextPopups()
{
    PopupMenu_TextList = new QMenu(TextList);
    PopupMenu_TextList->setObjectName(QStringLiteral("PopupMenu_TextList"));
    PopupMenu_TextEdit = PopupMenu_TextList->addAction(tr("Bearbeiten"));
    PopupMenu_TextEdit->setObjectName(QStringLiteral("PopupMenu_TextEdit"));
    PopupMenu_TextEditWithMTC = PopupMenu_TextList->addAction(tr("Bearbeiten mit MTC"));
    PopupMenu_TextEditWithMTC->setObjectName(QStringLiteral("PopupMenu_TextEditWithMTC"));
    // The second argument tells BeginEdit the edit starts from the list's menu, so the editor
    // opens scrolled to the list's top visible row.
    connect(PopupMenu_TextEdit, &QAction::triggered, this, [this] { BeginEdit(false, true); });
    connect(PopupMenu_TextEditWithMTC, &QAction::triggered, this, [this] { BeginEdit(true, true); });
    TextList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TextList, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The popup opens only while the list still has the custom policy, a song is loaded and
        // nothing plays; a right click at any other time does nothing.
        if (TextList->contextMenuPolicy() == Qt::CustomContextMenu && document_.Song.MidiFileLoaded && !IsPlaying())
            PopupMenu_TextList->exec(TextList->viewport()->mapToGlobal(at));
    });

    PopupMenu_MyMemo_Edit = new QAction(tr("Bearbeitung beenden"), this);
    PopupMenu_MyMemo_Edit->setObjectName(QStringLiteral("PopupMenu_MyMemo_Edit"));
    PopupMenu_MyMemo_EditWithMTC = new QAction(tr("Bearbeitung mit MTC beenden"), this);
    PopupMenu_MyMemo_EditWithMTC->setObjectName(QStringLiteral("PopupMenu_MyMemo_EditWithMTC"));
    PopupMenu_MyMemo_EditCancel = new QAction(tr("Bearbeitung abbrechen"), this);
    PopupMenu_MyMemo_EditCancel->setObjectName(QStringLiteral("PopupMenu_MyMemo_EditCancel"));
    connect(PopupMenu_MyMemo_Edit, &QAction::triggered, this, &TMainForm::EndPlainEdit);
    connect(PopupMenu_MyMemo_EditWithMTC, &QAction::triggered, this, &TMainForm::EndStampedEdit);
    connect(PopupMenu_MyMemo_EditCancel, &QAction::triggered, this, &TMainForm::MainMenu_TextEditCancelClick);
    // The editor keeps its own entries (undo, copy, paste ...) below ours.
    MyMemo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(MyMemo, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The standard menu belongs to this handler and is deleted once exec returns; the three
        // shared actions are owned by the window and survive.
        std::unique_ptr<QMenu> menu(MyMemo->createStandardContextMenu());
        const QList<QAction*> own = menu->actions();
        // With an empty standard menu, first is null and insertActions and insertSeparator append
        // at the end instead of inserting before an entry.
        QAction* first = own.isEmpty() ? nullptr : own.first();
        menu->insertActions(first, {PopupMenu_MyMemo_Edit, PopupMenu_MyMemo_EditWithMTC, PopupMenu_MyMemo_EditCancel});
        menu->insertSeparator(first);
        menu->exec(MyMemo->mapToGlobal(at));
    });

    connect(MainMenu_TextLaden, &QAction::triggered, this, &TMainForm::MainMenu_TextLadenClick);
    connect(MainMenu_TextEdit, &QAction::triggered, this, &TMainForm::MainMenu_TextEditClick);
    connect(MainMenu_TextEditWithMTC, &QAction::triggered, this, &TMainForm::MainMenu_TextEditWithMTCClick);
    connect(MainMenu_TextEditCancel, &QAction::triggered, this, &TMainForm::MainMenu_TextEditCancelClick);
    connect(MainMenu_TextExtractChords, &QAction::triggered, this, &TMainForm::MainMenu_TextExtractChordsClick);
    connect(MainMenu_TextInsertEmptyChordLines, &QAction::triggered, this, &TMainForm::MainMenu_TextInsertEmptyChordLinesClick);
    connect(MainMenu_TextExtractPunctuation, &QAction::triggered, this, &TMainForm::MainMenu_TextExtractPunctuationClick);
    connect(MainMenu_TextSchriftAuswahl, &QAction::triggered, this, &TMainForm::MainMenu_TextSchriftAuswahlClick);
    connect(MainMenu_TextMelodyTiming, &QAction::triggered, this, &TMainForm::MainMenu_TextMelodyTimingClick);
    connect(MainMenu_TextDrucken, &QAction::triggered, this, &TMainForm::MainMenu_TextDruckenClick);
    connect(MainMenu_ImportDKE, &QAction::triggered, this, &TMainForm::MainMenu_ImportDKEClick);
    connect(MainMenu_ExportDKE, &QAction::triggered, this, &TMainForm::MainMenu_ExportDKEClick);
    connect(MainMenu_ImportLRC, &QAction::triggered, this, &TMainForm::MainMenu_ImportLRCClick);
    connect(MainMenu_ExportLRC, &QAction::triggered, this, &TMainForm::MainMenu_ExportLRCClick);
    connect(MainMenu_TextSpeichernUnter, &QAction::triggered, this, &TMainForm::MainMenu_TextSpeichernUnterClick);
    connect(MainMenu_DateiSpeichernUnter, &QAction::triggered, this, &TMainForm::MainMenu_DateiSpeichernUnterClick);
}

// Sets every text-related action for one edit mode. In Plain mode only the plain entry stays on,
// captioned as its end; in Stamped mode the same holds for the MTC entry; in None both are on with
// their start captions.
void TMainForm::SetEditMenuStates(TEditMode mode)
{
    const bool editing = mode != TEditMode::None;
    // Saving the song needs at least one lyrics line, while Options needs only that no edit is
    // open.
    for (QAction* item : {MainMenu_DateiSpeichern, MainMenu_DateiSpeichernUnter, MainMenu_Options})
        item->setEnabled(!editing && (item == MainMenu_Options || document_.Song.LyricsLineCount() > 0));
    MainMenu_Edit->setEnabled(!editing);
    MainMenu_TextEdit->setEnabled(mode != TEditMode::Stamped);
    MainMenu_TextEdit->setText(mode == TEditMode::Plain ? tr("Bearbeitung beenden") : tr("Bearbeiten"));
    MainMenu_TextEditWithMTC->setEnabled(mode != TEditMode::Plain);
    MainMenu_TextEditWithMTC->setText(mode == TEditMode::Stamped ? tr("Bearbeitung mit MTC beenden")
                                                                 : tr("Bearbeiten mit MTC"));
    MainMenu_TextEditCancel->setEnabled(editing);
    for (QAction* item : {MainMenu_TextExtractChords, MainMenu_TextExtractPunctuation, MainMenu_TextOffset,
                          MainMenu_TextSpeichern, MainMenu_TextSpeichernUnter, MainMenu_TextDrucken,
                          MainMenu_TextInsertEmptyChordLines, MainMenu_TextMelodyTiming})
        item->setEnabled(!editing);
    // The two end entries of the editor popup change only while an edit runs; outside an edit the
    // editor is hidden, so their stale states are never seen.
    if (editing) {
        PopupMenu_MyMemo_Edit->setEnabled(mode == TEditMode::Plain);
        PopupMenu_MyMemo_EditWithMTC->setEnabled(mode == TEditMode::Stamped);
    }
    PopupMenu_MyMemo_EditCancel->setEnabled(editing);
}

// Shows the editor in place of the list, in the list's font, so lines break and align as they did
// in the list.
void TMainForm::ShowEditor(const QStringList& lines)
{
    MyMemo->setPlainText(lines.join(u'\n'));
    MyMemo->setFont(TextList->font());
    LyricsArea->setCurrentWidget(MyMemo);
}

// Puts the caret on a line and column of the editor, both clamped: a negative line becomes 0, and
// the column stops at the end of the line's text. A block's length counts its line end, so for
// "abc" (length 4) a column of 10 becomes 3.
void TMainForm::PlaceCaret(int line, int column)
{
    QTextCursor cursor(MyMemo->document()->findBlockByNumber(std::max(line, 0)));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor,
                        std::min(column, std::max(cursor.block().length() - 1, 0)));
    MyMemo->setTextCursor(cursor);
}

// Opens an edit of the lyrics, with or without position stamps, unless no song is loaded or an
// edit already runs.
void TMainForm::BeginEdit(bool withStamps, bool fromList)
{
    if (!document_.Song.MidiFileLoaded || EditingText)
        return;
    // The selected row is kept so that FinishEdit can return the list to it; without a selection
    // row 0 is used.
    TextListItemIndexBeforeEdit = std::max(TextList->currentRow(), 0);
    // The row at the list's top-left corner is the first visible one, or -1 when the list is
    // empty.
    const int topRow = TextList->indexAt(QPoint(1, 1)).row();
    ShowEditor(document_.BeginEditLines(withStamps));
    // The selected line and a few after it are in view, the caret at its text.
    const int column = withStamps ? StampWidth(document_.Song) + 1 : 0;
    // The first placement only sets the scroll: the top visible row, or six lines below the
    // selection so those lines scroll into view; the caret then moves to the selected line.
    PlaceCaret(fromList ? std::max(topRow, 0) : TextListItemIndexBeforeEdit + 6, column);
    MyMemo->ensureCursorVisible();
    PlaceCaret(TextListItemIndexBeforeEdit, column);
    MyMemo->setFocus();
    EditingText = true;
    SetEditMenuStates(withStamps ? TEditMode::Stamped : TEditMode::Plain);
}

// An empty editor yields no lines at all; splitting an empty text would give one empty line
// instead.
QStringList TMainForm::EditorLines() const
{
    const QString text = MyMemo->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

// Applies the outcome of ending an edit. A refused end shows its error and leaves the editor open
// with its text; an accepted end rebuilds the list from the document and returns to the row
// selected before, clamped to the new last row.
void TMainForm::FinishEdit(const TEditEnd& end)
{
    if (!end.Ended) {
        // An editor without text, or a stamp that is no number: the edit stays open.
        TMessages::Show(this, end.Error);
        return;
    }
    EditingText = false;
    MyMemo->clear();
    FillTextList();
    LyricsArea->setCurrentWidget(TextList);
    SetEditMenuStates(TEditMode::None);
    const bool hasLines = document_.Song.LyricsLineCount() > 0;
    MainMenu_TextEditWithMTC->setEnabled(hasLines);
    // Saving is offered again only when the edit changed something and lyrics remain.
    if (end.Changed) {
        MainMenu_DateiSpeichern->setEnabled(hasLines);
        MainMenu_DateiSpeichernUnter->setEnabled(hasLines);
    }
    ShowSongChange();
    SetTextListIndex(std::min(TextListItemIndexBeforeEdit, TextList->count() - 1));
}

void TMainForm::EndPlainEdit()
{
    if (!EditingText)
        return;
    // The document is changed only after the player's current pass ends.
    player_.WaitForPassEnd();
    FinishEdit(document_.EndPlainEdit(EditorLines(), prompt_));
}

void TMainForm::EndStampedEdit()
{
    if (!EditingText)
        return;
    player_.WaitForPassEnd();
    // The step name goes with the change; it is cleared only on success, so a refused end keeps it
    // for the next attempt.
    const TEditEnd end = document_.EndStampedEdit(EditorLines(), prompt_, EditStepName);
    if (end.Ended)
        EditStepName.clear();
    FinishEdit(end);
}

// The menu entry both starts and ends a plain edit, matching the caption SetEditMenuStates gives
// it.
void TMainForm::MainMenu_TextEditClick()
{
    if (EditingText)
        EndPlainEdit();
    else
        BeginEdit(false, false);
}

void TMainForm::MainMenu_TextEditWithMTCClick()
{
    if (EditingText)
        EndStampedEdit();
    else
        BeginEdit(true, false);
}

// Drops the editor's text without touching the document, so the list needs no refill and simply
// comes back into view.
void TMainForm::MainMenu_TextEditCancelClick()
{
    if (!EditingText)
        return;
    EditingText = false;
    EditStepName.clear();
    SetEditMenuStates(TEditMode::None);
    MainMenu_Options->setEnabled(true);
    MyMemo->clear();
    LyricsArea->setCurrentWidget(TextList);
}

// Player commands are ignored while the file dialog is open and resume before the file is loaded.
void TMainForm::MainMenu_TextLadenClick()
{
    IgnorePlayerCommands = true;
    const QString file = TFileDialogs::OpenFileName(
        this, tr("Text laden"), DialogFolder(document_.Settings.LastTextPath),
        //: the filter of every lyrics file the program reads
        tr("Alle") + QStringLiteral(" (*.doc *.docx *.odt *.rtf *.txt *.cho *.chopro *.chordpro *.crd *.pro);;Word (*.doc);;"
                                    "Word docx (*.docx);;OpenOffice (*.odt);;RTF (*.rtf);;") +
            //: the filter of plain text files
            tr("Text") + QStringLiteral(" (*.txt);;ChordPro (*.cho *.chopro *.chordpro *.crd *.pro)"));
    IgnorePlayerCommands = false;
    if (file.isEmpty())
        return;
    // The folder is written to the store only when it differs from the remembered one.
    if (Folder(file) != document_.Settings.LastTextPath) {
        document_.Settings.LastTextPath = Folder(file);
        store_.WriteStrToReg(QStringLiteral("LastTextPath"), document_.Settings.LastTextPath);
    }
    LoadTextFile(file);
}

// Shows the lyrics without chord lines in a stamped edit; the document changes only when the user
// ends that edit, and cancelling leaves it as it was.
void TMainForm::MainMenu_TextExtractChordsClick()
{
    // The user ends this edit (or cancels it) as every edit with stamps.
    EditingText = true;
    EditStepName = tr("Akkordzeilen entfernen");
    ShowEditor(document_.ChordLinesRemoved());
    PlaceCaret(0, 0);
    SetEditMenuStates(TEditMode::Stamped);
    MyMemo->setFocus();
}

// Unlike chord removal this change is applied at once: the edited text is shown and then ended
// straight away as a stamped edit.
void TMainForm::MainMenu_TextInsertEmptyChordLinesClick()
{
    const bool titleLines = TMessages::Ask(this, TitleLinesQuestion());
    ShowEditor(document_.EmptyChordLinesInserted(titleLines));
    PlaceCaret(0, 0);
    // EndStampedEdit returns early unless an edit is flagged as open, so the flag is set first;
    // row 0 makes the list return to its top.
    EditingText = true;
    EditStepName = tr("Leere Akkordzeilen einfügen");
    TextListItemIndexBeforeEdit = 0;
    EndStampedEdit();
}

// Removes punctuation in the same way: the result goes through a stamped edit that is ended at
// once, under its own step name.
void TMainForm::MainMenu_TextExtractPunctuationClick()
{
    ShowEditor(document_.PunctuationRemoved());
    PlaceCaret(0, 0);
    EditingText = true;
    EditStepName = tr("Satzzeichen entfernen");
    TextListItemIndexBeforeEdit = 0;
    EndStampedEdit();
}

// Lets the user pick the lyrics font and stores it, except with the virtual Zeilö, whose fonts are
// set in its own settings page.
void TMainForm::MainMenu_TextSchriftAuswahlClick()
{
    TSettings& settings = document_.Settings;
    if (settings.VirtualZeilo) {
        TMessages::Show(this, tr("Es werden nur die im Zeilö vorhandene Schriften unterstützt!\r\nBitte unter "
                                 "\"Einstellungen/Lyrics/Zeilö/Schriftart und Schriftgröße\" ändern."));
        return;
    }
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, TextList->font(), this, tr("Schrift auswählen"));
    if (!chosen)
        return;
    settings.FontBold = font.bold();
    settings.FontItalic = font.italic();
    settings.FontUnderline = font.underline();
    settings.FontName = font.family();
    // pointSize is -1 for a font sized in pixels, so the stored size is at least 1.
    settings.FontSize = std::max(font.pointSize(), 1);
    store_.WriteBoolToReg(QStringLiteral("FontBold"), settings.FontBold);
    store_.WriteBoolToReg(QStringLiteral("FontItalic"), settings.FontItalic);
    store_.WriteBoolToReg(QStringLiteral("FontUnderline"), settings.FontUnderline);
    store_.WriteStrToReg(QStringLiteral("FontName"), settings.FontName);
    store_.WriteIntToReg(QStringLiteral("FontSize"), settings.FontSize);
    // After the new font the rows are measured again and the current line is selected again, so it
    // stays in view.
    ApplyLyricsFont();
    MeasureTextList();
    SetTextListIndex(CurrentLine);
}

// Lets the user pick the melody part that sets the lyrics' timing; it needs a loaded song with
// lyrics and no open edit.
void TMainForm::MainMenu_TextMelodyTimingClick()
{
    if (!document_.Song.MidiFileLoaded || document_.Song.LyricsLineCount() == 0 || EditingText)
        return;
    TMelodyTimingForm form(document_.MelodyParts(), document_.GuessedMelodyPart(), this);
    if (form.exec() != QDialog::Accepted)
        return;
    TMelodyTiming result;
    QString failure;
    // ChangeSong wraps the change; a MIDI error thrown inside it is caught here and shown instead
    // of escaping the wrapper.
    ChangeSong([&] {
        try {
            result = document_.ApplyMelodyTiming(form.Choice(), prompt_);
        } catch (const EMidiError& error) {
            failure = error.Message();
        }
    });
    // Two ways to fail: a thrown error, or a result that was not applied and carries its own
    // reason.
    if (failure.isEmpty() && !result.Applied)
        failure = result.Error;
    if (!failure.isEmpty()) {
        TMessages::Show(this, failure);
        return;
    }
    // The song changed as by a capture: it can be saved, and each line shows where it now is.
    MainMenu_DateiSpeichern->setEnabled(true);
    MainMenu_DateiSpeichernUnter->setEnabled(true);
    ShowTextChanged();
    ShowSongChange();
    // The status bar names the method the timing used for eight seconds.
    statusBar()->showMessage(result.Method, 8000);
}

// Copies the texts of all rows, as the list shows them, for printing.
QStringList TMainForm::TextListLines() const
{
    QStringList lines;
    for (int i = 0; i < TextList->count(); ++i)
        lines.append(TextList->item(i)->text());
    return lines;
}

// Prints the lyrics from a preview. The lines and font are taken once beforehand, and the paint
// handler may run several times, as each change in the preview repaints its pages.
void TMainForm::MainMenu_TextDruckenClick()
{
    QPrinter printer(QPrinter::HighResolution);
    // completeBaseName drops only the last extension, so "live.set.mid" becomes "live.set".
    printer.setDocName(QFileInfo(document_.Song.MidiFileName).completeBaseName());
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(tr(" Vorschau"));
    const QStringList lines = TextListLines();
    const QFont font = TextList->font();
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [&](QPrinter* target) { PrintLyrics(*target, lines, font, QStringLiteral(" Kantiro 4")); });
    preview.exec();
}

void TMainForm::MainMenu_ImportDKEClick()
{
    ImportTimedLyrics(TTimedFormat::Dke);
}

void TMainForm::MainMenu_ExportDKEClick()
{
    ExportTimedLyrics(TTimedFormat::Dke);
}

void TMainForm::MainMenu_ImportLRCClick()
{
    ImportTimedLyrics(TTimedFormat::Lrc);
}

void TMainForm::MainMenu_ExportLRCClick()
{
    ExportTimedLyrics(TTimedFormat::Lrc);
}

// Imports DKE or LRC lyrics into the song. A message is shown whenever one comes back, even on
// success, and the list is rebuilt only when the import took effect.
void TMainForm::ImportTimedLyrics(TTimedFormat format)
{
    const QString file = AskTimedLyricsFile(format, false);
    if (file.isEmpty())
        return;
    // As with an edit, the import waits until the player's current pass ends.
    player_.WaitForPassEnd();
    bool imported = false;
    QString message;
    if (format == TTimedFormat::Dke) {
        const TDkeImport result = document_.ImportDKEFile(file, prompt_);
        imported = result.Imported;
        message = result.Message;
    } else {
        const TLrcImport result = document_.ImportLrcFile(file, prompt_);
        imported = result.Imported;
        message = result.Message;
    }
    if (!message.isEmpty())
        TMessages::Show(this, message);
    if (imported)
        ShowNewText();
}

// Writes the lyrics as DKE or LRC; a failure arrives as a MIDI error and is shown as a message,
// success only in the status bar.
void TMainForm::ExportTimedLyrics(TTimedFormat format)
{
    const QString file = AskTimedLyricsFile(format, true);
    if (file.isEmpty())
        return;
    try {
        if (format == TTimedFormat::Dke)
            document_.ExportDKEFile(file);
        else
            document_.ExportLrcFile(file);
        statusBar()->showMessage(tr("Gespeichert: %1").arg(file), 4000);
    } catch (const EMidiError& error) {
        TMessages::Show(this, error.Message());
    }
}

// Asks for a DKE or LRC file name to open or save and returns an empty name on cancel; a new
// folder is remembered only when the user chose a file.
QString TMainForm::AskTimedLyricsFile(TTimedFormat format, bool save)
{
    const bool dke = format == TTimedFormat::Dke;
    const QString filter = dke ? tr("DKE-Files") + QStringLiteral(" (*.dke)") : tr("LRC-Dateien") + QStringLiteral(" (*.lrc)");
    const QString suffix = dke ? QStringLiteral("dke") : QStringLiteral("lrc");
    const QString openTitle = dke ? tr("DKE-Datei laden") : tr("LRC-Datei laden");
    // Both kinds of timed lyrics share one remembered folder.
    const QString folder = document_.Settings.LastDKESourcePath;
    IgnorePlayerCommands = true;
    const QString start = DialogFolder(folder);
    // The save dialog gets the suffix, added to a name typed without one; the open dialog needs
    // none.
    const QString file = save ? TFileDialogs::SaveFileName(this, tr(" Text speichern"), start, filter, suffix)
                              : TFileDialogs::OpenFileName(this, openTitle, start, filter);
    IgnorePlayerCommands = false;
    if (!file.isEmpty() && Folder(file) != folder) {
        document_.Settings.LastDKESourcePath = Folder(file);
        store_.WriteStrToReg(QStringLiteral("LastDKESourcePath"), document_.Settings.LastDKESourcePath);
    }
    return file;
}

// Puts the view back in step with fully replaced lyrics: any edit is dropped, saving and editing
// are on again, and line and play position return to the start before TextReplaced is emitted.
void TMainForm::ShowNewText()
{
    FillTextList();
    ApplyLyricsFont();
    EditingText = false;
    MyMemo->clear();
    LyricsArea->setCurrentWidget(TextList);
    SetEditMenuStates(TEditMode::None);
    for (QAction* item : {MainMenu_DateiSpeichern, MainMenu_DateiSpeichernUnter, MainMenu_TextEdit, MainMenu_TextEditWithMTC})
        item->setEnabled(true);
    CurrentLine = 0;
    SetTextListIndex(0);
    player_.TimePosition = 0;
    ShowSongStart();
    ShowSongChange();
    Q_EMIT TextReplaced();
}

// Saves the lyrics as text, starting in the folder of the last text file saved, or else in the
// last loading folder.
void TMainForm::MainMenu_TextSpeichernUnterClick()
{
    IgnorePlayerCommands = true;
    const QString folder = DialogFolder(TextFileName.isEmpty() ? document_.Settings.LastTextPath : Folder(TextFileName));
    const QString file = TFileDialogs::SaveFileName(this, tr(" Text speichern"), folder,
                                                    tr("Textdateien") + QStringLiteral(" (*.txt);;") + AllFilesFilter(), QStringLiteral("txt"));
    IgnorePlayerCommands = false;
    if (file.isEmpty())
        return;
    try {
        document_.SaveLyricsText(file);
        // The text file name is updated only when saving succeeded, so a failed save leaves the
        // next dialog in the old folder.
        TextFileName = file;
        statusBar()->showMessage(tr("Gespeichert: %1").arg(file), 4000);
    } catch (const EMidiError& error) {
        TMessages::Show(this, error.Message());
    }
}

// Saves the song under a new name as MIDI format 0 or 1; the dialog preselects the song's current
// format.
void TMainForm::MainMenu_DateiSpeichernUnterClick()
{
    if (!document_.Song.MidiFileLoaded)
        return;
    const QString format0 = tr("Midi Format 0 (*.mid)");
    const QString format1 = tr("Midi Format 1 (*.mid)");
    QString chosen = document_.Song.MidiFileFormat == 0 ? format0 : format1;
    IgnorePlayerCommands = true;
    // The name field starts with the song's own name, in its folder.
    const QString current = document_.Song.MidiFileName;
    const QString start = DialogFolder(Folder(current)) + u'/' + QFileInfo(current).fileName();
    const QString file = TFileDialogs::SaveFileName(this, tr(" Datei speichern"), start,
                                                    format0 + QStringLiteral(";;") + format1, QStringLiteral("mid"), &chosen);
    if (!file.isEmpty()) {
        try {
            // From now on the window works on the new file; the old one stays as it was.
            const QString old = document_.Song.MidiFileName;
            // The chosen format is read back from the filter the user left selected: the format 0
            // text gives 0, any other gives 1.
            document_.SaveAs(file, chosen == format0 ? 0 : 1);
            // Recovery data held for the old name is dropped once the song is saved under the new
            // one.
            Recovery->Forget(old);
            statusBar()->showMessage(tr("Gespeichert: %1").arg(file), 4000);
            RememberSongFolder(file);
            RememberRecentFile(file);
            ShowSongChange();
            // Format 0 has one track: the other verses went in as text events, and the musician
            // learns so.
            const QString verses = chosen == format0 ? Format0VerseNote(document_.Song) : QString();
            if (!verses.isEmpty())
                statusBar()->showMessage(verses, 10000);
        } catch (const EMidiError& error) {
            TMessages::Show(this, error.Message());
        }
    }
    // Player commands resume on every path, whether the dialog was cancelled, the save succeeded
    // or an error was shown.
    IgnorePlayerCommands = false;
}

}  // namespace kantiro::gui
