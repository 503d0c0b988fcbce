/*
 * Checks the per-song evening settings kept in a set list's #EXTKANTIRO lines. ReadEveningLine
 * parses transposition, tempo percentage and foreign fields, or records why a line is unreadable.
 * EveningLine writes a line back, word for word while the values match what was read. TSetList
 * reads an M3U file into entries, changes transposition and tempo within their limits, marks
 * itself modified only on a real change, and saves. PlayedKeyName names the transposed key in the
 * program's language or in German.
 */
#include "common/installed_language.h"
#include "common/qstring_printer.h"
#include "common/test_files.h"

#include "document/set_list.h"
#include "document/set_list_evening.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::test;

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

}  // namespace

TEST(SetListEvening, ReadsTranspositionTempoAndKeepsFieldsOfOthers)
{
    // Prefix and names match regardless of case and blanks around names and values are ignored. An
    // absent value keeps its default of 0 or 100, unknown fields are kept as written, and an empty
    // trailing field is dropped.
    const struct {
        const char* Line;
        int Transpose;
        int Tempo;
        QStringList Others;
    } cases[] = {
        {"#EXTKANTIRO:transpose=+2,tempo=95", 2, 95, {}},
        {"#extkantiro: Tempo = 150 , transpose=-6", -6, 150, {}},
        {"#EXTKANTIRO:transpose=0,tempo=50", 0, 50, {}},
        {"#EXTKANTIRO:transpose=3", 3, 100, {}},
        {"#EXTKANTIRO:farbe=rot,transpose=+1,pause = 30,", 1, 100, {QStringLiteral("farbe=rot"), QStringLiteral("pause = 30")}},
        {"#EXTKANTIRO:", 0, 100, {}},
    };
    for (const auto& c : cases) {
        const TEntryEvening evening = ReadEveningLine(QString::fromUtf8(c.Line));
        EXPECT_EQ(evening.Transpose, c.Transpose) << c.Line;
        EXPECT_EQ(evening.TempoPercent, c.Tempo) << c.Line;
        EXPECT_EQ(evening.Others, c.Others) << c.Line;
        EXPECT_TRUE(evening.Problem.isEmpty()) << c.Line;
    }
}

TEST(SetListEvening, AnUnreadableLinePlaysTheSongAsItIsAndSaysWhy)
{
    // Every failing case falls back to no transposition and 100 percent. The whole value up to the
    // next comma is judged, so a semicolon does not separate fields, and a sign on the tempo or a
    // fraction makes the line unreadable.
    const struct {
        const char* Line;
        const char* Why;
    } cases[] = {
        {"#EXTKANTIRO:transpose=+7,tempo=90", "die Transponierung \"+7\" liegt nicht zwischen -6 und +6"},
        {"#EXTKANTIRO:tempo=90,transpose=2.5", "die Transponierung \"2.5\" liegt nicht zwischen -6 und +6"},
        {"#EXTKANTIRO:transpose=+2,tempo=49", "das Tempo \"49\" liegt nicht zwischen 50 und 150 Prozent"},
        {"#EXTKANTIRO:tempo=151", "das Tempo \"151\" liegt nicht zwischen 50 und 150 Prozent"},
        {"#EXTKANTIRO:tempo=+90", "das Tempo \"+90\" liegt nicht zwischen 50 und 150 Prozent"},
        {"#EXTKANTIRO:tempo=", "das Tempo \"\" liegt nicht zwischen 50 und 150 Prozent"},
        {"#EXTKANTIRO:transpose=1,transpose=2", "transpose steht zweimal darin"},
        {"#EXTKANTIRO:transpose=+2;tempo=90", "die Transponierung \"+2;tempo=90\" liegt nicht zwischen -6 und +6"},
        {"#EXTKANTIRO:hoch zwei", "\"hoch zwei\" ist keine Angabe der Form Name=Wert"},
        {"#EXTKANTIRO:=3", "\"=3\" ist keine Angabe der Form Name=Wert"},
    };
    for (const auto& c : cases) {
        const TEntryEvening evening = ReadEveningLine(QString::fromUtf8(c.Line));
        EXPECT_EQ(evening.Transpose, 0) << c.Line;
        EXPECT_EQ(evening.TempoPercent, 100) << c.Line;
        EXPECT_EQ(evening.Problem, QStringLiteral("Die Zeile \"%1\" ist nicht lesbar: %2. Der Titel spielt in seiner eigenen "
                                                  "Tonart und seinem eigenen Tempo.")
                                       .arg(QString::fromUtf8(c.Line), QString::fromUtf8(c.Why)));
        // Kept as it is.
        EXPECT_EQ(EveningLine(evening), QString::fromUtf8(c.Line));
    }
}

