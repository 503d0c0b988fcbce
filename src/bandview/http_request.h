#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace kantiro::bandview {

// A request is refused whole beyond this size (request line, header fields and body).
inline constexpr qsizetype kMaxRequestBytes = 16 * 1024;

// One HTTP/1.x request as far as the band view needs it.
struct THttpRequest {
    QByteArray Method;  // "GET", "HEAD", "POST"
    QByteArray Path;    // the target up to '?', exactly as sent (never decoded)
    QByteArray Key;     // the value of the query's "key" parameter, exactly as sent
    bool KeyGiven = false;  // exactly one "key" parameter was there
    bool KeepAlive = true;
    QByteArray AcceptLanguage;  // the Accept-Language field as sent (several fields joined by ", "), empty without one
    QByteArray Body;
};

enum class THttpParse {
    NeedMore,  // the request is not complete yet
    Done,      // `Request` holds it; `Consumed` bytes belong to it
    Refused,   // malformed, too large or of a kind the server does not take: answer `Status` and close
};

struct THttpParseResult {
    THttpParse State = THttpParse::NeedMore;
    THttpRequest Request;
    qsizetype Consumed = 0;
    int Status = 0;  // for Refused: 400, 413, 431, 501 or 505
};

// Reads the request at the start of `buffer`, strictly: a request line of method, origin-form
// target (beginning with '/', visible ASCII only) and HTTP/1.0 or 1.1, header fields ended by
// CRLF without folding, a Host field for HTTP/1.1, a body only by Content-Length (no chunked
// bodies). Anything else is refused rather than guessed at.
THttpParseResult ParseHttpRequest(QByteArrayView buffer);

}  // namespace kantiro::bandview
