/*
 * Serves the band view over HTTP on the owning thread's event loop. Accept wraps each new socket
 * in a TClient, Read buffers its bytes for ParseHttpRequest, and Handle answers each complete
 * request, checking the path, then the key, then the method. A client on /events becomes a stream
 * that only Publish and Sweep's heartbeat write to. Sweep runs every 250 ms while listening and
 * drops connections that outstay their limits. Drop and Forget null a client's socket at once but
 * erase its entry only on a later event-loop turn, so loops over clients_ may drop clients as they
 * go.
 */
#include "band_server.h"

#include "band_page.h"
#include "http_request.h"
#include "http_response.h"

#include "settings/access_key.h"
#include "settings/settings.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace kantiro::bandview {

namespace {

constexpr int kSweepMs = 250;
constexpr int kClosingMs = 5000;  // a refused client that does not take its answer is cut off

// Wraps a state in one server-sent event; each line needs its own "data: " prefix, so "a\nb"
// becomes "data: a\ndata: b\n\n", and the blank line ends the event.
QByteArray EventFrame(const QByteArray& state)
{
    QByteArray data = state;
    return "data: " + data.replace('\n', "\ndata: ") + "\n\n";
}

// Matches the trimmed body exactly against the command names, so "next\r\n" gives Next; on no
// match `command` is left untouched and false is returned.
bool CommandOf(const QByteArray& body, TBandCommand& command)
{
    static const struct {
        const char* Name;
        TBandCommand Command;
    } kCommands[] = {{"play", TBandCommand::Play}, {"stop", TBandCommand::Stop},
                     {"next", TBandCommand::Next}, {"previous", TBandCommand::Previous},
                     {"keyup", TBandCommand::KeyUp}, {"keydown", TBandCommand::KeyDown},
                     {"keyreset", TBandCommand::KeyReset}};
    for (const auto& entry : kCommands) {
        if (body.trimmed() == entry.Name) {
            command = entry.Command;
            return true;
        }
    }
    return false;
}

}  // namespace

TBandServer::TBandServer(QObject* parent) : QObject(parent), listener_(new QTcpServer(this)), sweep_(new QTimer(this))
{
    qRegisterMetaType<TBandCommand>();
    connect(listener_, &QTcpServer::newConnection, this, &TBandServer::Accept);
    sweep_->setInterval(kSweepMs);
    connect(sweep_, &QTimer::timeout, this, &TBandServer::Sweep);
    sinceEvent_.start();
}

TBandServer::~TBandServer()
{
    Stop();
}

QString TBandServer::Start(const QString& address, quint16 port)
{
    // Stopping first drops every client of an earlier listener, so a restart never keeps
    // connections from the old address.
    Stop();
    QHostAddress host(QHostAddress::Any);
    if (!address.trimmed().isEmpty() && !host.setAddress(address.trimmed()))
        return tr("\"%1\" ist keine IP-Adresse.").arg(address);
    if (listener_->listen(host, port)) {
        address_ = address.trimmed();
        port_ = port;
        sweep_->start();
        return QString();
    }
    switch (listener_->serverError()) {
    case QAbstractSocket::AddressInUseError:
        return tr("Der Port %1 ist schon belegt (von einem anderen Programm oder einem zweiten Kantiro). "
                  "Bitte einen anderen Port wählen.")
            .arg(port);
    case QAbstractSocket::SocketAddressNotAvailableError:
        return tr("Die Adresse %1 gehört zu keiner Netzwerkverbindung dieses Rechners.").arg(address);
    case QAbstractSocket::SocketAccessError:
        return tr("Der Port %1 darf nicht benutzt werden (Ports unter 1024 sind dem System vorbehalten).").arg(port);
    default:
        return tr("Die Bandansicht kann nicht auf Port %1 lauschen: %2").arg(port).arg(listener_->errorString());
    }
}

QString TBandServer::Apply(const TSettings& settings)
{
    // The key and the remote flag are applied before the active check, so a key change closes the
    // pages even when the server stays on the same port.
    SetKey(settings.BandViewKey);
    SetRemote(settings.BandViewRemote);
    if (!settings.BandViewActive || !IsAccessKey(settings.BandViewKey)) {
        Stop();
        return QString();
    }
    const auto port = static_cast<quint16>(settings.BandViewPort);
    // An unchanged address and port keep listening, so the open pages and streams survive.
    if (Listening() && address_ == settings.BandViewAddress.trimmed() && port_ == port)
        return QString();
    return Start(settings.BandViewAddress, port);
}

void TBandServer::Stop()
{
    listener_->close();
    sweep_->stop();
    // Drop only queues the erase from clients_, so this loop over it stays valid.
    for (const auto& client : clients_)
        Drop(*client);
}

