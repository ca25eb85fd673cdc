#include <gtest/gtest.h>

#include <array>

#include "clock.h"
#include "czech.h"
#include "durak_invariants.h"
#include "durak_module.h"
#include "game_modules.h"
#include "headless_table.h"
#include "session.h"
#include "sim_play.h"
#include "table_view.h"

namespace tamlo::sim {
namespace {

constexpr int kDealsPerTable = 150;

// Watches every card of kind 24 as it is laid or drawn: each may be laid where it goes, the
// cards in play are those dealt, each once, the record of played cards stays within its pile, and
// the hands stay in order.
class CzechInspector final : public DurakObserver, public CzechObserver {
public:
    CzechInspector(const Session& session, const DurakModule& durak) : session_(session), durak_(durak) {}

    void Dealt() override
    {
        dealt_ = CardsInPlay();
        top_ = Card{};
        suit_ = -1;
        int cards = 0;
        for (const int copies : dealt_) {
            EXPECT_LE(copies, 1);
            cards += copies;
        }
        EXPECT_EQ(cards, durak_.rules.variant == CzechSecond ? 32 : 36);
    }
    void Attacked(int player, int code) override
    {
        const Card card = CardFromCode(code);
        EXPECT_TRUE(CzechMayPlay(durak_.rules.variant, card, top_, suit_))
            << "player " << player << " laid " << code << " on " << CardCode(top_) << " with suit " << suit_;
        top_ = card;
        suit_ = card.suit;
        CheckCards();
    }
    void Drew(int, int) override { CheckCards(); }
    void Ordered(int, int suit) override
    {
        EXPECT_GE(suit, 0);
        EXPECT_LT(suit, kSuitCount);
        suit_ = suit;
    }
    void HeapTurnedOver(int) override { CheckCards(); }
    void Penalised(int, int points, int) override { EXPECT_GE(points, 0); }

private:
    using Tally = CardTally;

    Tally CardsInPlay() const { return ::tamlo::sim::CardsInPlay(session_.table, KindCzech); }
    void CheckCards()
    {
        const Tally now = CardsInPlay();
        for (int code = 0; code < kDeckSize; ++code) EXPECT_EQ(now[code], dealt_[code]) << "card " << code;
        EXPECT_LE(session_.table.pileCount[DurakBeatenAttack], kSlotCount);
        // Both hands are held in the order of the suit to follow.
        CardTable sorted = session_.table;
        const HandOrder order{KindCzech, durak_.state.trumps, false, HandOrderSettingsFrom(session_.settings)};
        for (const int hand : {0, 1}) {
            SortHand(sorted, hand, order);
            for (int slot = 0; slot < kSlotCount; ++slot) {
                const bool present = session_.table.IsPresent(hand, slot);
                EXPECT_EQ(sorted.IsPresent(hand, slot), present) << "hand " << hand << " slot " << slot;
                if (present) {
                    EXPECT_EQ(sorted.grid[hand][slot], session_.table.grid[hand][slot])
                        << "hand " << hand << " slot " << slot;
                }
            }
        }
    }

    const Session& session_;
    const DurakModule& durak_;
    Tally dealt_{};
    Card top_{};
    int suit_ = -1;
};

class CzechSelfPlay : public ::testing::Test, protected testing::HeadlessTable {
protected:
    CzechSelfPlay() { store.SetCurrentPlayer(-1); }
};

// Every variant against the styles that play kind 24 differently (deals of "Пентагон", where only
// the suit may be followed, can run to thousands of moves, so the simulator's own bound applies): the child who draws
// for nothing, the card sharp who swaps with the stock, the professional who orders suits.
TEST_F(CzechSelfPlay, EveryVariantEndsEveryDealWithItsCardsIntact)
{
    for (int variant = 0; variant < kCzechVariants; ++variant) {
        for (const int style : {0, 4, 5}) {
            session.gameNumber = KindCzech;
            session.gameVariant = variant;
            session.settings.Set(DurakStyleFirst, style);
            session.settings.Set(DurakSharperFirst, variant % 3);
            session.settings.Set(CardAnimation,
                                 variant % 2);  // the flights are worked out for a view that shows nothing
            SCOPED_TRACE(::testing::Message() << "variant " << variant << ", style " << style);
            CzechInspector inspector(session, modules.durak);
            modules.czech.observer = &inspector;
            const SelfPlayResult result = PlayGames(session, modules.durak, clock, 1900000000u + 31u * variant + style,
                                                    kDealsPerTable, &inspector);
            modules.czech.observer = nullptr;
            EXPECT_EQ(result.games, kDealsPerTable);
            EXPECT_EQ(result.stuck, 0);
            EXPECT_EQ(result.seats[0].wins + result.seats[0].losses, kDealsPerTable);
            if (HasFailure())
                return;
        }
    }
}

}  // namespace
}  // namespace tamlo::sim
