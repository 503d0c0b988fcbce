// Songs from public projects that carry their words in the layouts musicians meet: karaoke
// files, slash line marks, UTF-8.
#include "document/round_trip_check.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::test;

namespace {

// One expected song: its file name in the corpus folder, the lyrics encoding the reader must
// detect, and the lines the song must start with, where an empty entry stands for a blank line.
struct TCorpusSong {
    const char* File;
    TLyricsEncoding Encoding;
    QStringList FirstLines;  // trailing blanks aside
};

// Each song here must open without any prompt message, and only as many lines are compared as
// FirstLines holds, so a song may have more.
const TCorpusSong kSongs[] = {
    {"dmp_twinkle.kar", TLyricsEncoding::Windows1252, {"Twinkle, Twinkle little star;", "How I wonder what you are."}},
    {"jazz_test-karaoke-kar.mid", TLyricsEncoding::Windows1252, {"Mary was a little lame,", "Little lame,"}},
    {"dmp_Negra_Sombra.kar", TLyricsEncoding::Utf8,
     {"Cando penso que te fuches,", "negra sombra que me asombras,", QString::fromUtf8("ó pé dos meus cabezales")}},
    {"dmp_lindaamiga.mid", TLyricsEncoding::Windows1252, {"Ay, linda amiga", "que no vuelvo a verte,"}},
    {"dmp_mozart_diesirae.mid", TLyricsEncoding::Windows1252, {"Dies irae, dies illa,", "Solvet saeclum in favilla:"}},
    {"dmp_haendel_hallelujah.mid", TLyricsEncoding::Windows1252, {"Hallelujah, Hallelujah,", "", "Hallelujah, Hallelujah,"}},
    {"dmp_schubert_avemaria.mid", TLyricsEncoding::Utf8,
     {"Ave Maria! Jungfrau mild,", QString::fromUtf8("Erhöre einer Jungfrau Flehen,")}},
    {"dmp_mozart_konigdernacht.mid", TLyricsEncoding::Utf8,
     {QString::fromUtf8("Der Hölle Rache kocht in meinem Herzen,"), "", "Tod und Verzwieflung,"}},
    {"dmp_Schubert_Standchen.mid", TLyricsEncoding::Utf8, {"Leise flehen meine Lieder", "Durch die Nacht zu dir"}},
    {"dmp_mozart_aveverum.mid", TLyricsEncoding::Windows1252, {"Ave,", "Ave verum corpus, natum"}},
    {"nfro_MIDIOkFormat1-lyrics.mid", TLyricsEncoding::Windows1252, {"Hello", "", "Karaoke"}},
};

// Works on a copy and strips only spaces, so a tab or any other blank at the end still makes the
// comparison fail.
QString WithoutTrailingBlanks(QString text)
{
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

}  // namespace

TEST(CorpusWords, SongsOpenWithTheirRealLinesAndKeepThemThroughSaving)
{
    const QString corpus = SharedDir() + QStringLiteral("/corpus/");
    if (!QFileInfo::exists(corpus))
        GTEST_SKIP() << "corpus absent";
    for (const TCorpusSong& expected : kSongs) {
        SCOPED_TRACE(expected.File);
        TDocument document;
        const TSong& song = document.Song;
        TFakePrompt prompt;
        ASSERT_TRUE(document.Open(corpus + QString::fromLatin1(expected.File), prompt).Loaded);
        EXPECT_TRUE(prompt.Messages.isEmpty());
        EXPECT_EQ(song.LyricsEncoding, expected.Encoding);
        const TLines lines = LinesOf(song);
        // This is checked first so that indexing lines below stays within its size.
        ASSERT_GE(lines.size(), static_cast<size_t>(expected.FirstLines.size()));
        for (qsizetype i = 0; i < expected.FirstLines.size(); ++i)
            EXPECT_EQ(WithoutTrailingBlanks(lines[static_cast<size_t>(i)].second), expected.FirstLines[i]) << "line " << i;
        // Whatever the file holds, the opened song starts its first line at tick 108.
        EXPECT_EQ(lines.front().first, 108);
        // Positions must rise strictly, so no two lines share a tick.
        for (size_t i = 1; i < lines.size(); ++i)
            EXPECT_GT(lines[i].first, lines[i - 1].first) << "line " << i;
        // Saves the song in its own format and reopens it, then expects the same lines and
        // encoding, and the same bytes on a second save.
        ExpectStableRoundTrip(song);
    }
}
