#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace kantiro {
struct TSettings;
}

class QTcpServer;
class QTcpSocket;
class QTimer;

namespace kantiro::bandview {

// What the page's remote buttons ask for; the owner routes them through its key handlers.
enum class TBandCommand { Play, Stop, Next, Previous, KeyUp, KeyDown, KeyReset };

// Limits that keep the program safe from any client: a page that stops reading, a flood of
// idle connections, oversized or malformed requests.
struct TBandLimits {
    int MaxConnections = 200;           // beyond it the oldest connection without a request goes
    qint64 MaxQueuedBytes = 256 * 1024;  // a live page further behind than this is dropped
    int RequestTimeoutMs = 10000;       // to send a complete request after connecting
    int KeepAliveMs = 15000;            // between two requests on one connection
    int HeartbeatMs = 2000;             // a live page hears at least this often that all is well
};

// The band view's web server: the page, its script and style (compiled in) and the live stream
// of state messages (server-sent events) on /events, and /command for the remote buttons.
// Every request must carry the access key (?key=…), compared in constant time: a missing or
// wrong key gets 403 and nothing else; any other path gets 404. It runs on the event loop of
// the thread that owns it (the UI thread); sending a state to 50 pages is 50 small writes.
// Thread safety: one thread only, the one that created it.
class TBandServer : public QObject {
    Q_OBJECT
public:
    explicit TBandServer(QObject* parent = nullptr);
    ~TBandServer() override;

    // Listens on `address` (empty: all interfaces) and `port` (0: any free one, for tests).
    // Returns an empty text on success, else the reason for the user (port taken, foreign address).
    QString Start(const QString& address, quint16 port);
    void Stop();
    bool Listening() const;
    // The last Start failed because another program (or another Kantiro) listens on the port.
    bool PortTaken() const;
    quint16 Port() const;

    // Follows the settings BandViewActive, BandViewAddress, BandViewPort, BandViewKey and
    // BandViewRemote: stops when off, starts (or moves to a new address or port) when on, and
    // keeps the open pages when only the remote control changed. Returns the reason for the user
    // when it cannot listen, else an empty text.
    QString Apply(const TSettings& settings);

    // A new key takes effect at once: every connection opened with the old one is closed.
    void SetKey(const QString& key);
    // Whether /command is taken (else 403).
    void SetRemote(bool allowed) { remote_ = allowed; }
    void SetLimits(const TBandLimits& limits) { limits_ = limits; }

    // The state for the pages (one line of JSON). Sent to every live page when it differs from
    // the last one; a page that connects gets the last one at once.
    void Publish(const QByteArray& state);

    int ConnectionCount() const;
    int StreamCount() const;

Q_SIGNALS:
    void CommandRequested(kantiro::bandview::TBandCommand command);

private:
    struct TClient {
        QTcpSocket* Socket = nullptr;
        QByteArray Buffer;
        QElapsedTimer Since;  // since it connected or last finished a request
        bool Streaming = false;
        bool Served = false;  // it has completed a request before
        bool Closing = false;
    };

    void Accept();
    void Read(TClient& client);
    void Handle(TClient& client, const struct THttpRequest& request);
    void Answer(TClient& client, const QByteArray& response, bool keepAlive);
    void Send(TClient& client, const QByteArray& bytes);
    void Drop(TClient& client);
    void Sweep();
    TClient* Find(const QTcpSocket* socket);
    void Forget(QTcpSocket* socket);
    bool EvictIdle();

    QTcpServer* listener_ = nullptr;
    QTimer* sweep_ = nullptr;
    std::vector<std::unique_ptr<TClient>> clients_;
    QByteArray key_;
    bool remote_ = false;
    TBandLimits limits_;
    QString address_;           // what it listens on, as given to Start
    quint16 port_ = 0;
    QByteArray state_;          // the last state published
    QElapsedTimer sinceEvent_;  // since the streams last got anything
};

}  // namespace kantiro::bandview

Q_DECLARE_METATYPE(kantiro::bandview::TBandCommand)
