/*
 * Plays whole network matches between an in-memory server and client and checks two things:
 * neither side drops a frame, and each full-state frame one side sent matches the other side's
 * table once that side has carried it out. Each side is driven by the seat-zero simulator whenever
 * ToMove allows it. PlayGames alternates Settle, which delivers every waiting byte, with one such
 * move. It counts ended deals by the next-deal messages the server sent. PlayAndCompare sets the
 * game, variant and settings on the server only before Connect, so the client's table has to
 * follow the server's. One test steps a false cover and its taking by hand before it plays the
 * deal out.
 */
#include <gtest/gtest.h>

#include "czech.h"
#include "durak_module.h"
#include "net_pair.h"
#include "rules.h"
#include "settings_catalogue.h"
#include "turnflow.h"

namespace tamlo {
namespace {

using testing::NetPair;
using testing::NetSide;

constexpr int kWaitingForPartner = 6;  // the Move button's mode while the partner is to move

// Every condition here must hold: the core is open and idle, the deal was exchanged and
// acknowledged, the game is not over, the Move button is not waiting for the partner, and no next
// deal is pending. A side in the middle of an exchange is therefore never asked to play.
bool ToMove(NetSide& side)
{
    const DurakModule& durak = side.Durak();
    const Session& s = side.table.session;
    return side.core.Open() && side.core.Idle() && s.dealExchanged && s.dealAcknowledged && !durak.flow.over &&
           durak.flow.statusMode != kWaitingForPartner && s.nextDeal == NextDeal::None;
}

int DealsEnded(const NetSide& server)
{
    // Reads only the server's record: each NetNextDeal it sent counts one ended deal, so after
    // three deals the result is 3.
    int ended = 0;
    for (const NetMessage& m : server.record.sent) ended += m.kind == NetNextDeal ? 1 : 0;
    return ended;
}

// Plays until `games` deals have ended (the server has dealt the next); false when neither side
// can move.
bool PlayGames(NetPair& pair, int games, int& ended)
{
    // The cap of 20000 steps stops a stuck exchange from looping forever, and running out counts
    // as failure.
    for (int step = 0; step < 20000; ++step) {
        // Settling first makes both tables current before deciding who moves; ended is refreshed
        // on each step so the caller can report how far play got.
        pair.Settle();
        ended = DealsEnded(pair.server);
        if (ended >= games)
            return true;
        // The server is asked first, so when both could move the server plays; when neither can,
        // the match is stuck.
        NetSide* mover = ToMove(pair.server) ? &pair.server : ToMove(pair.client) ? &pair.client : nullptr;
        if (!mover)
            return false;
        sim::PlaySeatZero(mover->S(), mover->Durak(), false);
    }
    return false;
}

// Every full-state frame one side sent lies on the other's table once it has carried it out: each
// card on the mirrored pile, and in the same slot outside the hands (whose order each side keeps
// as it likes).
void ExpectTablesFollow(const NetSide& from, const NetSide& to)
{
    // Only full-state frames sent and only taken frames that carry table places are kept, and they
    // are paired by position, so the i-th taken frame must be the i-th full-state frame sent.
    std::vector<const NetMessage*> sent;
    for (const NetMessage& m : from.record.sent)
        if (IsFullState(m.kind))
            sent.push_back(&m);
    std::vector<const testing::FrameRecord::Taken*> taken;
    for (const auto& t : to.record.taken)
        if (t.hasPlaces)
            taken.push_back(&t);
    ASSERT_FALSE(taken.empty());
    // The receiver may not yet have carried out the last frames sent, so fewer taken than sent is
    // allowed, but never more.
    ASSERT_LE(taken.size(), sent.size());
    for (std::size_t i = 0; i < taken.size(); ++i) {
        const NetMessage& m = *sent[i];
        ASSERT_EQ(taken[i]->message.kind, m.kind) << "frame " << i;
        for (int code = 0; code < kDeckSize; ++code) {
            // The expected place is the sender's place passed through MirrorPlace, so the
            // comparison is made in the receiver's terms.
            CardPlace expected = MirrorPlace(m.tableA[code]);
            CardPlace own = taken[i]->own.a[code];
            // With KindBig a card code sits in two places, tableA and tableB; comparing them as
            // sorted pairs accepts either copy in either place.
            if (m.game == KindBig) {
                // Two copies: the two places in either order.
                const CardPlace expected2 = MirrorPlace(m.tableB[code]);
                const CardPlace own2 = taken[i]->own.b[code];
                ASSERT_EQ(std::minmax(own.pile, own2.pile), std::minmax(expected.pile, expected2.pile))
                    << "frame " << i << " kind " << m.kind << " card " << code;
                continue;
            }
            ASSERT_EQ(own.pile, expected.pile) << "frame " << i << " kind " << m.kind << " card " << code;
            // Slots are compared only outside piles 0 and 1, the hands in the comment above, and
            // not for kOffPiles.
            if (expected.pile > 1 && expected.pile != kOffPiles) {
                ASSERT_EQ(own.slot, expected.slot) << "frame " << i << " kind " << m.kind << " card " << code;
            }
        }
    }
}

void PlayAndCompare(int game, int variant, int games, std::initializer_list<std::pair<int, int>> settings = {})
{
    // Only the server is configured; the final check on the client's gameNumber shows that the
    // client took the server's game.
    NetPair pair;
    pair.server.S().gameNumber = game;
    pair.server.S().gameVariant = variant;
    for (const auto& [number, value] : settings) pair.server.S().settings.Set(number, value);
    pair.Connect();
    int ended = 0;
    // On failure the message prints ended, which shows how many deals finished before play stuck.
    EXPECT_TRUE(PlayGames(pair, games, ended)) << "game " << game << " variant " << variant << " after " << ended;
    // Any frame dropped by either side fails the match, naming the kind, the fault and the side
    // that dropped it.
    for (const NetSide* side : {&pair.server, &pair.client})
        for (const auto& [kind, fault] : side->record.drops)
            ADD_FAILURE() << "game " << game << " variant " << variant << ": kind " << kind << " dropped ("
                          << FrameFaultName(fault) << ") by the " << (side == &pair.server ? "server" : "client");
    // Both directions are checked, because each side sends full-state frames.
    ExpectTablesFollow(pair.server, pair.client);
    ExpectTablesFollow(pair.client, pair.server);
    EXPECT_EQ(pair.client.S().gameNumber, game);
}

TEST(NetMatch, EveryVariantOfPlainDurakPlaysToTheEndWithEqualTables)
{
    // Game 0 runs with variants 0 through 3, three deals each.
    for (int variant = 0; variant < 4; ++variant) PlayAndCompare(0, variant, 3);
}

TEST(NetMatch, EveryKindPlaysToTheEndWithEqualTables)
{
    // Games 1 up to, but not including, kDurakCzech run two deals each; game 2 uses variant 0 and
    // every other game uses variant 1.
    for (int game = 1; game < kDurakCzech; ++game) {
        SCOPED_TRACE(game);
        PlayAndCompare(game, game == 2 ? 0 : 1, 2);
    }
}

TEST(NetMatch, EveryVariantOfTheCzechGamePlaysToTheEndWithEqualTables)
{
    // Every Czech variant runs two deals.
    for (int variant = 0; variant < kCzechVariants; ++variant) {
        SCOPED_TRACE(variant);
        PlayAndCompare(kDurakCzech, variant, 2);
    }
}

// Kind 2 lets a player lay a card the rules refuse, and makes him take for it: a false cover
// travels (kind 8), the other side lets the partner take (kind 5), and the game goes on equal.
TEST(NetMatch, AFalseCoverOfKindTwoIsTakenByWhoeverLaidIt)
{
    NetPair pair;
    pair.server.S().gameNumber = KindReversed;
    pair.server.S().gameVariant = VariantThrowIn;
    pair.Connect();
    // Whichever side may move first is the attacker, and the other side defends.
    NetSide& attacker = ToMove(pair.server) ? pair.server : pair.client;
    NetSide& defender = &attacker == &pair.server ? pair.client : pair.server;
    // One simulator move by the attacker lays the attack card that the defender must then answer.
    ASSERT_TRUE(sim::PlaySeatZero(attacker.S(), attacker.Durak()));
    pair.Settle();
    ASSERT_TRUE(ToMove(defender));

    const CardTable& table = defender.S().table;
    const Card attack = table.grid[DurakAttack][0];
    // Scans the defender's pile 0 for the first card that Beats says does not beat the attack. If
    // slots 0 and 1 beat it and slot 2 does not, weak becomes 2 and the loop stops.
    int weak = -1;
    for (int slot = 0; slot < table.pileCount[0] && weak < 0; ++slot)
        if (!Beats(defender.Durak().rules, defender.Durak().state, 0, table.grid[0][slot], attack))
            weak = slot;
    ASSERT_GE(weak, 0);
    // The code is saved before the card is played, because its slot no longer holds it once it
    // leaves the hand.
    const int card = table.CardCodeAt(0, weak);
    HumanCard(defender.S(), defender.Durak(), weak);
    pair.Settle();
    // The attacker must have taken a kind 8 frame, and its defence pile now shows the false card
    // in slot 0.
    ASSERT_EQ(attacker.record.taken.back().message.kind, 8);
    EXPECT_EQ(attacker.S().table.CardCodeAt(DurakDefence, 0), card);

    ASSERT_TRUE(ToMove(attacker));
    MoveButton(attacker.S(), attacker.Durak());  // lets the partner take
    pair.Settle();
    // After kind 5 arrives, the false card is searched for in any slot of the defender's pile 0,
    // since hand order differs between the sides.
    ASSERT_EQ(defender.record.taken.back().message.kind, 5);
    bool held = false;
    for (int slot = 0; slot < kSlotCount; ++slot)
        held = held || (defender.S().table.IsPresent(0, slot) && defender.S().table.CardCodeAt(0, slot) == card);
    EXPECT_TRUE(held) << "the false card went back to the hand that laid it";
    EXPECT_TRUE(ToMove(attacker));

    int ended = 0;
    // The deal is then played to its end, and it must have no drops and tables that follow in both
    // directions.
    EXPECT_TRUE(PlayGames(pair, 1, ended));
    EXPECT_TRUE(pair.server.record.drops.empty() && pair.client.record.drops.empty());
    ExpectTablesFollow(pair.server, pair.client);
    ExpectTablesFollow(pair.client, pair.server);
}

TEST(NetMatch, TheServersRulesHoldOnBothTables)
{
    // Sets a 52-card deck and six other Durak settings on the server only; equal tables at the end
    // show that the client plays by the server's rules.
    PlayAndCompare(0, 2, 2,
                   {{DurakDeckSize, 52},
                    {DurakHeldBack, 2},
                    {DurakChangeTrump, 1},
                    {DurakTrumpChangeEnd, 1},
                    {DurakNaOtboi, 1},
                    {DurakPartialDiscard, 1},
                    {DurakLastCards, 1}});
}

}  // namespace
}  // namespace tamlo
