#include "band_link.h"

#include <QHostAddress>
#include <QUrl>

#include <gtest/gtest.h>

using namespace kantiro::bandview;

TEST(BandLink, TheAddressListenedOnOrOneAPhoneCanReach)
{
    const QString key = QStringLiteral("00112233445566778899aabbccddeeff");
    EXPECT_EQ(BandViewLink(QStringLiteral("192.168.1.20"), 8480, key), QStringLiteral("http://192.168.1.20:8480/?key=") + key);
    EXPECT_EQ(BandViewLink(QStringLiteral("::1"), 9000, key), QStringLiteral("http://[::1]:9000/?key=") + key);

    const QStringList reachable = ReachableAddresses();
    for (const QString& address : reachable) {
        const QHostAddress parsed(address);
        EXPECT_FALSE(parsed.isLoopback()) << address.toStdString();
        EXPECT_FALSE(parsed.isLinkLocal()) << address.toStdString();
    }
    for (const QString& all : {QString(), QStringLiteral("0.0.0.0")}) {
        const QUrl link(BandViewLink(all, 8480, key));
        ASSERT_TRUE(link.isValid());
        EXPECT_EQ(link.port(), 8480);
        EXPECT_EQ(link.query(), QStringLiteral("key=") + key);
        EXPECT_EQ(link.host(), reachable.isEmpty() ? QStringLiteral("127.0.0.1") : QHostAddress(reachable.first()).toString());
    }
}
