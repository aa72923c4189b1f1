#include "app/instance_channel.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QStringDecoder>
#include <QTimer>

namespace ramidoku {
namespace {

// A path is one line of UTF-8; anything longer than a path can be is not one.
constexpr qint64 kMaxMessage = 64 * 1024;
constexpr char kTaken = '1';
constexpr char kRefused = '0';

} // namespace

QString instanceSocketName(const QString& userDataFolder)
{
    // The runtime folder is the user's own (mode 0700); the name stays short,
    // since a socket's path has a small limit.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    const QByteArray hash
        = QCryptographicHash::hash(QDir::cleanPath(userDataFolder).toUtf8(), QCryptographicHash::Sha256)
              .toHex()
              .left(16);
    return folder + QStringLiteral("/ramidoku-") + QString::fromLatin1(hash) + QStringLiteral(".socket");
}

std::optional<QString> handedOverDocument(const QByteArray& message)
{
    if (!message.endsWith('\n'))
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString path = utf8(QByteArrayView(message).chopped(1));
    if (utf8.hasError() || !path.startsWith(u'/'))
        return std::nullopt;
    for (const QChar c : path)
        if (c.category() == QChar::Other_Control)
            return std::nullopt;
    return path;
}

bool handToRunningInstance(const QString& socketName, const QString& documentPath, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // The instance may hold its lock a moment before it listens.
    for (;;) {
        QLocalSocket socket;
        socket.connectToServer(socketName);
        if (socket.waitForConnected(int(std::max<qint64>(1, deadline.remainingTime())))) {
            socket.write(documentPath.toUtf8() + '\n');
            if (!socket.waitForBytesWritten(int(std::max<qint64>(1, deadline.remainingTime()))))
                return false;
            while (socket.bytesAvailable() < 1) {
                if (deadline.hasExpired()
                    || !socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
                    return false;
            }
            return socket.read(1) == QByteArray(1, kTaken);
        }
        if (deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
}

InstanceServer::InstanceServer(QObject* parent) : QObject(parent), server_(new QLocalServer(this))
{
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &InstanceServer::takeConnection);
}

InstanceServer::~InstanceServer() = default;

bool InstanceServer::listen(const QString& socketName)
{
    QLocalServer::removeServer(socketName);
    server_->setMaxPendingConnections(lineLimits_.connections);
    return server_->listen(socketName);
}

void InstanceServer::setLimits(ConnectionLimits limits) { lineLimits_ = limits; }

void InstanceServer::takeConnection()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        // A handful of starts at once is all a person makes: more connections
        // than that, or one that sends no whole line in time, is dropped, so
        // idle connections can never use up the window's files.
        if (open_ >= lineLimits_.connections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++open_;
        connect(socket, &QObject::destroyed, this, [this] { --open_; });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(lineLimits_.milliseconds, socket, [socket] {
            if (socket->state() != QLocalSocket::UnconnectedState)
                socket->abort();
            socket->deleteLater();
        });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kMaxMessage)
                    socket->abort();
                return;
            }
            const std::optional<QString> path = handedOverDocument(socket->readLine(kMaxMessage));
            socket->write(QByteArray(1, path ? kTaken : kRefused));
            socket->flush();
            socket->disconnectFromServer();
            if (path)
                Q_EMIT documentHandedOver(*path);
        });
    }
}

} // namespace ramidoku
