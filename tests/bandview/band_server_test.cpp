#include "loopback_client.h"

#include "band_server.h"
#include "http_request.h"

#include "settings/settings.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace kantiro;
using namespace kantiro::bandview;
using namespace kantiro::test;

namespace {

const QByteArray kKey = "00112233445566778899aabbccddeeff";

// Lets the server take in and answer what has come (a few turns of its event loop).
void Settle()
{
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

class BandServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        server_.SetKey(QString::fromLatin1(kKey));
        ASSERT_EQ(server_.Start(QStringLiteral("127.0.0.1"), 0), QString());
        port_ = server_.Port();
    }
    QByteArray Get(const QByteArray& target)
    {
        return TLoopbackClient(port_).Request("GET " + target + " HTTP/1.1\r\nHost: band\r\n\r\n");
    }
    // A page that stays connected to the live stream.
    std::unique_ptr<TLoopbackClient> Listen(const QByteArray& key = kKey)
    {
        auto client = std::make_unique<TLoopbackClient>(port_);
        client->Send("GET /events?key=" + key + " HTTP/1.1\r\nHost: band\r\n\r\n");
        return client;
    }
    TBandServer server_;
    quint16 port_ = 0;
};

}  // namespace

TEST_F(BandServer, OnlyThePageItsScriptAndStyleWithTheKey)
{
    const struct {
        const char* request;
        int status;
        const char* contains;  // in the response; empty: nothing to look for
    } cases[] = {
        {"GET /?key=KEY HTTP/1.1\r\nHost: band\r\n\r\n", 200, "src=\"app.js?key=KEY\""},
        {"HEAD /?key=KEY HTTP/1.1\r\nHost: band\r\n\r\n", 200, "Content-Type: text/html"},
        {"GET /app.js?key=KEY HTTP/1.1\r\nHost: band\r\n\r\n", 200, "new EventSource("},
        {"GET /style.css?v=2&key=KEY HTTP/1.1\r\nHost: band\r\n\r\n", 200, "text/css"},
        {"GET /?key=KEY HTTP/1.0\r\n\r\n", 200, "Connection: close"},
        // Without the key, with a wrong one, with it twice, in other case or encoded: 403, the
        // page with a few words of ours instead of the browser's empty error page.
        {"GET / HTTP/1.1\r\nHost: band\r\n\r\n", 403, "Dieser Link gilt nicht (mehr)."},
        {"GET /?key=00112233445566778899aabbccddeefe HTTP/1.1\r\nHost: band\r\n\r\n", 403, "Dieser Link gilt nicht (mehr)."},
        {"GET /?key=0011223344556677 HTTP/1.1\r\nHost: band\r\n\r\n", 403, "QR-Code verwenden"},
        {"GET /?key=KEY&key=KEY HTTP/1.1\r\nHost: band\r\n\r\n", 403, "<html"},
        {"GET /?key=00112233445566778899AABBCCDDEEFF HTTP/1.1\r\nHost: band\r\n\r\n", 403, "<html"},
        {"GET /?key=%30%30112233445566778899aabbccddeeff HTTP/1.1\r\nHost: band\r\n\r\n", 403, "<html"},
        {"GET /app.js HTTP/1.1\r\nHost: band\r\n\r\n", 403, ""},
        {"GET /style.css?key= HTTP/1.1\r\nHost: band\r\n\r\n", 403, ""},
        {"GET /events HTTP/1.1\r\nHost: band\r\n\r\n", 403, ""},
        {"POST /command?key=KEY HTTP/1.1\r\nHost: band\r\nContent-Length: 4\r\n\r\nplay", 403, ""},  // remote is off
        // Every other path, however it is dressed up: 404, with or without the key.
        {"GET /favicon.ico?key=KEY HTTP/1.1\r\nHost: band\r\n\r\n", 404, ""},
        {"GET /index.html?key=KEY HTTP/1.1\r\nHost: band\r\n\r\n", 404, ""},
        {"GET /../../etc/passwd?key=KEY HTTP/1.1\r\nHost: band\r\n\r\n", 404, ""},
        {"GET /%2e%2e/%2e%2e/etc/passwd?key=KEY HTTP/1.1\r\nHost: band\r\n\r\n", 404, ""},
        {"GET /app.js/../style.css?key=KEY HTTP/1.1\r\nHost: band\r\n\r\n", 404, ""},
        {"GET /%2Fetc%2Fpasswd?key=KEY HTTP/1.1\r\nHost: band\r\n\r\n", 404, ""},
        {"GET /app%2ejs?key=KEY HTTP/1.1\r\nHost: band\r\n\r\n", 404, ""},
        {"GET /etc/passwd HTTP/1.1\r\nHost: band\r\n\r\n", 404, ""},
        // Targets that are no path of this server, and requests that are not well formed: 400.
        {"GET http://127.0.0.1/?key=KEY HTTP/1.1\r\nHost: band\r\n\r\n", 400, ""},
        {"GET //etc/passwd?key=KEY HTTP/1.1\r\nHost: band\r\n\r\n", 400, ""},
        {"GET * HTTP/1.1\r\nHost: band\r\n\r\n", 400, ""},
        {"CONNECT 127.0.0.1:22 HTTP/1.1\r\nHost: band\r\n\r\n", 400, ""},
        {"GET /?key=KEY HTTP/1.1\r\n\r\n", 400, ""},  // no Host
        {"GET /?key=KEY HTTP/1.1\r\nHost: a\r\nHost: b\r\n\r\n", 400, ""},
        {"GET /?key=KEY HTTP/1.1\r\nHost: band\r\n folded\r\n\r\n", 400, ""},
        {"GET /?key=KEY HTTP/1.1\r\nHost: band\r\nX: a\rb\r\n\r\n", 400, ""},
        {"GET  /?key=KEY HTTP/1.1\r\nHost: band\r\n\r\n", 400, ""},
        {"GET /?key=KEY\x01 HTTP/1.1\r\nHost: band\r\n\r\n", 400, ""},
        {"\x16\x03\x01\x02\x10\x01\x20\x01\xfc\x03\x03\r\n\r\n", 400, ""},  // like a TLS greeting
        {"GET /?key=KEY HTTP/2.0\r\nHost: band\r\n\r\n", 505, ""},
        {"POST /command?key=KEY HTTP/1.1\r\nHost: band\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nplay\r\n0\r\n\r\n", 501, ""},
        {"POST /command?key=KEY HTTP/1.1\r\nHost: band\r\nContent-Length: 4\r\nContent-Length: 5\r\n\r\nplay", 400, ""},
        {"POST /command?key=KEY HTTP/1.1\r\nHost: band\r\nContent-Length: -1\r\n\r\n", 400, ""},
        {"POST /command?key=KEY HTTP/1.1\r\nHost: band\r\nContent-Length: 20000\r\n\r\n", 413, ""},
        {"DELETE /?key=KEY HTTP/1.1\r\nHost: band\r\n\r\n", 405, ""},
        {"POST /app.js?key=KEY HTTP/1.1\r\nHost: band\r\nContent-Length: 0\r\n\r\n", 405, ""},
    };
    for (const auto& c : cases) {
        const QByteArray request = QByteArray(c.request).replace("KEY", kKey);
        SCOPED_TRACE(request.toStdString());
        const QByteArray response = TLoopbackClient(port_).Request(request);
        EXPECT_EQ(StatusOf(response), c.status) << response.left(200).toStdString();
        EXPECT_TRUE(response.contains(QByteArray(c.contains).replace("KEY", kKey))) << response.left(400).toStdString();
        EXPECT_TRUE(response.contains("Content-Security-Policy: default-src 'none'; script-src 'self';"));
        if (c.status == 403) {
            // Nothing but the refusal (for the page, its few words, never the page itself or
            // the key), and the connection ends.
            const bool page = QByteArray(c.request).startsWith("GET /?") || QByteArray(c.request).startsWith("GET / ");
            EXPECT_EQ(BodyOf(response).isEmpty(), !page);
            EXPECT_FALSE(BodyOf(response).contains("app.js"));
            EXPECT_FALSE(BodyOf(response).contains(kKey));
            EXPECT_TRUE(response.contains("Connection: close"));
        }
    }
    // The server is still there after all that.
    EXPECT_EQ(StatusOf(Get("/?key=" + kKey)), 200);
}