TEST(SetListEvening, ALineIsWrittenBackAsItWasUntilItsValuesChange)
{
    TEntryEvening evening = ReadEveningLine(u"#EXTKANTIRO: tempo=095 ,farbe=rot, transpose=+2");
    // Unchanged values give back the line as it was read, spacing and leading zero included.
    EXPECT_EQ(EveningLine(evening), QStringLiteral("#EXTKANTIRO: tempo=095 ,farbe=rot, transpose=+2"));
    evening.Transpose = -3;
    // Once a value differs the line is rebuilt: transposition first, then tempo, then the other
    // fields.
    EXPECT_EQ(EveningLine(evening), QStringLiteral("#EXTKANTIRO:transpose=-3,tempo=95,farbe=rot"));
    evening.Transpose = 0;
    evening.TempoPercent = 100;
    // Default values are left out of a rebuilt line.
    EXPECT_EQ(EveningLine(evening), QStringLiteral("#EXTKANTIRO:farbe=rot"));
    // Set back, the line is the one read again.
    evening.Transpose = 2;
    evening.TempoPercent = 95;
    EXPECT_EQ(EveningLine(evening), QStringLiteral("#EXTKANTIRO: tempo=095 ,farbe=rot, transpose=+2"));

    TEntryEvening fresh;
    // An entry that was never read and holds default values has no line at all.
    EXPECT_TRUE(EveningLine(fresh).isEmpty());
    fresh.TempoPercent = 120;
    EXPECT_EQ(EveningLine(fresh), QStringLiteral("#EXTKANTIRO:tempo=120"));
}

TEST(SetListEvening, ListsKeepTheLinesAndTheirChangesAreMarkedAndSaved)
{
    QTemporaryDir dir;
    const QByteArray bytes = "#EXTM3U\r\n"
                             "# Gitarre stimmen\r\n"
                             "#EXTKANTIRO:transpose=+2,tempo=95,licht=blau\r\n"
                             "#EXTINF:200,Eins\r\n"
                             "eins.mid\r\n"
                             "#EXTKANTIRO:transpose=+9\r\n"
                             "#EXTINF:-1,\r\n"
                             "zwei.mid\r\n"
                             "#EXTINF:-1,\r\n"
                             "drei.mid\r\n"
                             "#EXTKANTIRO:tempo=80\r\n";
    const QString file = WriteTestFile(dir, QStringLiteral("abend.m3u8"), bytes);
    TSetList list = ReadSetList(file);
    // Only the three song paths make entries; the comments and #EXTKANTIRO lines before a song
    // attach to that song's entry.
    ASSERT_EQ(list.Entries.size(), 3u);
    EXPECT_EQ(list.Entries[0].Evening.Transpose, 2);
    EXPECT_EQ(list.Entries[0].Evening.TempoPercent, 95);
    EXPECT_EQ(list.Entries[0].Comments, QStringList{QStringLiteral("# Gitarre stimmen")});
    // The transposition +9 is out of range, so the entry plays unchanged and keeps a problem text.
    EXPECT_EQ(list.Entries[1].Evening.Transpose, 0);
    EXPECT_FALSE(list.Entries[1].Evening.Problem.isEmpty());
    // The line after the last song belongs to no entry, yet saving keeps it in its place.
    EXPECT_TRUE(list.Entries[2].Evening.Line.isEmpty());
    // Unchanged, the list is saved byte for byte as it was.
    list.Save();
    EXPECT_EQ(ReadAll(file), bytes);

    // What changes nothing marks nothing; values beyond the limits are taken at them.
    list.SetTranspose(0, 2);
    list.SetTempoPercent(0, 95);
    // Index 7 has no entry, so this call changes nothing.
    list.SetTranspose(7, 1);
    EXPECT_FALSE(list.Modified());
    // -9 is held at the lower limit of -6, as the saved file shows.
    list.SetTranspose(0, -9);
    EXPECT_TRUE(list.Modified());
    // 400 is held at 150, and the entry that had no line gets one, written in front of its #EXTINF
    // line.
    list.SetTempoPercent(2, 400);
    // The musician's choice replaces the unreadable line.
    list.SetTempoPercent(1, 110);
    // Setting a value drops the problem text, and the rebuilt line carries only the tempo because
    // the transposition is 0.
    EXPECT_TRUE(list.Entries[1].Evening.Problem.isEmpty());
    list.Save();
    EXPECT_FALSE(list.Modified());
    EXPECT_EQ(ReadAll(file), QByteArray("#EXTM3U\r\n"
                                        "# Gitarre stimmen\r\n"
                                        "#EXTKANTIRO:transpose=-6,tempo=95,licht=blau\r\n"
                                        "#EXTINF:200,Eins\r\n"
                                        "eins.mid\r\n"
                                        "#EXTKANTIRO:tempo=110\r\n"
                                        "#EXTINF:-1,\r\n"
                                        "zwei.mid\r\n"
                                        "#EXTKANTIRO:tempo=150\r\n"
                                        "#EXTINF:-1,\r\n"
                                        "drei.mid\r\n"
                                        "#EXTKANTIRO:tempo=80\r\n"));
    const TSetList again = ReadSetList(file);
    EXPECT_EQ(again.Entries[0].Evening.Transpose, -6);
    EXPECT_EQ(again.Entries[1].Evening.TempoPercent, 110);
    EXPECT_EQ(again.Entries[2].Evening.TempoPercent, 150);
}

