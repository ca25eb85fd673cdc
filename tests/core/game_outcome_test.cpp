/*
 * Checks what the end of a game does to the session. RecordOutcome and CountOutcome raise the
 * per-game counters up to kCounterLimit, write them to the store and move the first player's IQ.
 * Network games go to their own tally, while the record-keeping games and the fortunes leave the
 * counters alone. The fixture loads the remembered state into a fresh session over a temporary
 * folder, so every test starts from stored defaults and measures IQ against the loaded value.
 */
#include "game_outcome.h"

#include <gtest/gtest.h>

#include "clock.h"
#include "session.h"
#include "startup.h"
#include "statistics.h"
#include "table_view.h"
#include "temp_folder.h"

namespace tamlo {
namespace {

class GameOutcome : public ::testing::Test {
protected:
    // Members are built in declaration order, so folder exists before store opens its path, and
    // clock, view and store exist before session takes them; reordering the fields would hand
    // session unbuilt objects.
    GameOutcome() : store(folder.path()), session(clock, view, store)
    {
        RepairReport report;
        EXPECT_EQ(LoadRememberedState(session, report), StoreStatus::Ok);
        // Taken after loading, so the tests compare against whatever IQ the store supplied.
        iq = session.players.iq[0];
    }

    // Reads the header back from the store, so a test sees what reached disk and not only the
    // in-memory copy.
    PlayerDirectory StoredHeader()
    {
        PlayerDirectory players;
        EXPECT_EQ(store.ReadHeader(players), StoreStatus::Ok);
        return players;
    }

