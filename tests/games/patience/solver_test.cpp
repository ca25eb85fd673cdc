#include "solver.h"

#include <gtest/gtest.h>

#include "clock.h"
#include "patience_games.h"
#include "patience_player.h"
#include "random.h"

namespace tamlo {
namespace {

Card C(int suit, int rank)
{
    return Card{static_cast<std::uint8_t>(suit), static_cast<std::uint8_t>(rank), 1};
}

struct Position {
    CardTable table;
    PatienceState state;

    void Lay(int pile, std::initializer_list<Card> cards, int faceDown = 0)
    {
        for (const Card card : cards) {
            const int slot = table.pileCount[pile];
            table.grid[pile][slot] = card;
            table.marks[pile][slot] = slot >= faceDown && pile != kKosynkaStock ? 1 : 0;
            ++table.pileCount[pile];
        }
    }
};

const PatienceRules& Rules()
{
    return *PatienceRulesFor(kKosynka);
}

// The line is played through the game's own rules and must end in a win.
void ExpectLineWins(const Position& start, const SolveResult& result)
{
    CardTable table = start.table;
    PatienceState state = start.state;
    for (const PatienceMove& move : result.line) {
        ASSERT_TRUE(IsLawful(table, Rules(), move));
        ApplyMove(table, state, Rules(), move);
    }
    EXPECT_TRUE(PatienceWon(table, Rules()));
}

TEST(Solver, AOneMoveWin)
{
    Position p;
    for (int rank : {Ace, Two, Three, Four, Five, Six, Seven, Eight, Nine, Ten, Jack, Queen})
        p.Lay(4, {C(Spades, rank)});
    p.Lay(11, {C(Spades, King)});
    p.Lay(kKosynkaStock, {C(Hearts, Five)});
    const SolveResult result = Solve(p.table, p.state, Rules(), SolverBudget{});
    ASSERT_EQ(result.answer, SolveAnswer::Winnable);
    EXPECT_EQ(result.line.size(), 1u);
    ExpectLineWins(p, result);
}

TEST(Solver, AWinThatNeedsTheStockATurnAndAMoveBackFromHome)
{
    Position p;
    // The red four must come back from home to hold the black three that covers the clubs' ace,
    // and the two of clubs lies in the stock under another card.
    p.state.perPress = 1;
    p.Lay(3, {C(Hearts, Ace), C(Hearts, Two), C(Hearts, Three), C(Hearts, Four)});
    p.Lay(4, {C(Spades, Ace), C(Spades, Two), C(Spades, Three), C(Spades, Four)});
    p.Lay(7, {C(Clubs, Ace), C(Clubs, Three)}, 1);
    p.Lay(8, {C(Spades, Five)});
    p.Lay(kKosynkaStock, {C(Diamonds, Nine), C(Clubs, Two), C(Diamonds, Queen)});
    const SolveResult result = Solve(p.table, p.state, Rules(), SolverBudget{});
    ASSERT_EQ(result.answer, SolveAnswer::Winnable);
    ExpectLineWins(p, result);
}

TEST(Solver, AProvedLoss)
{
    Position p;
    // The three of diamonds can go nowhere once the clubs are home: its column is never cleared.
    p.Lay(7, {C(Clubs, Ace), C(Clubs, Two)}, 1);
    p.Lay(8, {C(Diamonds, Three)});
    p.Lay(kKosynkaStock, {C(Spades, King), C(Hearts, Nine)});
    const SolveResult result = Solve(p.table, p.state, Rules(), SolverBudget{});
    EXPECT_EQ(result.answer, SolveAnswer::Unwinnable);
    EXPECT_TRUE(result.line.empty());
    EXPECT_GT(result.positions, 1);

    // The five of hearts can never leave: the four of hearts and both black sixes lie under it.
    // Nothing needs searching, however much the stock holds.
    Position stuck;
    stuck.Lay(7, {C(Hearts, Four), C(Clubs, Six), C(Spades, Six), C(Hearts, Five)}, 3);
    stuck.Lay(8, {C(Diamonds, King)});
    stuck.Lay(kKosynkaStock, {C(Clubs, Ace), C(Clubs, Two), C(Hearts, Ace), C(Hearts, Two), C(Hearts, Three),
                              C(Spades, Queen), C(Diamonds, Seven), C(Spades, Seven)});
    const SolveResult proved = Solve(stuck.table, stuck.state, Rules(), SolverBudget{});
    EXPECT_EQ(proved.answer, SolveAnswer::Unwinnable);
    EXPECT_EQ(proved.positions, 0);
}

TEST(Solver, AnswersDealsTheSameWayTwiceAndItsLinesWin)
{
    for (int seed = 1; seed <= 6; ++seed) {
        FixedClock clock(seed);
        GameRandom random(clock);
        Position p;
        BuildDeck(p.table.deck);
        ShuffleDeck(p.table.deck, ShuffleSettings{}, random);
        DealPatience(p.table, Rules());
        p.state.perPress = seed % 2 ? 3 : 1;
        const SolverBudget budget{60000, kSolverMemoryBytes, 200000};
        const SolveResult first = Solve(p.table, p.state, Rules(), budget);
        const SolveResult again = Solve(p.table, p.state, Rules(), budget);
        EXPECT_EQ(first.answer, again.answer) << "seed " << seed;
        if (first.answer == SolveAnswer::Winnable && again.answer == SolveAnswer::Winnable) {
            EXPECT_EQ(first.line, again.line) << "seed " << seed;
            ExpectLineWins(p, first);
        }
    }
}

TEST(Solver, SafeMovesHomeWaitForTheCardsThatCouldLieOnThem)
{
    // Heights of the foundations: clubs, spades, diamonds, hearts.
    EXPECT_TRUE(SafeToFoundation({0, 0, 0, 0}, Clubs, Ace));
    EXPECT_TRUE(SafeToFoundation({1, 0, 0, 0}, Clubs, Two));
    EXPECT_FALSE(SafeToFoundation({2, 0, 1, 1}, Clubs, Three));  // a red two may still want it
    EXPECT_TRUE(SafeToFoundation({2, 1, 2, 2}, Clubs, Three));
    EXPECT_FALSE(SafeToFoundation({2, 0, 2, 2}, Clubs, Three));  // the spades' ace still out
}

TEST(GreedyPlayer, TurnsACardFirstAndPressesTheStockLast)
{
    Position p;
    p.Lay(7, {C(Clubs, Five), C(Hearts, Nine)}, 2);
    p.Lay(8, {C(Spades, Ace)});
    p.Lay(kKosynkaStock, {C(Diamonds, Four)});
    PatienceMove move;
    ASSERT_TRUE(GreedyMove(p.table, p.state, Rules(), move));
    EXPECT_EQ(move.kind, MoveKind::Flip);
    p.table.marks[7][1] = 1;
    ASSERT_TRUE(GreedyMove(p.table, p.state, Rules(), move));
    EXPECT_EQ(move, (PatienceMove{MoveKind::Cards, 8, 0, 3}));
}

}  // namespace
}  // namespace tamlo
