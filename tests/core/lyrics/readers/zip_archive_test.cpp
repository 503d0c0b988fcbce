/*
 * Tests TZipArchive on archives made by BuildZip. Present, empty and absent entries must be told
 * apart. Every kind of damage must surface as the message the caller passed in. Entries that
 * unpack beyond kMaxDocumentBytes must be refused with TooLargeMessage, whatever size the archive
 * declares. Damage and oversize are produced by editing the built bytes in place.
 */
#include "lyrics/readers/document_error.h"
#include "lyrics/readers/document_limits.h"
#include "lyrics/readers/zip_archive.h"
#include "lyrics/readers/zip_builder.h"

#include <gtest/gtest.h>

using namespace kantiro;
using namespace kantiro::test;

namespace {

// A message that matches no built-in text, so a test can only see it if the archive passes on the
// caller's message.
const QString kDamaged = QStringLiteral("beschädigt");

// Both the constructor and Read run inside the try, so damage found at either step is caught.
// Exceptions other than EDocumentError are not caught and fail the test.
std::string MessageOf(const QByteArray& archive, const char* entry)
{
    try {
        TZipArchive(archive, kDamaged).Read(entry);
    } catch (const EDocumentError& error) {
        return error.Message().toStdString();
    }
    return "(no error)";
}

// Byte i receives bits 8i to 8i+7, so 0xFFFFFFF0 is written as F0 FF FF FF.
void PutLittleEndian32(QByteArray& bytes, qsizetype at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

TEST(ZipArchive, ReadsEntriesAndTellsMissingOnesApart)
{
    const TZipArchive archive(BuildZip({{"content.xml", "<a/>"}, {"empty", ""}}), kDamaged);
    EXPECT_EQ(archive.Read("content.xml"), QByteArray("<a/>"));
    // A present empty entry yields an empty array, not nullopt. Only an absent name gives nullopt.
    EXPECT_EQ(archive.Read("empty"), QByteArray());
    EXPECT_EQ(archive.Read("missing.xml"), std::nullopt);
}

TEST(ZipArchive, DamagedArchivesGiveTheCallersMessage)
{
    // Without the 4000 filler bytes there would be little deflated data to overwrite.
    const QByteArray sound = BuildZip({{"content.xml", QByteArray(4000, 'x') + "<text/>"}});
    QByteArray corruptData = sound;
    const qsizetype dataAt = 30 + 11;  // local header, then the 11-byte name, no extra field
    ASSERT_EQ(corruptData.mid(30, 11), "content.xml");
    // Overwriting the first 8 bytes of the deflated data keeps the headers intact but breaks the
    // stream.
    for (qsizetype i = dataAt; i < dataAt + 8; ++i)
        corruptData[i] = '\xFF';

    // The cases are no bytes at all, a signature followed by junk, and an archive cut in half,
    // which loses its central directory.
    EXPECT_EQ(MessageOf(QByteArray(), "content.xml"), kDamaged.toStdString());
    EXPECT_EQ(MessageOf("PK\x03\x04 not really a zip", "content.xml"), kDamaged.toStdString());
    EXPECT_EQ(MessageOf(sound.first(sound.size() / 2), "content.xml"), kDamaged.toStdString());
    EXPECT_EQ(MessageOf(corruptData, "content.xml"), kDamaged.toStdString());
}

TEST(ZipArchive, RefusesEntriesThatUnpackBeyondTheBound)
{
    // Zeros deflate about a thousand to one: a small archive, a large entry.
    const QByteArray bomb = BuildZip({{"content.xml", QByteArray(kMaxDocumentBytes + 1, '\0')}});
    // Checks that the archive stays under 1 MiB, so the refusal must come from the unpacked size,
    // not the archive size.
    ASSERT_LT(bomb.size(), 1 << 20);
    EXPECT_EQ(MessageOf(bomb, "content.xml"), TooLargeMessage().toStdString());

    // A declared size is not believed either way; a huge one is refused before unpacking.
    QByteArray hugeDeclared = BuildZip({{"content.xml", "<a/>"}});
    const qsizetype central = hugeDeclared.indexOf("PK\x01\x02");
    ASSERT_GT(central, 0);
    // In a ZIP central directory header, offset 24 holds the uncompressed size.
    PutLittleEndian32(hugeDeclared, central + 24, 0xFFFFFFF0u);
    EXPECT_EQ(MessageOf(hugeDeclared, "content.xml"), TooLargeMessage().toStdString());
}

}  // namespace