    testing::TempFolder folder;
    FixedClock clock{1700000000};
    NullTableView view;
    SettingsStore store;
    Session session;
    double iq = 0;
};

TEST_F(GameOutcome, RecordOutcomeCountsPlaysStoresAndMovesTheIq)
{
    session.gameNumber = 32;  // Bezik: a whole point of IQ
    RecordOutcome(session, OutcomeLoss);
    EXPECT_EQ(session.statistics[32][Losses], 1);
    EXPECT_EQ(view.lastEffect, 7);
    EXPECT_NEAR(session.players.iq[0], iq - 1.0, 1e-9);
    EXPECT_NEAR(StoredHeader().iq[0], iq - 1.0, 1e-9);
    GameStatistics stored{};
    ASSERT_EQ(store.LoadStatistics(stored), StoreStatus::Ok);
    EXPECT_EQ(stored[32][Losses], 1);

    // A draw shows effect 8 and leaves the IQ where the loss put it.
    RecordOutcome(session, OutcomeDraw);
    EXPECT_EQ(session.statistics[32][Draws], 1);
    EXPECT_EQ(view.lastEffect, 8);
    EXPECT_NEAR(session.players.iq[0], iq - 1.0, 1e-9);
}

TEST_F(GameOutcome, AGameThatDoesNotCountLeavesCountersAndIqAlone)
{
    session.gameNumber = 61;
    // With the counting guard cleared, a win changes neither the counter nor the IQ.
    session.gameCounts = 0;
    RecordOutcome(session, OutcomeWin);
    EXPECT_EQ(session.statistics[61][Victories], 0);
    EXPECT_DOUBLE_EQ(session.players.iq[0], iq);
}

TEST_F(GameOutcome, CountersStopAtTheirLimit)
{
    session.gameNumber = 5;
    session.statistics[5][Victories] = kCounterLimit - 1;
    session.statistics[5][Losses] = kCounterLimit;
    // Victories starts one below the limit, so the first win reaches kCounterLimit and the second
    // must not pass it; Losses already sits at the limit, so the loss an exact-counting abandon
    // adds must saturate too.
    CountOutcome(session, OutcomeWin);
    CountOutcome(session, OutcomeWin);
    session.settings.Set(StatisticsExact, 1);
    AbandonGame(session);
    EXPECT_EQ(session.statistics[5][Victories], kCounterLimit);
    EXPECT_EQ(session.statistics[5][Losses], kCounterLimit);
}

TEST_F(GameOutcome, NetworkGamesCountTheConnectionsTallyRecordsAndFortunesNothing)
{
    session.gameNumber = 3;
    // As server, the win lands in networkTallies and the per-game counters stay at zero.
    session.netRole = NetServer;
    RecordOutcome(session, OutcomeWin);
    EXPECT_EQ(session.networkTallies[Victories], 1);
    EXPECT_EQ(session.statistics[3][Victories], 0);

    session.netRole = NetNone;
    session.gameVariant = 0;
    for (const int game : {kSpiderRecords, kMemoryRecords, 95, 97}) {
        session.gameNumber = game;
        const auto before = session.statistics[game];
        RecordOutcome(session, OutcomeWin);
        EXPECT_EQ(session.statistics[game], before) << game;
    }
    EXPECT_NEAR(session.players.iq[0], iq + 0.3, 1e-9) << "the server's win, Spider's and Memory's";
}

TEST_F(GameOutcome, EndWithCodeLeavesTheDealToTheCaller)
{
    session.gameNumber = 28;
    // EndWithCode only shows the end message and leaves a pending deal; TakeNextDeal hands it over
    // once and clears it back to None.
    EXPECT_TRUE(EndWithCode(session, EndWon));
    EXPECT_EQ(view.lastMessage, EndWon);
    EXPECT_TRUE(view.lastGameEnd);
    EXPECT_EQ(TakeNextDeal(session), NextDeal::StartGame);
    EXPECT_EQ(session.nextDeal, NextDeal::None);

    // With the dialog answered no, EndWithCode still returns true but queues no deal.
    view.endDialogAnswer = false;
    EXPECT_TRUE(EndWithCode(session, EndLost));
    EXPECT_EQ(session.nextDeal, NextDeal::None) << "the restored game stands";

    view.endDialogAnswer = true;
    // A server answering yes gets a network deal instead of a plain StartGame.
    session.netRole = NetServer;
    EXPECT_TRUE(EndWithCode(session, EndLost));
    EXPECT_EQ(TakeNextDeal(session), NextDeal::NetworkDeal);
}

TEST_F(GameOutcome, TheGuardsFollowTheAssistantWindow)
{
    BeginCounting(session);
    BeginMatchCounting(session);
    EXPECT_EQ(session.gameCounts, 1);
    EXPECT_EQ(session.matchCounts, 1);
    StopCounting(session);  // the assistant window opened during play
    EXPECT_EQ(session.gameCounts, 0);
    EXPECT_EQ(session.matchCounts, 0);

    session.assistantOpen = true;
    BeginCounting(session);
    BeginMatchCounting(session);
    EXPECT_EQ(session.gameCounts, 0);
    EXPECT_EQ(session.matchCounts, 0);
}

TEST_F(GameOutcome, ResettingOneGameOrAllOfThemWithTheIq)
{
    session.statistics[3] = {4, 5, 6};
    session.statistics[7] = {1, 1, 1};
    session.players.iq[0] = 130.0;
    StoreStatistics(session);
    session.gameNumber = 3;
    // Passing false clears only the current game's three counters and keeps the IQ.
    ResetPlayerStatistics(session, false);
    EXPECT_EQ(session.statistics[3], (std::array<std::int16_t, 3>{0, 0, 0}));
    EXPECT_EQ(session.statistics[7], (std::array<std::int16_t, 3>{1, 1, 1}));
    EXPECT_DOUBLE_EQ(session.players.iq[0], 130.0);

    // Passing true clears every game, gives Spider's record its fresh value of 500 and stores the
    // IQ back at 100.
    ResetPlayerStatistics(session, true);
    EXPECT_EQ(session.statistics[7], (std::array<std::int16_t, 3>{0, 0, 0}));
    EXPECT_EQ(session.statistics[kSpiderRecords][0], 500) << "a fresh record's";
    EXPECT_DOUBLE_EQ(StoredHeader().iq[0], 100.0);
}

TEST(OtherGameEnds, LeaveDurakToItsJudge)
{
    // EndCodesOf has no codes for 0 to 26, nor for 46 or 92; games that have codes list their
    // dialog codes in order.
    for (int game = 0; game <= 26; ++game)
        EXPECT_EQ(EndCodesOf(game), nullptr) << game;
    EXPECT_EQ(EndCodesOf(0), nullptr);
    EXPECT_EQ(EndCodesOf(26), nullptr);
    EXPECT_EQ(EndCodesOf(46), nullptr);
    EXPECT_EQ(EndCodesOf(92), nullptr);
    ASSERT_NE(EndCodesOf(36), nullptr);
    EXPECT_EQ(EndCodesOf(36)->codes[2], EndNoWinner);
    ASSERT_NE(EndCodesOf(90), nullptr);
    EXPECT_EQ(EndCodesOf(90)->codes[0], EndMemoryFinished);
}

}  // namespace
}  // namespace tamlo
