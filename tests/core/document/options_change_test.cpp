/*
 * Checks how changed settings are taken over: StoreChangedKeywordList writes a keyword list to a
 * settings store in a temporary ini file only where the list differs, and TDocument::ApplyOptions
 * stores the changed options and rebuilds the prompter data only when a prompter setting changed.
 * The fixture builds a three-line prompter song with the document's settings. Each test then
 * changes a copy of those settings and compares the stored keys and the prompter track before and
 * after.
 */
#include "common/qstring_printer.h"
#include "prompter/zeilo_test_song.h"

#include "document/document.h"
#include "prompter/zeilo_builder.h"
#include "settings/settings_loader.h"
#include "settings/settings_store.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::test;

namespace {

class OptionsChange : public ::testing::Test {
protected:
    TSettingsStore& Store() { return store_; }
    bool Stored(const char* name) const { return store_.KeyInReg(QString::fromLatin1(name)); }
    QString StoredText(const char* name) const { return store_.RawValue(QString::fromLatin1(name)).toString(); }

    // A song with three lines whose prompter data was built with the settings of the document.
    void OpenPrompterSong()
    {
        Document.Settings.ZeiloFormat = true;
        MakeZeiloSong(Document.Song, NumberedLines(3, 1000, 1000), 6000);
        TRecordingPrompt prompt;
        UpdateZeiloeData(Document.Song, Document.Settings, prompt);
    }
    // Looks for a controller-change status byte (0xB0 plus the channel) on the prompter track,
    // which tells whether any prompter data still uses that channel.
    bool AnyControllerOn(uint8_t channel)
    {
        for (PtrMidiEvent e : EventsOf(Document.Song.PrompterTrack()))
            if (e->Command == (0xB0 | channel))
                return true;
        return false;
    }

    TDocument Document;
    TRecordingPrompt Prompt;

private:
    QTemporaryDir dir_;
    TSettingsStore store_{dir_.filePath(QStringLiteral("k.ini"))};
};

}  // namespace

TEST_F(OptionsChange, KeywordListsAreStoredOnlyWhereTheyChanged)
{
    TSettings settings;
    TSettings edited = settings;
    // An unchanged list writes nothing and reports false.
    EXPECT_FALSE(StoreChangedKeywordList(Store(), settings, edited, QStringLiteral("InfoTextArray")));
    EXPECT_FALSE(Stored("InfoTextArray0"));

    // Same count, one entry changed: every entry is written, the count is not.
    edited.InfoTextArray[2] = QStringLiteral("Schluss:");
    EXPECT_TRUE(StoreChangedKeywordList(Store(), settings, edited, QStringLiteral("InfoTextArray")));
    EXPECT_EQ(StoredText("InfoTextArray0"), QStringLiteral("Bridge:"));
    EXPECT_EQ(StoredText("InfoTextArray2"), QStringLiteral("Schluss:"));
    EXPECT_FALSE(Stored("InfoTextArrayElm"));
    // The edited list is also copied into the passed settings, so a later comparison sees no
    // change.
    EXPECT_EQ(settings.InfoTextArray[2], QStringLiteral("Schluss:"));

    // Another count is stored with the entries; an empty list stores the count 0 alone.
    edited.ChordLineTextArray[5] = QStringLiteral("Coda:");
    edited.ChordLineTextArrayElm = 6;
    EXPECT_TRUE(StoreChangedKeywordList(Store(), settings, edited, QStringLiteral("ChordLineTextArray")));
    EXPECT_EQ(StoredText("ChordLineTextArrayElm"), QStringLiteral("6"));
    EXPECT_EQ(StoredText("ChordLineTextArray5"), QStringLiteral("Coda:"));
    TSettings empty = settings;
    empty.InfoTextArrayElm = 0;
    empty.InfoTextArray.fill(QString());
    // This is compared with settings, which already hold the earlier edit, so only the emptied
    // list counts as a difference.
    EXPECT_TRUE(StoreChangedKeywordList(Store(), settings, empty, QStringLiteral("InfoTextArray")));
    EXPECT_EQ(StoredText("InfoTextArrayElm"), QStringLiteral("0"));
    EXPECT_EQ(settings.InfoTextArrayElm, 0);
}

TEST_F(OptionsChange, AnotherChannelRemovesTheOldDataAndWritesTheNew)
{
    Document.Settings.ZeiloMidiChannel = 15;
    OpenPrompterSong();
    // Precondition: the data built on channel 15 is really there, so its absence later proves that
    // it was removed.
    ASSERT_TRUE(AnyControllerOn(15));
    TSettings edited = Document.Settings;
    edited.ZeiloMidiChannel = 0;
    edited.ZeiloCmdController = 20;
    const TOptionsChange change = Document.ApplyOptions(edited, Store(), Prompt);
    EXPECT_TRUE(change.PrompterRebuilt);
    EXPECT_FALSE(AnyControllerOn(15));
    EXPECT_FALSE(ZeiloBytesOf(Document.Song, Document.Settings).empty());
    EXPECT_EQ(StoredText("ZeiloMidiChannel"), QStringLiteral("0"));
    EXPECT_EQ(StoredText("ZeiloCmdController"), QStringLiteral("20"));
    // Only changed keys are written, and the font was not edited.
    EXPECT_FALSE(Stored("ZeiloFont"));
}

TEST_F(OptionsChange, WindowOnlySettingsAreStoredWithoutRebuildingThePrompterData)
{
    OpenPrompterSong();
    const std::vector<TEventRow> before = RowsOf(Document.Song.PrompterTrack());
    TSettings edited = Document.Settings;
    edited.VirtualZeilo = true;
    edited.ZeiloPresent = true;
    edited.VSTiEnabled = false;
    edited.CopyrightString = QStringLiteral("(c) Band");
    edited.VolumeValue = 7;  // not the dialog's: stays as it is
    const TOptionsChange change = Document.ApplyOptions(edited, Store(), Prompt);
    EXPECT_FALSE(change.PrompterRebuilt);
    EXPECT_TRUE(change.VSTiEnabledChanged);
    EXPECT_EQ(RowsOf(Document.Song.PrompterTrack()), before);
    EXPECT_TRUE(Document.Settings.VirtualZeilo);
    EXPECT_EQ(StoredText("ZeiloVirtual"), QStringLiteral("1"));
    EXPECT_EQ(StoredText("CopyrightString"), QStringLiteral("(c) Band"));
    // The document keeps its own volume of 100.
    EXPECT_EQ(Document.Settings.VolumeValue, 100);
    EXPECT_FALSE(Stored("VolumeValue"));

    // Switched on without a song, prompter settings are stored and nothing is built.
    TDocument closed;
    TSettings on = closed.Settings;
    on.ZeiloFormat = true;
    // With no song there is nothing to rebuild, yet the setting is still taken.
    EXPECT_FALSE(closed.ApplyOptions(on, Store(), Prompt).PrompterRebuilt);
    EXPECT_TRUE(closed.Settings.ZeiloFormat);
}
