// F1 opens the manual in the program's language: the English pages of a manual when it has
// them, else its German ones.
#include "dialogs/manual.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::gui;

namespace {

// Writes a minimal HTML page at path, creating its folders first; if the file cannot be opened the
// test fails.
void Page(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile page(path);
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html></html>");
}

}  // namespace

TEST(Manual, EnglishFindsTheEnglishPagesOfTheFirstManualAndFallsBackToItsGermanOnes)
{
    QTemporaryDir dir;
    const QString installed = dir.filePath(QStringLiteral("installed"));  // German only
    const QString source = dir.filePath(QStringLiteral("source"));        // German and English
    const QString empty = dir.filePath(QStringLiteral("empty"));
    Page(installed + QStringLiteral("/index.html"));
    Page(source + QStringLiteral("/index.html"));
    Page(source + QStringLiteral("/en/index.html"));
    QDir().mkpath(empty);

    struct TCase {
        QStringList Folders;
        TUiLanguage Language;
        QString Expected;
    };
    // Folders are searched in order, and the first one holding a manual wins. Its en pages are
    // used for English when present, otherwise its German index. An empty folder is passed over,
    // and when no manual is found the result is empty.
    const TCase cases[] = {
        {{source}, TUiLanguage::German, source + QStringLiteral("/index.html")},
        {{source}, TUiLanguage::English, source + QStringLiteral("/en/index.html")},
        {{installed, source}, TUiLanguage::English, installed + QStringLiteral("/index.html")},
        {{empty, source}, TUiLanguage::English, source + QStringLiteral("/en/index.html")},
        {{empty, dir.filePath(QStringLiteral("missing"))}, TUiLanguage::English, QString()},
    };
    // Expected pages are compared in canonical form, so differing spellings of the temporary
    // folder's path cannot make the same page look different.
    for (const TCase& c : cases)
        EXPECT_EQ(ManualPageIn(c.Folders, c.Language),
                  c.Expected.isEmpty() ? QString() : QFileInfo(c.Expected).canonicalFilePath())
            << c.Folders.join(u',').toStdString() << (c.Language == TUiLanguage::English ? " English" : " German");
}
