#include "lyrics/readers/doc_reader.h"

#include "common/cp1252.h"
#include "lyrics/readers/document_error.h"
#include "lyrics/readers/document_limits.h"
#include "lyrics/readers/ole2_container.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <QCoreApplication>

namespace kantiro {

namespace {

constexpr uint16_t kWordMagic = 0xA5EC;
constexpr uint16_t kWord95Magic = 0xA5DC;
constexpr uint16_t kEncryptedFlag = 0x0100;
constexpr uint16_t kTable1Flag = 0x0200;
constexpr std::size_t kClxPairIndex = 33;  // fcClx/lcbClx among the file-offset pairs of the FIB
constexpr uint32_t kFcMask = 0x3FFFFFFF;
constexpr uint32_t kCompressedFlag = 0x40000000;
// Word itself nests fields about twenty deep.
constexpr std::size_t kMaxFieldDepth = 1000;

QString DamagedMessage()
{
    return QCoreApplication::translate("DocReader", "Die Datei ist beschädigt oder kein gültiges Word-Dokument.");
}

[[noreturn]] void ThrowDamaged() { throw EDocumentError(DamagedMessage()); }

uint16_t ReadU16(std::string_view bytes, std::size_t offset)
{
    if (offset > bytes.size() || bytes.size() - offset < 2)
        ThrowDamaged();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + offset);
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t ReadU32(std::string_view bytes, std::size_t offset)
{
    return ReadU16(bytes, offset) | (static_cast<uint32_t>(ReadU16(bytes, offset + 2)) << 16);
}

// The part of `bytes` at [offset, offset + length), which must lie inside it.
std::string_view Slice(std::string_view bytes, std::size_t offset, std::size_t length)
{
    if (offset > bytes.size() || bytes.size() - offset < length)
        ThrowDamaged();
    return bytes.substr(offset, length);
}

// What the text extraction needs from the file information block at the start of the
// WordDocument stream.
struct TFib {
    bool tableIsOne = false;
    uint32_t mainTextLength = 0;  // ccpText
    uint32_t clxOffset = 0;
    uint32_t clxLength = 0;
};

TFib ReadFib(std::string_view wordDocument)
{
    const uint16_t magic = ReadU16(wordDocument, 0);
    if (magic == kWord95Magic)
        throw EDocumentError(QCoreApplication::translate(
            "DocReader", "Das Word-Dokument stammt aus einer Version vor Word 97 und kann nicht gelesen werden."));
    if (magic != kWordMagic)
        ThrowDamaged();
    const uint16_t flags = ReadU16(wordDocument, 0x0A);
    if (flags & kEncryptedFlag)
        throw EDocumentError(QCoreApplication::translate(
            "DocReader", "Das Word-Dokument ist mit einem Kennwort geschützt und kann nicht gelesen werden."));

    TFib fib;
    fib.tableIsOne = (flags & kTable1Flag) != 0;
    // Three variable-length arrays follow the fixed 32-byte base, each after its count.
    const std::size_t shortsCountAt = 32;
    const std::size_t longsCountAt = shortsCountAt + 2 + std::size_t{ReadU16(wordDocument, shortsCountAt)} * 2;
    const std::size_t longCount = ReadU16(wordDocument, longsCountAt);
    const std::size_t longsAt = longsCountAt + 2;
    if (longCount < 4)
        ThrowDamaged();
    fib.mainTextLength = ReadU32(wordDocument, longsAt + 3 * 4);
    const std::size_t pairsCountAt = longsAt + longCount * 4;
    const std::size_t pairCount = ReadU16(wordDocument, pairsCountAt);
    if (pairCount <= kClxPairIndex)
        ThrowDamaged();
    const std::size_t clxPairAt = pairsCountAt + 2 + kClxPairIndex * 8;
    fib.clxOffset = ReadU32(wordDocument, clxPairAt);
    fib.clxLength = ReadU32(wordDocument, clxPairAt + 4);
    return fib;
}

// One entry of the piece table: characters [cpStart, cpEnd) are stored at fc.
struct TPiece {
    uint32_t cpStart = 0;
    uint32_t cpEnd = 0;
    uint32_t fc = 0;
    bool compressed = false;  // one Windows-1252 byte per character at fc / 2, else UTF-16LE at fc
};

std::vector<TPiece> ReadPieceTable(std::string_view clx)
{
    std::size_t pos = 0;
    // Formatting records (type 1) come first; the piece table (type 2) follows them.
    while (pos < clx.size() && clx[pos] == 0x01)
        pos += 3 + std::size_t{ReadU16(clx, pos + 1)};
    if (pos >= clx.size() || clx[pos] != 0x02)
        ThrowDamaged();
    const std::string_view plc = Slice(clx, pos + 5, ReadU32(clx, pos + 1));
    if (plc.size() < 4 || (plc.size() - 4) % 12 != 0)
        ThrowDamaged();
    const std::size_t count = (plc.size() - 4) / 12;
    const std::size_t descriptorsAt = (count + 1) * 4;
    std::vector<TPiece> pieces(count);
    for (std::size_t i = 0; i < count; ++i) {
        TPiece& piece = pieces[i];
        piece.cpStart = ReadU32(plc, i * 4);
        piece.cpEnd = ReadU32(plc, (i + 1) * 4);
        if (piece.cpEnd < piece.cpStart)
            ThrowDamaged();
        const uint32_t fc = ReadU32(plc, descriptorsAt + i * 8 + 2);
        piece.compressed = (fc & kCompressedFlag) != 0;
        piece.fc = fc & kFcMask;
    }
    return pieces;
}

QString PieceText(std::string_view wordDocument, const TPiece& piece, uint32_t cpEnd)
{
    const std::size_t length = cpEnd - piece.cpStart;
    if (piece.compressed)
        return DecodeWindows1252(Slice(wordDocument, piece.fc / 2, length));
    const std::string_view bytes = Slice(wordDocument, piece.fc, length * 2);
    QString text(static_cast<qsizetype>(length), Qt::Uninitialized);
    for (std::size_t i = 0; i < length; ++i)
        text[static_cast<qsizetype>(i)] = QChar(ReadU16(bytes, i * 2));
    return text;
}

// Turns the characters of the main document into lines: Word's marks become line ends,
// field instructions are dropped, other control characters carry no text.
class TWordText {
public:
    void Append(QStringView characters)
    {
        for (QChar c : characters)
            Append(c);
    }

