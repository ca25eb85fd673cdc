/*
 * Tests the fortune-telling games at two levels. First, the pure counting helpers are checked
 * against hand-built cards: pyramid and marriage slots mapped to rows, neighbour pairs in the
 * dozen, the destiny reading, name letters, and dealing by a name's length. Then the `Fortune`
 * fixture drives whole games on a headless table. Each press goes through `HitTest` and then
 * `PointerUp`, just as a pointer would. The test then checks the piles, the fortune state and what
 * the view last showed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "fortune_module.h"
#include "fortune_rules.h"
#include "game_snapshot.h"
#include "game_start.h"
#include "headless_table.h"

namespace tamlo {
namespace {

// Builds a card from a suit and a rank, with the third field fixed at 1 for every card these tests
// make.
Card C(int suit, int rank)
{
    return Card{static_cast<std::uint8_t>(suit), static_cast<std::uint8_t>(rank), 1};
}

TEST(FortuneCounting, PyramidSlotsGiveTheirRowAndAnAbsentCardTextZero)
{
    // Pairs of slot and expected verdict. The points fit rows of one, two, three… slots: slot 3
    // opens row three, and 20 and 27 close rows six and seven. Slot −1 stands for a card outside
    // the pyramid and gives 0.
    const std::array<std::array<int, 2>, 6> cases{{{0, 1}, {2, 2}, {3, 3}, {20, 6}, {27, 7}, {-1, 0}}};
    for (const auto& [slot, verdict] : cases) EXPECT_EQ(PyramidVerdict(slot), verdict) << "slot " << slot;
}

// Four rows of nine, each row of one suit, with a few cards changed.
std::array<Card, kDozenCards> Rows(std::array<int, 4> suits, std::initializer_list<std::array<int, 3>> changed = {})
{
    // Card k goes to row k / 9 and takes rank kSix + k % 9, so every row runs the same nine ranks
    // from the six up.
    std::array<Card, kDozenCards> rows{};
    for (int k = 0; k < kDozenCards; ++k) rows[k] = C(suits[k / 9], kSix + k % 9);
    // Each changed triple is row, column and new suit. Only the suit is overwritten, so ranks stay
    // in order.
    for (const auto& [row, column, suit] : changed) rows[row * 9 + column].suit = static_cast<std::uint8_t>(suit);
    return rows;
}

TEST(FortuneCounting, DozenCountsNeighboursOfTheSecondAndFourthRows)
{
    struct Case {
        std::array<Card, kDozenCards> rows;
        int pairs;
        int verdict;
    };
    // With all four rows of one suit there are 51 pairs, three times 17. The second row is counted
    // against the first and the third, and the fourth against the third.
    const std::array<Case, 5> cases{{
        {Rows({0, 1, 0, 1}), 0, 1},
        // The first two rows of one suit: straight across and diagonally right, 9 + 8.
        {Rows({0, 0, 1, 2}), 17, 6},
        // The fourth row's last card has no right neighbour above: one pair more.
        {Rows({0, 0, 1, 2}, {{3, 8, 1}}), 18, 5},
        // The third and first rows are never compared with each other.
        {Rows({0, 1, 0, 2}), 0, 1},
        {Rows({3, 3, 3, 3}), 51, 5},
    }};
    for (const Case& c : cases) {
        EXPECT_EQ(DozenPairs(c.rows), c.pairs);
        // The verdict depends only on the pair count, so two layouts with equal counts read alike.
        EXPECT_EQ(DozenVerdict(c.pairs), c.verdict) << c.pairs << " pairs";
    }
}

TEST(FortuneCounting, MarriageStacksGiveTheRowOfFour)
{
    // The rows hold four slots each, so slot s lies in row s / 4 + 1. For example, slot 3 gives 0
    // + 1 = 1 and slot 19 gives 4 + 1 = 5.
    const std::array<std::array<int, 2>, 4> cases{{{0, 1}, {3, 1}, {4, 2}, {19, 5}}};
    for (const auto& [slot, row] : cases) EXPECT_EQ(MarriageRow(slot), row) << "slot " << slot;
}

TEST(FortuneCounting, DestinyReadsMeaningsAndBothSummaries)
{
    // Four hearts and three aces; three of every other suit.
    const std::array<Card, kDestinyCards> cards{C(0, kAce),  C(1, kAce), C(2, kAce),  C(3, kSix), C(3, kSix + 1),
                                                C(3, 6),     C(3, kJack), C(0, kSix), C(0, kQueen), C(1, kSix),
                                                C(1, kKing), C(2, kSix), C(2, 5)};
    const DestinyReading reading = ReadDestiny(cards);
    EXPECT_EQ(reading.suitSummary, 3);
    EXPECT_EQ(reading.rankSummary, 7);
    const std::array<int, kDestinyCards> meanings{18, 19, 20, 4, 5, 6, 9, 4, 10, 4, 15, 4, 5};
    EXPECT_EQ(reading.meanings, meanings);
    // Index 3 is the fourth card, C(3, kSix), whose suit is 3.
    EXPECT_EQ(reading.suits[3], 3);

    // Thirteen cards always hold four of some suit (the first such suit counts); one jack is no
    // summary of ranks.
    const std::array<Card, kDestinyCards> plain{C(0, 4), C(0, 5), C(0, 6), C(1, 4), C(1, 5), C(1, 6), C(2, 4),
                                                C(2, 5), C(2, 6), C(3, 4), C(3, 5), C(3, 6), C(2, kJack)};
    // Only suit 2 reaches four cards here, through its three low cards and the jack.
    EXPECT_EQ(ReadDestiny(plain).suitSummary, 2);
    EXPECT_EQ(ReadDestiny(plain).rankSummary, -1);
}

TEST(FortuneCounting, NameLengthCountsLettersWithoutTheBlanksAround)
{
    // The counts are in letters, not bytes: each Cyrillic letter takes two bytes in UTF-8. A
    // hyphen inside a name counts. A name of blanks alone gives 0.
    const std::array<std::pair<std::string_view, int>, 6> cases{
        {{"Иван", 4}, {" Ал ", 2}, {"Я", 1}, {"Анна-Мария", 10}, {"  ", 0}, {"Max", 3}}};
    for (const auto& [name, letters] : cases) EXPECT_EQ(NameLetters(name), letters) << name;
}

TEST(FortuneCounting, GatherByTwoNamePilesTakesEveryOtherCardAndPutsTheSecondPileOnTop)
{
    CardTable table;
    // Codes 0…35 go onto pile 0 in order, so code 35 lies on top.
    for (int code = 0; code < 36; ++code) PushCard(table, 0, CardFromCode(code));
    GatherByName(table, 2);
    // Every card must end up on the gathered pile, and every other pile must be left empty.
    ASSERT_EQ(table.pileCount[kGathered], 36);
    for (int pile = 0; pile < kPileCount; ++pile) {
        if (pile != kGathered) {
            EXPECT_EQ(table.pileCount[pile], 0) << "pile " << pile;
        }
    }
    // Dealt from the top: 35, 33, … 1 on the first pile, 34, 32, … 0 on the second, which then
    // lies on the first.
    for (int k = 0; k < 18; ++k) {
        EXPECT_EQ(table.CardCodeAt(kGathered, k), 35 - 2 * k);
        EXPECT_EQ(table.CardCodeAt(kGathered, 18 + k), 34 - 2 * k);
    }
}

// `HeadlessTable` supplies the session, modules, clock and view that these tests read and set.
class Fortune : public ::testing::Test, protected testing::HeadlessTable {
protected:
    FortuneModule& fortune = modules.fortune;

    // Turns card animation off and fixes a 1000 × 700 client before starting. `StartGame` is
    // called last so that it sees all of these settings.
    void Start(int game)
    {
        session.settings.Set(CardAnimation, 0);
        session.gameNumber = game;
        session.gameVariant = 0;
        session.clientWidth = 1000;
        session.clientHeight = 700;
        StartGame(session);
    }
    void Press(int pile, int slot)
    {
        // A negative pile aims at (−5, −5), outside every slot. Otherwise the press lands 5 pixels
        // inside the slot's top-left corner, taken from the current layout.
        const int x = pile < 0 ? -5 : session.layout.SlotX[pile][slot] + 5;
        const int y = pile < 0 ? -5 : session.layout.SlotY[pile][slot] + 5;
        fortune.HitTest(session, x, y, session.pointer);
        fortune.PointerUp(session, 0);
    }
    // On an empty pile the slot is clamped to 0 rather than −1.
    void PressTop(int pile) { Press(pile, std::max(0, Count(pile) - 1)); }
    int Count(int pile) const { return session.table.pileCount[pile]; }
    // Lays `cards` on the nine piles of Chaturanga, pile p's top last; the rest go to the taken pile.
    void LaySquares(std::initializer_list<std::initializer_list<Card>> piles)
    {
        CardTable& table = session.table;
        // Wipes the dealt game so that only the listed cards lie on the squares.
        table.grid = {};
        table.pileCount = {};
        std::array<bool, kDeckSize> used{};
        int pile = kFirstSquare;
        for (const auto& cards : piles) {
            for (const Card card : cards) {
                PushCard(table, pile, card);
                used[CardCode(card)] = true;
            }
            ++pile;
        }
        // `code % kRankCount` is compared with `kSix`, so only six-and-up cards not laid on a
        // square go to the taken pile.
        for (int code = 0; code < kDeckSize; ++code)
            if (!used[code] && code % kRankCount >= kSix)
                PushCard(table, kTakenAway, CardFromCode(code));
        // Starts the fortune state afresh and marks the layout as done, so presses are handled as
        // play on laid squares.
        fortune.state = FortuneState{};
        fortune.state.laid = true;
    }
};

TEST_F(Fortune, PiramidkaWishCardThatStaysOutShowsTextZeroWithoutSoundOrMark)
{
    // Forty clock seeds give different deals, so both branches, wish card in the pyramid and wish
    // card left out, get exercised.
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        clock.SetSeconds(seed);
        Start(kPiramidka);
        // Cleared so that a win effect from the previous seed cannot satisfy the checks below.
        view.lastEffect = -1;
        Press(kWishPile, 0);
        ASSERT_TRUE(fortune.state.told);
        const int verdict = fortune.state.verdict;
        EXPECT_EQ(Count(kPyramidPile), kPyramidCards);
        // Thirty-two cards in all: those not in the pyramid stay on the heap.
        EXPECT_EQ(Count(kPyramidHeap), 32 - kPyramidCards);
        EXPECT_EQ(Count(kRecordPile), kPyramidCards);
        if (fortune.state.marked < 0) {
            EXPECT_EQ(verdict, 0);
            EXPECT_EQ(view.lastFortuneText, kPiramidkaTexts);
            EXPECT_NE(view.lastEffect, EffectWin);
        } else {
            EXPECT_EQ(session.table.CardCodeAt(kPyramidPile, fortune.state.marked), fortune.state.chosen);
            EXPECT_EQ(verdict, PyramidVerdict(fortune.state.marked));
            EXPECT_EQ(view.lastEffect, EffectWin);
        }
    }
}

TEST_F(Fortune, ChaturangaStuckPilesTurnToTheHeartsAndAPairIsUndone)
{
    Start(kChaturanga);
    // Without kept snapshots there would be no undo step for `LoadSnapshot` to load below.
    session.snapshotsKept = true;
    // Two sevens on top; once they go, the tops are all of different ranks.
    LaySquares({{C(0, 5)}, {C(1, 5)}, {C(0, 4)}, {C(0, 6)}, {C(0, 7)}, {C(0, 8)}, {C(0, 9)}, {C(0, 10)},
                {C(0, 11)}});
    EXPECT_FALSE(SquaresStuck(session.table));
    PressTop(1);
    EXPECT_EQ(fortune.state.selected, 1);
    PressTop(3);  // another rank: the choice is cancelled
    EXPECT_EQ(fortune.state.selected, -1);
    PressTop(1);
    PressTop(2);
    EXPECT_EQ(fortune.state.stage, kDidNotComeOut);
    for (int pile = kFirstSquare; pile <= kLastSquare; ++pile) {
        ASSERT_EQ(Count(pile), 1);
        EXPECT_EQ(session.table.grid[pile][0].suit, 3);
        // Square pile p holds the card of suit 3 and rank p + 3. For example, pile 1 gets rank 4.
        EXPECT_EQ(session.table.grid[pile][0].rank, pile + 3);
    }
    // 36 cards less the nine on the squares leaves 27 in the stock, and the taken pile is emptied.
    EXPECT_EQ(Count(kChaturangaStock), 27);
    EXPECT_EQ(Count(kTakenAway), 0);
    EXPECT_EQ(view.lastStatus, PromptHearts);

    // The undo step taken before the pair went restores stage 0 and both removed cards.
    ASSERT_EQ(LoadSnapshot(session, SourceUndo), LoadResult::Loaded);
    EXPECT_EQ(fortune.state.stage, 0);
    EXPECT_EQ(session.table.CardCodeAt(1, 0), CardCode(C(0, 5)));
    EXPECT_EQ(session.table.CardCodeAt(2, 0), CardCode(C(1, 5)));
}

TEST_F(Fortune, ChaturangaHeartMatchingTheStockCardTellsItsTextAndAnEmptyStockEndsIt)
{
    Start(kChaturanga);
    LaySquares({{C(0, 5)}, {C(1, 5)}, {C(0, 4)}, {C(0, 6)}, {C(0, 7)}, {C(0, 8)}, {C(0, 9)}, {C(0, 10)},
                {C(0, 11)}});
    PressTop(1);
    PressTop(2);
    ASSERT_EQ(fortune.state.stage, kDidNotComeOut);
    // Press the heart of the stock's top rank.
    const Card top = session.table.grid[kChaturangaStock][Count(kChaturangaStock) - 1];
    // This inverts the pile-to-rank rule above: rank r lies on square r − 3.
    PressTop(top.rank - 3);
    EXPECT_TRUE(fortune.state.told);
    EXPECT_EQ(fortune.state.stage, CardStage(top));
    EXPECT_EQ(view.lastFortuneText, kChaturangaTexts + CardStage(top) - kFirstCardStage);
    EXPECT_EQ(fortune.state.shown, CardCode(top));

    // Presses off the piles never match: the stock runs out and the fortune did not come out.
    Start(kChaturanga);
    LaySquares({{C(0, 5)}, {C(1, 5)}, {C(0, 4)}, {C(0, 6)}, {C(0, 7)}, {C(0, 8)}, {C(0, 9)}, {C(0, 10)},
                {C(0, 11)}});
    PressTop(1);
    PressTop(2);
    // One press off the table for each of the 27 stock cards.
    for (int k = 0; k < 27; ++k) Press(-1, -1);
    EXPECT_EQ(Count(kChaturangaStock), 0);
    EXPECT_TRUE(fortune.state.told);
    EXPECT_EQ(fortune.state.verdict, kDidNotComeOut);
    EXPECT_EQ(view.lastFortuneText, kDidNotComeOutText);
}

TEST_F(Fortune, NewFriendRefusesAOneLetterNameAndDealsByTheLettersOfAnother)
{
    Start(kNewFriend);
    view.fortuneName = " Я ";
    // The name trims to a single letter and is refused. The stage stays at 0 and all 36 cards
    // remain on pile 0.
    PressTop(0);
    EXPECT_EQ(view.lastMessage, kNameMissingMessage);
    EXPECT_EQ(fortune.state.stage, 0);
    EXPECT_EQ(Count(0), 36);

    view.fortuneName = "Ал";
    PressTop(0);
    EXPECT_EQ(fortune.state.stage, 1);
    EXPECT_EQ(Count(kGathered), 36);
}

TEST_F(Fortune, MarriageChosenCardStaysInThePackAndIsMarkedWhereItLands)
{
    bool atOnce = false, byRow = false;
    // The loop stops early once both outcomes have been seen: the chosen card marked at once, or
    // found only after a row is pressed.
    for (std::uint32_t seed = 0; seed < 60 && !(atOnce && byRow); ++seed) {
        clock.SetSeconds(seed);
        Start(kMarriage);
        ASSERT_EQ(Count(kAskers), 4);
        ASSERT_EQ(Count(kMarriagePack), kDeckSize);
        // Slot 3 of the askers is the fourth asker card, whose code is `kAskerCodes[3]`.
        Press(kAskers, 3);
        const int chosen = fortune.state.chosen;
        EXPECT_EQ(chosen, kAskerCodes[3]);
        if (fortune.state.told) {
            atOnce = true;
            EXPECT_EQ(fortune.state.verdict, 0);
            EXPECT_EQ(session.table.CardCodeAt(kMarriageRow, fortune.state.marked), chosen);
            continue;
        }
        byRow = true;
        Press(kMarriageRow, 7);
        ASSERT_TRUE(fortune.state.told);
        EXPECT_EQ(Count(kMarriageStacks), kMarriageRowCards);
        EXPECT_EQ(session.table.CardCodeAt(kMarriageStacks, fortune.state.marked), chosen);
        EXPECT_EQ(fortune.state.verdict, MarriageRow(fortune.state.marked));
        // No card is lost: the pack and the stacks together still hold the whole deck.
        EXPECT_EQ(Count(kMarriagePack) + Count(kMarriageStacks), kDeckSize);
    }
    EXPECT_TRUE(atOnce);
    EXPECT_TRUE(byRow);
}

TEST_F(Fortune, DestinyFillsTheReadingWithTitlesMeaningsAndSummaries)
{
    Start(kDestiny);
    PressTop(0);
    EXPECT_TRUE(fortune.state.told);
    EXPECT_EQ(Count(kDestinyPile), kDestinyCards);
    EXPECT_EQ(Count(kRecordPile), kDestinyCards);
    // The 13 cards on the destiny pile are read again, so the test can predict the number of
    // lines.
    const DestinyReading reading = ReadDestiny(std::span<const Card>(session.table.grid[kDestinyPile].data(), 13));
    // Each card gets two lines, a title and a meaning, plus two more lines. Each summary found, at
    // an index of 0 or above, adds one line.
    EXPECT_EQ(view.readingLines, 2 * kDestinyCards + 2 + (reading.suitSummary >= 0) + (reading.rankSummary >= 0));
}

}  // namespace
}  // namespace tamlo
