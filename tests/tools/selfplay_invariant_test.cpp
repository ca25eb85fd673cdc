#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "clock.h"
#include "durak_invariants.h"
#include "durak_module.h"
#include "game_modules.h"
#include "headless_table.h"
#include "session.h"
#include "sim_play.h"
#include "table_view.h"

namespace tamlo::sim {
namespace {

constexpr int kVariants = 4;
constexpr int kGamesPerTableOfKindZero = 500;
constexpr int kGamesPerTableOfOtherKinds = 24;
// Kind 2 with "На отбой" is a long walk: its computers answer at random and every taker takes the
// discard back, so a game can last thousands of bouts before somebody runs out of cards.
constexpr int kActionsBeforeGivingUp = 50000;

class SelfPlayInvariants : public ::testing::Test, protected testing::HeadlessTable {
protected:
    SelfPlayInvariants()
    {
        store.SetCurrentPlayer(-1);  // nothing is written at the end of a game
        session.settings.Set(CardAnimation, 0);
    }

    SelfPlayResult Play(int kind, int variant, int players, std::uint32_t seed, int games)
    {
        session.gameNumber = kind;
        session.gameVariant = variant;
        session.settings.Set(DurakPlayersMinusTwo, players - 2);
        Inspector inspector(session, modules.durak);
        inspector.orderChecked = session.settings.Get(DurakLastCards) == 0;
        return PlayGames(session, modules.durak, clock, seed, games, &inspector, kActionsBeforeGivingUp);
    }
};

TEST_F(SelfPlayInvariants, EveryGameOfEveryVariantAndTableEndsWithItsCardsIntact)
{
    for (int variant = 0; variant < kVariants; ++variant) {
        for (int players = 2; players <= kMaxPlayers; ++players) {
            SCOPED_TRACE(::testing::Message() << "variant " << variant << ", " << players << " players");
            const SelfPlayResult result =
                Play(0, variant, players, 1700000000u + 1000u * players + variant, kGamesPerTableOfKindZero);
            EXPECT_EQ(result.games, kGamesPerTableOfKindZero);
            EXPECT_EQ(result.stuck, 0);
            const SeatTally& human = result.seats[0];
            EXPECT_EQ(human.wins + human.losses + human.draws, kGamesPerTableOfKindZero);
            if (HasFailure())
                return;
        }
    }
}

// The other kinds under rule settings drawn at random: every game ends, the cards intact. Where
// the rules would let the same cards go round the table for ever, the repetition rule draws it.
TEST_F(SelfPlayInvariants, EveryKindEndsAndKeepsItsCardsUnderAnySettings)
{
    std::mt19937 draw(20240611);
    const auto below = [&draw](int n) { return static_cast<int>(draw() % static_cast<unsigned>(n)); };
    int tables = 0;
    for (int kind = 1; kind <= KindRoad; ++kind) {
        for (int variant = 0; variant < kVariants; ++variant) {
            if (FindCatalogueEntry(variant, kind) < 0)
                continue;
            for (int players = 2; players <= kMaxPlayers; ++players) {
                LiveSettings& settings = session.settings;
                // Each as a `--set` option of tamlo-sim, so that a failing table can be replayed.
                std::string options;
                const auto set = [&](int setting, int value) {
                    settings.Set(setting, value);
                    options += " --set " + std::to_string(setting) + "=" + std::to_string(value);
                };
                set(DurakDeckSize, 20 + 4 * below(9));
                set(DurakHeldBack, below(4));
                set(DurakThrowInPastSix, below(2));
                set(DurakPartialDiscard, below(2));
                set(DurakNaOtboi, below(4) == 0 ? 1 : 0);
                set(DurakShustry, below(4) == 0 ? 1 : 0);
                set(DurakTrumpChangeEnd, below(2));
                set(DurakLastCards, below(2));
                set(DurakWithoutDraws, below(2));
                settings.Set(CardAnimation, below(2));  // the flights are worked out for a view that shows nothing
                SCOPED_TRACE(::testing::Message()
                             << "kind " << kind << " variant " << variant << ", " << players << " players:" << options);
                const SelfPlayResult result =
                    Play(kind, variant, players, 1800000000u + 97u * kind + 7u * players + variant,
                         kGamesPerTableOfOtherKinds);
                EXPECT_EQ(result.games, kGamesPerTableOfOtherKinds);
                EXPECT_EQ(result.stuck, 0);
                ++tables;
                if (HasFailure())
                    return;
            }
        }
    }
    EXPECT_GT(tables, 400);
}

}  // namespace
}  // namespace tamlo::sim
