/*
 * Tests the pure rules behind player statistics: the IQ step each game is worth, how a finished
 * game moves the current player's IQ, counters that stop at a limit, and when abandoning a game
 * counts as a loss. Each works on a PlayerDirectory or a counter together with LiveSettings, with
 * no file involved.
 */
#include "statistics.h"

#include <gtest/gtest.h>

#include <map>

#include "live_settings.h"

namespace tamlo {
namespace {

TEST(IqStep, IsATenthExceptForTheHarderGamesAndNothingForTheUncountedOnes)
{
    // Games missing from this map step by 0.1, and games 91 to 95 step by nothing.
    const std::map<int, double> special = {
        {26, 0.2}, {27, 0.3}, {29, 0.4}, {30, 0.2}, {31, 0.4}, {32, 1.0}, {34, 0.2}, {35, 0.2}, {38, 0.3}, {39, 0.3},
        {41, 0.4}, {42, 0.4}, {43, 0.2}, {44, 0.3}, {91, 0.0}, {92, 0.0}, {93, 0.0}, {94, 0.0}, {95, 0.0},
    };
    for (int game = 0; game < 96; ++game) {
        const auto found = special.find(game);
        EXPECT_EQ(IqStep(game), found == special.end() ? 0.1 : found->second) << game;
    }
    // Any game outside 0 to 95 steps by 0.
    for (const int outside : {-1, 96, 97, 1000}) EXPECT_EQ(IqStep(outside), 0.0) << outside;
}

TEST(UpdateIq, MovesTheCurrentPlayersIqByTheGamesStep)
{
    struct Case {
        const char* what;
        int game;
        int variant;
        int style;
        int level;
        double start;
        int outcome;
        double expected;
    };
    // For the Durak rows, style 5 with level 3 doubles the step from 0.1 to 0.2. Level 2, style 4,
    // or game 25 gives no bonus. Game 89 steps by 0.1, 0.2 and 0.3 for variants 0, 1 and 2. IQ is
    // kept within 0 to 999, so 0.05 − 0.1 gives 0.0.
    const Case cases[] = {
        {"Durak win against Profi/Super", 0, 0, 5, 3, 100.0, OutcomeWin, 100.2},
        {"Durak loss against Profi/Super", 24, 1, 5, 3, 100.0, OutcomeLoss, 99.8},
        {"Durak win at a lower level", 3, 0, 5, 2, 100.0, OutcomeWin, 100.1},
        {"Durak win against another style", 3, 0, 4, 3, 100.0, OutcomeWin, 100.1},
        {"no Durak bonus for other games", 25, 0, 5, 3, 100.0, OutcomeWin, 100.1},
        {"Bezik loss", 32, 0, 5, 2, 100.0, OutcomeLoss, 99.0},
        {"Spider one suit", 89, 0, 5, 2, 100.0, OutcomeWin, 100.1},
        {"Spider two suits", 89, 1, 5, 2, 100.0, OutcomeWin, 100.2},
        {"Spider four suits", 89, 2, 5, 2, 100.0, OutcomeLoss, 99.7},
        {"kept at 999", 42, 0, 5, 2, 999.0, OutcomeWin, 999.0},
        {"kept at 0", 61, 0, 5, 2, 0.05, OutcomeLoss, 0.0},
        {"a draw", 30, 0, 5, 2, 100.0, OutcomeDraw, 100.0},
        {"no outcome", 30, 0, 5, 2, 100.0, OutcomeNone, 100.0},
        {"the mine-sweeper", 91, 0, 5, 2, 100.0, OutcomeWin, 100.0},
        {"a fortune beyond the table", 96, 0, 5, 2, 100.0, OutcomeWin, 100.0},
        {"a fortune beyond the table", 97, 0, 5, 2, 100.0, OutcomeLoss, 100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LiveSettings settings;
        settings.Set(DurakStyleFirst, c.style);
        settings.Set(DurakLevelFirst, c.level);
        PlayerDirectory players;
        players.iq.fill(50.0);
        players.iq[2] = c.start;
        const bool changed = UpdateIq(players, 2, c.game, c.variant, c.outcome, settings);
        // EXPECT_NEAR is used because sums such as 100.0 + 0.1 are not exact in binary floating
        // point.
        EXPECT_NEAR(players.iq[2], c.expected, 1e-9);
        // UpdateIq reports a change only when the IQ actually moved, so a win held at 999 returns
        // false.
        EXPECT_EQ(changed, c.expected != c.start);
        EXPECT_EQ(players.iq[1], 50.0) << "only the current player's IQ moves";
    }
}

TEST(AddToCounter, AddsTheWeightAndStopsAtTheLimitInsteadOfWrapping)
{
    std::int16_t counter = 41;
    AddToCounter(counter, 0);
    EXPECT_EQ(counter, 41);
    AddToCounter(counter, 1);
    EXPECT_EQ(counter, 42);
    // At the limit, adding saturates instead of wrapping negative.
    counter = kCounterLimit;
    AddToCounter(counter, 1);
    EXPECT_EQ(counter, kCounterLimit);
}

TEST(AbandonCostsLoss, OnlyWithExactCountingAndForGamesThatKeepStatistics)
{
    LiveSettings loose;
    LiveSettings exact;
    exact.Set(StatisticsExact, 1);
    // With exact counting on, abandoning costs a loss in these games; with the default settings it
    // never does.
    for (const int game : {0, 24, 32, 61, 88, 91}) {
        EXPECT_TRUE(AbandonCostsLoss(game, exact)) << game;
        EXPECT_FALSE(AbandonCostsLoss(game, loose)) << game;
    }
    // Games 89, 90 and 92–98, and negative games, never count an abandon as a loss.
    for (const int game : {89, 90, 92, 95, 97, -1, 98}) EXPECT_FALSE(AbandonCostsLoss(game, exact)) << game;
}

}  // namespace
}  // namespace tamlo
