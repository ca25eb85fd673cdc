/*
 * Sorts small tables filled from card text and reads them back. Computer hands go trumps first and
 * then by rank. The human's pile 0 follows the display settings. Some games rank cards their own
 * way or add their own clauses. Closed cards and marks are checked, and SortAllHands is run on
 * piles 6, 7, 9 and 11. The last test checks that HandOrderSettingsFrom reads each display setting
 * and falls back to the plain suit order when the stored order is not a set of four distinct
 * suits.
 */
#include <gtest/gtest.h>

#include "live_settings.h"
#include "sorting.h"
#include "table_fixture.h"

namespace tamlo {
namespace {

using test::Fill;
using test::Read;

// Every entry of trumps gets the same suit, so any entry SortHand reads gives that trump.
HandOrder OrderWithTrump(int game, int suit)
{
    HandOrder order;
    order.game = game;
    order.trumps.fill(suit);
    return order;
}

// Only the sorted pile is filled. Each call uses a new table, so no case leaves cards behind for
// the next.
std::string Sorted(const char* cards, int pile, const HandOrder& order)
{
    CardTable table;
    Fill(table, pile, cards);
    SortHand(table, pile, order);
    return Read(table, pile);
}

TEST(SortHand, ComputerHandTrumpsFirstThenFromTheHighest)
{
    const HandOrder order = OrderWithTrump(0, Diamonds);
    // With Diamonds trump, AD and 6D lead; TC and 6H follow by rank.
    EXPECT_EQ(Sorted("6H AD TC 6D", 1, order), "AD 6D TC 6H");
    // Ties of rank go in the suit order; the display settings of the human's hand do not apply.
    HandOrder display = order;
    display.display.seniorRight = true;
    display.display.groupBySuits = true;
    // Piles 5 and 10 are sorted as computer hands despite the settings: trump 7D first, then the
    // tied kings in suit order clubs, spades, hearts.
    EXPECT_EQ(Sorted("KH 9S KC 7D KS", 5, display), "7D KC KS KH 9S");
    EXPECT_EQ(Sorted("KH 9S KC 7D KS", 10, display), "7D KC KS KH 9S");
    // Only trumps: the weakest trump ends the hand.
    EXPECT_EQ(Sorted("7D AD 9D", 2, order), "AD 9D 7D");
}

TEST(SortHand, HumanHandFollowsTheDisplaySettings)
{
    struct Case {
        bool right;
        bool bySuits;
        bool withTrump;
        std::array<std::int32_t, kSuitCount> suitOrder;
        const char* expected;
    };
    constexpr std::array<std::int32_t, kSuitCount> kPlain{Clubs, Spades, Diamonds, Hearts};
    constexpr std::array<std::int32_t, kSuitCount> kHeartsFirst{Hearts, Spades, Diamonds, Clubs};
    // Each case sorts the same seven cards in pile 0. In the first row the trump group AD 6D
    // leads, then clubs, spades and hearts as kPlain orders them, each from the highest.
    // seniorRight reverses the whole line. Without grouping by suits, plain cards go by rank, with
    // ties in suit order, as KC before KS.
    const Case cases[] = {
        {false, true, true, kPlain, "AD 6D KC TC KS 9H 6H"},
        {true, true, true, kPlain, "6H 9H KS TC KC 6D AD"},
        {false, false, true, kPlain, "AD 6D KC KS TC 9H 6H"},
        {false, true, false, kPlain, "KC TC KS AD 6D 9H 6H"},
        {false, false, false, kPlain, "AD KC KS TC 9H 6D 6H"},
        {true, true, false, kPlain, "6H 9H 6D AD KS TC KC"},
        {false, true, true, kHeartsFirst, "AD 6D 9H 6H KS KC TC"},
        {false, false, true, kHeartsFirst, "AD 6D KS KC TC 9H 6H"},
        {true, false, false, kHeartsFirst, "6D 6H 9H TC KC KS AD"},
    };
    for (const Case& c : cases) {
        HandOrder order = OrderWithTrump(0, Diamonds);
        order.display.seniorRight = c.right;
        order.display.groupBySuits = c.bySuits;
        order.display.withTrump = c.withTrump;
        order.display.suitOrder = c.suitOrder;
        EXPECT_EQ(Sorted("6H AD TC 6D KS KC 9H", 0, order), c.expected)
            << "right " << c.right << ", by suits " << c.bySuits << ", trump " << c.withTrump;
    }
}

TEST(SortHand, GamesThatRankCardsTheirOwnWay)
{
    struct Case {
        int game;
        int sortOrder;
        int pile;
        const char* cards;
        const char* expected;
    };
    // withTrump is off in every case, so only computer pile 1 gets a trump group. In game 30 by
    // game rank, TC sits above KC; by deck rank, TC falls below it. In pile 0, JH ranks as a plain
    // card, below TH.
    const Case cases[] = {
        {30, SortOrderByGameRank, 1, "9C AH TC JH KC 9H AC", "JH 9H AH AC TC KC 9C"},
        {30, SortOrderByDeckRank, 1, "9C AH TC JH KC 9H AC", "AH JH 9H AC KC TC 9C"},
        {32, SortOrderByGameRank, 1, "KH 7H TH AH", "AH TH 7H KH"},
        {33, SortOrderByGameRank, 1, "KS TS AS", "AS TS KS"},
        {0, SortOrderByGameRank, 1, "KS TS AS", "AS KS TS"},
        // Without the trump group the trumps count as plain cards.
        {30, SortOrderByGameRank, 0, "JH AH TH", "AH TH JH"},
    };
    for (const Case& c : cases) {
        HandOrder order = OrderWithTrump(c.game, Hearts);
        order.display.sortOrder = c.sortOrder;
        order.display.withTrump = false;
        EXPECT_EQ(Sorted(c.cards, c.pile, order), c.expected) << "game " << c.game << " order " << c.sortOrder;
    }
}

TEST(SortHand, GameClauses)
{
    // Game 25: computer hands grouped by suit and without a trump group.
    EXPECT_EQ(Sorted("AH 6C KC 7S", 1, OrderWithTrump(25, Hearts)), "KC 6C 7S AH");
    // Games with two decks keep both copies together.
    EXPECT_EQ(Sorted("7S AD 7S 6D", 1, OrderWithTrump(14, Diamonds)), "AD 6D 7S 7S");
    // The card sharp's check holds no trump group.
    HandOrder check = OrderWithTrump(0, Diamonds);
    // With the check running and grouping off, AS and AD tie on rank and follow suit order, and 6D
    // comes last, in pile 0 and pile 1 alike.
    check.sharperCheck = true;
    check.display.groupBySuits = false;
    EXPECT_EQ(Sorted("6D AS AD", 0, check), "AS AD 6D");
    EXPECT_EQ(Sorted("6D AS AD", 1, check), "AS AD 6D");

    // Nine: the suit rows on the table are left entirely alone.
    CardTable table;
    Fill(table, 2, "9C AC 7C");
    table.grid[2][0].present = 0;
    table.pileCount[2] = 7;
    // Game 26 leaves pile 2 as it was: the gap at slot 0 stays, and so does the count of 7, though
    // only two cards are present.
    SortHand(table, 2, OrderWithTrump(26, kNoSuit));
    EXPECT_EQ(Read(table, 2), "-- AC 7C");
    EXPECT_EQ(table.pileCount[2], 7);
}

TEST(SortHand, ClosedCardsStayInFrontAndMarksTravel)
{
    CardTable table;
    Fill(table, 1, "AS 6C 7D 6H KD");
    // The marks close AS and 6C, which keep slots 0 and 1. Only KD 7D 6H behind them are sorted,
    // trumps first.
    table.marks[1][0] = table.marks[1][1] = 1;
    SortHand(table, 1, OrderWithTrump(6, Diamonds));
    EXPECT_EQ(Read(table, 1), "AS 6C KD 7D 6H");
    EXPECT_EQ(table.marks[1][0], 1);
    EXPECT_EQ(table.marks[1][1], 1);
    EXPECT_EQ(table.marks[1][2] + table.marks[1][3] + table.marks[1][4], 0);

    // Elsewhere a mark belongs to its card wherever the card goes; gaps close and keep no mark.
    Fill(table, 0, "6H 9C AD");
    // The gap at slot 1 also carries a mark. After sorting, the gap closes, 6H keeps its mark at
    // slot 0, AD comes to slot 1 unmarked, and the count becomes 2.
    table.grid[0][1].present = 0;
    table.marks[0][0] = 1;
    table.marks[0][1] = 1;
    HandOrder order = OrderWithTrump(0, Diamonds);
    order.display.seniorRight = true;
    SortHand(table, 0, order);
    EXPECT_EQ(Read(table, 0), "6H AD");
    EXPECT_EQ(table.marks[0][0], 1);
    EXPECT_EQ(table.marks[0][1], 0);
    EXPECT_EQ(table.marks[0][2], 0);
    EXPECT_EQ(table.pileCount[0], 2);
}

TEST(SortHand, RowsAreClosedUpOnceStashesNeverAndNoneReordered)
{
    CardTable table;
    Fill(table, 7, "9S 7S 8S");
    table.grid[7][1].present = 0;
    Fill(table, 6, "JS QS KS");
    table.grid[6][0].present = 0;
    table.grid[6][1].present = 0;
    Fill(table, 9, "9S 7S 8S");
    table.grid[9][1].present = 0;
    Fill(table, 11, "6C AC");
    // In one call, pile 7 closes its gap and pile 6's two leading gaps advance only one slot. Pile
    // 9 keeps its gap, but its count drops from 3 to the 2 present cards. Pile 11 stays 6C AC.
    SortAllHands(table, OrderWithTrump(0, Diamonds));
    EXPECT_EQ(Read(table, 7), "9S 8S");
    EXPECT_EQ(Read(table, 6), "-- KS");  // one pass moves a gap by one slot only
    EXPECT_EQ(Read(table, 9), "9S -- 8S");
    EXPECT_EQ(table.pileCount[9], 2);
    EXPECT_EQ(Read(table, 11), "6C AC");
}

TEST(HandOrderSettings, ReadFromTheDisplaySettings)
{
    LiveSettings settings;
    // Defaults: seniorRight off, grouping on, deck rank, trump group on, suits 0 to 3 in order.
    HandOrderSettings order = HandOrderSettingsFrom(settings);
    EXPECT_FALSE(order.seniorRight);
    EXPECT_TRUE(order.groupBySuits);
    EXPECT_EQ(order.sortOrder, SortOrderByDeckRank);
    EXPECT_TRUE(order.withTrump);
    EXPECT_EQ(order.suitOrder, (std::array<std::int32_t, kSuitCount>{0, 1, 2, 3}));

    const int stored[] = {3, 0, 2, 1};
    for (int i = 0; i < kSuitCount; ++i)
        settings.Set(SuitOrderFirst + i, stored[i]);
    // A stored SortOrder of 2 reads as SortOrderByGameRank. The stored suit order 3, 0, 2, 1 names
    // each suit once, so it is kept as it stands.
    settings.Set(CardOrderSide, 1);
    settings.Set(SortBySuits, 0);
    settings.Set(SortOrder, 2);
    settings.Set(SortWithTrump, 0);
    order = HandOrderSettingsFrom(settings);
    EXPECT_TRUE(order.seniorRight);
    EXPECT_FALSE(order.groupBySuits);
    EXPECT_EQ(order.sortOrder, SortOrderByGameRank);
    EXPECT_FALSE(order.withTrump);
    EXPECT_EQ(order.suitOrder, (std::array<std::int32_t, kSuitCount>{3, 0, 2, 1}));

    // A suit named twice would leave another suit out of the hand.
    settings.Set(SuitOrderFirst + 1, 3);
    // The stored order becomes 3, 3, 2, 1 with suit 0 missing, so the reader returns the plain
    // order.
    EXPECT_EQ(HandOrderSettingsFrom(settings).suitOrder, (std::array<std::int32_t, kSuitCount>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace tamlo
