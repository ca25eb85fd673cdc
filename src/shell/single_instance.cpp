/*
 * Keeps one process per data folder with a QLockFile and a QLocalServer. Acquire tries the lock.
 * When another process holds it, Acquire sends a one-line message ("wake", or "settings NAME" or
 * "network NAME") to that process's server and returns false. When the lock is taken, Acquire
 * listens on a name derived from the folder. Each message that arrives there becomes
 * wakeRequested, followed by settingsRequested or networkRequested for the two named kinds.
 */
#include "single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace tamlo {

namespace {
constexpr char kWakeMessage[] = "wake\n";
constexpr char kSettingsMessage[] = "settings ";  // followed by the object name and a newline
constexpr char kNetworkMessage[] = "network ";    // the same for the network dialog
constexpr int kConnectTimeoutMs = 1000;
}  // namespace

SingleInstance::SingleInstance(const QString& dataFolder, QObject* parent)
    : QObject(parent), folder_(QDir(dataFolder).absolutePath())
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::ServerNameFor(const QString& dataFolder)
{
    const QByteArray path = QDir(dataFolder).absolutePath().toUtf8();
    // The name depends only on the absolute path: "tamlo-" plus the first 16 hex digits of its
    // SHA-256, 22 characters in all. Two starts on the same folder therefore reach the same
    // server.
    const QByteArray digest = QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("tamlo-") + QString::fromLatin1(digest);
}

bool SingleInstance::Acquire(bool settings, const QString& settingsName, bool network, const QString& networkName)
{
    QDir().mkpath(folder_);
    lock_ = std::make_unique<QLockFile>(folder_ + QStringLiteral("/tamlo.lock"));
    // A lock left by a crashed instance is taken over: QLockFile checks the owner's process.
    if (!lock_->tryLock(0)) {
        lock_.reset();
        // When both dialogs are asked for, settings is sent. The object name follows the prefix,
        // and a newline ends the message.
        WakeRunningInstance(settings  ? kSettingsMessage + settingsName.toUtf8() + '\n'
                            : network ? kNetworkMessage + networkName.toUtf8() + '\n'
                                      : QByteArray(kWakeMessage));
        return false;
    }
    const QString name = ServerNameFor(folder_);
    QLocalServer::removeServer(name);  // a socket left behind by a crash
    server_ = new QLocalServer(this);
    // UserAccessOption lets only the same user connect to the socket.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (server_->listen(name)) {
        connect(server_, &QLocalServer::newConnection, this, [this] {
            // One newConnection signal can stand for several clients, so every pending connection
            // is taken in turn.
            while (QLocalSocket* socket = server_->nextPendingConnection()) {
                connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                    // The whole message is taken from a single readyRead.
                    // `sizeof(kSettingsMessage) - 1` is 9, the prefix without its terminating
                    // null, so mid(9) of "settings Foo\n" is trimmed to "Foo". The same holds for
                    // "network ".
                    const QByteArray message = socket->readAll();
                    if (message.startsWith(kWakeMessage)) {
                        emit wakeRequested();
                    } else if (message.startsWith(kSettingsMessage)) {
                        emit wakeRequested();
                        emit settingsRequested(
                            QString::fromUtf8(message.mid(sizeof(kSettingsMessage) - 1).trimmed()));
                    } else if (message.startsWith(kNetworkMessage)) {
                        emit wakeRequested();
                        emit networkRequested(QString::fromUtf8(message.mid(sizeof(kNetworkMessage) - 1).trimmed()));
                    }
                    // The server closes each connection after one message, and the disconnected
                    // connection below then deletes the socket.
                    socket->disconnectFromServer();
                });
                connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    return true;
}

bool SingleInstance::WakeRunningInstance(const QByteArray& message) const
{
    QLocalSocket socket;
    socket.connectToServer(ServerNameFor(folder_));
    // If no server answers within a second, nothing is sent. Acquire ignores this result and
    // returns false either way.
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return false;
    socket.write(message);
    socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromServer();
    return true;
}

}  // namespace tamlo
