/*
 * Test helpers that talk to a server on loopback from the test's own thread. SpinUntil runs the Qt
 * event loop in short slices until a condition holds or a deadline passes. TLoopbackClient depends
 * on it, because its readyRead handler, the only thing that adds to received_, runs only while
 * events are processed. Request clears the buffer, sends, and waits until a whole response has
 * arrived; StatusOf and BodyOf then split those bytes. TStalledSocket uses a raw POSIX socket that
 * never reads, so the server's writes back up.
 */
#include "loopback_client.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kantiro::test {

bool SpinUntil(const std::function<bool()>& done, int limitMs)
{
    // The deadline starts counting at the call, so limitMs bounds the whole wait, not each pass.
    const QDeadlineTimer limit(limitMs);
    while (!done()) {
        if (limit.hasExpired())
            return false;
        // Without processEvents no readyRead is delivered and the condition could never change;
        // the short sleep keeps the loop from spinning at full speed.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
    return true;
}

TLoopbackClient::TLoopbackClient(quint16 port) : socket_(std::make_unique<QTcpSocket>())
{
    QObject::connect(socket_.get(), &QTcpSocket::readyRead, [this] { received_ += socket_->readAll(); });
    socket_->connectToHost(QHostAddress::LocalHost, port);
    // The result is ignored: a failed connect shows only later through Connected().
    SpinUntil([this] { return socket_->state() == QAbstractSocket::ConnectedState; });
}

void TLoopbackClient::Send(const QByteArray& bytes)
{
    socket_->write(bytes);
    socket_->flush();
}

QByteArray TLoopbackClient::Request(const QByteArray& request)
{
    // Clearing first means the result holds only this answer; bytes that were still unread from
    // earlier are dropped.
    received_.clear();
    Send(request);
    // A HEAD answer may carry Content-Length without a body, so the end of the head is enough.
    const bool headOnly = request.startsWith("HEAD ");
    const auto answered = [this, headOnly] {
        const qsizetype headEnd = received_.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return !Connected();
        if (headOnly)
            return true;
        const QByteArray head = received_.left(headEnd).toLower();
        const qsizetype field = head.indexOf("content-length: ");
        if (field < 0)
            return !Connected() || head.startsWith("http/1.1 204");
        // The 16 skips "content-length: "; for "content-length: 12\r\n" this takes "12". When the
        // field is the head's last line, no CRLF follows, and the negative count makes mid take
        // the rest.
        const qsizetype length = head.mid(field + 16, head.indexOf("\r\n", field) - field - 16).toLongLong();
        // The head, 4 bytes of blank line, then the body: with headEnd 40 and length 12, done at
        // 56 bytes.
        return received_.size() >= headEnd + 4 + length;
    };
    // A timeout is not reported; whatever arrived is returned.
    SpinUntil(answered);
    return received_;
}

bool TLoopbackClient::WaitFor(const QByteArray& text, int count)
{
    return SpinUntil([&] { return Count(text) >= count; });
}

bool TLoopbackClient::WaitClosed()
{
    return SpinUntil([this] { return !Connected(); });
}

int StatusOf(const QByteArray& response)
{
    if (!response.startsWith("HTTP/1.1 "))
        return 0;
    // "HTTP/1.1 403 Forbidden" gives mid(9, 3) = "403"; non-digits there give 0.
    return response.mid(9, 3).toInt();
}

QByteArray BodyOf(const QByteArray& response)
{
    const qsizetype headEnd = response.indexOf("\r\n\r\n");
    return headEnd < 0 ? QByteArray() : response.mid(headEnd + 4);
}

TStalledSocket::TStalledSocket(quint16 port, int receiveBuffer)
{
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd_ < 0)
        return;
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Loopback accepts into the listen queue at once; the server takes it on its next turn.
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd_);
        // -1 marks failure: Open() reports it, and Send and the destructor skip the descriptor.
        fd_ = -1;
    }
}

TStalledSocket::~TStalledSocket()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void TStalledSocket::Send(const QByteArray& bytes)
{
    if (fd_ >= 0)
        [[maybe_unused]] const ssize_t sent = ::send(fd_, bytes.constData(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL);
}

}  // namespace kantiro::test
