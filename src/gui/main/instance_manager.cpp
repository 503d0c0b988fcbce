#include "main/instance_manager.h"

#include "document/set_list.h"
#include "song/audio/audio_song.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace kantiro::gui {

namespace {

// Each argument on a line of its own, as UTF-8; an empty line ends the message.
QByteArray Encode(const QStringList& arguments)
{
    QByteArray message;
    for (const QString& argument : arguments)
        message += argument.toUtf8() + "\r\n";
    return message + "\r\n";
}

}  // namespace

QString TInstanceManager::ServerName(const QString& suffix)
{
    // One program per desktop session: the display is part of the name, so a start on another
    // display (or in another login) never hands its song to a window the user may not see.
    QString display = QString::fromLocal8Bit(qgetenv("WAYLAND_DISPLAY"));
    if (display.isEmpty())
        display = QString::fromLocal8Bit(qgetenv("DISPLAY"));
    display.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    const QString name = QStringLiteral("kantiro4-%1%2").arg(display.isEmpty() ? QStringLiteral("ohne-anzeige") : display, suffix);
    // The session's own runtime folder, which only this user can enter; without one a name
    // per user in the temporary folder, where the socket itself is the user's alone.
    const QString runtime = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return QDir(runtime).filePath(name);
    return QStringLiteral("%1-%2").arg(name).arg(::getuid());
}

TInstanceManager::TInstanceManager(const QString& serverName, QObject* parent) : QObject(parent), serverName_(serverName)
{
}

TInstanceManager::~TInstanceManager() = default;

bool TInstanceManager::HandOver(const QStringList& arguments, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(Encode(arguments));
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // The first instance answers once it has taken the arguments.
    return socket.waitForReadyRead(timeoutMs) && socket.readAll().startsWith("1");
}

bool TInstanceManager::Listen(QString* error)
{
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(serverName_)) {
        // A socket left behind by a program that ended without closing it: nobody answers there.
        QLocalServer::removeServer(serverName_);
        if (!server_->listen(serverName_)) {
            if (error)
                *error = server_->errorString();
            return false;
        }
    }
    connect(server_, &QLocalServer::newConnection, this, &TInstanceManager::Accept);
    return true;
}

void TInstanceManager::Accept()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        socket->setProperty("received", QByteArray());
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            const QByteArray received = socket->property("received").toByteArray() + socket->readAll();
            socket->setProperty("received", received);
            if (!received.endsWith("\r\n\r\n") && received != "\r\n")
                return;
            QStringList arguments = QString::fromUtf8(received).split(QStringLiteral("\r\n"));
            while (!arguments.isEmpty() && arguments.last().isEmpty())
                arguments.removeLast();
            socket->write("1");
            socket->flush();
            Q_EMIT FilesHandedOver(arguments);
        });
    }
}

QString FirstSongOf(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        const QString suffix = QFileInfo(argument).suffix().toLower();
        if (suffix == QLatin1String("mid") || suffix == QLatin1String("kar") || IsSetListFile(argument) ||
            IsAudioSongFile(argument))
            return argument;
    }
    return {};
}

}  // namespace kantiro::gui
