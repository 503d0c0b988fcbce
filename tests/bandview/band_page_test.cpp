/*
 * Tests the band view's two languages. PageLanguage turns an Accept-Language value and a fallback
 * into German or English. FindPageFile and PageWithKey yield each language's complete page.
 * TBandServer answers with the chosen page, a Content-Language header and Vary: Accept-Language.
 * The script is shared by both languages and holds no words of its own.
 */
#include "loopback_client.h"

#include "band_page.h"
#include "band_server.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::bandview;
using namespace kantiro::test;

namespace {

const QByteArray kKey = "00112233445566778899aabbccddeeff";

// Used only in failure messages, to name the fallback of the failing case.
const char* Name(TUiLanguage language)
{
    return language == TUiLanguage::German ? "German" : "English";
}

}  // namespace

// The cases show the rule. The entry of highest weight wins, the first among equal weights. Its
// primary tag, compared without case, picks German, and any other language picks English. The
// wildcard and an empty field give the fallback. A weight of 0, above 1 or not a number removes
// the entry. Empty entries and spaces around parts are skipped.
TEST(BandPage, TheReaderFirstAcceptedLanguageChoosesThePage)
{
    constexpr TUiLanguage de = TUiLanguage::German, en = TUiLanguage::English;
    const struct {
        const char* Field;
        TUiLanguage Fallback;
        TUiLanguage Expected;
    } cases[] = {
        {"", de, de},  // no word from the browser: the program's own language
        {"", en, en},
        {"de", en, de},
        {"de-DE,de;q=0.9,en-US;q=0.8,en;q=0.7", en, de},
        {"DE-at", en, de},
        {"en-US,en;q=0.9,de;q=0.8", de, en},
        {"fr-FR,fr;q=0.9,de;q=0.8", de, en},  // only the first counts: French readers read English
        {"dev", de, en},  // a language named like German is none
        {"en;q=0.5, de", en, de},  // the weight, not the order
        {"en;q=0.8, de;q=0.9", en, de},
        {"de;q=0.8, en;q=0.8", en, de},  // equal weights: the first
        {"de;q=0, en", de, en},  // German refused
        {"de;q=0.000, en;q=0.001", de, en},
        {"de;q=1.5, en;q=0.1", de, en},  // no weight at all is no acceptance
        {"de;q=abc, en;q=0.1", de, en},
        {" de-CH ; q=0.7 , fr;q=0.6", en, de},
        {"*", de, de},  // any language: the program's own
        {"*", en, en},
        {"*;q=0.5, en;q=0.1", de, de},
        {"en;q=0.1, *;q=0.5", de, de},
        {",,;q=1, de", en, de},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageLanguage(c.Field, c.Fallback), c.Expected) << "\"" << c.Field << "\" falling back to " << Name(c.Fallback);
}

