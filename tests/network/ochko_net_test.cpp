/*
 * Checks Ochko played over the in-memory pair. The client adopts the server's rules but keeps its
 * own settings, the server takes first and only the server may open, and actions sent out of turn
 * or against the rules are dropped with a Turn fault while the receiver stays untouched. A partner
 * who disconnects is replaced by the computer. OchkoPair gives the two sides conflicting settings
 * and connects them. Press clicks a button through the module and carries the frame across, either
 * fully settled or as a single delivery. Force sends a raw action through the core, and Seen
 * snapshots the receiver for before-and-after comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game_outcome.h"
#include "net_pair.h"
#include "ochko.h"
#include "settings_catalogue.h"

namespace tamlo {
namespace {

using testing::NetPair;
using testing::NetSide;

// Both constants are setting numbers that OchkoPair writes directly with settings.Set.
constexpr int kExtraCards = 156;  // N − 1
constexpr int kAceValue = 158;

OchkoModule& Ochko(NetSide& side)
{
    return side.table.modules.ochko;
}

// Keeps slot order, for piles such as the stock whose order both sides must share.
std::vector<int> Codes(const CardTable& table, int pile)
{
    std::vector<int> codes;
    for (int slot = 0; slot < table.pileCount[pile]; ++slot) codes.push_back(table.CardCodeAt(pile, slot));
    return codes;
}

// A hand's cards whatever order each side sorts it in.
std::vector<int> Hand(const CardTable& table, int pile)
{
    std::vector<int> codes = Codes(table, pile);
    std::sort(codes.begin(), codes.end());
    return codes;
}

// Asks that side's own module, so the answer reflects that side's state only.
bool Enabled(NetSide& side, int tag)
{
    return Ochko(side).ButtonEnabled(side.S(), tag);
}

// A pair dealing Ochko: the server plays 24 cards, N = 1 and the ace at one point (so that no
// deal is judged at once); the client's own settings differ in all three.
struct OchkoPair : NetPair {
    // The first test expects the client's rules to read deck 24, limit 1 and ace 1, taken from the
    // server's settings, while the client's own deck setting still reads 52.
    OchkoPair()
    {
        for (NetSide* side : {&server, &client}) {
            side->S().gameNumber = kOchkoGame;
            side->S().gameVariant = 0;
        }
        server.S().settings.Set(OchkoDeckSize, 24);
        server.S().settings.Set(kExtraCards, 0);
        server.S().settings.Set(kAceValue, 0);
        client.S().settings.Set(OchkoDeckSize, 52);
        client.S().settings.Set(kExtraCards, 4);
        client.S().settings.Set(kAceValue, 1);
        // Connect settles, so the deal is already on both tables when the constructor returns.
        Connect();
    }
    // Presses a button of one side and lets the frames travel; with `settle` off only the one
    // frame reaches the other side, so that an end is seen before the next deal.
    void Press(NetSide& side, int tag, bool settle = true)
    {
        // Pressing a disabled button fails the test at once, so every Press also checks that the
        // button is on.
        ASSERT_TRUE(Enabled(side, tag)) << tag;
        Ochko(side).BitBtnOchkoClick(side.S(), tag);
        side.core.Pump(0);
        if (settle) {
            Settle();
            return;
        }
        // Without settling, the other side receives and pumps only once, so nothing it would send
        // back, such as a next-deal request, returns.
        NetSide& other = &side == &server ? client : server;
        Deliver(other);
        other.core.Pump(0);
    }
    // Sends an action as a hostile partner would, whatever its own table allows, and delivers it.
    void Force(NetSide& from, int kind)
    {
        // Going straight through the core means the sender's own button rules cannot stop the
        // action; only the receiver's checks can.
        from.core.Send(255, kind);
        from.core.Pump(0);
        Settle();
    }
};

// What a dropped action must leave as it was.
struct Seen {
    // Copies each field, so a later Seen compares equal only if none of them changed in between.
    explicit Seen(NetSide& side)
        : grid(side.S().table.grid),
          counts(side.S().table.pileCount),
          phase(Ochko(side).state.phase),
          waiting(Ochko(side).state.waiting),
          passed(Ochko(side).state.partnerPassed),
          totals(Ochko(side).state.totals)
    {
    }
    // The defaulted equality compares every field, the whole grid and the pile counts included.
    bool operator==(const Seen&) const = default;
    decltype(CardTable::grid) grid;
    decltype(CardTable::pileCount) counts;
    int phase;
    bool waiting;
    bool passed;
    std::array<std::int32_t, 2> totals;
};

TEST(OchkoNetwork, TheServerTakesFirstThenTheClientAndOnlyTheServerOpens)
{
    OchkoPair pair;
    NetSide& server = pair.server;
    NetSide& client = pair.client;
    const OchkoRules& rules = Ochko(client).state.rules;
    EXPECT_EQ(rules.deck, 24) << "the server's deck, not the client's";
    EXPECT_EQ(rules.limit, 1);
    EXPECT_EQ(rules.ace, 1);
    EXPECT_EQ(client.S().settings.Get(OchkoDeckSize), 52) << "the client's own settings are left alone";
    // The hands are mirrored between the sides: the client's pile 0 is the server's pile 1 and the
    // other way round. They are compared sorted, since each side orders its own hand.
    EXPECT_EQ(Hand(client.S().table, 0), Hand(server.S().table, 1));
    EXPECT_EQ(Hand(client.S().table, 1), Hand(server.S().table, 0));
    // The stock is compared in slot order, because both sides must draw the same next card.
    EXPECT_EQ(Codes(client.S().table, kOchkoStock), Codes(server.S().table, kOchkoStock));

    // The client waits with every button off while the server takes.
    EXPECT_TRUE(Ochko(client).state.waiting);
    for (int tag : {OchkoTakeButton, OchkoPassButton, OchkoOpenButton}) EXPECT_FALSE(Enabled(client, tag)) << tag;
    // The top of the stock is its last slot; after the server takes, that card must show in the
    // client's pile 1, which is the server's hand as the client sees it.
    const int top = server.S().table.CardCodeAt(kOchkoStock, server.S().table.pileCount[kOchkoStock] - 1);
    pair.Press(server, OchkoTakeButton);
    EXPECT_EQ(Hand(client.S().table, 1), Hand(server.S().table, 0));
    EXPECT_EQ(client.S().table.pileCount[kOchkoStock], 19);
    const std::vector<int> partnerHand = Codes(client.S().table, 1);
    EXPECT_NE(std::find(partnerHand.begin(), partnerHand.end(), top), partnerHand.end());
    EXPECT_FALSE(Enabled(server, OchkoTakeButton)) << "N = 1: three cards are the most";

    pair.Press(server, OchkoPassButton);
    EXPECT_TRUE(Ochko(server).state.waiting);
    EXPECT_FALSE(Enabled(server, OchkoOpenButton)) << "not before the client has passed";
    EXPECT_TRUE(Enabled(client, OchkoTakeButton));
    pair.Press(client, OchkoTakeButton);
    EXPECT_EQ(Hand(server.S().table, 1), Hand(client.S().table, 0));
    pair.Press(client, OchkoPassButton);
    EXPECT_FALSE(Enabled(client, OchkoOpenButton)) << "only the server opens";
    EXPECT_TRUE(Enabled(server, OchkoOpenButton));

    // The server's verdict is computed before opening and must already be a final result.
    const int expected = OchkoVerdict(server.S().table, Ochko(server).state.rules, Ochko(server).state.totals);
    ASSERT_NE(expected, ResultNotOver);
    // Opening without settling lets the client be seen at OchkoOpened before any next deal
    // replaces the table.
    pair.Press(server, OchkoOpenButton, false);
    EXPECT_EQ(Ochko(server).state.phase, OchkoOpened);
    EXPECT_EQ(Ochko(client).state.phase, OchkoOpened) << "judged on the client too";
    EXPECT_TRUE(server.record.drops.empty());
    EXPECT_TRUE(client.record.drops.empty());
    // A ResultNone outcome leaves no tally to check; otherwise the client must count the mirrored
    // result, so a server ResultWon is a client ResultLost.
    if (expected != ResultNone) {
        const int mirrored = expected == ResultWon ? ResultLost : ResultWon;
        EXPECT_EQ(server.S().networkTallies[expected], 1);
        EXPECT_EQ(client.S().networkTallies[mirrored], 1);
    }
}

// Each hostile action arrives where the rules of its seat do not allow it: dropped, and nothing
// of the receiving table moves.
TEST(OchkoNetwork, OutOfTurnAndImpossibleActionsAreDropped)
{
    OchkoPair pair;
    NetSide& server = pair.server;
    NetSide& client = pair.client;
    std::size_t serverDrops = 0;
    std::size_t clientDrops = 0;
    // Each call snapshots the receiver, forces the action and then expects exactly one more drop
    // there, with a Turn fault and an unchanged snapshot. serverDrops and clientDrops count the
    // drops per receiving side.
    const auto expectDropped = [&](NetSide& from, int kind, const char* what) {
        NetSide& to = &from == &server ? client : server;
        std::size_t& drops = &to == &server ? serverDrops : clientDrops;
        const Seen before(to);
        pair.Force(from, kind);
        ASSERT_EQ(to.record.drops.size(), ++drops) << what;
        EXPECT_EQ(to.record.drops.back().second, FrameFault::Turn) << what;
        EXPECT_TRUE(Seen(to) == before) << what;
    };

    expectDropped(client, OchkoSendTake, "the client takes while the server's player is to move");
    expectDropped(client, OchkoSendPass, "the client passes before its turn");
    expectDropped(client, OchkoSendOpen, "a client opens");
    expectDropped(server, OchkoSendOpen, "the server opens before either has passed");
    // After this take the server holds three cards, the most allowed at N = 1, so a fourth card is
    // refused.
    pair.Press(server, OchkoTakeButton);
    expectDropped(server, OchkoSendTake, "a fourth card at N = 1");
    pair.Press(server, OchkoPassButton);
    expectDropped(server, OchkoSendTake, "a take after the pass");
    expectDropped(server, OchkoSendPass, "a second pass");
    expectDropped(server, OchkoSendOpen, "the server opens before the client has passed");

    // An empty stock gives nothing to take.
    const int stock = client.S().table.pileCount[kOchkoStock];
    // Both stocks are emptied by hand so the take fails on the empty stock alone, then restored so
    // later steps see the real deal.
    client.S().table.pileCount[kOchkoStock] = 0;
    server.S().table.pileCount[kOchkoStock] = 0;
    expectDropped(client, OchkoSendTake, "a take from an empty stock");
    client.S().table.pileCount[kOchkoStock] = stock;
    server.S().table.pileCount[kOchkoStock] = stock;

    pair.Press(client, OchkoPassButton);
    expectDropped(client, OchkoSendTake, "a take after both passed");
    expectDropped(client, OchkoSendOpen, "the client opens after both passed");
    // Not settled, so the client holds the ended deal when the late open arrives.
    pair.Press(server, OchkoOpenButton, false);
    EXPECT_EQ(Ochko(client).state.phase, OchkoOpened);
    const Seen ended(client);
    // Sent by hand instead of with Force, because Force settles and could let the next deal
    // replace the ended table before the check.
    pair.server.core.Send(255, OchkoSendOpen);
    pair.server.core.Pump(0);
    pair.Deliver(client);
    client.core.Pump(0);
    EXPECT_EQ(client.record.drops.size(), clientDrops + 1) << "an open after the end";
    EXPECT_TRUE(Seen(client) == ended);
}

// The partner leaves: the computer takes its seat and the turn it owed.
TEST(OchkoNetwork, TheComputerTakesTheSeatOfAPartnerWhoLeft)
{
    {
        OchkoPair pair;
        // The server passes, and then the client leaves before playing its own turn.
        pair.Press(pair.server, OchkoPassButton);
        ASSERT_FALSE(Enabled(pair.server, OchkoOpenButton));
        pair.client.core.Disconnect();
        pair.Settle();
        // Once the computer has played the absent client's turn, the server stops waiting.
        EXPECT_FALSE(Ochko(pair.server).state.waiting);
        EXPECT_TRUE(Enabled(pair.server, OchkoOpenButton)) << "the computer has played the client's turn";
        Ochko(pair.server).BitBtnOchkoClick(pair.server.S(), OchkoOpenButton);
        EXPECT_EQ(Ochko(pair.server).state.phase, OchkoOpened);
    }
    {
        OchkoPair pair;
        // Here the server leaves before anything is played, so the client's turn comes first.
        pair.server.core.Disconnect();
        pair.Settle();
        NetSide& client = pair.client;
        EXPECT_TRUE(Enabled(client, OchkoTakeButton)) << "the client's turn comes at once";
        Ochko(client).BitBtnOchkoClick(client.S(), OchkoPassButton);
        EXPECT_TRUE(Enabled(client, OchkoOpenButton)) << "offline, the client opens";
        // The computer's play for the server keeps the server's hand, the client's pile 1, within
        // limit plus two cards, which is three at N = 1.
        EXPECT_LE(client.S().table.pileCount[1], Ochko(client).state.rules.limit + 2);
    }
}

}  // namespace
}  // namespace tamlo
