/*
 * Checks how settings are read from and written to an INI file and how single values given by name
 * are judged. The SettingsFile fixture writes raw INI text, opens a TSettingsStore on it and runs
 * LoadSettings, so each test sees what the loader makes of absent, malformed or out-of-range
 * values. Other tests write through the store and a TSettingsOverlay, and check the German
 * messages from SettingValueProblem. The last tests cover the recent-files list and the fitting of
 * stored window places onto a desktop rectangle.
 */
#include "common/qstring_printer.h"
#include "settings/settings_loader.h"
#include "settings/settings_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kantiro;

namespace {

// Each test gets a fresh QTemporaryDir, which is removed with the fixture, so a test starts with
// no INI file at all and nothing carries over between tests.
class SettingsFile : public ::testing::Test {
protected:
    QString Path() const { return dir_.filePath(QStringLiteral("Kantiro 4.ini")); }
    // QFile opened WriteOnly truncates, so calling WriteIni again in a loop replaces the whole
    // file instead of adding to it; the text goes to disk byte for byte, with no INI escaping.
    void WriteIni(const char* text)
    {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // A new store is built on each call, so each Load reads what is on disk at that moment; the
    // third argument is the fallback for LastTextPath, which AbsentValues expects back unchanged.
    TSettings Load()
    {
        TSettingsStore store(Path());
        TSettings settings;
        LoadSettings(store, settings, QStringLiteral("/opt/kantiro/"));
        return settings;
    }
    QTemporaryDir dir_;
};

}  // namespace

// With no file, every value comes from the loader's defaults, and reading alone must not create
// the INI file.
TEST_F(SettingsFile, AbsentValuesTakeTheirDefaultsAndNothingIsCreated)
{
    const TSettings settings = Load();
    EXPECT_FALSE(QFile::exists(Path()));
    EXPECT_EQ(settings.ZeiloCmdController, 98);
    EXPECT_EQ(settings.ZeiloMidiChannel, 15);
    EXPECT_EQ(settings.PrevCommandMode, 1);
    EXPECT_TRUE(settings.SaveWithRunningMode);
    EXPECT_EQ(settings.FontName, QStringLiteral("Courier New"));
    EXPECT_EQ(settings.LyricsOffsetFormWidth, 720.0f);
    EXPECT_EQ(settings.LastTextPath, QStringLiteral("/opt/kantiro/"));
    EXPECT_EQ(settings.ChordLineTextArrayElm, 5);
    EXPECT_EQ(settings.ChordLineTextArray[0], QStringLiteral("*"));
    EXPECT_EQ(settings.InfoTextArray[4], QStringLiteral("Strophe:"));
    EXPECT_TRUE(settings.LastMidifilesList.isEmpty());
}

// The file mixes good values with bad ones, and a bad value does not always fall back the same
// way: the controller's 'abc' gives 0 rather than its default 98, volume 'loud' gives 100, an
// unnumbered height gives -9999, and 7 delta ticks lands on 6.
TEST_F(SettingsFile, StoredValuesWrongKindsAndRanges)
{
    WriteIni("[General]\n"
             "ZeiloCmdController=abc\n"     // wrong kind: the fallback 0, not 98
             "ZeiloMidiChannel=40\n"        // beyond the channels: the last channel
             "ZeiloDeltaTicks=7\n"          // between the steps
             "ZeiloFont=0\n"
             "VolumeValue=loud\n"           // its own fallback
             "FontBold=0\n"
             "MainFormWidth=812.5\n"
             "MainFormHeight=tall\n"        // no number: the default
             "CopyrightString=\"(c) Chor, 2026\"\n"
             "ChordLineTextArrayElm=3\n"
             "ChordLineTextArray0=Intro:\n"
             "ChordLineTextArray2=Coda:\n"
             "InfoTextArrayElm=0\n"
             "LastMidifilesList=/songs/a.mid\\t/songs/b.mid\n");
    const TSettings settings = Load();
    EXPECT_EQ(settings.ZeiloCmdController, 0);
    EXPECT_EQ(settings.ZeiloMidiChannel, 15);
    EXPECT_EQ(settings.ZeiloDeltaTicks, 6);
    EXPECT_EQ(settings.ZeiloFont, 1);
    EXPECT_EQ(settings.VolumeValue, 100);
    EXPECT_FALSE(settings.FontBold);
    EXPECT_EQ(settings.MainFormWidth, 812.5f);
    EXPECT_EQ(settings.MainFormHeight, -9999.0f);
    EXPECT_EQ(settings.CopyrightString, QStringLiteral("(c) Chor, 2026"));
    ASSERT_EQ(settings.ChordLineTextArrayElm, 3);
    EXPECT_EQ(settings.ChordLineTextArray[0], QStringLiteral("Intro:"));
    // Entry 1 is missing while the count says 3, so it loads as an empty string and Coda stays at
    // index 2.
    EXPECT_EQ(settings.ChordLineTextArray[1], QString());
    EXPECT_EQ(settings.ChordLineTextArray[2], QStringLiteral("Coda:"));
    EXPECT_EQ(settings.InfoTextArrayElm, 5);  // built-in entries, in memory only
    // The INI text holds a backslash-t between the two paths (the C string escapes the backslash),
    // and the loaded list splits at that point.
    EXPECT_EQ(settings.LastMidifilesList, (QStringList{QStringLiteral("/songs/a.mid"), QStringLiteral("/songs/b.mid")}));
}

// Each case rewrites the file, then checks that port and key are taken only when well formed: an
// uppercase key is lowercased, a port of 0, 65536 or a word gives 8480, and a short key or one
// with a non-hex digit loads as empty. Active flag and address load as written, and BandViewRemote
// stays false.
TEST_F(SettingsFile, BandViewValuesOutOfShapeAreNotUsed)
{
    const struct {
        const char* port;
        const char* key;
        int32_t loadedPort;
        const char* loadedKey;
    } cases[] = {
        {"9000", "00112233445566778899AABBCCDDEEFF", 9000, "00112233445566778899aabbccddeeff"},
        {"0", "00112233445566778899aabbccddeeff", 8480, "00112233445566778899aabbccddeeff"},
        {"65536", "00112233", 8480, ""},                                  // too short: a new key is made
        {"port", "00112233445566778899aabbccddeefg", 8480, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port);
        WriteIni(QStringLiteral("[General]\nBandViewActive=1\nBandViewPort=%1\nBandViewKey=%2\nBandViewAddress=192.0.2.7\n")
                     .arg(QString::fromUtf8(c.port), QString::fromUtf8(c.key))
                     .toUtf8()
                     .constData());
        const TSettings settings = Load();
        EXPECT_TRUE(settings.BandViewActive);
        EXPECT_FALSE(settings.BandViewRemote);
        EXPECT_EQ(settings.BandViewPort, c.loadedPort);
        EXPECT_EQ(settings.BandViewKey, QString::fromUtf8(c.loadedKey));
        EXPECT_EQ(settings.BandViewAddress, QStringLiteral("192.0.2.7"));
    }
}

// Targets from -40 to -5 are kept, while -4, -41 and a word all give -16. AudioLoudnessMatch is
// never written, so its true comes from the default; AudioFasterStretch comes from the file.
TEST_F(SettingsFile, AudioSongsLoudnessTargetOutOfRangeIsNotUsed)
{
    for (const auto& [stored, loaded] : std::vector<std::pair<const char*, int32_t>>{
             {"-23", -23}, {"-4", -16}, {"-41", -16}, {"laut", -16}}) {
        SCOPED_TRACE(stored);
        WriteIni(QStringLiteral("[General]\nAudioLoudnessTarget=%1\nAudioFasterStretch=1\n").arg(QString::fromUtf8(stored)).toUtf8().constData());
        const TSettings settings = Load();
        EXPECT_EQ(settings.AudioLoudnessTarget, loaded);
        EXPECT_TRUE(settings.AudioLoudnessMatch);
        EXPECT_TRUE(settings.AudioFasterStretch);
    }
    EXPECT_TRUE(SettingValueProblem(QStringLiteral("AudioLoudnessTarget"), QStringLiteral("-2"))
                    .contains(QStringLiteral("eine Lautheit von -40 bis -5 LUFS")));
    EXPECT_TRUE(SettingValueProblem(QStringLiteral("AudioLoudnessTarget"), QStringLiteral("-14")).isEmpty());
}

// The store writes three values straight to the file, then an overlay on top sets ZeiloTimeShift.
// Loading through the overlay gives its 7 rather than the stored 120, while values the overlay
// does not set still come from the store.
TEST_F(SettingsFile, WrittenValuesReadBackAndOverridesComeFirst)
{
    TSettingsStore store(Path());
    ASSERT_TRUE(store.WriteBoolToReg(QStringLiteral("ZeiloFormat"), true));
    ASSERT_TRUE(store.WriteIntToReg(QStringLiteral("ZeiloTimeShift"), 120));
    // The second path holds a comma and a space, so the list must round-trip through
    // JoinRecentFiles and the loader without being split at the comma.
    ASSERT_TRUE(store.WriteStrToReg(QStringLiteral("LastMidifilesList"), JoinRecentFiles({"/x/1.mid", "/x/2, 3.mid"})));
    TSettingsOverlay overlay(store);
    overlay.Set(QStringLiteral("ZeiloTimeShift"), QStringLiteral("7"));
    TSettings settings;
    LoadSettings(overlay, settings, QString());
    EXPECT_TRUE(settings.ZeiloFormat);
    EXPECT_EQ(settings.ZeiloTimeShift, 7);
    EXPECT_EQ(settings.LastMidifilesList, (QStringList{QStringLiteral("/x/1.mid"), QStringLiteral("/x/2, 3.mid")}));
    EXPECT_TRUE(IsSettingName(QStringLiteral("ZeiloVirtual")));
    EXPECT_TRUE(IsSettingName(QStringLiteral("InfoTextArray12")));
    EXPECT_FALSE(IsSettingName(QStringLiteral("VirtualZeilo")));
}

// A folder at the INI path makes the write fail; LastError must then name the key that could not
// be written.
TEST_F(SettingsFile, FailedWriteSaysWhy)
{
    ASSERT_TRUE(QDir().mkpath(Path()));  // a folder where the file should be
    TSettingsStore store(Path());
    EXPECT_FALSE(store.WriteIntToReg(QStringLiteral("VolumeValue"), 50));
    EXPECT_TRUE(store.LastError().contains(QStringLiteral("VolumeValue"))) << store.LastError().toStdString();
    // The reason is the system's, in German.
    EXPECT_TRUE(store.LastError().endsWith(QStringLiteral("Das ist ein Ordner, keine Datei"))) << store.LastError().toStdString();
}

// Each expected problem is matched with endsWith, so only the tail of a message is pinned down; an
// empty expectation means the value is accepted. Booleans take 0, 1, true or false in any case,
// ports run from 1 to 65535, and a key may be empty or 32 hex digits in either case.
TEST(SettingValues, ValuesGivenByNameAreCheckedAgainstTheirKind)
{
    const struct {
        const char* name;
        const char* value;
        const char* problem;  // empty: accepted
    } cases[] = {
        {"UseGermanChordNames", "1", ""},
        {"UseGermanChordNames", "TRUE", ""},
        {"UseGermanChordNames", "ja", "Der Wert \"ja\" passt nicht zur Einstellung \"UseGermanChordNames\"; erlaubt ist 0, 1, true oder false."},
        {"VolumeValue", "80", ""},
        {"VolumeValue", "laut", "erlaubt ist eine ganze Zahl."},
        {"ZeiloCmdController", "119", ""},
        {"ZeiloCmdController", "120", "erlaubt ist eine ganze Zahl von 0 bis 119."},
        {"LyricsOffsetFormWidth", "720.5", ""},
        {"LyricsOffsetFormWidth", "breit", "erlaubt ist eine Zahl."},
        {"InfoTextArrayElm", "x", "erlaubt ist eine ganze Zahl."},
        {"InfoTextArray3", "Refrain", ""},
        {"CopyrightString", "", ""},
        {"BandViewPort", "8480", ""},
        {"BandViewPort", "65535", ""},
        {"BandViewPort", "0", "erlaubt ist eine Portnummer von 1 bis 65535."},
        {"BandViewPort", "70000", "erlaubt ist eine Portnummer von 1 bis 65535."},
        {"BandViewKey", "0123456789abcdefABCDEF0123456789", ""},
        {"BandViewKey", "", ""},
        {"BandViewKey", "0123456789abcdef0123456789abcde", "erlaubt ist ein Schlüssel aus 32 Hexadezimalziffern (0-9, a-f)."},
        {"BandViewKey", "0123456789abcdef0123456789abcdeg", "erlaubt ist ein Schlüssel aus 32 Hexadezimalziffern (0-9, a-f)."},
        {"BandViewActive", "1", ""},
        {"Bogus", "1", "Es gibt keine Einstellung namens \"Bogus\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        const QString problem = SettingValueProblem(QString::fromUtf8(c.name), QString::fromUtf8(c.value));
        if (*c.problem)
            EXPECT_TRUE(problem.endsWith(QString::fromUtf8(c.problem))) << problem.toStdString();
        else
            EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    }
}

// Nine files fill the list, and the tenth goes first and pushes the oldest, /s/1.mid, out.
// /S/5.MID then matches /s/5.mid regardless of case: the old entry goes, the new spelling comes
// first, and the size stays 9.
TEST(RecentFiles, NewestFirstWithoutDuplicatesAtMostNine)
{
    QStringList files;
    for (int i = 1; i <= 9; ++i)
        AddRecentFile(files, QStringLiteral("/s/%1.mid").arg(i));
    AddRecentFile(files, QStringLiteral("/s/10.mid"));
    EXPECT_EQ(files.size(), 9);
    EXPECT_EQ(files.first(), QStringLiteral("/s/10.mid"));
    EXPECT_FALSE(files.contains(QStringLiteral("/s/1.mid")));
    AddRecentFile(files, QStringLiteral("/S/5.MID"));
    EXPECT_EQ(files.size(), 9);
    EXPECT_EQ(files.first(), QStringLiteral("/S/5.MID"));
    EXPECT_EQ(files.count(QStringLiteral("/s/5.mid")), 0);
}

// A left edge of 5000 with width 800 moves to 1920 - 800 = 1120, a height of 3000 shrinks to the
// desktop's 1080, and the transpose window's -300 and 5000 both come back to 0. Values left at
// -9999 count as not stored and stay as they are.
TEST(WindowFitting, StoredWindowsComeBackOntoTheDesktop)
{
    TSettings settings;
    settings.MainFormLeft = 5000;
    settings.MainFormTop = 100;
    settings.MainFormWidth = 800;
    settings.MainFormHeight = 3000;
    settings.TransposeFormLeft = -300;
    settings.TransposeFormTop = 5000;
    FitStoredWindowsToDesktop(settings, QRect(0, 0, 1920, 1080));
    EXPECT_EQ(settings.MainFormLeft, 1120);  // right edge on the desktop's right edge
    EXPECT_EQ(settings.MainFormHeight, 1080.0f);
    EXPECT_EQ(settings.TransposeFormLeft, 0);
    EXPECT_EQ(settings.TransposeFormTop, 0);
    EXPECT_EQ(settings.LyricsOffsetFormLeft, -9999);  // nothing stored: nothing moved
}
