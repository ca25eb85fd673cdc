/*
 * Carries the core's frames over one QTcpSocket, as a listening server or a connecting client.
 * Take wires a socket's reads into NetCore::BytesArrived and its disconnection into the lost hook
 * and ConnectionLost, and `established_` gates both writes and loss reports. Connection, refusal,
 * failure and loss are reported through the optional hooks and, unless TellCore(false) was set, to
 * the core.
 */
#include "tcp_transport.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace tamlo {

namespace {

std::string PeerOf(const QTcpSocket& socket)
{
    // Gives "address:port" for the hooks.
    return socket.peerAddress().toString().toStdString() + ":" + std::to_string(socket.peerPort());
}

}  // namespace

TcpTransport::TcpTransport() = default;

TcpTransport::~TcpTransport()
{
    if (socket_) {
        // Signals are cut before abort, so no handler capturing this object runs while it is being
        // destroyed.
        socket_->disconnect();
        socket_->abort();
        delete socket_;
    }
}

bool TcpTransport::Listen(const std::string& address, int port, std::string& error)
{
    server_ = std::make_unique<QTcpServer>();
    const QHostAddress host =
        address.empty() ? QHostAddress(QHostAddress::Any) : QHostAddress(QString::fromStdString(address));
    // With a null host, listen is never called, so the error text is replaced with the bad address
    // itself.
    if (host.isNull() || !server_->listen(host, static_cast<quint16>(port))) {
        error = server_->errorString().toStdString();
        if (host.isNull())
            error = "not an address: " + address;
        server_.reset();
        return false;
    }
    QObject::connect(server_.get(), &QTcpServer::newConnection, server_.get(), [this] {
        // Every pending connection is handled in one pass, since one signal may stand for several.
        while (QTcpSocket* incoming = server_->nextPendingConnection()) {
            if (socket_) {
                // One game connection: whoever comes second is told so and closed.
                const NetFrame refusal = NetCore::RefusalFrame();
                incoming->write(reinterpret_cast<const char*>(refusal.data()), static_cast<qint64>(refusal.size()));
                incoming->flush();
                // The refused socket deletes itself once its disconnection completes; the game
                // connection is not touched.
                if (refused_)
                    refused_(PeerOf(*incoming));
                incoming->disconnectFromHost();
                QObject::connect(incoming, &QTcpSocket::disconnected, incoming, &QObject::deleteLater);
                continue;
            }
            Take(incoming);
            established_ = true;
            if (connected_)
                connected_(PeerOf(*incoming));
            if (core_ && tellCore_)
                core_->Connected();
        }
    });
    return true;
}

int TcpTransport::Port() const
{
    return server_ ? server_->serverPort() : 0;
}

void TcpTransport::Connect(const std::string& host, int port)
{
    auto* socket = new QTcpSocket();
    // Taken at once, so HasConnection is true while the attempt is still running.
    Take(socket);
    QObject::connect(socket, &QTcpSocket::connected, socket, [this, socket] {
        established_ = true;
        if (connected_)
            connected_(PeerOf(*socket));
        if (core_ && tellCore_)
            core_->Connected();
    });
    QObject::connect(socket, &QTcpSocket::errorOccurred, socket, [this, socket](QAbstractSocket::SocketError) {
        // Errors after connecting are left to the disconnected handler; only a failed attempt of
        // the current socket is torn down here.
        if (established_ || socket != socket_)
            return;
        socket_->disconnect();
        socket_->deleteLater();
        socket_ = nullptr;
        if (failed_)
            failed_();
    });
    socket->connectToHost(QString::fromStdString(host), static_cast<quint16>(port));
}

void TcpTransport::Take(QTcpSocket* socket)
{
    socket_ = socket;
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        const QByteArray bytes = socket->readAll();
        if (core_)
            core_->BytesArrived(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                static_cast<std::size_t>(bytes.size()));
    });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
        // Ignored after Close, which clears `socket_`, and for a socket that never connected.
        if (socket != socket_ || !established_)
            return;
        if (lost_)
            lost_();
        if (core_ && tellCore_)
            core_->ConnectionLost();
    });
}

void TcpTransport::Write(const NetFrame& frame)
{
    // Frames written before the connection is up are dropped, not queued.
    if (socket_ && established_)
        socket_->write(reinterpret_cast<const char*>(frame.data()), static_cast<qint64>(frame.size()));
}

void TcpTransport::Close()
{
    // Closing the server also stops any further connections being accepted.
    if (server_)
        server_->close();
    if (!socket_)
        return;
    QTcpSocket* socket = socket_;
    // Cleared before the socket's signals are cut and it disconnects, so neither the lost hook nor
    // ConnectionLost fires for a close from this side.
    socket_ = nullptr;
    established_ = false;
    socket->disconnect();
    socket->flush();
    socket->disconnectFromHost();
    socket->deleteLater();
}

}  // namespace tamlo
