/*
 * Plays durak games on a headless table with card animation off. A deal started with the assistant
 * open does not count and leaves the statistics at zero, and StopCounting clears the count of a
 * running game. In a two-deck game, the assistant's cells follow the cards as they reach the
 * discard. The sim tool prints the cells only when --assistant is given.
 */
#include <gtest/gtest.h>

#include <string>

#include "assistant.h"
#include "game_outcome.h"
#include "game_start.h"
#include "game_table.h"
#include "headless_table.h"
#include "sim_play.h"
#include "sim_run.h"
#include "statistics_display.h"

namespace tamlo {
namespace {

class AssistantPlay : public ::testing::Test, protected testing::HeadlessTable {
protected:
    AssistantPlay()
    {
        session.settings.Set(CardAnimation, 0);
        // A failure here is recorded but does not stop the test.
        EXPECT_EQ(store.EnsureFile(), StoreStatus::Ok);
    }
};

// Plays seat 0 to the end of the game; false when it stalls.
bool PlayToTheEnd(Session& session, DurakModule& durak)
{
    // The loop is bounded at 5000 actions. A false from PlaySeatZero leaves early. Either way the
    // result is whether the game is over, so a stall returns false.
    for (int actions = 0; actions < 5000 && !durak.flow.over; ++actions)
        if (!sim::PlaySeatZero(session, durak))
            return durak.flow.over;
    return durak.flow.over;
}

TEST_F(AssistantPlay, AGameDealtWithTheAssistantOpenDoesNotCount)
{
    session.assistantOpen = true;
    session.gameNumber = 0;
    session.gameVariant = 1;
    StartGame(session);
    EXPECT_EQ(session.gameCounts, 0);
    ASSERT_TRUE(PlayToTheEnd(session, modules.durak));
    // Row 0 of the statistics stays zero in columns 0 to 2 after the uncounted game.
    for (int column = 0; column < 3; ++column) EXPECT_EQ(session.statistics[0][column], 0);
    EXPECT_TRUE(MakeEndDialogSetup(session, EndWon, true).uncounted);

    // Opened during a game that counted: the guards of the running game are cleared.
    session.assistantOpen = false;
    StartGame(session);
    EXPECT_EQ(session.gameCounts, 1);
    // The deal made with the assistant closed counts (1) until StopCounting zeroes it.
    StopCounting(session);
    EXPECT_EQ(session.gameCounts, 0);
}

TEST_F(AssistantPlay, CellsFollowTheMovesOfATwoDeckGame)
{
    session.gameNumber = 14;
    session.gameVariant = 1;
    session.settings.Set(84, 1);  // discards removed
    StartGame(session);
    AssistantCells cells;
    RefreshCells(session, cells);
    // Each card has two copies, so cells number twice cardsInPlay. For example, 36 cards give 9
    // ranks and 72 shown cells.
    EXPECT_EQ(cells.copies, 2);
    EXPECT_EQ(cells.ranks, session.cardsInPlay / 4);
    int shown = 0;
    for (const AssistantCell& cell : cells.cells) shown += cell.shown ? 1 : 0;
    EXPECT_EQ(shown, 2 * session.cardsInPlay);

    // Once cards reach the discard, as many cells leave the columns.
    for (int actions = 0; actions < 400 && !modules.durak.flow.over; ++actions) {
        // Play stops at the first card on pile 11. Piles 11 and 12 together are then counted as
        // the discard.
        if (session.table.IsPresent(11, 0))
            break;
        ASSERT_TRUE(sim::PlaySeatZero(session, modules.durak));
    }
    int discarded = 0;
    for (const int pile : {11, 12})
        for (int slot = 0; slot < kSlotCount; ++slot) discarded += session.table.IsPresent(pile, slot) ? 1 : 0;
    ASSERT_GT(discarded, 0);
    RefreshCells(session, cells);
    int left = 0;
    for (const AssistantCell& cell : cells.cells) left += cell.shown ? 1 : 0;
    // Each discarded card hides exactly one cell.
    EXPECT_EQ(left, 2 * session.cardsInPlay - discarded);
}

TEST(AssistantSim, DealPrintsTheCellsOnlyWhenAsked)
{
    const sim::SimRun run = sim::Sim({"deal", "--game", "14", "--seed", "5", "--assistant", "--set", "79=0"});
    ASSERT_EQ(run.code, 0) << run.err;
    // On a miss, the first 400 characters of the output are printed.
    EXPECT_NE(run.out.find(",\"assistant\":{\"width\":370,\"rows\":9,\"count\":72,\"cells\":[{\"k\":4,"),
              std::string::npos)
        << run.out.substr(0, 400);
    EXPECT_EQ(run.out.find("\"class\":0"), std::string::npos);  // trumps unmarked with 79=0
    // Without --assistant the output has no assistant key at all.
    EXPECT_EQ(sim::Sim({"deal", "--game", "0", "--seed", "5"}).out.find("assistant"), std::string::npos);
}

}  // namespace
}  // namespace tamlo
