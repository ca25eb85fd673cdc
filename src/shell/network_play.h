#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "net_core.h"

namespace tamlo {

struct Session;
class TcpTransport;

// The window's side of a network game: the TCP transport and the network core on the session,
// and what they report, as signals. The window pumps the core from its event loop (`Pump`) only
// between two of its own actions.
class NetworkPlay final : public QObject, public NetObserver {
    Q_OBJECT
public:
    static constexpr int kWindowPace = 700;  // the wait before a send and after a receive

    explicit NetworkPlay(Session& session, QObject* parent = nullptr);
    ~NetworkPlay() override;

    void SetPace(int milliseconds) { pace_ = milliseconds; }

    // The server listens on every interface (IPv4 and IPv6) at `port`; false, with nothing left
    // open, when it cannot. `ownName` is UTF-8.
    bool StartServer(int port, const QString& ownName);
    // The client connects to host:port; `connectFailed` tells when nobody answers.
    void StartClient(const QString& host, int port, const QString& ownName, const QString& partnerName);
    // The user ends the connection.
    void Disconnect();

    bool Active() const { return core_ != nullptr && core_->Open(); }
    // A connection (or the listener) is being set up or is up.
    bool Busy() const { return core_ != nullptr; }
    // Work is due in the core's queue.
    bool WorkDue() const { return core_ != nullptr && core_->Open() && (lost_ || !core_->Idle()); }
    // The partner has gone and the core has not been told yet.
    bool LossDue() const { return core_ != nullptr && lost_; }
    // The connection is up: the server deals, the client sends its name (the window runs it as
    // an action of its own).
    void Greet();
    // Runs what is due (the loss first); the window calls it only outside its own actions.
    void Pump();
    // A finished game asks for the next deal.
    void RequestNextDeal();
    // The server deals anew (kind −2): "Новая" or a game from the menu.
    void SendNewDeal();
    // A chat line (trimmed, at most 50 characters).
    void SendChat(const QString& text);
    // The listening port (the one the system chose for port 0).
    int ListeningPort() const;
    // The partner's name as the window shows it (UTF-8 from the frame's Windows-1251).
    QString PartnerName() const;
    int Role() const;

    // NetObserver
    void Received(const NetMessage& message, const TablePlaces* own) override;
    void NameArrived(std::string_view name) override;
    void Chat(bool incoming, std::string_view text) override;
    void Closed(CloseReason reason) override;

signals:
    // The connection is up: the window runs `Greet`.
    void connected();
    // The client's connection could not be made (message 11).
    void connectFailed();
    // A deal was laid out from the partner's frame: the window places its controls.
    void dealReceived();
    void chatArrived(const QString& text);
    // The partner's name came: the texts that name him follow.
    void partnerNamed();
    // The connection ended; `inGame`: a game of the connection was in play. Emitted after the
    // core has closed, with the table as the last frame left it.
    void connectionEnded(bool inGame, tamlo::CloseReason reason, const QString& partner);

private:
    void Begin(int role, const QString& ownName);
    void Release();

    Session& session_;
    std::unique_ptr<TcpTransport> transport_;
    std::unique_ptr<NetCore> core_;
    // Cores and transports of ended connections, deleted once the event that ended them is over.
    std::vector<std::pair<std::unique_ptr<NetCore>, std::unique_ptr<TcpTransport>>> retired_;
    int pace_ = kWindowPace;
    bool lost_ = false;
    QString partnerName_;
};

}  // namespace tamlo
