#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "durak_module.h"
#include "live_settings.h"
#include "session.h"
#include "sorting.h"

namespace tamlo::sim {

constexpr int kHandTarget = 6;

using CardTally = std::array<int, kDeckSize>;

// Every card on the table or still in the deck, counted by code. The card sharp's record, what
// seat 1 was seen to take and kind 24's record of the cards played are copies, not cards.
inline CardTally CardsInPlay(const CardTable& table, int kind)
{
    CardTally copies{};
    for (int pile = 0; pile < kPileCount; ++pile) {
        if (pile == DurakSharperRecord || pile == DurakTakenByOne || (kind == KindCzech && pile == DurakBeatenAttack))
            continue;
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (table.IsPresent(pile, slot))
                ++copies[table.CardCodeAt(pile, slot)];
    }
    for (const Card& card : table.deck)
        if (card.present)
            ++copies[CardCode(card)];
    return copies;
}

// Looks at the whole table at every event of the turn flow: the cards in play are those dealt,
// each as often as it was dealt; every cover beats; no bout holds more attack cards than the
// table limit and the defender's hand allow; every hand draws up in the fixed order and is held
// in hand order when a bout is over.
class Inspector final : public DurakObserver {
public:
    Inspector(const Session& session, const DurakModule& durak) : session_(session), durak_(durak) {}

    void Dealt() override
    {
        dealt_ = CardsInPlay();
        deal_ = dealt_;
        EndDrawing();
    }
    void Attacked(int, int) override { CheckRow(); }
    void Transferred(int, int) override { CheckRow(); }
    void Covered(int player, int card, int over) override
    {
        const DurakState& state = durak_.state;
        const int slot = session_.table.pileCount[DurakDefence] - 1;
        const bool unseen = slot >= 0 && state.faceDown[slot];  // kind 10's bluff is judged when challenged
        if (durak_.rules.kind != KindReversed && !unseen) {
            EXPECT_TRUE(Beats(durak_.rules, state, player, CardFromCode(card), CardFromCode(over)))
                << "player " << player << " covered " << over << " with " << card;
        }
        EndDrawing();
        CheckCards();
    }
    void Took(int) override { Settled(); }
    void Discarded() override { Settled(); }
    void Restocked() override { Settled(); }
    void Drew(int player, int) override
    {
        CheckDrawOrder(player);
        CheckCards();
    }
    void Exchanged(int card, int) override { --dealt_[card]; }  // out of the game; checked when settled
    void Ended(int, int) override { Settled(); }
    // Between two actions, e.g. after a snapshot was put back on the table.
    void CheckAtRest() { Settled(); }
    // After an undo, a restart or a load. Kind 19's exchanges take cards out of the game, and a
    // restored position may hold some of them again: never more than the deal, and what it holds
    // is then what the game goes on with.
    void Restored()
    {
        if (durak_.rules.kind == KindPoker) {
            const Tally now = CardsInPlay();
            for (int code = 0; code < kDeckSize; ++code) EXPECT_LE(now[code], deal_[code]) << "card " << code;
            dealt_ = now;
        }
        Settled();
    }

    bool orderChecked = true;  // off while the last stock cards are shared out in rounds

private:
    using Tally = CardTally;

    Tally CardsInPlay() const { return ::tamlo::sim::CardsInPlay(session_.table, durak_.rules.kind); }
    void CheckCards()
    {
        const Tally now = CardsInPlay();
        for (int code = 0; code < kDeckSize; ++code) EXPECT_EQ(now[code], dealt_[code]) << "card " << code;
    }
    void Settled()
    {
        EndDrawing();
        CheckCards();
        CheckHandOrder();
    }
    // Every hand is held in hand order: sorting it again changes nothing.
    void CheckHandOrder()
    {
        CardTable sorted = session_.table;
        const HandOrder order{durak_.rules.kind, durak_.state.trumps, durak_.state.sharperCheckRunning,
                              HandOrderSettingsFrom(session_.settings)};
        const CardTable& table = session_.table;
        for (int player = 0; player < durak_.rules.players; ++player) {
            SortHand(sorted, player, order);
            for (int slot = 0; slot < kSlotCount; ++slot) {
                const bool same =
                    sorted.IsPresent(player, slot) == table.IsPresent(player, slot) &&
                    (!table.IsPresent(player, slot) || (sorted.grid[player][slot] == table.grid[player][slot] &&
                                                        sorted.marks[player][slot] == table.marks[player][slot]));
                EXPECT_TRUE(same) << "hand " << player << " slot " << slot;
            }
        }
    }
    void EndDrawing() { drawn_ = -1; }

    int Hand(int player) const { return session_.table.pileCount[player]; }

    void CheckRow()
    {
        const CardTable& table = session_.table;
        const int attacks = table.pileCount[DurakAttack];
        const int uncovered = attacks - table.pileCount[DurakDefence];
        EXPECT_LE(attacks, TableLimit(durak_.rules, durak_.state));
        EXPECT_LE(uncovered, Hand(durak_.state.defender)) << "defender " << durak_.state.defender;
        EndDrawing();
        CheckCards();
    }

    // The last bout's attacker draws first, then the others from the highest player down, each
    // up to six before the next.
    void CheckDrawOrder(int player)
    {
        const int players = durak_.rules.players;
        const int attacker = durak_.state.firstMover;
        std::array<int, kMaxPlayers> order{};
        int count = 0;
        order[count++] = attacker;
        for (int p = players - 1; p >= 0; --p)
            if (p != attacker)
                order[count++] = p;
        int at = 0;
        while (at < count && order[at] != player) ++at;
        ASSERT_LT(at, count) << "player " << player << " is not at the table";
        if (!orderChecked) {
            EXPECT_LE(Hand(player), kHandTarget);
            return;
        }
        EXPECT_GE(at, drawn_) << "player " << player << " drew after player " << order[std::max(drawn_, 0)];
        for (int skipped = std::max(drawn_, 0); skipped < at; ++skipped) {
            const int other = order[skipped];
            const bool waits = durak_.rules.kind == 20 && Hand(other) > 0;  // kind 20: only empty hands draw
            EXPECT_TRUE(Hand(other) >= kHandTarget || waits) << "player " << other << " was passed over";
        }
        EXPECT_LE(Hand(player), kHandTarget);
        drawn_ = at;
    }

    const Session& session_;
    const DurakModule& durak_;
    Tally dealt_{};   // the cards in play
    Tally deal_{};    // the cards dealt
    int drawn_ = -1;  // position in the drawing order of the last card drawn in this draw-up
};

}  // namespace tamlo::sim
