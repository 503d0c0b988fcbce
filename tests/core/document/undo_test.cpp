/*
 * Checks the undo and redo stack of TDocument for each kind of song change. Every case opens the
 * same song, applies one change and then undoes and redoes it. It compares the encoded bytes each
 * time and checks the step name and the Modified flag. Further tests cover the step limit, the
 * dropping of redo steps by a new change, saving between steps, the settings step that writes to a
 * TSettingsStore, and the clearing of the stack when a song is opened.
 */
#include "document/opened_song.h"

#include "settings/settings_loader.h"
#include "settings/settings_store.h"

#include <functional>

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::test;

namespace {

TTrackBytes ThreeLines()
{
    TTrackBytes track;
    track.Meta(0, 0x59, std::string("\x01\x00", 2));
    // These are four lyric events, the second a chord line. The Lyric calls chain, so the track is
    // built in call order.
    track.Lyric(0, "Alle\r").Lyric(1920, "G    D\r").Lyric(4, "meine Entchen\r").Lyric(1916, "schwimmen\r");
    return track.Event(0, {0x90, 60, 100}).Event(7680, {0x80, 60, 0}).End();
}

QString WriteText(const QTemporaryDir& dir, const QString& name, const QByteArray& text)
{
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(text);
    // Returns the full path so the lambdas below can load the file. A failed open is not checked
    // here.
    return file.fileName();
}

}  // namespace

TEST(Undo, EveryKindOfChangeGoesBackByteForByteAndComesAgain)
{
    QTemporaryDir dir;
    const QString text = WriteText(dir, QStringLiteral("text.txt"), "eins\r\nzwei\r\n");
    const QString lrc = WriteText(dir, QStringLiteral("text.lrc"), "[00:01.00]eins\n[00:03.00]zwei\n");
    const QString dke = dir.filePath(QStringLiteral("text.dke"));
    TSettingsStore store(dir.filePath(QStringLiteral("k.ini")));
    // Each case pairs the step name that UndoName must report with a change made through the
    // document's own calls.
    const struct {
        const char* Name;
        std::function<void(TDocument&, IUserPrompt&)> Change;
    } cases[] = {
        {"Text laden", [&](TDocument& d, IUserPrompt& p) { d.LoadTextFile(text, p); }},
        {"Text bearbeiten", [](TDocument& d, IUserPrompt& p) { d.EndPlainEdit({QStringLiteral("Alle"), QStringLiteral("deine")}, p); }},
        {"Satzzeichen entfernen", [](TDocument& d, IUserPrompt& p) {
             // The stamped edit lines carry their position stamps, so index 2 is the third line of
             // the song.
             QStringList lines = d.BeginEditLines(true);
             lines[2] += QStringLiteral(" neu");
             // The name passed here becomes the step name, which the test expects to match the
             // case name.
             d.EndStampedEdit(lines, p, QStringLiteral("Satzzeichen entfernen"));
         }},
        {"Zeiten aufnehmen", [](TDocument& d, IUserPrompt& p) {
             // BeginCapture comes first so ApplyCapture has a state to compare the moved position
             // and the TimingChanged flag against.
             d.BeginCapture();
             d.Song.LyricsArray[3].SongPosition = 3000;
             d.Song.TimingChanged = true;
             d.ApplyCapture(p);
         }},
        {"Transponieren", [](TDocument& d, IUserPrompt& p) {
             // The two previews and the accept must make up a single undo step, since one Undo is
             // expected to restore the bytes from before the first preview.
             d.Transposition.Amount = 2;
             d.ApplyTransposition(p);
             d.Transposition.Amount = 3;
             d.ApplyTransposition(p);
             d.AcceptTransposition(p);
         }},
        {"Tempo ändern", [](TDocument& d, IUserPrompt&) { d.ApplyTempoDifference(7); }},
        {"Lyrics-Versatz", [](TDocument& d, IUserPrompt& p) { d.ApplyLyricsOffset(400, p); }},
        {"LRC importieren", [&](TDocument& d, IUserPrompt& p) { d.ImportLrcFile(lrc, p); }},
        {"DKE importieren", [&](TDocument& d, IUserPrompt& p) {
             // A DKE file of other timing: made from the song moved, then the move undone.
             d.ApplyLyricsOffset(-500, p);
             // The export holds the shifted timing, and Undo then brings back the opened song.
             // Importing the file is the only step left to undo, so UndoName reports the import.
             d.ExportDKEFile(dke);
             d.Undo();
             d.ImportDKEFile(dke, p);
         }},
        {"Zeiten aus der Melodie", [](TDocument& d, IUserPrompt& p) { d.ApplyMelodyTiming(std::nullopt, p); }},
        {"Einstellungen", [&](TDocument& d, IUserPrompt& p) {
             TSettings edited = d.Settings;
             edited.ZeiloMidiChannel = 9;
             d.ApplyOptions(edited, store, p);
         }},
    };
    // With ZeiloFormat set, the prompter data is part of the encoded song, so the settings case
    // changes the bytes.
    TSettings prompter;
    prompter.ZeiloFormat = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenedSong opened(ThreeLines(), prompter);
        TDocument& document = opened.Document;
        ASSERT_TRUE(opened.Result.Loaded);
        EXPECT_FALSE(document.CanUndo());
        EXPECT_EQ(document.UndoName(), QString());
        // Format 1 is used throughout so that before and after compare the same encoding.
        const std::string before = document.Encoded(1);
        c.Change(document, opened.Prompt);
        const std::string after = document.Encoded(1);
        // The change must really alter the song; otherwise the undo checks below would prove
        // nothing.
        ASSERT_NE(after, before);
        ASSERT_TRUE(document.CanUndo());
        EXPECT_EQ(document.UndoName(), QString::fromUtf8(c.Name));
        ASSERT_TRUE(document.Undo());
        EXPECT_EQ(document.Encoded(1), before);
        EXPECT_FALSE(document.Modified());  // back at the saved state: nothing to ask about
        EXPECT_EQ(document.RedoName(), QString::fromUtf8(c.Name));
        ASSERT_TRUE(document.Redo());
        EXPECT_EQ(document.Encoded(1), after);
        EXPECT_TRUE(document.Modified());
        EXPECT_FALSE(document.CanRedo());
    }
}

