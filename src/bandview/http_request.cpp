/*
 * Parses one HTTP/1.0 or 1.1 request from the front of a buffer that may hold a partial request or
 * several. The default result means more bytes are needed; Refuse gives the status to answer with,
 * and Done carries the request and the byte count to remove before parsing again. The head is
 * checked strictly, line by line, before any field is used, and of the query only the key is read.
 */
#include "http_request.h"

#include <QList>

namespace kantiro::bandview {

namespace {

constexpr int kMaxHeaderFields = 64;

bool IsTokenChar(char c)
{
    static constexpr QByteArrayView kExtra = "!#$%&'*+-.^_`|~";
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || kExtra.contains(c);
}

bool IsToken(QByteArrayView text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text)
        if (!IsTokenChar(c))
            return false;
    return true;
}

// Where char is signed, bytes from 0x80 up are negative and fail the first test; IsFieldValue
// casts to unsigned and accepts them.
bool IsVisible(QByteArrayView text)
{
    for (const char c : text)
        if (c < 0x21 || c > 0x7e)
            return false;
    return true;
}

// Field values: visible characters, spaces and tabs (no control characters, no bare CR or LF).
bool IsFieldValue(QByteArrayView text)
{
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\t') || u == 0x7f)
            return false;
    }
    return true;
}

// QByteArrayView of Qt 6.4 cannot split yet.
QList<QByteArrayView> Split(QByteArrayView text, char separator)
{
    // Keeps empty parts: "a&&b" gives "a", "", "b", and an empty text gives one empty part.
    QList<QByteArrayView> parts;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = text.indexOf(separator, from);
        parts.append(text.sliced(from, (at < 0 ? text.size() : at) - from));
        if (at < 0)
            return parts;
        from = at + 1;
    }
}

THttpParseResult Refuse(int status)
{
    THttpParseResult result;
    result.State = THttpParse::Refused;
    result.Status = status;
    return result;
}

// The "key" parameter of the query: given once, never decoded (a key is plain hex digits).
void ReadKey(QByteArrayView query, THttpRequest& request)
{
    // Counts every key and bare key entry, so "key=ab&key=cd" gives found 2, KeyGiven false and no
    // key; "key=" alone counts as given, with an empty key.
    int found = 0;
    for (const QByteArrayView pair : Split(query, '&')) {
        if (pair.startsWith("key=")) {
            request.Key = pair.sliced(4).toByteArray();
            ++found;
        } else if (pair == "key") {
            ++found;
        }
    }
    request.KeyGiven = found == 1;
    if (!request.KeyGiven)
        request.Key.clear();
}

bool ParseLength(QByteArrayView text, qsizetype& length)
{
    // At most six digits, so the value stays under a million and cannot overflow; signs, spaces
    // and hex digits are refused.
    if (text.isEmpty() || text.size() > 6)
        return false;
    length = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        length = length * 10 + (c - '0');
    }
    return true;
}

}  // namespace

THttpParseResult ParseHttpRequest(QByteArrayView buffer)
{
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        if (buffer.size() >= kMaxRequestBytes)
            return Refuse(431);
        return {};
    }
    // Even a complete head over the limit is refused, as the whole request must fit in the buffer.
    if (headEnd + 4 > kMaxRequestBytes)
        return Refuse(431);
    const QByteArrayView head = buffer.first(headEnd);
    // Lines end in CRLF; a bare CR or LF in the head is a request that two parsers could read
    // two ways.
    QList<QByteArrayView> lines;
    qsizetype from = 0;
    // The head excludes its final CRLF, so the last line has none; the `<=` makes sure it is still
    // taken.
    while (from <= head.size()) {
        const qsizetype end = head.indexOf("\r\n", from);
        const QByteArrayView line = head.sliced(from, (end < 0 ? head.size() : end) - from);
        if (line.contains('\r') || line.contains('\n'))
            return Refuse(400);
        lines.append(line);
        if (end < 0)
            break;
        from = end + 2;
    }
    if (lines.size() > kMaxHeaderFields + 1)
        return Refuse(431);

    const QList<QByteArrayView> parts = Split(lines.first(), ' ');
    // Split on single spaces: a doubled space yields an empty part and four parts, which is
    // refused with 400.
    if (parts.size() != 3 || !IsToken(parts[0]))
        return Refuse(400);
    const QByteArrayView target = parts[1], version = parts[2];
    // An unknown HTTP version such as "HTTP/2.0" gets 505; anything else in that place is no HTTP
    // request at all.
    if (version != "HTTP/1.1" && version != "HTTP/1.0")
        return version.startsWith("HTTP/") ? Refuse(505) : Refuse(400);
    // Origin form only: an absolute URL, an authority or "*" is no request for this server.
    if (!target.startsWith('/') || target.startsWith("//") || !IsVisible(target))
        return Refuse(400);

    THttpRequest request;
    request.Method = parts[0].toByteArray();
    const qsizetype question = target.indexOf('?');
    request.Path = target.first(question < 0 ? target.size() : question).toByteArray();
    if (question >= 0)
        ReadKey(target.sliced(question + 1), request);
    // HTTP/1.1 keeps the connection by default and HTTP/1.0 closes it; a Connection field can
    // change either.
    request.KeepAlive = version == "HTTP/1.1";

    bool hasHost = false, hasLength = false;
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArrayView line = lines[i];
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0 || !IsToken(line.first(colon)))
            return Refuse(400);  // also a folded line, which begins with a blank
        const QByteArray name = line.first(colon).toByteArray().toLower();
        const QByteArrayView value = line.sliced(colon + 1).trimmed();
        if (!IsFieldValue(value))
            return Refuse(400);
        if (name == "host") {
            if (hasHost)
                return Refuse(400);
            hasHost = true;
        } else if (name == "content-length") {
            qsizetype given = 0;
            // Repeated Content-Length fields must agree: 10 and 10 pass, while 10 and 12 are
            // refused.
            if (!ParseLength(value, given) || (hasLength && given != length))
                return Refuse(400);
            hasLength = true;
            length = given;
        } else if (name == "transfer-encoding") {
            // Any Transfer-Encoding is refused, so the length of a body only ever comes from
            // Content-Length.
            return Refuse(501);
        } else if (name == "accept-language") {
            // A list field may come in parts; together they are one list.
            if (!request.AcceptLanguage.isEmpty())
                request.AcceptLanguage += ", ";
            request.AcceptLanguage += value;
        } else if (name == "connection") {
            const QByteArray option = value.toByteArray().toLower();
            // "close" is tested first, so "keep-alive, close" closes the connection.
            if (option.contains("close"))
                request.KeepAlive = false;
            else if (option.contains("keep-alive"))
                request.KeepAlive = true;
        }
    }
    if (version == "HTTP/1.1" && !hasHost)
        return Refuse(400);
    // A head ending at 100 with Content-Length 20 needs 100 + 4 + 20 = 124 bytes; without the
    // field the body is empty.
    const qsizetype total = headEnd + 4 + length;
    if (total > kMaxRequestBytes)
        return Refuse(413);
    // The body is still incomplete; returning the default result makes the caller read more.
    if (buffer.size() < total)
        return {};
    request.Body = buffer.sliced(headEnd + 4, length).toByteArray();

    THttpParseResult result;
    result.State = THttpParse::Done;
    result.Request = std::move(request);
    result.Consumed = total;
    return result;
}

}  // namespace kantiro::bandview