// Words lists text each page must contain, and Foreign lists text from the other language it must
// not; each case also checks the shared script and that language's refusal page.
TEST(BandPage, EachLanguageHasEveryWordOfThePageAndItsScript)
{
    const struct {
        TUiLanguage Language;
        const char* Lang;
        std::vector<const char*> Words;  // shown by the page or used by its script
        std::vector<const char*> Foreign;
    } cases[] = {
        {TUiLanguage::German,
         "de",
         {"<title>Bandansicht</title>", ">Setliste<", "title=\"Die Titel des Abends\"", ">Klingend<", ">Kapo 3<",
          ">B-Instrument<", ">Es-Instrument<", "Schrift größer", "data-light=\"Hell\"", "data-dark=\"Dunkel\"",
          "data-next-title=\"Nächster Titel: \"", "data-lyrics=\"Text\"", ">Verbinde …<",
          "data-lost=\"Verbindung verloren – verbinde neu …\"",
          "data-refused=\"Dieser Link gilt nicht (mehr). Bitte den neuen Link oder QR-Code verwenden.\"",
          "title=\"Tonart tiefer\"", "title=\"Originaltonart\"", "<span> Zurück</span>"},
         {"Set list", "Concert pitch"}},
        {TUiLanguage::English,
         "en",
         {"<title>Band view</title>", ">Set list<", "title=\"Tonight's songs\"", ">Concert pitch<", ">Capo 3<", ">B♭ instrument<",
          ">E♭ instrument<", "Larger text", "data-light=\"Light\"", "data-dark=\"Dark\"", "data-next-title=\"Next song: \"",
          "data-lyrics=\"Lyrics\"", ">Connecting …<", "data-lost=\"Connection lost – reconnecting …\"",
          "data-refused=\"This link is no longer valid. Please use the new link or QR code.\"", "title=\"Key down\"",
          "title=\"Original key\"", "<span> Back</span>"},
         {"Setliste", "Klingend", "Tonart"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Lang);
        const TPageFile* page = FindPageFile("/", c.Language);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->Language, c.Lang);
        // The page as sent, with kKey filled in.
        const QString text = QString::fromUtf8(PageWithKey(*page, kKey));
        EXPECT_TRUE(text.contains(QStringLiteral("<html lang=\"%1\"").arg(QLatin1String(c.Lang))));
        // Every placeholder is filled, the key's too.
        EXPECT_FALSE(text.contains(QStringLiteral("{{"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("app.js?key=") + QLatin1String(kKey)));
        for (const char* word : c.Words)
            EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word;
        for (const char* word : c.Foreign)
            EXPECT_FALSE(text.contains(QString::fromUtf8(word))) << word;
        // The script and its style are the same in both.
        EXPECT_EQ(FindPageFile("/app.js", c.Language)->Content, FindPageFile("/app.js", TUiLanguage::German)->Content);
        // An empty Language marks the script as belonging to no language.
        EXPECT_TRUE(FindPageFile("/app.js", c.Language)->Language.isEmpty());
        // The refusal page also exists per language and must be complete and carry its lang
        // attribute.
        const TPageFile& refused = KeyRefusedPage(c.Language);
        EXPECT_FALSE(refused.Content.contains("{{"));
        EXPECT_TRUE(refused.Content.contains(QByteArray("<html lang=\"") + c.Lang + "\""));
    }
    // The script takes every word it shows from the page.
    const QByteArray script = FindPageFile("/app.js", TUiLanguage::German)->Content;
    // Any quoted string in the script that holds one of these German words fails the test.
    static const QRegularExpression germanWords(
        QStringLiteral("\"[^\"]*(Setliste|Hell|Dunkel|Titel|Verbindung|Bandansicht|Link)[^\"]*\""));
    EXPECT_FALSE(germanWords.match(QString::fromUtf8(script)).hasMatch());
}

TEST(BandPage, TheServerAnswersInTheLanguageTheRequestAsksFor)
{
    TBandServer server;
    server.SetKey(QString::fromLatin1(kKey));
    // Port 0 lets the system pick a free port, read back through Port(); an empty result means the
    // server started.
    ASSERT_EQ(server.Start(QStringLiteral("127.0.0.1"), 0), QString());
    const struct {
        const char* Target;
        const char* Fields;
        int Status;
        const char* Language;  // Content-Language
        const char* Contains;
    } cases[] = {
        {"/?key=KEY", "Accept-Language: en-US,en;q=0.9\r\n", 200, "en", ">Set list<"},
        {"/?key=KEY", "Accept-Language: de-DE,de;q=0.9,en;q=0.8\r\n", 200, "de", ">Setliste<"},
        {"/?key=KEY", "accept-language: en;q=0.2, de;q=0.3\r\n", 200, "de", ">Setliste<"},
        // Two fields make one list: French comes first.
        {"/?key=KEY", "Accept-Language: fr\r\nAccept-Language: de\r\n", 200, "en", ">Set list<"},
        // Without a word from the browser: the program's language (German here, as no
        // translation is installed).
        {"/?key=KEY", "", 200, "de", ">Setliste<"},
        {"/", "Accept-Language: en\r\n", 403, "en", "This link is no longer valid."},
        {"/?key=00112233445566778899aabbccddeefe", "Accept-Language: de\r\n", 403, "de", "Dieser Link gilt nicht (mehr)."},
    };
    for (const auto& c : cases) {
        // Each case is a raw HTTP/1.1 request, with KEY replaced by kKey and the case's extra
        // header fields, sent over a fresh loopback connection.
        const QByteArray request =
            QByteArray("GET ") + QByteArray(c.Target).replace("KEY", kKey) + " HTTP/1.1\r\nHost: band\r\n" + c.Fields + "\r\n";
        SCOPED_TRACE(request.toStdString());
        const QByteArray response = TLoopbackClient(server.Port()).Request(request);
        // Refusals are answered in the asked-for language too, and every page answer carries Vary:
        // Accept-Language, since the same target yields different text.
        EXPECT_EQ(StatusOf(response), c.Status);
        EXPECT_TRUE(response.contains(QByteArray("\r\nContent-Language: ") + c.Language + "\r\n"))
            << response.left(600).toStdString();
        EXPECT_TRUE(response.contains("\r\nVary: Accept-Language\r\n"));
        EXPECT_TRUE(BodyOf(response).contains(c.Contains)) << BodyOf(response).left(400).toStdString();
    }
    // The script is the same for every reader and names no language.
    const QByteArray script = TLoopbackClient(server.Port())
                                  .Request("GET /app.js?key=" + kKey + " HTTP/1.1\r\nHost: band\r\nAccept-Language: en\r\n\r\n");
    // The script request asks for English, yet its answer has no Content-Language at all.
    EXPECT_EQ(StatusOf(script), 200);
    EXPECT_FALSE(script.contains("Content-Language:"));
}