TEST(Undo, ANewChangeEndsTheRedoAndTheOldestStepsGoFirst)
{
    OpenedSong opened(ThreeLines());
    TDocument& document = opened.Document;
    // The offsets alternate +100 and -100, so after 101 steps the song sits 100 ticks off the
    // opened one.
    for (int i = 1; i <= 101; ++i)
        document.ApplyLyricsOffset(i % 2 ? 100 : -100, opened.Prompt);
    int undone = 0;
    while (document.Undo())
        ++undone;
    // Only 100 steps are kept, so the first +100 offset can't be undone.
    EXPECT_EQ(undone, 100);
    EXPECT_TRUE(document.Modified());  // the first change is too old to undo
    document.Redo();
    // The tempo step follows a redo, and any step still waiting to be redone is dropped.
    document.ApplyTempoDifference(5);
    EXPECT_FALSE(document.CanRedo());
    EXPECT_EQ(document.UndoName(), QStringLiteral("Tempo ändern"));
    // Saving does not end the steps; an undo past the save is a change again.
    document.Save();
    // Undo after a save moves away from the saved bytes, and Redo returns to them, which is what
    // Modified tracks.
    document.Undo();
    EXPECT_TRUE(document.Modified());
    document.Redo();
    EXPECT_FALSE(document.Modified());
}

TEST(Undo, SettingsStepBringsBackThePrompterSettingsAndStoresThem)
{
    QTemporaryDir dir;
    TSettingsStore store(dir.filePath(QStringLiteral("k.ini")));
    TSettings prompter;
    prompter.ZeiloFormat = true;
    OpenedSong opened(ThreeLines(), prompter);
    TDocument& document = opened.Document;
    const std::string before = document.Encoded(1);
    TSettings edited = document.Settings;
    edited.ZeiloMidiChannel = 9;
    ASSERT_TRUE(document.ApplyOptions(edited, store, opened.Prompt).PrompterRebuilt);
    EXPECT_EQ(document.UndoName(), QStringLiteral("Einstellungen"));
    // Passing the store lets undo write the restored settings back, as the RawValue check shows.
    ASSERT_TRUE(document.Undo(&store));
    EXPECT_EQ(document.Settings.ZeiloMidiChannel, prompter.ZeiloMidiChannel);
    EXPECT_EQ(store.RawValue(QStringLiteral("ZeiloMidiChannel")).toInt(), prompter.ZeiloMidiChannel);
    EXPECT_EQ(document.Encoded(1), before);
    ASSERT_TRUE(document.Redo(&store));
    EXPECT_EQ(document.Settings.ZeiloMidiChannel, 9);
    EXPECT_EQ(store.RawValue(QStringLiteral("ZeiloMidiChannel")).toInt(), 9);
}

TEST(Undo, OpeningAnotherSongClearsTheSteps)
{
    OpenedSong opened(ThreeLines());
    opened.Document.ApplyLyricsOffset(300, opened.Prompt);
    ASSERT_TRUE(opened.Document.CanUndo());
    // Reopening even the same file starts an empty undo and redo stack.
    opened.Document.Open(opened.Song.MidiFileName, opened.Prompt);
    EXPECT_FALSE(opened.Document.CanUndo());
    EXPECT_FALSE(opened.Document.CanRedo());
}
