/*
 * Runs each document reader over the shared word-processor fixtures and compares its text with
 * what the word processor itself exported. Each TFixtureCase pairs a fixture file with the reader
 * for its format. The test loads the document and its expected text, skips when either is absent,
 * and compares the two after the indent at the very start of each is stripped.
 */
#include "lyrics/readers/doc_reader.h"
#include "lyrics/readers/docx_reader.h"
#include "lyrics/readers/odt_reader.h"
#include "lyrics/readers/reader_fixtures.h"
#include "lyrics/readers/rtf_reader.h"

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::test;

namespace {

struct TFixtureCase {
    const char* file;
    QString (*read)(QByteArrayView);
};

// Lets gtest show the fixture file name for a failing case instead of the struct's raw bytes.
void PrintTo(const TFixtureCase& fixture, std::ostream* out) { *out << fixture.file; }

class DocumentReaderFixture : public testing::TestWithParam<TFixtureCase> {};

// Each reader gives the lines the word processor exports from its own documents.
TEST_P(DocumentReaderFixture, GivesTheLinesTheWordProcessorExports)
{
    const QString file = QString::fromLatin1(GetParam().file);
    const std::optional<QByteArray> document = LyricsFixture(file);
    const std::optional<QString> expected = ExpectedFixtureText(file);
    if (!document || !expected)
        GTEST_SKIP() << "lyrics fixtures not present";

    const QString text = GetParam().read(*document);

    // Compared as std::string so that gtest can print both texts when they differ.
    EXPECT_EQ(WithoutHeadingIndent(text).toStdString(), WithoutHeadingIndent(*expected).toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Documents, DocumentReaderFixture,
    testing::Values(TFixtureCase{"lied.rtf", &ReadRtfText}, TFixtureCase{"abendlied.rtf", &ReadRtfText},
                    TFixtureCase{"lied.doc", &ReadDocText}, TFixtureCase{"abendlied.doc", &ReadDocText},
                    TFixtureCase{"lied.docx", &ReadDocxText}, TFixtureCase{"abendlied.docx", &ReadDocxText},
                    TFixtureCase{"lied.odt", &ReadOdtText}, TFixtureCase{"abendlied.odt", &ReadOdtText}),
    [](const testing::TestParamInfo<TFixtureCase>& param) {
        // Test names may hold only letters, digits and underscores, so "lied.rtf" becomes
        // "lied_rtf".
        std::string name = param.param.file;
        for (char& c : name)
            if (c == '.' || c == '-')
                c = '_';
        return name;
    });

}  // namespace
