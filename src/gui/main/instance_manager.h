#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

namespace kantiro::gui {

// One program per desktop session: the first start listens on a local socket that only this
// user can reach, in the session's runtime folder and named after its display; a second start
// in the same session hands its command-line arguments to it and ends.
// Thread safety: UI thread only.
class TInstanceManager : public QObject {
    Q_OBJECT
public:
    // The socket's name for this session (and, for tests, a given suffix).
    static QString ServerName(const QString& suffix = QString());

    explicit TInstanceManager(const QString& serverName = ServerName(), QObject* parent = nullptr);
    ~TInstanceManager() override;

    // Hands `arguments` to a running first instance. True when it took them: this start ends.
    bool HandOver(const QStringList& arguments, int timeoutMs = 5000);
    // Becomes the first instance. False (with the reason) when the socket cannot be set up;
    // the program then runs on without the hand-over.
    bool Listen(QString* error = nullptr);

Q_SIGNALS:
    // The arguments of a second start, one per line as they were given.
    void FilesHandedOver(const QStringList& arguments);

private:
    void Accept();

    QString serverName_;
    QLocalServer* server_ = nullptr;
};

// The first of the handed-over arguments that names a song (.mid or .kar) or a set list
// (.m3u, .m3u8), else empty.
QString FirstSongOf(const QStringList& arguments);

}  // namespace kantiro::gui
