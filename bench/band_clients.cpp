/*
 * Opens `count` TCP connections to a local server on a worker thread, each asking for
 * "/events?key=…" over HTTP, and records when events arrive. The worker's socket handlers call
 * back into the owning TBandClients, whose mutex guards a connected count and arrival times per
 * number, so the benchmark thread can read them while the worker runs.
 */
#include "band_clients.h"

#include <QHostAddress>
#include <QMetaObject>
#include <QTcpSocket>
#include <QThread>

#include <chrono>

namespace kantiro::bench {

// Steady-clock nanoseconds, so times taken on the worker thread compare with the benchmark
// thread's.
int64_t SteadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

class TBandClientsWorker : public QObject {
public:
    TBandClientsWorker(TBandClients& owner, quint16 port, QByteArray key) : owner_(owner), port_(port), key_(std::move(key)) {}

    void Start(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto* socket = new QTcpSocket(this);
            // Each socket gets its own buffer and begun flag, kept alive by the handlers' shared
            // copies.
            auto buffer = std::make_shared<QByteArray>();
            auto begun = std::make_shared<bool>(false);
            connect(socket, &QTcpSocket::connected, socket, [this, socket] {
                socket->write("GET /events?key=" + key_ + " HTTP/1.1\r\nHost: band\r\n\r\n");
            });
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer, begun] {
                // Taken before reading and parsing, so the arrival time leaves out that work.
                const int64_t now = SteadyNs();
                *buffer += socket->readAll();
                // A stream counts as begun only once "retry: " arrives, and Began runs once per
                // socket.
                if (!*begun && buffer->contains("retry: ")) {
                    *begun = true;
                    owner_.Began();
                }
                // One event a "data:" line; the title carries the state's number.
                qsizetype end;
                // Events end with a blank line; an incomplete tail stays in the buffer until the
                // rest arrives.
                while ((end = buffer->indexOf("\n\n")) >= 0) {
                    const QByteArray event = buffer->left(end);
                    buffer->remove(0, end + 2);
                    const qsizetype title = event.indexOf("\"title\":\"");
                    // The 9 skips `"title":"`, so `"title":"12"` yields 12.
                    if (event.startsWith("data: ") && title >= 0)
                        owner_.Arrived(event.mid(title + 9, event.indexOf('"', title + 9) - title - 9).toInt(), now);
                }
            });
            socket->connectToHost(QHostAddress::LocalHost, port_);
        }
    }

private:
    TBandClients& owner_;
    quint16 port_;
    QByteArray key_;
};

TBandClients::TBandClients(quint16 port, const QByteArray& key, int count) : count_(count), thread_(std::make_unique<QThread>())
{
    worker_ = new TBandClientsWorker(*this, port, key);
    worker_->moveToThread(thread_.get());
    QObject::connect(thread_.get(), &QThread::finished, worker_, &QObject::deleteLater);
    thread_->start();
    // Queued, so the sockets are created on the worker's own thread.
    QMetaObject::invokeMethod(worker_, [this, count] { worker_->Start(count); }, Qt::QueuedConnection);
}

TBandClients::~TBandClients()
{
    // Stopping the thread fires finished, which deletes the worker and its child sockets.
    thread_->quit();
    thread_->wait();
}

int TBandClients::Connected() const
{
    const std::lock_guard lock(mutex_);
    return connected_;
}

std::vector<int64_t> TBandClients::ArrivalsOf(int number) const
{
    const std::lock_guard lock(mutex_);
    const auto found = arrivals_.find(number);
    return found == arrivals_.end() ? std::vector<int64_t>() : found->second;
}

void TBandClients::Arrived(int number, int64_t ns)
{
    const std::lock_guard lock(mutex_);
    arrivals_[number].push_back(ns);
}

void TBandClients::Began()
{
    const std::lock_guard lock(mutex_);
    ++connected_;
}

}  // namespace kantiro::bench
