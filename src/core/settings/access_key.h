#pragma once

#include <QByteArrayView>
#include <QString>

namespace kantiro {

// The band view's access key: 128 bits from the system's secure random source, written as
// 32 lower-case hex digits. Whoever has the link (with the key) may see the page; nobody else.

// A new key. The system's source (getrandom) never runs dry once the machine has started.
QString NewAccessKey();

// Whether `text` has the shape of a key: exactly 32 hex digits (either case).
bool IsAccessKey(const QString& text);

// Compares a key given by a client with the right one in time that depends only on the right
// key's length, so that how long a refusal takes tells nothing about how much of a guess was
// right. An empty right key matches nothing.
bool SameAccessKey(QByteArrayView given, QByteArrayView expected);

}  // namespace kantiro
