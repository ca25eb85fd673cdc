#include "memory_game.h"

#include <gtest/gtest.h>

#include <string_view>

#include "game_outcome.h"
#include "game_snapshot.h"
#include "game_start.h"
#include "statistics.h"
#include "headless_table.h"
#include "table_fixture.h"

namespace tamlo {
namespace {

using test::Fill;

class Memory : public ::testing::Test {
protected:
    Memory()
    {
        t.store.SetCurrentPlayer(-1);
        session.settings.Set(CardAnimation, 0);
        session.gameNumber = kMemory;
        session.gameVariant = 0;
    }

    // A grid under way, all face down.
    void Grid(std::string_view cards)
    {
        session.table.ClearForNewGame();
        Fill(session.table, kMemoryGrid, cards);
        memory.state = MemoryState{};
        session.Relayout();
    }
    int FaceUp() const
    {
        int up = 0;
        for (int slot = 0; slot < kSlotCount; ++slot) up += session.table.marks[kMemoryGrid][slot] != 0;
        return up;
    }

    testing::HeadlessTable t;
    Session& session = t.session;
    MemoryModule& memory = t.modules.memory;
};

TEST_F(Memory, DealsTheVariantsDeckFaceDownIntoTheGrid)
{
    for (const int variant : {0, 1}) {
        SCOPED_TRACE(variant);
        session.gameVariant = variant;
        TakeNextDeal(session);
        StartGame(session);
        const CardTable& table = session.table;
        EXPECT_EQ(table.pileCount[kMemoryGrid], variant == 0 ? 36 : 52);
        for (int slot = 0; slot < table.pileCount[kMemoryGrid]; ++slot) {
            EXPECT_EQ(table.marks[kMemoryGrid][slot], 0);
            if (variant == 0) {
                EXPECT_GE(table.RankAt(kMemoryGrid, slot), 4);  // six and up
            }
        }
        EXPECT_EQ(memory.state.score, 0);
        EXPECT_EQ(session.scoreInPlay, 0);
    }
}

// Steps 1 and 2: a pair of one rank stays open (+ 6); a mismatch is turned back at the next press
// (− 2, never below 0) before the pressed card shows; a press on an open card does nothing.
TEST_F(Memory, ScoresPairsAndMismatchesAndTurnsAMismatchBackFirst)
{
    Grid("6C 6S 7C 8S 9C TS JC QS 7D 8D 9D TD");
    struct Step {
        int slot;
        bool pressed;
        int score;
        int faceUp;  // after the press
    };
    const Step steps[] = {
        {0, true, 0, 1},  {1, true, 6, 2},   // a pair: open for good
        {0, false, 6, 2},                    // open already
        {2, true, 6, 3},  {3, true, 6, 4},   // 7C 8S: a mismatch, left showing
        {4, true, 4, 3},                     // both turned back first, then 9C
        {5, true, 4, 4},  {6, true, 2, 3},   // 9C TS mismatched: back, JC shows
        {7, true, 2, 4},  {2, true, 0, 3},   // JC QS back, 7C shows
        {8, true, 6, 4},                     // 7D: a pair with 7C
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.slot);
        EXPECT_EQ(memory.Press(session, step.slot), step.pressed);
        EXPECT_EQ(memory.state.score, step.score);
        EXPECT_EQ(session.scoreInPlay, step.score);
        EXPECT_EQ(FaceUp(), step.faceUp);
    }
    EXPECT_TRUE(session.undoStepExists);
}

TEST_F(Memory, ThreeMismatchesFromFourLeaveNothing)
{
    Grid("6C 7S 8C 9S TC JS QC KS AC AS");
    memory.state.score = 4;
    for (int slot = 0; slot < 7; ++slot) memory.Press(session, slot);  // three mismatched pairs, then one more
    EXPECT_EQ(memory.state.score, 0);
}

// Step 3: the last card ends the game once; a higher score becomes the variant's best.
TEST_F(Memory, TheLastCardEndsTheGameOnceAndKeepsTheHigherBest)
{
    struct Case {
        int variant;
        int best;
        int expectedBest;
    };
    for (const Case c : {Case{0, 3, 12}, Case{1, 20, 20}, Case{1, 0, 12}}) {
        SCOPED_TRACE(c.best);
        session.gameVariant = c.variant;
        session.statistics[kMemory][c.variant] = static_cast<std::int16_t>(c.best);
        Grid("6C 6S 7C 7S");
        t.view.endDialogs = 0;
        for (int slot = 0; slot < 4; ++slot) memory.Press(session, slot);
        EXPECT_EQ(memory.state.score, 12);
        EXPECT_EQ(t.view.endDialogs, 1);
        EXPECT_EQ(t.view.lastMessage, EndMemoryFinished);
        EXPECT_EQ(session.statistics[kMemory][c.variant], c.expectedBest);
        // The end is under way: a press (a card the test turns back) changes nothing.
        session.table.marks[kMemoryGrid][0] = 0;
        EXPECT_FALSE(memory.Press(session, 0));
        EXPECT_EQ(t.view.endDialogs, 1);
    }
    EXPECT_FALSE(AbandonCostsLoss(kMemory, session.settings));
}

// The score and the attempt live in the snapshot; a grid that is not Memory's is refused.
TEST_F(Memory, SnapshotKeepsTheScoreAndTheAttempt)
{
    Grid("6C 6S 7C 8S");
    for (int slot = 0; slot < 4; ++slot) memory.Press(session, slot);
    SnapshotBytes bytes{};
    BuildSnapshot(session, bytes);
    EXPECT_FALSE(memory.CheckState(session, bytes));  // four cards are not a Memory deal

    session.gameVariant = 1;
    TakeNextDeal(session);
    StartGame(session);
    MemoryPlayer player;
    player.Start();
    for (int k = 0; k < 9; ++k) {
        memory.Press(session, player.Next(session.table, memory.state));
        player.Look(session.table);
    }
    const MemoryState before = memory.state;
    ASSERT_EQ(before.turned, 1);
    bytes = {};
    BuildSnapshot(session, bytes);
    ASSERT_EQ(CheckSnapshot(session, bytes), SnapshotCheck::Ok);
    memory.state = MemoryState{};
    memory.LoadState(session, bytes);
    EXPECT_EQ(memory.state.score, before.score);
    EXPECT_EQ(memory.state.turned, 1);
    EXPECT_EQ(memory.state.picked, before.picked);
    EXPECT_EQ(session.scoreInPlay, before.score);

    // The first card of the attempt lying face down could not have been turned.
    bytes[snapshot::kMarks + before.picked[0]] = 0;
    EXPECT_FALSE(memory.CheckState(session, bytes));
}

// The computer player finishes every deal of both sizes, matching each pair it has seen.
TEST_F(Memory, ThePlayerFinishesEveryDeal)
{
    for (const int variant : {0, 1}) {
        session.gameVariant = variant;
        for (int seed = 0; seed < 200; ++seed) {
            t.clock.SetSeconds(1000 + seed);
            TakeNextDeal(session);
            StartGame(session);
            MemoryPlayer player;
            player.Start();
            int presses = 0;
            for (int slot = player.Next(session.table, memory.state); slot >= 0 && presses < 1000;
                 slot = player.Next(session.table, memory.state)) {
                ASSERT_TRUE(memory.Press(session, slot));
                player.Look(session.table);
                ++presses;
                ASSERT_GE(memory.state.score, 0);
            }
            ASSERT_TRUE(memory.state.over) << variant << " " << seed;
            EXPECT_TRUE(MemoryFinished(session.table));
            // Every card is turned at most twice before it is known: a press per card and one per miss.
            EXPECT_LE(presses, 2 * session.table.pileCount[kMemoryGrid]);
            EXPECT_EQ(memory.state.score % 2, 0);
        }
    }
}

}  // namespace
}  // namespace tamlo