bool TBandServer::Listening() const
{
    return listener_->isListening();
}

bool TBandServer::PortTaken() const
{
    return !Listening() && listener_->serverError() == QAbstractSocket::AddressInUseError;
}

quint16 TBandServer::Port() const
{
    return listener_->serverPort();
}

void TBandServer::SetKey(const QString& key)
{
    const QByteArray newKey = key.toLatin1();
    // Applying the same key again does nothing, so Apply with unchanged settings keeps every page
    // connected.
    if (newKey == key_)
        return;
    key_ = newKey;
    for (const auto& client : clients_)
        Drop(*client);
}

int TBandServer::ConnectionCount() const
{
    return static_cast<int>(std::count_if(clients_.begin(), clients_.end(), [](const auto& client) { return client->Socket != nullptr; }));
}

int TBandServer::StreamCount() const
{
    return static_cast<int>(std::count_if(clients_.begin(), clients_.end(), [](const auto& client) {
        return client->Socket && client->Streaming && !client->Closing;
    }));
}

void TBandServer::Publish(const QByteArray& state)
{
    // A repeated state sends nothing and does not count as activity for the heartbeat.
    if (state == state_)
        return;
    state_ = state;
    const QByteArray frame = EventFrame(state_);
    for (const auto& client : clients_)
        if (client->Socket && client->Streaming && !client->Closing)
            Send(*client, frame);
    sinceEvent_.restart();
}

void TBandServer::Accept()
{
    while (QTcpSocket* socket = listener_->nextPendingConnection()) {
        // At the limit, the longest-idle non-streaming connection makes room; when all of them are
        // streams, the newcomer is aborted unanswered.
        if (ConnectionCount() >= limits_.MaxConnections && !EvictIdle()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto client = std::make_unique<TClient>();
        client->Socket = socket;
        client->Since.start();
        // Every line change is a few hundred bytes that should leave at once.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        // The lambdas look the client up by socket on each signal, because its TClient may already
        // have been erased by then.
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            if (TClient* found = Find(socket))
                Read(*found);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { Forget(socket); });
        clients_.push_back(std::move(client));
    }
}

void TBandServer::Read(TClient& client)
{
    if (client.Closing || client.Streaming) {
        // Nothing more is expected from it; what it sends is thrown away unread.
        client.Socket->skip(client.Socket->bytesAvailable());
        return;
    }
    // Reads at most one byte beyond kMaxRequestBytes, enough for ParseHttpRequest to see an
    // oversized head and refuse it with 431 instead of waiting for more.
    client.Buffer += client.Socket->read(kMaxRequestBytes + 1 - client.Buffer.size());
    // Loops so that several pipelined requests in one buffer are answered in order; it stops once
    // Handle drops the client, starts closing it or turns it into a stream.
    while (client.Socket && !client.Closing && !client.Streaming) {
        const THttpParseResult parsed = ParseHttpRequest(client.Buffer);
        if (parsed.State == THttpParse::NeedMore) {
            if (client.Socket->bytesAvailable() > 0 && client.Buffer.size() <= kMaxRequestBytes)
                client.Buffer += client.Socket->read(kMaxRequestBytes + 1 - client.Buffer.size());
            else
                return;
            continue;
        }
        if (parsed.State == THttpParse::Refused) {
            // A malformed request is answered with its status and the connection is closed,
            // because where a next request would start is unknown.
            Answer(client, HttpResponse(parsed.Status, QByteArray(), QByteArray(), false), false);
            return;
        }
        client.Buffer.remove(0, parsed.Consumed);
        Handle(client, parsed.Request);
    }
}

