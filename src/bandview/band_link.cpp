#include "band_link.h"

#include <QHostAddress>
#include <QNetworkInterface>

namespace kantiro::bandview {

QStringList ReachableAddresses()
{
    QStringList v4, v6;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            const QHostAddress address = entry.ip();
            if (address.isLoopback() || address.isLinkLocal())
                continue;
            if (address.protocol() == QAbstractSocket::IPv4Protocol)
                v4 << address.toString();
            else if (address.protocol() == QAbstractSocket::IPv6Protocol)
                v6 << address.toString();
        }
    }
    // IPv4 addresses come first, so BandViewLink picks one of them whenever the machine has any.
    return v4 + v6;
}

QString BandViewLink(const QString& listenAddress, quint16 port, const QString& key)
{
    QString host = listenAddress.trimmed();
    QHostAddress parsed(host);
    if (host.isEmpty() || parsed.isEqual(QHostAddress::Any) || parsed.isEqual(QHostAddress::AnyIPv6)) {
        const QStringList reachable = ReachableAddresses();
        host = reachable.isEmpty() ? QStringLiteral("127.0.0.1") : reachable.first();
        parsed.setAddress(host);
    }
    if (parsed.protocol() == QAbstractSocket::IPv6Protocol)
        host = u'[' + parsed.toString() + u']';
    return QStringLiteral("http://%1:%2/?key=%3").arg(host).arg(port).arg(key);
}

}  // namespace kantiro::bandview
