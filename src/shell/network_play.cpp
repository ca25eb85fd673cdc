/*
 * Wraps one network game at a time for the window: `Begin` builds a TCP transport and a network
 * core on the shared session, and `NetworkPlay` registers itself as the core's observer so the
 * core's reports come back as Qt signals. A loss reported by the transport only sets `lost_`; the
 * window later calls `Pump`, which hands the loss to the core before any further timed work. When
 * a connection ends or fails, `Release` detaches the core and parks it with its transport in
 * `retired_` until the current event returns, so a callback that ends the connection never deletes
 * the objects it is running in.
 */
#include "network_play.h"

#include <QDateTime>
#include <QTimer>

#include "session.h"
#include "tcp_transport.h"
#include "text_codec.h"

namespace tamlo {

namespace {

constexpr int kMostChatChars = 50;

std::string FrameText(const QString& text) { return Utf8ToCp1251(text.toStdString()); }
QString ShownText(std::string_view cp1251) { return QString::fromStdString(Cp1251ToUtf8(cp1251)); }

}  // namespace

NetworkPlay::NetworkPlay(Session& session, QObject* parent) : QObject(parent), session_(session) {}

NetworkPlay::~NetworkPlay()
{
    // The observer is detached before `Disconnect`, so a report made while closing never reaches
    // an object that is being destroyed.
    if (core_) {
        core_->SetObserver(nullptr);
        core_->Disconnect();
    }
    retired_.clear();
}

void NetworkPlay::Begin(int role, const QString& ownName)
{
    transport_ = std::make_unique<TcpTransport>();
    // The own name goes into the core already converted to the frame's Windows-1251.
    core_ = std::make_unique<NetCore>(session_, *transport_, role, FrameText(ownName));
    core_->SetObserver(this);
    core_->SetPace(pace_);
    core_->LeaveSeatToOwner();
    transport_->SetCore(core_.get());
    transport_->TellCore(false);
    transport_->OnConnected([this](const std::string&) { emit connected(); });
    // A loss only sets a flag here; `Pump` passes it to the core when the window is between its
    // own actions.
    transport_->OnLost([this] { lost_ = true; });
    lost_ = false;
    // Each new connection starts with fresh network tallies and no partner name; `StartClient`
    // sets its name after this call.
    session_.networkTallies = {};
    partnerName_.clear();
}

// The core and its transport go once the event that ended them has unwound.
void NetworkPlay::Release()
{
    if (core_)
        core_->SetObserver(nullptr);
    lost_ = false;
    // After this `core_` and `transport_` are null, so `Busy` is false and `Role` gives `NetNone`.
    retired_.emplace_back(std::move(core_), std::move(transport_));
    // The zero-delay timer runs once control returns to the event loop, after the callback that
    // called `Release` has unwound; tying it to `this` keeps it from running after this object is
    // gone.
    QTimer::singleShot(0, this, [this] { retired_.clear(); });
}

bool NetworkPlay::StartServer(int port, const QString& ownName)
{
    // Only one connection at a time: a second start while a core exists is refused.
    if (core_)
        return false;
    Begin(NetServer, ownName);
    std::string error;
    if (!transport_->Listen(std::string(), port, error)) {
        // Nothing stays half open: the core is closed quietly and the role is none again.
        core_->SetObserver(nullptr);
        core_->Disconnect();
        Release();
        return false;
    }
    return true;
}

void NetworkPlay::StartClient(const QString& host, int port, const QString& ownName, const QString& partnerName)
{
    if (core_)
        return;
    Begin(NetClient, ownName);
    partnerName_ = partnerName;
    // The failure callback may come after the connection was already released, so it checks for a
    // live core first.
    transport_->OnFailed([this] {
        if (!core_)
            return;
        core_->SetObserver(nullptr);
        core_->Disconnect();
        Release();
        emit connectFailed();
    });
    transport_->Connect(host.toStdString(), port);
}

void NetworkPlay::Disconnect()
{
    if (core_)
        core_->Disconnect();
}

void NetworkPlay::Greet()
{
    if (core_ && core_->Open())
        core_->Connected();
}

void NetworkPlay::Pump()
{
    if (!core_)
        return;
    if (lost_) {
        lost_ = false;
        // The loss is handed over alone; timed work waits for the next `Pump`.
        core_->ConnectionLost();  // what the partner sent before he went is played first
        return;
    }
    core_->Pump(QDateTime::currentMSecsSinceEpoch());
}

void NetworkPlay::RequestNextDeal()
{
    if (core_)
        core_->RequestNextDeal();
}

void NetworkPlay::SendNewDeal()
{
    // Only the server deals anew, and only once a deal has already been exchanged on this
    // connection.
    if (core_ && core_->Role() == NetServer && session_.dealExchanged)
        core_->SendDeal(NetNewGame);
}

void NetworkPlay::SendChat(const QString& text)
{
    if (core_)
        core_->SendChat(FrameText(text.trimmed().left(kMostChatChars)));
}

int NetworkPlay::ListeningPort() const { return transport_ ? transport_->Port() : 0; }

int NetworkPlay::Role() const { return core_ ? core_->Role() : NetNone; }

QString NetworkPlay::PartnerName() const
{
    // The name the partner sent wins; until it arrives, the name the user chose for him is shown.
    if (core_ && core_->PartnerNamed())
        return ShownText(core_->PartnerName());
    return partnerName_;
}

void NetworkPlay::Received(const NetMessage& message, const TablePlaces*)
{
    if (IsDealKind(message.kind) || message.kind == NetGameLoaded)
        emit dealReceived();
}

void NetworkPlay::NameArrived(std::string_view name)
{
    partnerName_ = ShownText(name);
    emit partnerNamed();
}

void NetworkPlay::Chat(bool incoming, std::string_view text)
{
    if (incoming)
        emit chatArrived(ShownText(text));
}

void NetworkPlay::Closed(CloseReason reason)
{
    // Both values are read before `Release`, because afterwards `core_` is null and `PartnerName`
    // could only return the stored name.
    const bool inGame = core_ && core_->EndedInGame();
    const QString partner = PartnerName();
    Release();
    emit connectionEnded(inGame, reason, partner);
}

}  // namespace tamlo