TEST(SetListEvening, TheKeyAsPlayedNamesTheMovedKeyAndTheMove)
{
    TFoundKey g;
    g.Known = true;
    g.Key = {7, TKeyMode::Major};
    TFoundKey e;
    e.Known = true;
    e.Key = {4, TKeyMode::Minor};
    // Keys are pitch classes counted up from 0 for C: G is 7, so +2 gives 9 (A) and -6 gives 1
    // (Des), while e minor at 4 plus 5 gives 9, a minor.
    EXPECT_EQ(PlayedKeyName(g, 2), QStringLiteral("A-Dur (+2)"));
    EXPECT_EQ(PlayedKeyName(g, 0), QStringLiteral("G-Dur"));
    EXPECT_EQ(PlayedKeyName(g, -6), QStringLiteral("Des-Dur (-6)"));
    EXPECT_EQ(PlayedKeyName(e, 5), QStringLiteral("a-Moll (+5)"));
    // An unknown key gives an empty name.
    EXPECT_EQ(PlayedKeyName(TFoundKey(), 2), QString());
}

TEST(SetListEvening, TheKeyAsPlayedIsShownInTheProgramsLanguageAndKeptInGerman)
{
    // Installs English as the program's language.
    const TInstalledLanguage english(TUiLanguage::English);
    TFoundKey g;
    g.Known = true;
    g.Key = {7, TKeyMode::Major};
    TFoundKey e;
    e.Known = true;
    e.Key = {4, TKeyMode::Minor};
    EXPECT_EQ(PlayedKeyName(g, 2), QStringLiteral("A major (+2)"));
    // Pitch class 10 is named B♭ in English but B in German naming, and 11 is B in English but h
    // in German.
    EXPECT_EQ(PlayedKeyName(g, 3), QStringLiteral("B♭ major (+3)"));
    EXPECT_EQ(PlayedKeyName(g, 0), QStringLiteral("G major"));
    EXPECT_EQ(PlayedKeyName(e, -5), QStringLiteral("B minor (-5)"));
    EXPECT_EQ(PlayedKeyName(g, 3, TKeyNaming::German), QStringLiteral("B-Dur (+3)"));
    EXPECT_EQ(PlayedKeyName(e, -5, TKeyNaming::German), QStringLiteral("h-Moll (-5)"));
    // A line that cannot be read says why in the program's language too.
    EXPECT_EQ(ReadEveningLine(u"#EXTKANTIRO:transpose=+9").Problem,
              QStringLiteral("The line \"#EXTKANTIRO:transpose=+9\" cannot be read: the transposition \"+9\" is not between -6 "
                             "and +6. The song plays in its own key and at its own tempo."));
}
