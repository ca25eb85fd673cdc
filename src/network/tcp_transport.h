#pragma once

#include <functional>
#include <memory>
#include <string>

#include "net_core.h"

class QTcpServer;
class QTcpSocket;

namespace tamlo {

// The network core's connection over TCP: the server listens and talks to the one connection it
// accepted (a second is sent kind −7 and closed); the client connects. Events arrive through
// the Qt event loop of whoever owns it.
class TcpTransport final : public NetTransport {
public:
    TcpTransport();
    ~TcpTransport() override;
    TcpTransport(const TcpTransport&) = delete;
    TcpTransport& operator=(const TcpTransport&) = delete;

    void SetCore(NetCore* core) { core_ = core; }
    // Told the peer's address when a connection is taken, and when a second one is refused.
    void OnConnected(std::function<void(const std::string& peer)> hook) { connected_ = std::move(hook); }
    void OnRefused(std::function<void(const std::string& peer)> hook) { refused_ = std::move(hook); }
    // A client's attempt failed before it connected.
    void OnFailed(std::function<void()> hook) { failed_ = std::move(hook); }
    // The connection was taken or given up by the peer, once it had been made.
    void OnLost(std::function<void()> hook) { lost_ = std::move(hook); }
    // The owner tells the core of a new connection and of its loss itself (from OnConnected and
    // OnLost), at a moment of its own choosing; by default the transport does so after the hook.
    void TellCore(bool byTransport) { tellCore_ = byTransport; }

    // The server: listens on `address` (empty: every interface). False with a reason on failure.
    bool Listen(const std::string& address, int port, std::string& error);
    // The client: connects to host:port; OnConnected or OnFailed tells how it went.
    void Connect(const std::string& host, int port);
    bool HasConnection() const { return socket_ != nullptr; }
    // The port the server listens on (the one the system chose for port 0).
    int Port() const;

    void Write(const NetFrame& frame) override;
    void Close() override;

private:
    void Take(QTcpSocket* socket);

    NetCore* core_ = nullptr;
    std::unique_ptr<QTcpServer> server_;
    QTcpSocket* socket_ = nullptr;
    bool established_ = false;
    bool tellCore_ = true;
    std::function<void(const std::string&)> connected_;
    std::function<void(const std::string&)> refused_;
    std::function<void()> failed_;
    std::function<void()> lost_;
};

}  // namespace tamlo
