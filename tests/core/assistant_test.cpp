/*
 * Tests the assistant's card-tracking grid: RefreshCells fills one cell per card code from a
 * table, a game row and four options, and each test checks which cells are shown, their colour
 * class and their left/top position. Every test builds a CardTable by hand with Put, then calls
 * Refresh, which wraps the table in an AssistantInput and looks up the game's row with GameRowFor.
 * The width, height, status-count and colour helpers are checked at the end against the same rows.
 */
#include "assistant.h"

#include <gtest/gtest.h>

#include "game_table.h"
#include "live_settings.h"

namespace tamlo {
namespace {

constexpr int kDurak = 0;
constexpr int kBezik = 32;     // two decks of 32
constexpr int kBigDurak = 14;  // two decks, the Durak deck size

// Cell index: 52 cells per deck copy and 13 per suit, so K(1, 2, 5) is 52 + 26 + 5 = 83; the
// second copy's cells sit after all 52 of the first.
int K(int copy, int suit, int rank)
{
    return 52 * copy + 13 * suit + rank;
}

// Overwrites the slot with a present card; slots not written keep the value-initialised empty card
// of the table.
void Put(CardTable& table, int pile, int slot, int suit, int rank)
{
    table.grid[pile][slot] = Card{static_cast<std::uint8_t>(suit), static_cast<std::uint8_t>(rank), 1};
}

// Lets a test index the result by K directly instead of reaching into cells.cells.
struct Cells {
    AssistantCells cells;
    const AssistantCell& operator[](int k) const { return cells.cells[k]; }
};

// Only the first two trump entries carry the trump; the rest are -1, and the two-deck tests also
// pass -1 as the trump.
Cells Refresh(int game, const CardTable& table, int cardsInPlay, AssistantOptions options, int trump = Hearts)
{
    AssistantInput input;
    input.table = &table;
    input.cardsInPlay = cardsInPlay;
    input.trumps = {trump, trump, -1, -1, -1, -1};
    Cells out;
    RefreshCells(GameRowFor(game), input, options, out.cells);
    return out;
}

// With 36 cards, 9 ranks show from the ace down: rows are 42 apart from top 3, so the six, eight
// rows below the ace, sits at 3 + 336, and suits are 43 apart from left 10.
TEST(Assistant, ThirtySixCardsShowFourColumnsOfNineFromTheAce)
{
    const CardTable table{};
    const Cells c = Refresh(kDurak, table, 36, {false, false, false, false});
    EXPECT_EQ(c.cells.ranks, 9);
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 0; rank < 13; ++rank) {
            EXPECT_EQ(c[K(0, suit, rank)].shown, rank >= Six) << suit << " " << rank;
            EXPECT_EQ(c[K(1, suit, rank)].left, kAssistantOffScreen);  // one deck: copy 1 off-screen
        }
        EXPECT_EQ(c[K(0, suit, Ace)].left, 10 + 43 * suit);
        EXPECT_EQ(c[K(0, suit, Ace)].top, 3);
        EXPECT_EQ(c[K(0, suit, Six)].top, 3 + 8 * 42);
    }
    EXPECT_EQ(AssistantClientWidth(GameRowFor(kDurak)), 191);
    EXPECT_EQ(AssistantClientWidth(GameRowFor(kBezik)), 370);
    EXPECT_EQ(AssistantCellAreaHeight(GameRowFor(71), 34), 9 * 42 + 5);  // two jokers more
}

// Piles 11 and 12 hold beaten cards, pile 0 the human's hand and pile 1 a computer's hand.
TEST(Assistant, OneDeckDiscardTrumpsAndHandWithEveryOption)
{
    CardTable table{};
    Put(table, 11, 0, Clubs, Ace);     // beaten
    Put(table, 12, 3, Hearts, Seven);  // a trump beaten
    Put(table, 0, 0, Hearts, King);    // the human's trump
    Put(table, 0, 1, Spades, Nine);
    Put(table, 1, 0, Spades, Ten);     // a computer's card: never marked
    struct Case {
        AssistantOptions options;
        bool aceShown;
        int aceClass, heartSevenClass, heartKingClass, spadeNineClass, heartEightClass;
    };
    // Read across the rows: the first option gives undiscarded hearts the trump class, the second
    // lets pile 0 cards take the player class over it, and the fourth hides discarded cards, so
    // the discarded heart seven then falls back to the trump class.
    const Case cases[] = {
        {{false, false, false, false}, true, ClassDiscard, ClassDiscard, ClassPlain, ClassPlain, ClassPlain},
        {{true, false, false, false}, true, ClassDiscard, ClassDiscard, ClassTrump, ClassPlain, ClassTrump},
        {{true, true, false, false}, true, ClassDiscard, ClassDiscard, ClassPlayer, ClassPlayer, ClassTrump},
        {{true, true, false, true}, false, ClassPlain, ClassTrump, ClassPlayer, ClassPlayer, ClassTrump},
    };
    for (const Case& t : cases) {
        const Cells c = Refresh(kDurak, table, 36, t.options);
        EXPECT_EQ(c[K(0, Clubs, Ace)].shown, t.aceShown);
        EXPECT_EQ(c[K(0, Clubs, Ace)].colour, t.aceClass);
        EXPECT_EQ(c[K(0, Hearts, Seven)].colour, t.heartSevenClass);
        EXPECT_EQ(c[K(0, Hearts, King)].colour, t.heartKingClass);
        EXPECT_EQ(c[K(0, Spades, Nine)].colour, t.spadeNineClass);
        EXPECT_EQ(c[K(0, Hearts, Eight)].colour, t.heartEightClass);
        EXPECT_EQ(c[K(0, Spades, Ten)].colour, ClassPlain);
    }

    // Grouped vertically, a removed card leaves no gap in its column.
    const Cells grouped = Refresh(kDurak, table, 36, {false, false, true, true});
    // The clubs ace is hidden, so the clubs king moves up to the first row and the clubs six to
    // the eighth; spades lost no card, so their six keeps the ninth row.
    EXPECT_EQ(grouped[K(0, Clubs, King)].top, 3);
    EXPECT_EQ(grouped[K(0, Clubs, Six)].top, 3 + 7 * 42);
    EXPECT_EQ(grouped[K(0, Spades, Six)].top, 3 + 8 * 42);
}

