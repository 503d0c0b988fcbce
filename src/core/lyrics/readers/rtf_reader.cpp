/*
 * Extracts plain text from RTF. ReadRtfText looks for "{\rtf" after leading white space and
 * otherwise reads the data as plain text. TRtfParser walks the bytes once: at '{' it saves the
 * TGroupState on a stack and restores it at '}', it decodes control words and symbols, and it
 * collects output. Source bytes and \'hh escapes gather in pendingBytes_ and are decoded with the
 * current code page only when a Unicode character, a line end, a code-page change or the end
 * forces a flush. Skip flags silence destinations that hold no text until their group closes.
 */
#include "lyrics/readers/rtf_reader.h"

#include "common/cp1252.h"
#include "lyrics/readers/document_error.h"
#include "lyrics/readers/plain_text_reader.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kantiro {

namespace {

// Real documents nest a few dozen groups; the bound keeps hostile input from growing the stack.
constexpr std::size_t kMaxGroupDepth = 512;

// Groups that hold no document text: tables, metadata, pictures, headers and footers,
// notes, field instructions, number templates, shapes.
constexpr auto kSkippedDestinations = std::to_array<std::string_view>({
    "aftncn", "aftnsep", "aftnsepc", "annotation", "atnauthor", "atndate", "atnid", "atnref",
    "colorschememapping", "colortbl", "datastore", "do", "docvar", "filetbl", "fldinst",
    "fonttbl", "footer", "footerf", "footerl", "footerr", "footnote", "ftncn", "ftnsep",
    "ftnsepc", "generator", "header", "headerf", "headerl", "headerr", "info", "latentstyles",
    "listoverridetable", "listtable", "nonshppict", "objdata", "pict", "pn", "revtbl",
    "rsidtbl", "rxe", "shpinst", "shprslt", "stylesheet", "tc", "template", "themedata", "txe",
    "xe", "xmlnstbl"});

bool IsSkippedDestination(std::string_view word)
{
    return std::find(kSkippedDestinations.begin(), kSkippedDestinations.end(), word) !=
           kSkippedDestinations.end();
}

struct TGroupState {
    // OpenGroup copies the state, so once skip is set it holds for nested groups too and ends only
    // when its own group closes.
    bool skip = false;
    bool skipOnlyForUpr = false;  // inside \upr: its \ud part holds the Unicode text
    int64_t unicodeFallbackLength = 1;  // \ucN
};

// parameter stays empty when no digits follow the name.
struct TControlWord {
    std::string_view name;
    std::optional<int64_t> parameter;
};

// -1 marks a character that is not a hex digit; HexByte then treats \' as no escape.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class TRtfParser {
public:
    explicit TRtfParser(std::string_view data) : data_(data) {}

    QString Parse()
    {
        while (pos_ < data_.size()) {
            const char c = data_[pos_++];
            switch (c) {
            case '{':
                OpenGroup();
                break;
            case '}':
                // The document group opens at the first byte, so the stack empties only when it
                // closes. Example: "{\rtf1 a}b" stops at that '}', and "b" is never read.
                if (!stack_.empty())
                    CloseGroup();
                if (stack_.empty())
                    return Finish();  // the document group has ended; what follows is not RTF
                break;
            case '\\':
                ReadControl();
                break;
            case '\r':
            case '\n':
                break;  // line ends in RTF source are not text
            default:
                // Every other byte, spaces included, is a text character of the current group.
                Text(c);
            }
        }
        return Finish();
    }

private:
    void OpenGroup()
    {
        if (stack_.size() >= kMaxGroupDepth)
            throw EDocumentError(
                QCoreApplication::translate("RtfReader", "Die RTF-Datei ist zu tief verschachtelt und wird nicht gelesen."));
        stack_.push_back(state_);
        fallbackToSkip_ = 0;
        destinationFollows_ = false;
    }

    void CloseGroup()
    {
        state_ = stack_.back();
        stack_.pop_back();
        fallbackToSkip_ = 0;
        destinationFollows_ = false;
    }