TEST_F(BandServer, OversizedAndNeverEndingRequestsAreCutOff)
{
    TBandLimits limits;
    limits.RequestTimeoutMs = 300;
    server_.SetLimits(limits);
    // A head beyond 16 KiB, whether it ever ends or not.
    const QByteArray big = "GET /?key=" + kKey + " HTTP/1.1\r\nHost: band\r\nX-Fill: " + QByteArray(kMaxRequestBytes, 'a');
    EXPECT_EQ(StatusOf(TLoopbackClient(port_).Request(big)), 431);
    EXPECT_EQ(StatusOf(TLoopbackClient(port_).Request(big + "\r\n\r\n")), 431);
    // A head that never ends, and one with bare line feeds (which never ends either): closed unanswered.
    for (const QByteArray& unfinished : {QByteArray("GET /?key=" + kKey + " HTTP/1.1\r\nHost: band\r\n"),
                                         QByteArray("GET /?key=" + kKey + " HTTP/1.1\nHost: band\n\n")}) {
        TLoopbackClient client(port_);
        client.Send(unfinished);
        EXPECT_TRUE(client.WaitClosed());
        EXPECT_TRUE(client.Received().isEmpty());
    }
    // A kept-alive connection serves several requests, one after another.
    TLoopbackClient kept(port_);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(StatusOf(kept.Request("GET /style.css?key=" + kKey + " HTTP/1.1\r\nHost: band\r\n\r\n")), 200);
    EXPECT_EQ(StatusOf(Get("/?key=" + kKey)), 200);
}

