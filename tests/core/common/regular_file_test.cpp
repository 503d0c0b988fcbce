/*
 * Tests ReadRegularFile and NotRegularFileReason. Regular files, and links to them, are read whole
 * within a byte bound, and a file over the bound is refused before reading. FIFOs, devices,
 * sockets, folders and missing paths are refused with a reason. TSpecialFiles makes the special
 * files and frees any reader stuck opening a FIFO. TMemoryCap limits address space, so a reader of
 * /dev/zero fails instead of using up memory.
 */
#include "common/qstring_printer.h"
#include "common/special_files.h"
#include "common/test_files.h"

#include "common/regular_file.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::test;

TEST(RegularFile, ReadsRegularFilesWholeAndWithinTheBound)
{
    QTemporaryDir dir;
    // The explicit length of 8 is needed because the bytes contain NULs, where a plain C-string
    // constructor would stop.
    const QByteArray bytes("MThd\0\0\0\x06", 8);
    const QString file = WriteTestFile(dir, QStringLiteral("lied.mid"), bytes);
    QFile::link(file, dir.filePath(QStringLiteral("verweis.mid")));
    for (const QString& path : {file, dir.filePath(QStringLiteral("verweis.mid"))}) {
        // A bound equal to the size, 8, is accepted; the bound of 7 below is refused, so the bound
        // includes its own value.
        const TFileRead read = ReadRegularFile(path, 8);
        EXPECT_EQ(read.Failure, TReadFailure::None) << read.Reason.toStdString();
        EXPECT_EQ(read.Bytes, bytes);
    }
    // An empty file reads as empty bytes.
    EXPECT_TRUE(ReadRegularFile(WriteTestFile(dir, QStringLiteral("leer.txt"), {}), 8).Bytes.isEmpty());

    // A byte over the bound is refused before anything is read.
    const TFileRead large = ReadRegularFile(file, 7);
    EXPECT_EQ(large.Failure, TReadFailure::TooLarge);
    EXPECT_TRUE(large.Bytes.isEmpty());
    EXPECT_EQ(large.Reason, QStringLiteral("Die Datei ist größer als 7 Bytes"));
    // 64 << 20 is 67,108,864 bytes, shown as "64 MiB"; 64 * 1024 is 65,536 bytes, shown as "64
    // KiB".
    EXPECT_EQ(ByteSizeText(int64_t{64} << 20), QStringLiteral("64 MiB"));
    EXPECT_EQ(ByteSizeText(64 * 1024), QStringLiteral("64 KiB"));
}

TEST(RegularFile, DevicesFifosSocketsAndFoldersAreRefusedWithTheirReasonWithoutWaiting)
{
    QTemporaryDir dir;
    TSpecialFiles special(dir);
    // 1 << 30 allows one GiB beyond current use.
    const TMemoryCap cap(rlim_t{1} << 30);
    const struct {
        QString Path;
        const char* Reason;
    } cases[] = {
        {special.Fifo(QStringLiteral("pipe.mid")), "Das ist keine Datei, sondern eine benannte Pipe (FIFO)"},
        {QStringLiteral("/dev/zero"), "Das ist keine Datei, sondern ein Gerät"},
        {special.Zero(QStringLiteral("null.txt")), "Das ist keine Datei, sondern ein Gerät"},
        {special.Socket(QStringLiteral("s.m3u")), "Das ist keine Datei, sondern ein Socket"},
        {dir.path(), "Das ist ein Ordner, keine Datei"},
        {dir.filePath(QStringLiteral("fehlt.mid")), "Datei oder Verzeichnis nicht gefunden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path.toStdString());
        // The bound of 1 GiB is large enough that any refusal comes from the file's type, not its
        // size.
        const TFileRead read = ReadRegularFile(c.Path, int64_t{1} << 30);
        EXPECT_EQ(read.Failure, TReadFailure::Open);
        EXPECT_EQ(read.Reason, QString::fromUtf8(c.Reason));
        EXPECT_TRUE(read.Bytes.isEmpty());
        EXPECT_EQ(NotRegularFileReason(c.Path), QString::fromUtf8(c.Reason));
    }
    // No read may have blocked in open() on the FIFO.
    EXPECT_FALSE(special.ReaderWaited());
    // A regular file has an empty reason.
    EXPECT_TRUE(NotRegularFileReason(WriteTestFile(dir, QStringLiteral("a.txt"), "a")).isEmpty());
}