    void ReadControl()
    {
        // A backslash as the last byte is ignored.
        if (pos_ >= data_.size())
            return;
        // A non-letter after the backslash is a control symbol of exactly one character.
        if (!IsLetter(data_[pos_])) {
            Symbol(data_[pos_++]);
            return;
        }
        TControlWord word;
        const std::size_t start = pos_;
        while (pos_ < data_.size() && IsLetter(data_[pos_]))
            ++pos_;
        word.name = data_.substr(start, pos_ - start);
        // '-' is a sign only when a digit follows it. In "\li-x" the '-' is left in place and
        // later read as text.
        const bool negative = pos_ + 1 < data_.size() && data_[pos_] == '-' && IsDigit(data_[pos_ + 1]);
        if (negative)
            ++pos_;
        if (pos_ < data_.size() && IsDigit(data_[pos_])) {
            int64_t value = 0;
            // Digits beyond ten cannot belong to a real parameter; they are read and dropped.
            for (int digits = 0; pos_ < data_.size() && IsDigit(data_[pos_]); ++pos_, ++digits)
                if (digits < 10)
                    value = value * 10 + (data_[pos_] - '0');
            word.parameter = negative ? -value : value;
        }
        // One space ends the control word and belongs to it; a second space is text.
        if (pos_ < data_.size() && data_[pos_] == ' ')
            ++pos_;
        Word(word);
    }

    void Word(const TControlWord& word)
    {
        if (word.name == "bin") {
            // Binary data may hold braces and backslashes: step over it whatever the state.
            const auto length = static_cast<std::size_t>(std::max<int64_t>(0, word.parameter.value_or(0)));
            // The length is clamped to the bytes left, so pos_ never passes the end, and a
            // negative or missing parameter skips nothing.
            pos_ += std::min(length, data_.size() - pos_);
            ConsumeFallback();
            return;
        }
        if (ConsumeFallback())
            return;
        if (destinationFollows_) {
            destinationFollows_ = false;
            if (word.name == "ud" && state_.skipOnlyForUpr) {
                state_.skip = false;
                state_.skipOnlyForUpr = false;
            } else if (word.name != "ud") {
                Skip();
            }
            return;
        }
        if (word.name == "upr") {
            if (!state_.skip) {
                state_.skip = true;
                state_.skipOnlyForUpr = true;
            }
        } else if (IsSkippedDestination(word.name)) {
            Skip();
        } else if (word.name == "ansicpg") {
            // \ansicpg without a number means Windows-1252.
            SetCodePage(word.parameter.value_or(1252));
        } else if (word.name == "uc") {
            state_.unicodeFallbackLength = std::max<int64_t>(0, word.parameter.value_or(1));
        } else if (word.name == "u") {
            Unicode(word.parameter.value_or(0));
        } else if (word.name == "par" || word.name == "line") {
            // \par and \line each write '\n', so consecutive ones give blank lines.
            EndLine();
        } else if (word.name == "sect" || word.name == "page" || word.name == "cell" || word.name == "row" ||
                   word.name == "nestcell" || word.name == "nestrow") {
            EndParagraph();
        } else if (word.name == "tab") {
            Char(u'\t');
        } else if (word.name == "emspace" || word.name == "enspace" || word.name == "qmspace") {
            Char(u' ');
        } else if (word.name == "emdash") {
            Char(u'\u2014');
        } else if (word.name == "endash") {
            Char(u'\u2013');
        } else if (word.name == "lquote") {
            Char(u'\u2018');
        } else if (word.name == "rquote") {
            Char(u'\u2019');
        } else if (word.name == "ldblquote") {
            Char(u'\u201C');
        } else if (word.name == "rdblquote") {
            Char(u'\u201D');
        } else if (word.name == "bullet") {
            Char(u'\u2022');
        }
    }

