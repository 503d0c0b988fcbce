/*
 * Tests SameFile against one file reached under many names: a path with "..", a symbolic link, a
 * hard link, a link whose target does not exist yet, and a path through a linked folder. Also
 * covered are a different file, an empty target, and relative names resolved from the working
 * folder.
 */
#include "common/test_files.h"

#include "common/same_file.h"

#include <QDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace kantiro;
using namespace kantiro::test;

TEST(SameFile, KnowsOneFileByAnyOfItsNamesAlsoBeforeItExists)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("sub"));
    const QString song = WriteTestFile(dir, QStringLiteral("lied.mid"), "MThd");
    const QString other = WriteTestFile(dir, QStringLiteral("anders.mid"), "MThd");
    const QString notYet = dir.filePath(QStringLiteral("neu.json"));
    QFile::link(song, dir.filePath(QStringLiteral("verweis.json")));
    // A dangling link: its target neu.json is never created, yet it must count as the same file.
    QFile::link(notYet, dir.filePath(QStringLiteral("bald.json")));
    QFile::link(dir.filePath(QStringLiteral("sub")), dir.filePath(QStringLiteral("ordner")));
    // POSIX link makes a hard link, where QFile::link makes symbolic ones; ASSERT because the
    // hard-link case depends on it.
    ASSERT_EQ(::link(QFile::encodeName(song).constData(), QFile::encodeName(dir.filePath(QStringLiteral("hart.json"))).constData()), 0);

    // Each case pairs a target name with a file name and the expected verdict.
    const struct {
        QString Target;
        QString File;
        bool Same;
    } cases[] = {
        {song, song, true},
        {dir.filePath(QStringLiteral("sub/../lied.mid")), song, true},
        {dir.filePath(QStringLiteral("verweis.json")), song, true},
        {dir.filePath(QStringLiteral("hart.json")), song, true},
        {dir.filePath(QStringLiteral("bald.json")), notYet, true},
        {dir.filePath(QStringLiteral("ordner/x.json")), dir.filePath(QStringLiteral("sub/x.json")), true},
        {other, song, false},
        {notYet, song, false},
        {QString(), song, false},
    };
    // Both paths are printed, so a failure names its case.
    for (const auto& c : cases)
        EXPECT_EQ(SameFile(c.Target, c.File), c.Same) << c.Target.toStdString() << " / " << c.File.toStdString();
    // A relative name as the tool gets it is taken from the working folder.
    const QString before = QDir::currentPath();
    // Relative names resolve against the current folder, so it is switched to the test folder and
    // restored afterwards.
    QDir::setCurrent(dir.path());
    EXPECT_TRUE(SameFile(QStringLiteral("./lied.mid"), song));
    // Both names are relative and neither file exists, yet they name one path.
    EXPECT_TRUE(SameFile(QStringLiteral("neu.json"), QStringLiteral("sub/../neu.json")));
    QDir::setCurrent(before);
}
