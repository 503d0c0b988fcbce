/*
 * Builds the raw bytes of HTTP/1.1 responses: a status line with its reason phrase, a fixed block
 * of security and caching headers, then optional type and language fields, a length and the
 * connection mode. HttpResponse serves complete answers, while EventStreamHead writes only the
 * head of a server-sent event stream, which states no length and always closes the connection.
 * Both end the header block with an empty line, so whatever follows is body.
 */
#include "http_response.h"

namespace kantiro::bandview {

namespace {

// Any status not listed gets the reason phrase "Error" rather than an empty one.
QByteArray Reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Content Too Large";
    case 431: return "Request Header Fields Too Large";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    default: return "Error";
    }
}

QByteArray CommonHeaders()
{
    // The key travels in the address: no cache keeps it, no referrer passes it on.
    return QByteArray("Content-Security-Policy: ") + kContentSecurityPolicy +
           "\r\nX-Content-Type-Options: nosniff\r\nReferrer-Policy: no-referrer\r\nX-Frame-Options: DENY\r\n"
           "Cache-Control: no-store\r\n";
}

}  // namespace

QByteArray HttpResponse(int status, const QByteArray& contentType, const QByteArray& body, bool keepAlive, bool withBody,
                        const QByteArray& language)
{
    QByteArray response = "HTTP/1.1 " + QByteArray::number(status) + ' ' + Reason(status) + "\r\n" + CommonHeaders();
    if (!contentType.isEmpty())
        response += "Content-Type: " + contentType + "\r\n";
    if (!language.isEmpty())
        response += "Content-Language: " + language + "\r\nVary: Accept-Language\r\n";
    // A 204 answer carries no Content-Length; every other status states body.size() even when
    // withBody is false, so a HEAD reply announces the size it leaves out.
    if (status != 204)
        response += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    response += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    if (withBody)
        response += body;
    return response;
}

QByteArray EventStreamHead()
{
    // "retry": a page that loses the stream asks again after a second.
    return "HTTP/1.1 200 OK\r\n" + CommonHeaders() +
           "Content-Type: text/event-stream; charset=utf-8\r\nConnection: close\r\nX-Accel-Buffering: no\r\n\r\n"
           "retry: 1000\n\n";
}

}  // namespace kantiro::bandview