    void Symbol(char c)
    {
        // \'hh is handled before the fallback check because HexByte must read its two digits
        // first; it counts the escape as a fallback character itself.
        if (c == '\'') {
            HexByte();
            return;
        }
        if (ConsumeFallback())
            return;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            // Escaped braces and backslashes are literal bytes and are decoded with the code page
            // like other text.
            Byte(c);
            break;
        case '~':
            Char(u'\u00A0');
            break;
        case '_':
            Char(u'-');  // a non-breaking hyphen reads as a hyphen
            break;
        case '\t':
            Char(u'\t');
            break;
        case '\r':
        case '\n':
            EndLine();  // a backslash before a source line end is a paragraph mark
            break;
        case '*':
            // The next control word is a destination; Word clears the flag once it reads that
            // word.
            destinationFollows_ = true;
            break;
        default:
            break;  // \- (optional hyphen) and the rest carry no text
        }
    }

    void HexByte()
    {
        // Fewer than two bytes left: the rest of the data is dropped.
        if (pos_ + 2 > data_.size()) {
            pos_ = data_.size();  // a cut-off byte at the very end
            return;
        }
        const int high = HexValue(data_[pos_]);
        const int low = HexValue(data_[pos_ + 1]);
        // pos_ is not advanced, so "\'zz" leaves "zz" to be read as ordinary text.
        if (high < 0 || low < 0)
            return;
        pos_ += 2;
        if (ConsumeFallback())
            return;
        // Example: \'e4 gives the byte 0xE4, which Windows-1252 decodes as 'ä'.
        Byte(static_cast<char>(high * 16 + low));
    }

    void Text(char c)
    {
        if (ConsumeFallback())
            return;
        if (c == '\t')
            Char(u'\t');
        else if (static_cast<unsigned char>(c) >= 0x20)
            Byte(c);
    }

    void Unicode(int64_t value)
    {
        // The parameter is a signed 16-bit number; negative values name code units above 0x7FFF.
        const auto unit = static_cast<char16_t>(((value % 0x10000) + 0x10000) % 0x10000);
        if (unit != 0)
            Char(unit);
        fallbackToSkip_ = state_.unicodeFallbackLength;
    }

    // After \uN the next characters are the fallback for readers without Unicode.
    bool ConsumeFallback()
    {
        if (fallbackToSkip_ == 0)
            return false;
        --fallbackToSkip_;
        return true;
    }

    void Skip() { state_.skip = true; state_.skipOnlyForUpr = false; }

    void Byte(char b)
    {
        // Bytes are buffered rather than decoded one by one, so a character of a multi-byte code
        // page written as two \'hh escapes is decoded as a whole.
        if (!state_.skip)
            pendingBytes_.push_back(b);
    }

    void Char(char16_t c)
    {
        if (state_.skip)
            return;
        // Pending bytes are decoded first so that they keep their place before the new character.
        FlushBytes();
        text_.append(QChar(c));
    }

    void EndLine()
    {
        if (state_.skip)
            return;
        FlushBytes();
        text_.append(QLatin1Char('\n'));
    }

    // Page and section breaks, cell and row ends: close the line when it holds text, but do
    // not add an empty line of their own.
    void EndParagraph()
    {
        if (state_.skip)
            return;
        FlushBytes();
        // Example: "text\page" gives "text\n", while "\par\page" adds nothing after the '\n' from
        // \par.
        if (!text_.isEmpty() && !text_.endsWith(QLatin1Char('\n')))
            text_.append(QLatin1Char('\n'));
    }

    void SetCodePage(int64_t codePage)
    {
        if (codePage == codePage_)
            return;
        // Bytes collected under the old code page are decoded with it before the switch.
        FlushBytes();
        codePage_ = codePage;
        codePageDecoder_.reset();
        if (codePage == 1252)
            return;
        // Example: \ansicpg1251 asks Qt for "windows-1251". If Qt has no decoder of that name,
        // codePageDecoder_ stays empty.
        const std::string name = "windows-" + std::to_string(codePage);
        QStringDecoder decoder(name.c_str());
        if (decoder.isValid())
            codePageDecoder_.emplace(std::move(decoder));
        // An unknown code page falls back to Windows-1252: nothing is dropped.
    }

    void FlushBytes()
    {
        if (pendingBytes_.empty())
            return;
        if (codePageDecoder_)
            text_.append(codePageDecoder_->decode(QByteArrayView(pendingBytes_.data(), static_cast<qsizetype>(pendingBytes_.size()))));
        else
            text_.append(DecodeWindows1252(pendingBytes_));
        pendingBytes_.clear();
    }

    QString Finish()
    {
        FlushBytes();
        return text_;
    }

    std::string_view data_;
    std::size_t pos_ = 0;
    std::vector<TGroupState> stack_;
    TGroupState state_;
    // Braces reset this count to 0 rather than saving it in the group state.
    int64_t fallbackToSkip_ = 0;
    bool destinationFollows_ = false;
    // Bytes not yet decoded; they are emptied at every flush.
    std::string pendingBytes_;
    int64_t codePage_ = 1252;
    std::optional<QStringDecoder> codePageDecoder_;  // none for Windows-1252
    QString text_;
};

// Where the document group starts, when the data is RTF at all.
std::optional<std::size_t> RtfStart(std::string_view data)
{
    // Leading white space may precede the group. The match covers "{\rtf" only, so any version
    // number or none is accepted.
    const std::size_t start = data.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos || data.substr(start, 5) != "{\\rtf")
        return std::nullopt;
    return start;
}

}  // namespace

QString ReadRtfText(QByteArrayView data)
{
    const std::string_view bytes(data.data(), static_cast<std::size_t>(data.size()));
    const std::optional<std::size_t> start = RtfStart(bytes);
    if (!start)
        return ReadPlainText(data);
    // The parser gets the data from the opening brace on, so its first byte opens the document
    // group.
    return TRtfParser(bytes.substr(*start)).Parse();
}

}  // namespace kantiro