TEST_F(BandServer, EveryPageGetsEachNewStateAndTheCurrentOneOnConnecting)
{
    std::vector<std::unique_ptr<TLoopbackClient>> pages;
    for (int i = 0; i < 50; ++i)
        pages.push_back(Listen());
    ASSERT_TRUE(SpinUntil([&] { return server_.StreamCount() == 50; }));
    for (const auto& page : pages) {
        ASSERT_TRUE(page->WaitFor("retry: 1000\n\n"));
        EXPECT_TRUE(page->Received().startsWith("HTTP/1.1 200 OK\r\n"));
        EXPECT_TRUE(page->Received().contains("Content-Type: text/event-stream"));
    }
    server_.Publish(R"({"line":"eins"})");
    server_.Publish(R"({"line":"eins"})");  // unchanged: not sent again
    server_.Publish(R"({"line":"zwei"})");
    for (const auto& page : pages) {
        ASSERT_TRUE(page->WaitFor(R"(data: {"line":"zwei"})"));
        EXPECT_EQ(page->Count("data: "), 2);
        EXPECT_LT(page->Received().indexOf("eins"), page->Received().indexOf("zwei"));
    }
    // A page that comes (back) later sees the state at once.
    const auto late = Listen();
    EXPECT_TRUE(late->WaitFor(R"(data: {"line":"zwei"})" "\n\n"));
    // A live connection needs the key like every request.
    EXPECT_EQ(StatusOf(TLoopbackClient(port_).Request("GET /events?key=00 HTTP/1.1\r\nHost: band\r\n\r\n")), 403);

    // A new key: every page opened with the old one is shut out at once, and stays out.
    server_.SetKey(QStringLiteral("ffeeddccbbaa99887766554433221100"));
    for (const auto& page : pages)
        EXPECT_TRUE(page->WaitClosed());
    EXPECT_EQ(server_.StreamCount(), 0);
    EXPECT_EQ(StatusOf(TLoopbackClient(port_).Request("GET /events?key=" + kKey + " HTTP/1.1\r\nHost: band\r\n\r\n")), 403);
    const auto renewed = Listen("ffeeddccbbaa99887766554433221100");
    EXPECT_TRUE(renewed->WaitFor(R"(data: {"line":"zwei"})"));
}

TEST_F(BandServer, APageThatStopsReadingIsDroppedAndTheOthersGoOn)
{
    TBandLimits limits;
    limits.MaxQueuedBytes = 64 * 1024;
    server_.SetLimits(limits);
    TStalledSocket stalled(port_);
    ASSERT_TRUE(stalled.Open());
    stalled.Send("GET /events?key=" + kKey + " HTTP/1.1\r\nHost: band\r\n\r\n");
    const auto reader = Listen();
    ASSERT_TRUE(SpinUntil([&] { return server_.StreamCount() == 2; }));

    // States of 2 KiB, far more than the stalled page's queue and its socket buffers hold.
    const QByteArray filler(2048, 'x');
    int sent = 0;
    while (server_.StreamCount() == 2 && sent < 20000) {
        server_.Publish(QByteArray::number(++sent) + filler);
        if (sent % 16 == 0) {
            ASSERT_TRUE(reader->WaitFor("data: " + QByteArray::number(sent) + 'x'));
        }
    }
    EXPECT_EQ(server_.StreamCount(), 1) << "the stalled page was never dropped";
    server_.Publish("zuletzt");
    EXPECT_TRUE(reader->WaitFor("data: zuletzt\n\n"));
    EXPECT_TRUE(reader->Connected());
}

TEST_F(BandServer, AThousandIdleConnectionsDoNotLockThePagesOut)
{
    TBandLimits limits;
    limits.MaxConnections = 200;
    server_.SetLimits(limits);
    const auto page = Listen();
    ASSERT_TRUE(SpinUntil([&] { return server_.StreamCount() == 1; }));
    std::vector<std::unique_ptr<TStalledSocket>> idle;
    for (int i = 0; i < 1000; ++i) {
        idle.push_back(std::make_unique<TStalledSocket>(port_));
        if (i % 20 == 19)  // the server takes them in as they come
            Settle();
    }
    Settle();
    EXPECT_LE(server_.ConnectionCount(), 200);
    // The live page was never the one to go, and a new visitor is served.
    EXPECT_EQ(server_.StreamCount(), 1);
    EXPECT_TRUE(page->Connected());
    EXPECT_EQ(StatusOf(Get("/?key=" + kKey)), 200);
    server_.Publish("weiter");
    EXPECT_TRUE(page->WaitFor("data: weiter\n\n"));
}

