/*
 * Tests ReadLyricsDocument, which picks a reader by file extension, reads the file from disk and
 * reports failures as EDocumentError. The fixture writes each input into a temporary directory
 * that lives as long as the test. ErrorOf returns the message of the thrown error, or a marker
 * when none was thrown.
 */
#include "lyrics/readers/document_error.h"
#include "lyrics/readers/docx_reader.h"
#include "lyrics/readers/lyrics_document.h"
#include "lyrics/readers/reader_fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::test;

namespace {

class LyricsDocument : public testing::Test {
protected:
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QString ErrorOf(const QString& path)
    {
        try {
            ReadLyricsDocument(path);
        } catch (const EDocumentError& error) {
            return error.Message();
        }
        return QStringLiteral("(no error)");
    }

    QTemporaryDir dir_;
};

TEST_F(LyricsDocument, ChoosesTheReaderByTheExtensionInAnyCase)
{
    // The TXT bytes are Windows-1252 and the plain-text reader adds no line end, while the RTF
    // paragraph mark adds one.
    EXPECT_EQ(ReadLyricsDocument(Write(QStringLiteral("lied.TXT"), "Gr\xFC\xDF" "e")), QStringLiteral("Grüße"));
    EXPECT_EQ(ReadLyricsDocument(Write(QStringLiteral("lied.Rtf"), R"({\rtf1 Gr\'fc\'dfe\par})")),
              QStringLiteral("Grüße\n"));

    const std::optional<QByteArray> docx = LyricsFixture(QStringLiteral("lied.docx"));
    if (!docx)
        GTEST_SKIP() << "lyrics fixtures not present";
    // A real DOCX read from disk must give exactly what the DOCX reader gives from its bytes.
    EXPECT_EQ(ReadLyricsDocument(Write(QStringLiteral("lied.DOCX"), *docx)), ReadDocxText(*docx));
}

TEST_F(LyricsDocument, OtherExtensionsReadNothing)
{
    EXPECT_EQ(ReadLyricsDocument(Write(QStringLiteral("lied.md"), "Text")), QString());
    // Not even opened: a missing file of another kind is no error.
    EXPECT_EQ(ReadLyricsDocument(dir_.filePath(QStringLiteral("missing.pdf"))), QString());
    // A file named just txt has no extension, so it is not taken for a text file.
    EXPECT_EQ(ReadLyricsDocument(Write(QStringLiteral("txt"), "Text")), QString());
}

TEST_F(LyricsDocument, UnreadableFilesNameThePathAndTheReason)
{
    const QString missing = dir_.filePath(QStringLiteral("missing.txt"));
    const QString message = ErrorOf(missing);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Die Datei \"") + missing + QStringLiteral("\" kann nicht gelesen werden: ")))
        << message.toStdString();
    // The fixed parts of the message around the path take 40 characters, so any longer message
    // carries a reason after the colon.
    EXPECT_GT(message.size(), missing.size() + 40) << "the system's reason is missing";

    // A directory named like a text file cannot be read as one and must fail the same way.
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder.txt")));
    EXPECT_TRUE(ErrorOf(dir_.filePath(QStringLiteral("folder.txt"))).contains(QStringLiteral("kann nicht gelesen werden")));
}

TEST_F(LyricsDocument, RefusesFilesAboveTheSizeBound)
{
    const QString path = dir_.filePath(QStringLiteral("huge.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 65 << 20 bytes is 65 MiB, one MiB above the bound named in the message.
    ASSERT_TRUE(file.resize(qint64{65} << 20));  // sparse: no disk space used
    file.close();
    EXPECT_EQ(ErrorOf(path), QStringLiteral("Die Datei \"") + path + QStringLiteral("\" ist größer als 64 MiB und wird nicht gelesen."));
}

}  // namespace
