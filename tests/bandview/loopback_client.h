#pragma once

#include <QByteArray>
#include <QTcpSocket>

#include <functional>
#include <memory>

namespace kantiro::test {

// Runs the event loop until `done` holds (or a generous safety limit passes, which fails the
// waiting test rather than measuring anything). Returns whether `done` held.
bool SpinUntil(const std::function<bool()>& done, int limitMs = 20000);

// A client on loopback that collects everything the server sends.
class TLoopbackClient {
public:
    explicit TLoopbackClient(quint16 port);
    void Send(const QByteArray& bytes);
    // Sends the request and waits until the server has answered it (head and Content-Length
    // body) or closed the connection.
    QByteArray Request(const QByteArray& request);
    // Waits until the received bytes contain `text` a given number of times.
    bool WaitFor(const QByteArray& text, int count = 1);
    bool Connected() const { return socket_->state() == QAbstractSocket::ConnectedState; }
    bool WaitClosed();
    const QByteArray& Received() const { return received_; }
    int Count(const QByteArray& text) const { return static_cast<int>(received_.count(text)); }
    void Clear() { received_.clear(); }

private:
    std::unique_ptr<QTcpSocket> socket_;
    QByteArray received_;
};

// The status code of a response ("HTTP/1.1 403 Forbidden" gives 403), 0 without one.
int StatusOf(const QByteArray& response);
// The body after the head.
QByteArray BodyOf(const QByteArray& response);

// A plain socket that connects and then never reads (a page on a phone that went to sleep),
// with a small receive buffer so that the server's queue fills soon.
class TStalledSocket {
public:
    explicit TStalledSocket(quint16 port, int receiveBuffer = 4096);
    ~TStalledSocket();
    TStalledSocket(const TStalledSocket&) = delete;
    TStalledSocket& operator=(const TStalledSocket&) = delete;
    void Send(const QByteArray& bytes);
    bool Open() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace kantiro::test
