#pragma once

#include <QString>
#include <QStringList>

namespace kantiro::bandview {

// The addresses of this machine a phone in the same network can reach: IPv4 and IPv6 of the
// interfaces that are up, without loopback and without link-local IPv6 (which a browser cannot
// open without naming the interface). IPv4 first.
QStringList ReachableAddresses();

// The link the band opens: http://HOST:PORT/?key=KEY. HOST is the address listened on, or with
// all interfaces the machine's first reachable address (127.0.0.1 when it has none).
QString BandViewLink(const QString& listenAddress, quint16 port, const QString& key);

}  // namespace kantiro::bandview
