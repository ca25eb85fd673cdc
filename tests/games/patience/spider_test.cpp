/*
 * Tests Spider patience through a headless table: the shape of each variant's deal, how the stock
 * deals, which runs may be carried and where they may be put, runs completed by a move or by a
 * stock deal, the end of a game and its move record, snapshot round trips and refusals, and the
 * solver's line played through the module. The fixture deals variant 0 on construction. Tests that
 * need a made-up position call Clear, then Lay pile by pile, and FillColumns when the stock must
 * deal. Moves go through patience.Play as drags or clicks, so move counts, undo flags and the
 * score change as they do in play.
 */
#include <gtest/gtest.h>

#include "game_snapshot.h"
#include "game_start.h"
#include "headless_table.h"
#include "patience_games.h"
#include "patience_module.h"
#include "solver.h"
#include "statistics.h"

namespace tamlo {
namespace {

// Suit and rank are narrowed to bytes; the third field is 1 for every card these tests build.
Card C(int suit, int rank)
{
    return Card{static_cast<std::uint8_t>(suit), static_cast<std::uint8_t>(rank), 1};
}

// A run by suit from the king down to `lowest` (the ace last), bottom card first.
std::vector<Card> RunDownTo(int suit, int lowest)
{
    // For lowest Two the loop yields the twelve cards from King down to Two, bottom card first;
    // the ace is pushed on its own, and only when lowest is Ace.
    std::vector<Card> run;
    for (int rank = King; rank >= Two && rank >= lowest; --rank) run.push_back(C(suit, rank));
    if (lowest == Ace)
        run.push_back(C(suit, Ace));
    return run;
}

// Shares session, modules and the clock with HeadlessTable; each test works on the session's own
// table and the patience module's state.
class Spider : public ::testing::Test, protected testing::HeadlessTable {
protected:
    // Every test starts from a fresh deal of variant 0, so tests that build their own position
    // must Clear it first.
    Spider() { Start(0); }

    // Restarts the session with the given variant; animation is switched off and the client size
    // fixed before StartGame is called.
    void Start(int variant)
    {
        session.settings.Set(CardAnimation, 0);
        session.gameNumber = kSpider;
        session.gameVariant = variant;
        session.clientWidth = 1000;
        session.clientHeight = 700;
        StartGame(session);
    }
    void Clear()
    {
        // Grid and marks are emptied directly, so Recount is needed to bring pileCount back to
        // zero before Lay appends from it.
        session.table.grid = {};
        session.table.marks = {};
        session.table.Recount();
        patience.state = PatienceState{};
        // A stock press deals one card to each column, which is why the stock in the dealing test
        // drops from 50 to 40 in one press.
        patience.state.perPress = kSpiderColumns;
    }
    // Appends cards at the pile's current count and raises pileCount itself. Cards at slots below
    // faceDown stay face down, and stock cards are always 0. For example, Lay(1, {2C, QH, JH}, 1)
    // leaves slot 0 face down and slots 1 and 2 face up.
    void Lay(int pile, const std::vector<Card>& cards, int faceDown = 0)
    {
        for (const Card card : cards) {
            const int slot = session.table.pileCount[pile];
            session.table.grid[pile][slot] = card;
            session.table.marks[pile][slot] = slot >= faceDown && pile != kSpiderStock ? 1 : 0;
            ++session.table.pileCount[pile];
        }
    }
    // Every column gets `card` so that the stock may deal.
    void FillColumns(Card card)
    {
        // Only empty columns get the card, because the stock refuses to deal while any column is
        // empty.
        for (int pile = 0; pile < kSpiderColumns; ++pile)
            if (Count(pile) == 0)
                Lay(pile, {card});
    }
    bool Move(int from, int slot, int to)
    {
        // Returns whether the module accepted the drag; from, slot and to are narrowed to the
        // move's int8 fields.
        return patience.Play(session,
                             {MoveKind::Cards, static_cast<std::int8_t>(from), static_cast<std::int8_t>(slot),
                              static_cast<std::int8_t>(to)},
                             MoveBy::Drag);
    }
    // A stock press has no source slot and no target, so both are -1.
    bool PressStock() { return patience.Play(session, {MoveKind::Stock, kSpiderStock, -1, -1}, MoveBy::Click); }
    int Count(int pile) const { return session.table.pileCount[pile]; }
    const PatienceRules& Rules() const { return *PatienceRulesFor(kSpider); }