TEST_F(BandServer, RemoteCommandsOnlyWhenAllowed)
{
    std::vector<TBandCommand> commands;
    QObject::connect(&server_, &TBandServer::CommandRequested, [&](TBandCommand command) { commands.push_back(command); });
    const auto post = [&](const QByteArray& body) {
        return StatusOf(TLoopbackClient(port_).Request("POST /command?key=" + kKey + " HTTP/1.1\r\nHost: band\r\nContent-Length: " +
                                                       QByteArray::number(body.size()) + "\r\n\r\n" + body));
    };
    EXPECT_EQ(post("play"), 403);
    server_.SetRemote(true);
    const struct {
        const char* body;
        int status;
    } cases[] = {{"play", 204}, {"stop", 204}, {"next", 204}, {"previous", 204}, {"dance", 400}, {"", 400}};
    for (const auto& c : cases)
        EXPECT_EQ(post(c.body), c.status) << c.body;
    EXPECT_EQ(StatusOf(Get("/command?key=" + kKey)), 405);
    ASSERT_TRUE(SpinUntil([&] { return commands.size() == 4; }));
    EXPECT_EQ(commands, (std::vector<TBandCommand>{TBandCommand::Play, TBandCommand::Stop, TBandCommand::Next, TBandCommand::Previous}));
}

TEST_F(BandServer, APortInUseOrAForeignAddressIsRefusedWithAReason)
{
    TBandServer second;
    const QString taken = second.Start(QStringLiteral("127.0.0.1"), port_);
    EXPECT_TRUE(taken.startsWith(QStringLiteral("Der Port %1 ist schon belegt").arg(port_))) << taken.toStdString();
    EXPECT_FALSE(second.Listening());
    EXPECT_EQ(second.Start(QStringLiteral("keine.adresse"), 0), QStringLiteral("\"keine.adresse\" ist keine IP-Adresse."));
    EXPECT_TRUE(second.Start(QStringLiteral("192.0.2.1"), 0).contains(QStringLiteral("gehört zu keiner Netzwerkverbindung")));
    EXPECT_EQ(StatusOf(Get("/?key=" + kKey)), 200);  // the first one serves on
}

TEST(BandServerSettings, FollowsTheSettingsAndKeepsThePagesWhereItCan)
{
    TBandServer server;
    TSettings settings;
    settings.BandViewKey = QString::fromLatin1(kKey);
    settings.BandViewAddress = QStringLiteral("127.0.0.1");
    // A free port for the test: taken from a server that then gives it back.
    quint16 port = 0;
    {
        TBandServer probe;
        ASSERT_EQ(probe.Start(QStringLiteral("127.0.0.1"), 0), QString());
        port = probe.Port();
    }
    settings.BandViewPort = port;
    EXPECT_EQ(server.Apply(settings), QString());
    EXPECT_FALSE(server.Listening());  // off by default

    settings.BandViewActive = true;
    ASSERT_EQ(server.Apply(settings), QString());
    ASSERT_TRUE(server.Listening());
    EXPECT_EQ(server.Port(), port);
    TLoopbackClient page(port);
    page.Send("GET /events?key=" + kKey + " HTTP/1.1\r\nHost: band\r\n\r\n");
    ASSERT_TRUE(SpinUntil([&] { return server.StreamCount() == 1; }));

    // Remote control switched on: the page stays connected.
    settings.BandViewRemote = true;
    EXPECT_EQ(server.Apply(settings), QString());
    Settle();
    EXPECT_TRUE(page.Connected());
    EXPECT_EQ(StatusOf(TLoopbackClient(port).Request("POST /command?key=" + kKey +
                                                     " HTTP/1.1\r\nHost: band\r\nContent-Length: 4\r\n\r\nstop")),
              204);

    // A port that another program holds: the reason, and nothing listens.
    TBandServer other;
    ASSERT_EQ(other.Start(QStringLiteral("127.0.0.1"), 0), QString());
    settings.BandViewPort = other.Port();
    EXPECT_TRUE(server.Apply(settings).contains(QStringLiteral("ist schon belegt")));
    EXPECT_FALSE(server.Listening());
    EXPECT_TRUE(page.WaitClosed());

    settings.BandViewActive = false;
    EXPECT_EQ(server.Apply(settings), QString());
    EXPECT_FALSE(server.Listening());
}
