// The band view's request reader: whatever a client on the network sends, it ends in a
// complete request within the size limit, a refusal with a status, or a wait for more.
#include "http_request.h"

#include <cstdint>
#include <cstdlib>

using namespace kantiro::bandview;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const THttpParseResult result = ParseHttpRequest(bytes);
    switch (result.State) {
    case THttpParse::Done:
        if (result.Consumed <= 0 || result.Consumed > bytes.size() || result.Consumed > kMaxRequestBytes ||
            !result.Request.Path.startsWith('/') || result.Request.Body.size() > result.Consumed)
            std::abort();
        break;
    case THttpParse::Refused:
        if (result.Status < 400 || result.Status > 505)
            std::abort();
        break;
    case THttpParse::NeedMore:
        if (bytes.size() >= kMaxRequestBytes)
            std::abort();  // a client may never hold the server beyond the limit
        break;
    }
    return 0;
}
