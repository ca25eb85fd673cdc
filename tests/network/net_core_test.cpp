/*
 * Drives two linked network cores through NetPair, and one core over a real TCP socket, to check
 * how received frames are handled. Most tests connect a server and a client, let the side whose
 * status is not waiting for its partner make the deal's first move, and then feed the other side
 * copies of that frame with bytes changed. Each refused frame must add one entry to the receiver's
 * drop record, leave its Position unchanged and keep the connection open. Other tests cover
 * held-back cards after mirroring, server rules that replace the client's only while connected,
 * the control and chat kinds, and a listening transport that refuses a second peer.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <fstream>
#include <iterator>
#include <random>

#include "durak_module.h"
#include "net_pair.h"
#include "settings_catalogue.h"
#include "tcp_transport.h"

namespace tamlo {
namespace {

using testing::NetPair;
using testing::NetSide;

// Status mode of a side that must wait for the other; Mover uses it to pick the side that acts
// first.
constexpr int kWaitingForPartner = 6;

// What a refused frame must leave as it was.
struct Position {
    CardTable table;
    DurakState state;
    int code;
    int mode;
    int game;
    int variant;
    // Deck size, trump exchange and held-back count, in the order the constructor reads them.
    std::array<int, 3> rules;

    // Copies everything from the side's session and game, so a snapshot taken later can be
    // compared after a frame is fed.
    explicit Position(NetSide& side)
        : table(side.S().table),
          state(side.Durak().state),
          code(side.Durak().flow.statusCode),
          mode(side.Durak().flow.statusMode),
          game(side.S().gameNumber),
          variant(side.S().gameVariant),
          rules{side.S().settings.Get(DurakDeckSize), side.S().settings.Get(DurakChangeTrump),
                side.S().settings.Get(DurakHeldBack)}
    {
    }
    // Compares only the table's grid, pile counts and marks plus the game fields, so any other
    // table member may differ without failing the check.
    bool operator==(const Position& o) const
    {
        return table.grid == o.table.grid && table.pileCount == o.table.pileCount && table.marks == o.table.marks &&
               state == o.state && code == o.code && mode == o.mode && game == o.game && variant == o.variant &&
               rules == o.rules;
    }
};

// Picks the server unless the server shows kWaitingForPartner, in which case the client is the one
// to move.
NetSide& Mover(NetPair& pair)
{
    return pair.server.Durak().flow.statusMode != kWaitingForPartner ? pair.server : pair.client;
}

// Tells the sides apart by address, so it must be given pair.server or pair.client itself, not a
// copy.
NetSide& Other(NetPair& pair, NetSide& side)
{
    return &side == &pair.server ? pair.client : pair.server;
}

// Hands one frame to a side and runs its queue.
void Feed(NetSide& side, const NetFrame& frame)
{
    // Pump(0) runs the queue at once, so the frame's effects and any drop are recorded before the
    // caller checks them.
    side.core.BytesArrived(frame.data(), frame.size());
    side.core.Pump(0);
}

// Reads the frame the peer wrote toward this side; the expectation fails unless exactly one frame
// is waiting, and clearing the inbox makes the next call see only newer output.
NetFrame TakeWritten(NetSide& to)
{
    NetFrame frame{};
    EXPECT_EQ(to.end.inbox.size(), kFrameSize);
    std::copy_n(to.end.inbox.begin(), kFrameSize, frame.begin());
    to.end.inbox.clear();
    return frame;
}

// Returns the lowest card code above after whose pile byte, at 76 + 2 × code, is not kOffPiles, or
// -1 if there is none; with the default after of -1 the scan starts at code 0.
int FirstPlaced(const NetFrame& frame, int after = -1)
{
    for (int code = after + 1; code < kDeckSize; ++code)
        if (frame[76 + 2 * code] != kOffPiles)
            return code;
    return -1;
}

// Connects the pair and has the side to move make the first action of the deal; its frame is
// written but not yet taken by the other side.
NetFrame FirstAction(NetPair& pair, NetSide*& mover, NetSide*& other)
{
    pair.Connect();
    mover = &Mover(pair);
    other = &Other(pair, *mover);
    // Playing seat zero makes the mover's action; the pump then writes its frame into the other
    // side's inbox, where TakeWritten finds it.
    EXPECT_TRUE(sim::PlaySeatZero(mover->S(), mover->Durak()));
    mover->core.Pump(0);
    return TakeWritten(*other);
}

TEST(NetCore, HostileFramesAreDroppedAndTheNextLawfulOneIsTaken)
{
    NetPair pair;
    NetSide* moving = nullptr;
    NetSide* receiving = nullptr;
    const NetFrame lawful = FirstAction(pair, moving, receiving);
    NetSide& mover = *moving;
    NetSide& other = *receiving;
    ASSERT_EQ(lawful[5], 0) << "the first action of a deal is an attack";

    // a and b are the first two cards the frame places; the two-on-one case below needs both.
    const int a = FirstPlaced(lawful);
    const int b = FirstPlaced(lawful, a);
    // A card in the receiver's own hand at pile 0, slot 0, which the mover cannot hold, so naming
    // it as the argument is a turn fault.
    const int ownCard = other.S().table.CardCodeAt(0, 0);
    struct Mutation {
        const char* what;
        int offset;
        int byte;
        FrameFault fault;
    };
    // Each case changes one byte: 76 + 2a is card a's pile byte and 77 + 2a its slot byte, 0 and 1
    // the game and variant, 4 the argument and 5 the kind. The game byte gives Game for 99 but
    // NotInPlay for 1, so the two faults are told apart.
    const Mutation mutations[] = {
        {"pile 13", 76 + 2 * a, 13, FrameFault::Table},
        {"slot 60", 77 + 2 * a, 60, FrameFault::Table},
        {"game 99", 0, 99, FrameFault::Game},
        {"variant 9", 1, 9, FrameFault::Game},
        {"kind 77", 5, 77, FrameFault::Kind},
        {"argument 77", 4, 77, FrameFault::Byte},
        {"a card not in the hand", 4, ownCard, FrameFault::Turn},
        {"a wrong-role action: a cover from the attacker", 5, 3, FrameFault::Turn},
        {"trump 7", 18, 7, FrameFault::Byte},
        {"another game's action", 0, 1, FrameFault::NotInPlay},
    };
    // One snapshot serves every case, since each refused frame must leave the receiver exactly as
    // it was.
    const Position before(other);
    std::size_t drops = 0;
    for (const Mutation& m : mutations) {
        NetFrame frame = lawful;
        frame[m.offset] = static_cast<std::uint8_t>(m.byte);
        Feed(other, frame);
        // ASSERT stops at the first case that was not dropped, so later cases are not judged
        // against a changed table.
        ASSERT_EQ(other.record.drops.size(), ++drops) << m.what;
        EXPECT_EQ(other.record.drops.back().second, m.fault) << m.what;
        EXPECT_TRUE(Position(other) == before) << m.what;
    }
    NetFrame twoOnOne = lawful;
    // Gives card b the same pile and slot as card a, so two cards claim one place.
    twoOnOne[76 + 2 * b] = twoOnOne[76 + 2 * a];
    twoOnOne[77 + 2 * b] = twoOnOne[77 + 2 * a];
    // The fixed seed makes the noise frame the same on every run.
    std::mt19937 random(16);
    NetFrame noise{};
    for (auto& byte : noise) byte = static_cast<std::uint8_t>(random());
    // Only the drop count and the snapshot are checked here; the fault for these two frames is not
    // pinned.
    for (const NetFrame& frame : {twoOnOne, noise}) {
        Feed(other, frame);
        EXPECT_EQ(other.record.drops.size(), ++drops);
        EXPECT_TRUE(Position(other) == before);
    }
    // A client's deal reaches the server only to be dropped.
    NetFrame clientDeal = lawful;
    // A client may not send a deal, so the server drops this frame; the server's own count and
    // snapshot are checked because it may not be other.
    clientDeal[5] = static_cast<std::uint8_t>(NetNewGame);
    const Position server(pair.server);
    const std::size_t serverDrops = pair.server.record.drops.size();
    Feed(pair.server, clientDeal);
    EXPECT_EQ(pair.server.record.drops.size(), serverDrops + 1);
    EXPECT_TRUE(Position(pair.server) == server);

    drops = other.record.drops.size();  // the server may be `other`
    // After all the refusals the unaltered frame is still taken: no new drop, one card on the
    // attack pile, and both ends open, so the drops never closed the link.
    Feed(other, lawful);
    ASSERT_EQ(other.record.drops.size(), drops) << FrameFaultName(other.record.drops.back().second);
    EXPECT_EQ(other.S().table.pileCount[DurakAttack], 1);
    EXPECT_TRUE(other.core.Open() && mover.core.Open());

    // The defender's answers: a cover that does not beat, and a card it does not hold.
    const Card attack = mover.S().table.grid[DurakAttack][0];
    int weak = -1;
    // Searches the mover's pile 1, the defender's cards as seen from the mover's seat, for a card
    // that does not beat the attack; the test needs the deal to contain one.
    for (int slot = 0; slot < mover.S().table.pileCount[1] && weak < 0; ++slot) {
        const Card card = mover.S().table.grid[1][slot];
        if (!Beats(mover.Durak().rules, mover.Durak().state, 1, card, attack))
            weak = CardCode(card);
    }
    ASSERT_GE(weak, 0);
    const Position attacker(mover);
    const std::size_t moverDrops = mover.record.drops.size();
    // Three covers of kind 3 from the defender: a card that does not beat, the attack card itself,
    // and the mover's own card at (0, 0), which the defender does not hold. Each is sent as it
    // stands and must be dropped by the mover.
    for (const int card : {weak, CardCode(attack), mover.S().table.CardCodeAt(0, 0)}) {
        other.core.Send(card, 3);
        other.core.Pump(0);
        Feed(mover, TakeWritten(mover));
        EXPECT_TRUE(Position(mover) == attacker) << card;
    }
    EXPECT_EQ(mover.record.drops.size(), moverDrops + 3);
    // The defender's lawful answer then goes through Settle with no further drop, and the mover's
    // position now differs from the snapshot.
    ASSERT_TRUE(sim::PlaySeatZero(other.S(), other.Durak()));
    pair.Settle();
    EXPECT_EQ(mover.record.drops.size(), moverDrops + 3);
    EXPECT_FALSE(Position(mover) == attacker);
}

// A seeded run of a lawful action frame with a few bytes changed: each is either taken whole or
// dropped with the table as it was, and nothing reads or writes outside the table.
TEST(NetCore, MutatedFramesAreTakenWholeOrNotAtAll)
{
    // The fixed seed keeps all 300 runs the same each time, so a failing run number can be
    // replayed.
    std::mt19937 random(1616);
    int dropped = 0;
    for (int run = 0; run < 300; ++run) {
        NetPair pair;
        NetSide* mover = nullptr;
        NetSide* receiver = nullptr;
        NetFrame frame = FirstAction(pair, mover, receiver);
        NetSide& other = *receiver;
        // One to three changes; two may hit the same offset or write the byte already there, so
        // some frames stay lawful and are taken.
        const int changes = 1 + static_cast<int>(random() % 3);
        for (int k = 0; k < changes; ++k) frame[random() % kFrameSize] = static_cast<std::uint8_t>(random());
        const Position before(other);
        const std::size_t drops = other.record.drops.size();
        Feed(other, frame);
        // A frame that was taken is not compared with the snapshot, since a lawful change may move
        // cards; only a drop must leave everything as it was.
        if (other.record.drops.size() > drops) {
            ++dropped;
            EXPECT_TRUE(Position(other) == before) << "run " << run;
        }
        // The connection must stay open whether the frame was taken or dropped.
        EXPECT_TRUE(other.core.Open());
    }
    // More than a third of the runs must be dropped, so the check above cannot pass by never
    // refusing anything.
    EXPECT_GT(dropped, 100);
}

TEST(NetCore, HeldBackCardsLandInTheirOwnersSlots)
{
    // Held-back counts 1 to 3 are set on the server before Connect, so they travel with the deal.
    for (int stash = 1; stash <= 3; ++stash) {
        NetPair pair;
        pair.server.S().settings.Set(DurakHeldBack, stash);
        pair.Connect();
        const CardTable& server = pair.server.S().table;
        const CardTable& client = pair.client.S().table;
        for (int seat = 0; seat < 2; ++seat) {
            for (int k = 0; k < stash; ++k) {
                // On the server, seat s keeps its held-back cards at slots 3s to 3s + k; the
                // client sees the same cards at the other seat's slots, 3(1 − s) + k. For example,
                // server slot 1 (seat 0, k 1) is client slot 4.
                ASSERT_TRUE(server.IsPresent(DurakStashes, 3 * seat + k)) << stash;
                EXPECT_EQ(client.CardCodeAt(DurakStashes, 3 * (1 - seat) + k),
                          server.CardCodeAt(DurakStashes, 3 * seat + k))
                    << "stash " << stash << " seat " << seat << " card " << k;
            }
        }
        // Counts every card code present on the client's table; a card placed twice would show as
        // a count above one.
        std::array<int, kDeckSize> seen{};
        for (int pile = 0; pile < kFramePiles; ++pile)
            for (int slot = 0; slot < kSlotCount; ++slot)
                if (client.IsPresent(pile, slot))
                    ++seen[client.CardCodeAt(pile, slot)];
        for (int code = 0; code < kDeckSize; ++code) EXPECT_LE(seen[code], 1) << code;
        // Both seats' held-back cards are counted in the one stash pile.
        EXPECT_EQ(client.pileCount[DurakStashes], 2 * stash);
    }
}

TEST(NetCore, TheServersRulesLiveOnlyForTheConnection)
{
    NetPair pair;
    Session& client = pair.client.S();
    // The client's settings file holds 52 for the deck size before connecting, and its bytes are
    // kept to show the connection writes nothing to it.
    SettingsStore& store = pair.client.table.store;
    ASSERT_EQ(store.EnsureFile(), StoreStatus::Ok);
    ASSERT_EQ(store.WriteSetting(DurakDeckSize, 52), StoreStatus::Ok);
    const auto bytes = [&] {
        std::ifstream file(store.FilePath(), std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(file), {});
    };
    const std::vector<char> file = bytes();
    // The client's rules differ from the server's in deck size and trump exchange but agree on
    // first move.
    client.settings.Set(DurakDeckSize, 52);
    client.settings.Set(DurakChangeTrump, 0);
    client.settings.Set(DurakFirstMove, 1);
    pair.server.S().settings.Set(DurakDeckSize, 24);
    pair.server.S().settings.Set(DurakChangeTrump, 1);  // "Игроку": the client plays with "Компьютеру"
    pair.server.S().settings.Set(DurakFirstMove, 1);    // "С меньшего козыря" stays as it is
    pair.Connect();
    // After Connect the client plays by the server's rules: deck 24, the trump-exchange value seen
    // from the other seat (1 arrives as 2), and first move unchanged.
    EXPECT_EQ(client.settings.Get(DurakDeckSize), 24);
    EXPECT_EQ(client.settings.Get(DurakChangeTrump), 2);
    EXPECT_EQ(client.settings.Get(DurakFirstMove), 1);
    // The client's hands, stock and held-back cards add up to the server's 24-card deck.
    EXPECT_EQ(client.table.pileCount[0] + client.table.pileCount[1] + client.table.pileCount[DurakStock] +
                  client.table.pileCount[DurakStashes],
              24);
    // Closing from the server closes the client, which goes back to its own 52 and 0 and leaves
    // the file untouched.
    pair.server.core.Disconnect();
    EXPECT_FALSE(pair.client.core.Open());
    EXPECT_EQ(client.settings.Get(DurakDeckSize), 52);
    EXPECT_EQ(client.settings.Get(DurakChangeTrump), 0);
    EXPECT_EQ(bytes(), file);
}

TEST(NetCore, ControlAndTextKindsDoWhatTheySay)
{
    NetPair pair;
    // The client's connect step sends its name; Settle carries it across, and the server records
    // it once, with no deal exchanged yet.
    pair.client.core.Connected();
    pair.Settle();
    EXPECT_EQ(pair.server.core.ClientName(), "Guest");
    EXPECT_EQ(pair.server.record.names, std::vector<std::string>{"Guest"});
    EXPECT_FALSE(pair.server.S().dealExchanged);

    pair.server.core.Connected();  // −2: the first deal
    pair.server.core.Pump(0);
    // Pumping only the server writes the deal but not the client's answer, so it is not yet
    // acknowledged.
    EXPECT_FALSE(pair.server.S().dealAcknowledged);
    pair.Settle();  // the client rebuilds and sends −8
    EXPECT_TRUE(pair.server.S().dealAcknowledged);
    EXPECT_TRUE(pair.client.S().dealExchanged);

    // 50 bytes and the 127-byte maximum both arrive whole, one chat each way.
    const std::string fifty(50, 'x');
    const std::string longest(127, 'y');
    pair.client.core.SendChat(fifty);
    pair.server.core.SendChat(longest);
    pair.Settle();
    EXPECT_EQ(pair.server.record.chats, std::vector<std::string>{fifty});
    EXPECT_EQ(pair.client.record.chats, std::vector<std::string>{longest});

    // −3 and −1 deal anew; the client acknowledges each.
    for (const int kind : {NetRestart, NetNextDeal}) {
        pair.server.core.SendDeal(kind);
        pair.Settle();
        EXPECT_TRUE(pair.server.S().dealAcknowledged) << kind;
        EXPECT_EQ(pair.client.record.taken.back().message.kind, kind);
    }
    // −4: the loaded game as it stands; the client waits for the server.
    pair.server.core.SendPosition(NetGameLoaded);
    pair.Settle();
    EXPECT_EQ(pair.client.Durak().flow.statusMode, kWaitingForPartner);
    // Seats are mirrored: the client's pile 0 holds as many cards as the server's pile 1.
    EXPECT_EQ(pair.client.S().table.pileCount[0], pair.server.S().table.pileCount[1]);

    // −7 closes the connection that gets it.
    pair.client.core.BytesArrived(NetCore::RefusalFrame().data(), kFrameSize);
    pair.client.core.Pump(0);
    EXPECT_FALSE(pair.client.core.Open());
    // Closing also clears the client's role and its deal-exchanged flag.
    EXPECT_EQ(pair.client.S().netRole, NetNone);
    EXPECT_FALSE(pair.client.S().dealExchanged);
}

TEST(NetTransport, ASecondConnectionIsRefusedAndTheFirstGoesOn)
{
    testing::HeadlessTable table;
    TcpTransport transport;
    NetCore core(table.session, transport, NetServer, "Host");
    // The core writes through the transport, and SetCore gives the transport the core back; both
    // links exist before any peer connects.
    transport.SetCore(&core);
    std::vector<std::string> refused;
    transport.OnRefused([&](const std::string& peer) { refused.push_back(peer); });
    std::string error;
    // Port 0 lets Listen bind any free loopback port, which Port then reports.
    ASSERT_TRUE(transport.Listen("127.0.0.1", 0, error)) << error;

    QTcpSocket first;
    QTcpSocket second;
    // Polls the Qt event loop and the core's queue until done holds or five seconds pass, then
    // returns done's last value, so a timeout reads as false.
    const auto waitFor = [&](auto done) {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < 5000) {
            QCoreApplication::processEvents();
            core.Pump(0);
        }
        return done();
    };
    first.connectToHost("127.0.0.1", static_cast<quint16>(transport.Port()));
    // The first peer is sent a full frame on connecting; that frame is read only at the end, after
    // the second peer is handled.
    ASSERT_TRUE(waitFor([&] { return first.bytesAvailable() >= static_cast<qint64>(kFrameSize); }));
    second.connectToHost("127.0.0.1", static_cast<quint16>(transport.Port()));
    // Waits until a frame arrives or the peer is cut off, then until it is disconnected, so that
    // readAll sees everything sent before the close.
    ASSERT_TRUE(waitFor([&] {
        return second.bytesAvailable() >= static_cast<qint64>(kFrameSize) ||
               second.state() == QAbstractSocket::UnconnectedState;
    }));
    waitFor([&] { return second.state() == QAbstractSocket::UnconnectedState; });
    const QByteArray answer = second.readAll();
    // Exactly one frame, of kind NetRefused, and one OnRefused callback.
    ASSERT_EQ(answer.size(), static_cast<qsizetype>(kFrameSize));
    EXPECT_EQ(static_cast<std::int8_t>(answer[5]), NetRefused);
    EXPECT_EQ(refused.size(), 1u);

    // The first peer's waiting frame is the new-game deal, and that peer stays connected with the
    // core open.
    const QByteArray deal = first.read(kFrameSize);
    EXPECT_EQ(static_cast<std::int8_t>(deal[5]), NetNewGame);
    EXPECT_EQ(first.state(), QAbstractSocket::ConnectedState);
    EXPECT_TRUE(core.Open());
}

}  // namespace
}  // namespace tamlo
