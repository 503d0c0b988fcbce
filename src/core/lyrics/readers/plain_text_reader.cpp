#include "lyrics/readers/plain_text_reader.h"

#include "common/cp1252.h"

#include <QStringDecoder>

#include <string_view>

namespace kantiro {

namespace {

QString Decode(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    // The mark has been taken off already; a second one is text and stays. Stateless: the
    // data is complete, so a cut-off sequence at its end becomes a replacement character.
    QStringDecoder decoder(encoding, QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

}  // namespace

QString ReadPlainText(QByteArrayView data)
{
    if (data.startsWith("\xEF\xBB\xBF"))
        return Decode(QStringConverter::Utf8, data.sliced(3));
    if (data.startsWith("\xFF\xFE"))
        return Decode(QStringConverter::Utf16LE, data.sliced(2));
    if (data.startsWith("\xFE\xFF"))
        return Decode(QStringConverter::Utf16BE, data.sliced(2));
    // Editors of today write UTF-8 without a mark; text made on Windows is Windows-1252,
    // whose umlauts almost never form valid UTF-8.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(data);
    if (!utf8.hasError())
        return text;
    return DecodeWindows1252(std::string_view(data.data(), static_cast<std::size_t>(data.size())));
}

}  // namespace kantiro
