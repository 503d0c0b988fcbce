#pragma once

#include <QByteArray>

namespace kantiro::bandview {

// The policy every response carries: the page may load its own script, style and live
// connection, and nothing from anywhere else; no frame may show it.
inline constexpr char kContentSecurityPolicy[] =
    "default-src 'none'; script-src 'self'; style-src 'self'; connect-src 'self'; img-src 'self'; "
    "base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

// A complete response with the security headers. `body` is left out for HEAD (`withBody`
// false) while Content-Length still gives its size. A page in words names its `language`
// ("de", "en"), chosen by the request's Accept-Language.
QByteArray HttpResponse(int status, const QByteArray& contentType, const QByteArray& body, bool keepAlive, bool withBody = true,
                        const QByteArray& language = QByteArray());

// The head of the live stream of server-sent events; the body follows event by event and
// ends with the connection.
QByteArray EventStreamHead();

}  // namespace kantiro::bandview