void TBandServer::Handle(TClient& client, const THttpRequest& request)
{
    const bool keepAlive = request.KeepAlive;
    const auto answer = [&](int status) { Answer(client, HttpResponse(status, QByteArray(), QByteArray(), keepAlive), keepAlive); };
    // The page in the reader's language; a request that names none gets the program's own.
    const TUiLanguage language = PageLanguage(request.AcceptLanguage, CurrentUiLanguage());
    const TPageFile* file = FindPageFile(request.Path, language);
    const bool events = request.Path == "/events", command = request.Path == "/command";
    // Unknown paths get 404 before the key is checked, so they answer the same with or without a
    // key.
    if (!file && !events && !command)
        return answer(404);
    // The key before anything else is looked at: without it the answer says nothing more.
    if (!request.KeyGiven || !SameAccessKey(request.Key, key_)) {
        // Only a page load gets the readable refusal page, with its body for GET only; the script,
        // style, events and commands get a bare 403, and every refusal closes the connection.
        const bool page = request.Path == "/" && (request.Method == "GET" || request.Method == "HEAD");
        const TPageFile& refused = KeyRefusedPage(language);
        return Answer(
            client,
            page ? HttpResponse(403, refused.ContentType, refused.Content, false, request.Method == "GET", refused.Language)
                 : HttpResponse(403, QByteArray(), QByteArray(), false),
            false);
    }
    if (file) {
        const bool head = request.Method == "HEAD";
        if (!head && request.Method != "GET")
            return answer(405);
        const QByteArray content = request.Path == "/" ? PageWithKey(*file, key_) : file->Content;
        return Answer(client, HttpResponse(200, file->ContentType, content, keepAlive, !head, file->Language), keepAlive);
    }
    if (events) {
        if (request.Method != "GET")
            return answer(405);
        client.Streaming = true;
        // The stream head goes out together with the last published state, if there is one, so a
        // new page shows it without waiting for the next change.
        Send(client, EventStreamHead() + (state_.isEmpty() ? QByteArray() : EventFrame(state_)));
        return;
    }
    if (request.Method != "POST")
        return answer(405);
    if (!remote_)
        return Answer(client, HttpResponse(403, QByteArray(), QByteArray(), false), false);
    TBandCommand wanted = TBandCommand::Stop;
    if (!CommandOf(request.Body, wanted))
        return answer(400);
    answer(204);
    // The owner acts after this request is done with, on its own turn of the event loop.
    QMetaObject::invokeMethod(this, [this, wanted] { Q_EMIT CommandRequested(wanted); }, Qt::QueuedConnection);
}

void TBandServer::Answer(TClient& client, const QByteArray& response, bool keepAlive)
{
    Send(client, response);
    // Send may have dropped the client because its write queue grew too long, in which case there
    // is nothing left to mark.
    if (!client.Socket)
        return;
    client.Since.restart();
    client.Served = true;
    if (!keepAlive) {
        client.Closing = true;
        client.Socket->disconnectFromHost();  // after what is queued has gone out
    }
}

void TBandServer::Send(TClient& client, const QByteArray& bytes)
{
    QTcpSocket* socket = client.Socket;
    socket->write(bytes);
    // A page that stops reading must not hold memory or the others up: beyond its bound it goes.
    if (socket->bytesToWrite() > limits_.MaxQueuedBytes)
        return Drop(client);
    socket->flush();
}

void TBandServer::Drop(TClient& client)
{
    if (!client.Socket)
        return;
    QTcpSocket* socket = client.Socket;
    client.Closing = true;
    socket->abort();
    // abort may already have emitted disconnected and run Forget; the second Forget then finds no
    // entry and returns.
    Forget(socket);
}

void TBandServer::Forget(QTcpSocket* socket)
{
    TClient* client = Find(socket);
    if (!client)
        return;
    client->Socket = nullptr;
    socket->deleteLater();
    // The entry goes on the next sweep or accept, never while a loop over the clients runs.
    QMetaObject::invokeMethod(
        this,
        [this] {
            std::erase_if(clients_, [](const auto& entry) { return entry->Socket == nullptr; });
        },
        Qt::QueuedConnection);
}

TBandServer::TClient* TBandServer::Find(const QTcpSocket* socket)
{
    for (const auto& client : clients_)
        if (client->Socket == socket)
            return client.get();
    return nullptr;
}

bool TBandServer::EvictIdle()
{
    // Picks the non-streaming client that has been idle longest, closing ones included; streams
    // are never evicted.
    TClient* oldest = nullptr;
    for (const auto& client : clients_)
        if (client->Socket && !client->Streaming && (!oldest || client->Since.elapsed() > oldest->Since.elapsed()))
            oldest = client.get();
    if (!oldest)
        return false;
    Drop(*oldest);
    return true;
}

void TBandServer::Sweep()
{
    // Decided once per sweep, so every stream gets the same heartbeat, and only when nothing was
    // published for HeartbeatMs.
    const bool beat = sinceEvent_.elapsed() >= limits_.HeartbeatMs;
    for (const auto& entry : clients_) {
        TClient& client = *entry;
        if (!client.Socket)
            continue;
        if (client.Closing) {
            if (client.Since.elapsed() > kClosingMs)
                Drop(client);
        } else if (client.Streaming) {
            if (beat)
                Send(client, "event: beat\ndata: 1\n\n");
        } else if (client.Since.elapsed() > (client.Served ? limits_.KeepAliveMs : limits_.RequestTimeoutMs)) {
            // A connection that has not finished a request within RequestTimeoutMs, or stays
            // silent for KeepAliveMs after its last answer, is dropped.
            Drop(client);
        }
    }
    if (beat)
        sinceEvent_.restart();
}

}  // namespace kantiro::bandview