TEST(Assistant, TwoDecksMarkTheSecondCopyOnlyAfterTheFirst)
{
    CardTable table{};
    Put(table, 11, 0, Clubs, Ace);
    Put(table, 0, 0, Spades, Queen);
    Put(table, 0, 1, Spades, Queen);  // both copies in the hand
    Put(table, 0, 2, Clubs, Ace);     // the second ace, while the first lies in the discard
    // Only the second option is on, so only the player class can appear besides the discard class.
    const AssistantOptions everything{false, true, false, false};

    Cells c = Refresh(kBezik, table, 32, everything, -1);
    EXPECT_EQ(c.cells.copies, 2);
    EXPECT_EQ(c[K(0, Clubs, Ace)].colour, ClassDiscard);
    EXPECT_EQ(c[K(1, Clubs, Ace)].colour, ClassPlayer);
    EXPECT_EQ(c[K(0, Spades, Queen)].colour, ClassPlayer);
    EXPECT_EQ(c[K(1, Spades, Queen)].colour, ClassPlayer);
    // With two decks the columns start at 13 and each suit puts both copies side by side, so the
    // column index is 2 × suit + copy.
    EXPECT_EQ(c[K(0, Clubs, Ace)].left, 13);       // suit 0 copy 0
    EXPECT_EQ(c[K(1, Clubs, Ace)].left, 13 + 43);  // suit 0 copy 1
    EXPECT_EQ(c[K(1, Hearts, Ace)].left, 13 + 7 * 43);

    // The second discarded copy takes the discard colour only after the first.
    Put(table, 12, 0, Clubs, Ace);
    // Each copy found in a discard pile marks one more cell, filling copy 0 before copy 1.
    c = Refresh(kBezik, table, 32, {false, false, false, false}, -1);
    EXPECT_EQ(c[K(0, Clubs, Ace)].colour, ClassDiscard);
    EXPECT_EQ(c[K(1, Clubs, Ace)].colour, ClassDiscard);

    // Discards removed: the second queen in the hand marks the second cell (the first already has
    // the player's class), and a removed ace leaves the hand's second ace on the second cell.
    table.grid[12][0] = Card{};
    // The discard in pile 12 is gone but pile 11 still holds one ace, so copy 0 is hidden while
    // the hand's ace takes copy 1.
    c = Refresh(kBigDurak, table, 36, {false, true, false, true}, -1);
    EXPECT_FALSE(c[K(0, Clubs, Ace)].shown);
    EXPECT_EQ(c[K(1, Clubs, Ace)].colour, ClassPlayer);
    EXPECT_EQ(c[K(0, Spades, Queen)].colour, ClassPlayer);
    EXPECT_EQ(c[K(1, Spades, Queen)].colour, ClassPlayer);
}

TEST(Assistant, FortunesMarkPileElevenAndOtherGamesStayPlain)
{
    CardTable table{};
    Put(table, 11, 0, Diamonds, Jack);
    Put(table, 0, 0, Clubs, Ace);
    const AssistantOptions everything{true, true, false, false};
    // Game 92 gives pile 11 the player class, while games 94 and 61 leave every cell plain even
    // with all options on.
    EXPECT_EQ(Refresh(92, table, 32, everything)[K(0, Diamonds, Jack)].colour, ClassPlayer);
    EXPECT_EQ(Refresh(94, table, 36, everything)[K(0, Diamonds, Jack)].colour, ClassPlain);
    EXPECT_EQ(Refresh(61, table, 52, everything)[K(0, Clubs, Ace)].colour, ClassPlain);

    // The status line: piles 0 … 9 and the reserve below 60 (not in 1000), all 22 in patience.
    Put(table, 16, 0, Clubs, Two);
    Put(table, 20, 0, Clubs, Three);
    EXPECT_EQ(AssistantCardCount(GameRowFor(kDurak), table), 2);
    EXPECT_EQ(AssistantCardCount(GameRowFor(33), table), 1);
    EXPECT_EQ(AssistantCardCount(GameRowFor(61), table), 4);
}

// Only the trump class follows these settings here; player and plain cells both come out white,
// and only hearts with the flag set get the coloured label.
TEST(Assistant, ColoursFollowTheSettings)
{
    LiveSettings settings;
    settings.Set(86, 3);
    settings.Set(87, 8);
    EXPECT_EQ(AssistantCellColour(ClassTrump, settings), 0xFFC8C8u);
    EXPECT_EQ(AssistantCellColour(ClassPlayer, settings), 0xFFFFFFu);
    EXPECT_EQ(AssistantCellColour(ClassPlain, settings), 0xFFFFFFu);
    EXPECT_EQ(AssistantLabelColour(Hearts, true), 0xFF3E3Eu);
    EXPECT_EQ(AssistantLabelColour(Hearts, false), 0x151515u);
    EXPECT_EQ(AssistantLabelColour(Spades, true), 0x151515u);
}

}  // namespace
}  // namespace tamlo