    QString Text() const { return text_; }

private:
    void Append(QChar c)
    {
        switch (c.unicode()) {
        case 0x13:  // field begin: instructions follow
            if (fieldInInstructions_.size() >= kMaxFieldDepth)
                ThrowDamaged();
            fieldInInstructions_.push_back(true);
            ++instructionLevels_;
            return;
        case 0x14:  // field separator: the result follows
            if (!fieldInInstructions_.empty() && fieldInInstructions_.back()) {
                fieldInInstructions_.back() = false;
                --instructionLevels_;
            }
            return;
        case 0x15:  // field end
            if (!fieldInInstructions_.empty()) {
                if (fieldInInstructions_.back())
                    --instructionLevels_;
                fieldInInstructions_.pop_back();
            }
            return;
        default:
            break;
        }
        if (instructionLevels_ > 0)
            return;
        switch (c.unicode()) {
        case 0x0D:  // paragraph mark
        case 0x0B:  // manual line break
            text_.append(QLatin1Char('\n'));
            break;
        case 0x07:  // end of a table cell or row
        case 0x0C:  // page or section break
        case 0x0E:  // column break
            // Close the line when it holds text; a row end after its last cell adds no empty line.
            if (!text_.isEmpty() && !text_.endsWith(QLatin1Char('\n')))
                text_.append(QLatin1Char('\n'));
            break;
        case 0x09:
            text_.append(c);
            break;
        case 0x1E:  // non-breaking hyphen
            text_.append(QLatin1Char('-'));
            break;
        default:
            // Anchors of pictures, drawings, notes and comments, optional hyphens: no text.
            if (c.unicode() >= 0x20)
                text_.append(c);
        }
    }

    QString text_;
    std::vector<bool> fieldInInstructions_;
    std::size_t instructionLevels_ = 0;
};

QString MainText(std::string_view wordDocument, const TFib& fib, std::string_view table)
{
    // Every character takes at least one byte of the stream; more cannot be real.
    if (fib.mainTextLength > wordDocument.size())
        ThrowDamaged();
    const std::vector<TPiece> pieces = ReadPieceTable(Slice(table, fib.clxOffset, fib.clxLength));
    TWordText text;
    for (const TPiece& piece : pieces) {
        if (piece.cpStart >= fib.mainTextLength)
            break;
        text.Append(PieceText(wordDocument, piece, std::min(piece.cpEnd, fib.mainTextLength)));
    }
    return text.Text();
}

std::string ReadRequiredStream(const TOle2Container& container, const char* name)
{
    std::optional<std::string> stream = container.ReadStream(name, kMaxDocumentBytes);
    if (!stream)
        ThrowDamaged();
    return std::move(*stream);
}

}  // namespace

QString ReadDocText(QByteArrayView data)
{
    try {
        const TOle2Container container(std::string_view(data.data(), static_cast<std::size_t>(data.size())));
        const std::string wordDocument = ReadRequiredStream(container, "WordDocument");
        const TFib fib = ReadFib(wordDocument);
        const std::string table = ReadRequiredStream(container, fib.tableIsOne ? "1Table" : "0Table");
        return MainText(wordDocument, fib, table);
    } catch (const EOle2Error& error) {
        if (error.Failure() == TOle2Failure::TooLarge)
            throw EDocumentError(TooLargeMessage());
        ThrowDamaged();
    }
}

}  // namespace kantiro
