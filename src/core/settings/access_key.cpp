#include "settings/access_key.h"

#include <QRandomGenerator>

#include <array>
#include <cstdint>

namespace kantiro {

QString NewAccessKey()
{
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    QString key;
    for (const quint32 word : words)
        key += QStringLiteral("%1").arg(word, 8, 16, QLatin1Char('0'));
    return key;
}

bool IsAccessKey(const QString& text)
{
    if (text.size() != 32)
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')))
            return false;
    }
    return true;
}

bool SameAccessKey(QByteArrayView given, QByteArrayView expected)
{
    // Every byte of the right key is looked at, whatever the given one holds; the differences
    // are gathered without a branch on them.
    uint32_t difference = given.size() == expected.size() ? 0 : 1;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const auto mine = static_cast<uint8_t>(expected[i]);
        const auto theirs = static_cast<uint8_t>(i < given.size() ? given[i] : 0);
        difference |= static_cast<uint32_t>(mine ^ theirs);
    }
    return difference == 0 && !expected.isEmpty();
}

}  // namespace kantiro
