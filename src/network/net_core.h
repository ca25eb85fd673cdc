#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "frame_buffer.h"
#include "net_frame.h"
#include "session.h"

namespace tamlo {

// The connection to the partner as the core sees it: whole frames out, the end of the connection.
// The window's is a TCP socket; tests and the simulator may use an in-memory pair.
class NetTransport {
public:
    virtual ~NetTransport() = default;
    virtual void Write(const NetFrame& frame) = 0;
    virtual void Close() = 0;
};

// Where this side's cards lie: the first copy of each card code in table A, a second in B.
struct TablePlaces {
    CardPlaces a{};
    CardPlaces b{};
};

// Why a connection ended, for whoever watches.
enum class CloseReason { Partner, Refused, Local };

// What the core reports: every frame written and taken, each one refused, names and chat lines.
// `own`: where this side's cards lie right after it carried a full-state frame out, before any
// end-of-game clearing.
class NetObserver {
public:
    virtual ~NetObserver() = default;
    virtual void Sent(const NetMessage&) {}
    virtual void Received(const NetMessage&, const TablePlaces* /*own*/) {}
    virtual void Dropped(int /*kind*/, FrameFault) {}
    virtual void NameArrived(std::string_view) {}
    virtual void Chat(bool /*incoming*/, std::string_view) {}
    virtual void Closed(CloseReason) {}
};

// The protocol of a network game on one session: it builds frames from the table and sends them,
// and checks every frame that arrives before it lets it touch the table. It includes nothing of
// Qt: the owner feeds it the bytes that arrive and calls Pump from its event loop, never from
// inside a game action, so that a frame is only ever applied between two actions.
class NetCore final : public PartnerLink {
public:
    NetCore(Session& session, NetTransport& transport, int role, std::string_view ownName);
    ~NetCore();
    NetCore(const NetCore&) = delete;
    NetCore& operator=(const NetCore&) = delete;

    void SetObserver(NetObserver* observer) { observer_ = observer; }
    // The waits before a send and after a receive (the window's 700 ms); 0 in tests.
    void SetPace(int milliseconds) { pace_ = milliseconds; }
    // The owner hands the partner's seat to the computer itself, after it has kept the game and
    // told the user (the window); else the core does so as soon as the connection ends.
    void LeaveSeatToOwner() { seatToOwner_ = true; }
    // Whether a game of this connection was in play when it ended.
    bool EndedInGame() const { return endedInGame_; }

    // The connection is up: the server deals (kind −2), the client sends its name.
    void Connected();
    // The partner closed the connection, or it broke.
    void ConnectionLost();
    // Ends the connection from this side.
    void Disconnect();
    // Bytes as they came off the connection, in any pieces.
    void BytesArrived(const std::uint8_t* bytes, std::size_t count);
    // Runs every wait that is over at `nowMs` and the frames behind it, in order. True while work
    // is left (a wait still running).
    bool Pump(std::int64_t nowMs);
    bool Idle() const { return queue_.empty(); }

    // PartnerLink: a game's action.
    void Send(int argument, int kind) override;
    void GameEnding() override;
    // A chat line (kind −5).
    void SendChat(std::string_view text);
    // A finished deal asks for the next (the owner calls it on NextDeal::NetworkDeal).
    void RequestNextDeal();
    // The server starts a game anew (kind −2, "Новая" or a game from the menu) or after a restart
    // (kind −3) or a load (kind −4) of its own.
    void SendDeal(int kind);
    void SendPosition(int kind);

    int Role() const { return role_; }
    bool Open() const { return role_ != NetNone; }
    std::string_view ServerName() const { return serverName_; }
    std::string_view ClientName() const { return clientName_; }
    std::string_view PartnerName() const { return role_ == NetServer ? clientName_ : serverName_; }
    bool PartnerNamed() const { return partnerNamed_; }
    const NetFrame& LastDealMessage() const { return lastDeal_; }

    // The frame of a full-state message of this side's table now (what Send writes).
    NetFrame FrameOf(int kind, int argument) const { return EncodeFrame(FullState(kind, argument)); }
    // Every check a frame from the partner must pass before it may touch the table: its bytes on
    // their own, then the game in play, the deck and, for an action, the rules. Changes nothing.
    FrameFault CheckFrame(const NetFrame& frame, NetMessage& message) const;

    // The frame a server writes to a second connection before it closes it.
    static NetFrame RefusalFrame();

private:
    struct Step {
        enum class What { Write, Apply, Pause } what = What::Write;
        NetFrame frame{};
        int wait = 0;
    };

    void Enqueue(Step::What what, const NetFrame& frame, int wait);
    void Run(const Step& step);
    void Post(const NetMessage& message);
    void Write(const NetFrame& frame);
    NetMessage FullState(int kind, int argument) const;
    void SendText(int kind, std::string_view text);

    void Apply(const NetFrame& frame);
    FrameFault CheckInPlay(const NetMessage& message) const;
    bool GameTravels(int game, int variant) const;
    void AdoptServerRules(const NetMessage& message);
    void RestoreOwnRules();
    PartnerFacts FactsOf(const NetMessage& message) const;
    void PlaceCards(const NetMessage& message);
    void RebuildDeal();
    void ShowLoadedPosition(const NetMessage& message);
    void ApplyAction(const NetMessage& message);
    TablePlaces OwnPlaces() const;
    void Close(CloseReason reason);

    Session& session_;
    NetTransport& transport_;
    NetObserver* observer_ = nullptr;
    int role_ = NetNone;
    int pace_ = 0;
    std::string serverName_;
    std::string clientName_;
    bool partnerNamed_ = false;
    FrameBuffer incoming_;
    std::deque<Step> queue_;
    std::int64_t headSince_ = -1;  // when the step at the head began its wait
    NetFrame lastDeal_{};
    bool dealPending_ = false;  // a deal arrived while the last game's end was still showing
    // The client's own values of the rule settings the server's frames replace while connected.
    std::array<int, kRuleCount> ownRules_{};
    int ownPlayers_ = 0;
    bool rulesAdopted_ = false;
    bool seatToOwner_ = false;
    bool endedInGame_ = false;
    bool applying_ = false;  // a partner's action is being played on this table
    bool ending_ = false;    // that action ended the game: ownPlaces_ holds the table before the end
    TablePlaces ownPlaces_{};
};

}  // namespace tamlo
