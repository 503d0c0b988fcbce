#include "common/qstring_printer.h"
#include "settings/access_key.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace kantiro;

TEST(AccessKey, NewKeysAre128RandomBitsInHex)
{
    QSet<QString> keys;
    QSet<QChar> digits;
    for (int i = 0; i < 64; ++i) {
        const QString key = NewAccessKey();
        ASSERT_TRUE(IsAccessKey(key)) << key.toStdString();
        EXPECT_EQ(key, key.toLower());
        keys.insert(key);
        for (const QChar c : key)
            digits.insert(c);
    }
    EXPECT_EQ(keys.size(), 64);
    // Every digit turns up in 2,048 random ones; a generator that fills only part of each word would not do that.
    EXPECT_EQ(digits.size(), 16);
}

TEST(AccessKey, OnlyTheSameKeyMatches)
{
    const QByteArray right = "00112233445566778899aabbccddeeff";
    const struct {
        const char* given;
        bool matches;
    } cases[] = {
        {"00112233445566778899aabbccddeeff", true},
        {"00112233445566778899aabbccddeefe", false},  // the last digit
        {"10112233445566778899aabbccddeeff", false},  // the first digit
        {"00112233445566778899aabbccddeef", false},   // one short
        {"00112233445566778899aabbccddeeff0", false}, // one more
        {"00112233445566778899AABBCCDDEEFF", false},  // the link carries it as it was made
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(SameAccessKey(QByteArrayView(c.given), right), c.matches);
    }
    EXPECT_FALSE(SameAccessKey(QByteArrayView(""), QByteArrayView("")));  // no key: nobody gets in
}