    // Bound to the HeadlessTable's module, so patience.state is the state that Play and the
    // snapshot code read.
    PatienceModule& patience = modules.patience;
};

TEST_F(Spider, DealsTenColumnsAndAStockOfFiftyFromTwoDecksOfTheVariantsSuits)
{
    struct Case {
        int variant;
        std::array<int, kSuitCount> copiesPerCard;  // clubs, spades, diamonds, hearts
    };
    // Variant 0 deals spades only (eight copies of each card), variant 1 spades and hearts (four
    // each), and variant 2 all four suits (two each): 104 cards in every case.
    for (const Case& c : {Case{0, {0, 8, 0, 0}}, Case{1, {0, 4, 0, 4}}, Case{2, {2, 2, 2, 2}}}) {
        SCOPED_TRACE(c.variant);
        Start(c.variant);
        std::array<int, kDeckSize> copies{};
        for (int pile = 0; pile < kSpiderColumns; ++pile) {
            // The first four columns take six cards and the rest five: 4 × 6 + 6 × 5 = 54, plus 50
            // in the stock.
            ASSERT_EQ(Count(pile), pile < 4 ? 6 : 5);
            for (int slot = 0; slot < Count(pile); ++slot) {
                // Only each column's top card is dealt face up.
                EXPECT_EQ(session.table.marks[pile][slot], slot == Count(pile) - 1 ? 1 : 0);
                ++copies[session.table.CardCodeAt(pile, slot)];
            }
        }
        ASSERT_EQ(Count(kSpiderStock), 50);
        for (int slot = 0; slot < 50; ++slot) ++copies[session.table.CardCodeAt(kSpiderStock, slot)];
        EXPECT_EQ(Count(kSpiderCompleted), 0);
        // code / kRankCount picks the suit, so card codes run suit by suit.
        for (int code = 0; code < kDeckSize; ++code) EXPECT_EQ(copies[code], c.copiesPerCard[code / kRankCount]);
        EXPECT_EQ(patience.state.moves, 0);
    }
}

TEST_F(Spider, TheStockDealsTenFaceUpWithoutUndoPointOrMoveButNotOntoAnEmptyColumn)
{
    // The deal is kept so that each half of the test starts from the same table.
    const CardTable dealt = session.table;
    Clear();
    session.table = dealt;
    // Empties column 9 alone, so the press below fails only because of the empty column.
    session.table.grid[9] = {};
    session.table.marks[9] = {};
    session.table.Recount();
    // Cleared first, so the check after the good press shows that the press did not set it.
    session.undoStepExists = false;
    EXPECT_FALSE(PressStock());
    EXPECT_EQ(Count(kSpiderStock), 50);

    session.table = dealt;
    ASSERT_TRUE(PressStock());
    EXPECT_EQ(Count(kSpiderStock), 40);
    for (int pile = 0; pile < kSpiderColumns; ++pile) {
        const int top = Count(pile) - 1;
        // The press takes the stock's last ten slots in order: slot 40 goes to column 0, and so on
        // up to slot 49 for column 9.
        EXPECT_EQ(session.table.grid[pile][top], dealt.grid[kSpiderStock][40 + pile]);
        EXPECT_EQ(session.table.marks[pile][top], 1);
    }
    EXPECT_FALSE(session.undoStepExists);
    EXPECT_EQ(patience.state.moves, 0);
}

TEST_F(Spider, OnlyRunsBySuitAreCarriedAndTheyGoOneRankDownOntoAnySuitOrIntoAnEmptyColumn)
{
    Clear();
    // The eight of spades over the seven of hearts breaks the suit, so only the seven can be
    // carried from this column.
    Lay(0, {C(Spades, Nine), C(Spades, Eight), C(Hearts, Seven)});  // mixed suits
    // The two of clubs lies face down under a face-up queen and jack of hearts.
    Lay(1, {C(Clubs, Two), C(Hearts, Queen), C(Hearts, Jack)}, 1);
    Lay(2, {C(Diamonds, King)});
    Lay(3, {C(Clubs, Two)});
    Lay(4, {C(Spades, King), C(Spades, Queen)});
    Lay(5, {C(Hearts, Ace)});
    EXPECT_FALSE(MayCarry(session.table, Rules(), 0, 1));
    EXPECT_TRUE(MayCarry(session.table, Rules(), 0, 2));
    EXPECT_TRUE(MayCarry(session.table, Rules(), 1, 1));
    EXPECT_FALSE(MayCarry(session.table, Rules(), 1, 0));  // face down

    struct Case {
        int from, slot, to;
        bool fits;
    };
    const Case cases[] = {
        {1, 1, 2, true},    // a queen run of hearts onto the king of diamonds
        {1, 2, 4, true},    // the jack onto the queen of spades
        {5, 0, 3, true},    // the ace onto a two
        {3, 0, 5, false},   // nothing onto an ace
        {4, 0, 2, false},   // a king onto nothing but an empty column
        {4, 0, 7, true},    // into an empty column
        {1, 1, 7, true},
        {0, 2, 1, false},   // a seven onto a jack
    };
    for (const Case& c : cases)
        EXPECT_EQ(MayPut(session.table, Rules(), c.from, c.slot, c.to), c.fits)
            << c.from << "/" << c.slot << " onto " << c.to;

    // A column never takes a card into its 53rd slot.
    Clear();
    // Fills column 6 to kSlotCount cards, with only the last face up. The two of spades would fit
    // on the three by rank, so the full column is the only reason for the refusal.
    for (int k = 0; k < kSlotCount; ++k) Lay(6, {C(Spades, Three)}, kSlotCount - 1);
    Lay(7, {C(Spades, Two)});
    EXPECT_FALSE(MayPut(session.table, Rules(), 7, 0, 6));
}

TEST_F(Spider, AMoveThatCompletesARunSendsItAwayTurnsTheCardUnderItAndCountsTheMove)
{
    Clear();
    // King down to two of hearts, with the five of clubs under it: 13 cards, of which only the
    // five is face down.
    std::vector<Card> kingToTwo = RunDownTo(Hearts, Two);
    kingToTwo.insert(kingToTwo.begin(), C(Clubs, Five));
    Lay(0, kingToTwo, 1);
    Lay(1, {C(Diamonds, Nine), C(Hearts, Ace)}, 1);
    FillColumns(C(Clubs, Nine));
    // The ace completes King to Ace, and all 13 cards leave column 0, leaving the five alone.
    ASSERT_TRUE(Move(1, 1, 0));
    EXPECT_EQ(Count(0), 1);
    EXPECT_EQ(session.table.marks[0][0], 1);  // the five of clubs turned
    EXPECT_EQ(session.table.marks[1][0], 1);  // so did the nine the ace lay on
    // A completed run takes one slot in the completed pile, and that slot holds its king.
    ASSERT_EQ(Count(kSpiderCompleted), 1);
    EXPECT_EQ(session.table.grid[kSpiderCompleted][0], C(Hearts, King));
    EXPECT_EQ(patience.state.completedRuns, 1);
    EXPECT_EQ(patience.state.moves, 1);
    // The score in play follows the move count here.
    EXPECT_EQ(session.scoreInPlay, 1);
}

TEST_F(Spider, OneDealOfTheStockCanCompleteTwoRunsAtOnce)
{
    Clear();
    Lay(2, RunDownTo(Spades, Two));
    Lay(7, RunDownTo(Hearts, Two));
    FillColumns(C(Clubs, Nine));
    // With exactly ten cards in the stock, slot i goes to column i, so the aces fall on columns 2
    // and 7.
    std::vector<Card> deal(kSpiderColumns, C(Clubs, Four));
    deal[2] = C(Spades, Ace);
    deal[7] = C(Hearts, Ace);
    Lay(kSpiderStock, deal);
    ASSERT_TRUE(PressStock());
    // Both runs leave during the single press, so both columns end empty.
    EXPECT_EQ(Count(2), 0);
    EXPECT_EQ(Count(7), 0);
    EXPECT_EQ(Count(kSpiderCompleted), 2);
    EXPECT_EQ(patience.state.completedRuns, 2);
}

TEST_F(Spider, ClearingTheColumnsEndsWithCodeTwoAndALowerCountBecomesTheRecord)
{
    // 40 is below the stored record and replaces it; 700 is above it and leaves it as it was.
    for (const int moves : {40, 700}) {
        SCOPED_TRACE(moves);
        Clear();
        Lay(0, RunDownTo(Spades, Two));
        Lay(1, {C(Spades, Ace)});
        // One short, so the finishing move brings the count to exactly moves.
        patience.state.moves = moves - 1;
        const std::int16_t record = 500;  // a fresh file's
        session.statistics[kSpider][0] = record;
        ASSERT_TRUE(Move(1, 0, 0));
        EXPECT_EQ(view.lastMessage, EndMemoryFinished);
        EXPECT_EQ(session.statistics[kSpider][0], moves < record ? moves : record);
    }
    // Leaving a Spider game is not counted as a loss.
    EXPECT_FALSE(AbandonCostsLoss(kSpider, session.settings));
}

TEST_F(Spider, TheSnapshotKeepsTheMovesAndTheRunsAndCountsTheCardsOfTwoDecks)
{
    Start(1);
    // A press first, so the snapshot holds a stock deal as well as the opening deal.
    ASSERT_TRUE(PressStock());
    patience.state.moves = 300;
    SnapshotBytes bytes{};
    BuildSnapshot(session, bytes);
    // The move count is stored as a two-byte field at PerGame(0, 0, 2).
    EXPECT_EQ(ReadSnapshotInt(bytes, snapshot::PerGame(0, 0, 2), 2), 300);
    EXPECT_EQ(CheckSnapshot(session, bytes), SnapshotCheck::Ok);
    patience.state = PatienceState{};
    session.scoreInPlay = 0;
    ASSERT_EQ(PutSnapshot(session, SourceFile, bytes), LoadResult::Loaded);
    EXPECT_EQ(patience.state.moves, 300);
    // Loading restores the score from the stored move count.
    EXPECT_EQ(session.scoreInPlay, 300);

    // A fifth copy of a card of the two-suit game is refused; so is a completed run that is not counted.
    SnapshotBytes fifth = bytes;
    // In the two-suit variant each card has four copies, so one more copy is enough to break the
    // snapshot.
    const int code = session.table.CardCodeAt(0, 0);
    int copies = 0;
    for (int pile = 0; pile < kPileCount; ++pile)
        for (int slot = 0; slot < Count(pile); ++slot) copies += session.table.CardCodeAt(pile, slot) == code;
    ASSERT_EQ(copies, 4);
    // Picks slot 1, or slot 2 when slot 1 already holds the same card, so that the overwrite
    // really adds a copy.
    const int other = (session.table.CardCodeAt(0, 1) == code) ? 2 : 1;
    // Each grid slot takes three bytes in the snapshot (suit, rank, then a third byte), piles in
    // order with kSlotCount slots each.
    const int at = snapshot::kGrid + (0 * kSlotCount + other) * 3;
    fifth[at] = static_cast<std::uint8_t>(code / kRankCount);
    fifth[at + 1] = static_cast<std::uint8_t>(code % kRankCount);
    EXPECT_EQ(CheckSnapshot(session, fifth), SnapshotCheck::Refused);
    SnapshotBytes runs = bytes;
    // Claims one completed run while the completed pile holds no card.
    runs[snapshot::PerGame(0, 1, 0)] = 1;
    EXPECT_EQ(CheckSnapshot(session, runs), SnapshotCheck::Refused);
}

TEST_F(Spider, TheSolversLineWinsAOneSuitDeal)
{
    // Each second gives a different deal through the session clock.
    for (const int second : {1700000000, 1700000001, 1700000002}) {
        clock.SetSeconds(second);
        Start(0);
        const SolveResult result = Solve(session.table, patience.state, Rules(), SolverBudget{60000, kSolverMemoryBytes, 200000});
        ASSERT_EQ(result.answer, SolveAnswer::Winnable) << second;
        // Auto moves go through the same Play path as the player's, so a move the solver finds but
        // the module rejects fails here.
        for (const PatienceMove& move : result.line) ASSERT_TRUE(patience.Play(session, move, MoveBy::Auto));
        EXPECT_TRUE(PatienceWon(session.table, Rules()));
        // 104 cards make eight runs of 13.
        EXPECT_EQ(Count(kSpiderCompleted), 8);
    }
}

}  // namespace
}  // namespace tamlo
