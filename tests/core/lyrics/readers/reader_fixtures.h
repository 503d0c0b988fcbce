#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <optional>

namespace kantiro::test {

// The word-processor documents shared with the team; tests skip when they are absent.
inline QString LyricsFixturePath(const QString& name)
{
    return QStringLiteral(KANTIRO_SHARED_DIR "/fixtures/lyrics/") + name;
}

inline std::optional<QByteArray> LyricsFixture(const QString& name)
{
    QFile file(LyricsFixturePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// The text the word processor itself exports from a fixture, each line ended by '\n' as our
// readers end them. The export closes the file with one more line end, which is dropped.
inline std::optional<QString> ExpectedFixtureText(const QString& name)
{
    const std::optional<QByteArray> bytes = LyricsFixture(name + QStringLiteral(".expected.txt"));
    if (!bytes)
        return std::nullopt;
    QString text = QString::fromUtf8(*bytes);
    if (text.endsWith(QLatin1String("\n\n")))
        text.chop(1);
    return text;
}

// A numbered heading may be exported with an indent that our readers do not reproduce.
inline QString WithoutHeadingIndent(QString text)
{
    qsizetype indent = 0;
    while (indent < text.size() && (text[indent] == u' ' || text[indent] == u'\t'))
        ++indent;
    return text.remove(0, indent);
}

}  // namespace kantiro::test
