#include "common/file_error_text.h"

#include "common/installed_language.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kantiro {
namespace {

using namespace kantiro::test;

// With Qt's own translation installed, Qt words its reasons in that language; they still come
// in the program's words.
TEST(FileErrorText, ReasonsComeInTheProgramsLanguageAlsoWhenQtTranslatesItsOwn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        TUiLanguage Language;
        const char* Folder;
        const char* Missing;
    } cases[] = {
        {TUiLanguage::German, "Das ist ein Ordner, keine Datei", "Datei oder Verzeichnis nicht gefunden"},
        {TUiLanguage::English, "That is a folder, not a file", "No such file or folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Folder);
        const TInstalledLanguage language(c.Language);
        QSaveFile folder(dir.path());
        ASSERT_FALSE(folder.open(QIODevice::WriteOnly));
        EXPECT_EQ(FileErrorText(folder), QString::fromUtf8(c.Folder)) << folder.errorString().toStdString();
        QFile missing(dir.filePath(QStringLiteral("fort/lied.mid")));
        ASSERT_FALSE(missing.open(QIODevice::ReadOnly));
        EXPECT_EQ(FileErrorText(missing), QString::fromUtf8(c.Missing)) << missing.errorString().toStdString();
    }
    // An unknown reason is passed on as it is.
    EXPECT_EQ(FileReasonText(QStringLiteral("Gremlins")), QStringLiteral("Gremlins"));
}

}  // namespace
}  // namespace kantiro
