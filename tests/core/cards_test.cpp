/*
 * Tests the seeded random generator, the shuffle built on it, the deck helpers and the CardTable
 * grid operations. A FixedClock supplies the time, so seeding from the clock and every shuffle are
 * repeatable, and a second "shadow" generator seeded the same way replays the expected draws to
 * check how many steps a call consumed. A fresh deck holds card code i in slot i, which the swap
 * and draw checks depend on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "cards.h"
#include "clock.h"
#include "random.h"

namespace tamlo {
namespace {

// BuildDeck leaves the deck unshuffled, slot i holding code i, as the swap cases below rely on.
Deck FreshDeck()
{
    Deck deck;
    BuildDeck(deck);
    return deck;
}

std::array<int, kDeckSize> Codes(const Deck& deck)
{
    std::array<int, kDeckSize> codes{};
    for (int i = 0; i < kDeckSize; ++i)
        codes[i] = CardCode(deck[i]);
    return codes;
}

// Seed runs one multiply-add step on 32 bits, so Seed(5) leaves 5 × 22695477 + 1 = 113477386; Next
// steps the full 64-bit state and returns bits 32 to 62.
TEST(Random, SeedAdvancesTheLowHalfOnceThenDrawsTheHighBits)
{
    FixedClock clock(0);
    GameRandom random(clock);
    random.Seed(5);
    EXPECT_EQ(random.State(), 5u * 22695477u + 1u);
    random.Seed(0xFFFFFFFFu);  // the seed step wraps within 32 bits
    EXPECT_EQ(random.State(), static_cast<std::uint32_t>(0xFFFFFFFFu * 22695477u + 1u));

    random.SetState(0x0123456789ABCDEFull);
    const std::uint64_t next = 0x0123456789ABCDEFull * 22695477ull + 1ull;
    EXPECT_EQ(random.Next(), static_cast<std::uint32_t>(next >> 32) & 0x7FFFFFFFu);
    EXPECT_EQ(random.State(), next);
}

// The clock is 999 past the whole second, yet the reseed equals Seed of the second alone, so the
// part below a second is dropped.
TEST(Random, ReseedFromClockUsesTheWholeSecond)
{
    FixedClock clock(1700000000);
    clock.Advance(999);
    GameRandom a(clock), b(clock);
    a.ReseedFromClock();
    b.Seed(1700000000u);
    EXPECT_EQ(a.State(), b.State());
}

// A bound of zero or less answers 0 without stepping the state; positive bounds stay within 0 …
// bound − 1.
TEST(Random, RandomBelowOfZeroOrLessConsumesNothing)
{
    FixedClock clock(0);
    GameRandom random(clock);
    random.Seed(42);
    const auto before = random.State();
    EXPECT_EQ(random.RandomBelow(0), 0);
    EXPECT_EQ(random.RandomBelow(-7), 0);
    EXPECT_EQ(random.State(), before);
    for (int i = 0; i < 1000; ++i) {
        const int value = random.RandomBelow(52);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 52);
    }
}

// Each call is checked against one RandomBelow(13) draw of a shadow generator kept in step: level
// 0 answers yes on 2 of 13 draws, level 1 on 3, level 2 on 4, level 3 on 9, and levels 7 and -1
// answer no every time.
TEST(Random, ChanceForLevelAnswersByTheDrawOfThirteen)
{
    struct Case {
        int level;
        std::array<bool, 13> yes;
    };
    const Case cases[] = {
        {0, {0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
        {1, {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0}},
        {2, {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0}},
        {3, {1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1}},
        {7, {}},
        {-1, {}},
    };
    FixedClock clock(0);
    for (const Case& c : cases) {
        GameRandom random(clock), shadow(clock);
        random.Seed(99);
        shadow.Seed(99);
        for (int i = 0; i < 200; ++i)
            ASSERT_EQ(random.ChanceForLevel(c.level), c.yes[shadow.RandomBelow(13)]) << "level " << c.level;
    }
}

// SwapBlockWithEnd exchanges the n slots ending at a with the last n slots, pair by pair from the
// end; a is raised to at least n − 1.
TEST(Shuffle, StepsSwapTheBlockEndingAtTheDrawWithTheLastCards)
{
    {  // one card, a = 51: nothing changes
        Deck deck = FreshDeck();
        SwapBlockWithEnd(deck, 51, 1);
        EXPECT_EQ(Codes(deck), Codes(FreshDeck()));
    }
    {  // one card, a = 10: slots 10 and 51 exchange
        Deck deck = FreshDeck();
        SwapBlockWithEnd(deck, 10, 1);
        EXPECT_EQ(CardCode(deck[10]), 51);
        EXPECT_EQ(CardCode(deck[51]), 10);
    }
    {  // four cards, a = 1 is raised to 3: slots 0 … 3 exchange with 48 … 51
        Deck deck = FreshDeck();
        SwapBlockWithEnd(deck, 1, 4);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(CardCode(deck[51 - k]), 3 - k);
            EXPECT_EQ(CardCode(deck[3 - k]), 51 - k);
        }
    }
    {  // two cards, a = 50: 51↔50 then 50↔49 rotates the three cards
        Deck deck = FreshDeck();
        SwapBlockWithEnd(deck, 50, 2);
        EXPECT_EQ(CardCode(deck[49]), 51);
        EXPECT_EQ(CardCode(deck[50]), 49);
        EXPECT_EQ(CardCode(deck[51]), 50);
    }
}

// For every block setting the shuffle reseeds from the clock, then steps the generator once plus
// 52 times for each of the 3 passes, and the result is always a permutation with all cards
// present.
TEST(Shuffle, MakesAPermutationReseedsAndConsumesOnePlusFiftyTwoDrawsAPass)
{
    FixedClock clock(1234567);
    for (int block = 0; block < 4; ++block) {
        GameRandom random(clock), shadow(clock);
        Deck deck = FreshDeck();
        for (auto& card : deck)
            card.present = 0;  // the shuffle makes the deck whole again
        ShuffleDeck(deck, ShuffleSettings{block, 3}, random);
        auto codes = Codes(deck);
        std::sort(codes.begin(), codes.end());
        for (int i = 0; i < kDeckSize; ++i)
            ASSERT_EQ(codes[i], i);
        EXPECT_EQ(CountPresent(deck), kDeckSize);
        shadow.Seed(1234567u);
        for (int i = 0; i < 1 + 52 * 3; ++i)
            shadow.Next();
        EXPECT_EQ(random.State(), shadow.State()) << "block " << block;
    }
}

// Both shuffles reseed from the same clock second, so they apply the same permutation; applying it
// twice gives a different order.
TEST(Shuffle, SameSecondAndSameDeckGiveTheSameDeal)
{
    FixedClock clock(1700000000);
    GameRandom random(clock);
    Deck first = FreshDeck(), second = FreshDeck();
    ShuffleDeck(first, ShuffleSettings{}, random);
    ShuffleDeck(second, ShuffleSettings{}, random);
    EXPECT_EQ(Codes(first), Codes(second));
    ShuffleDeck(second, ShuffleSettings{}, random);  // a second shuffle permutes further
    EXPECT_NE(Codes(first), Codes(second));
}

// Golden deck orders: a seed gives this deal for ever.
TEST(Shuffle, GoldenSeeds)
{
    // Pins the order for clock value 1, block 0 and one pass; any change to the seeding, draw
    // count or swap steps shows up here.
    FixedClock clock(1);
    GameRandom random(clock);
    Deck deck = FreshDeck();
    ShuffleDeck(deck, ShuffleSettings{0, 1}, random);
    const std::array<int, kDeckSize> seedOneOnePass = {33, 41, 2,  17, 39, 29, 6,  7,  3,  38, 0,  11, 15, 12, 34, 43, 16, 25,
                                                           18, 19, 21, 30, 9,  45, 20, 42, 26, 27, 44, 4,  22, 50, 51, 24,
                                                           23, 35, 36, 31, 10, 8,  40, 14, 47, 37, 32, 13, 46, 48, 1,  49, 5,  28};
    EXPECT_EQ(Codes(deck), seedOneOnePass);
}

// Stripping ranks below n keeps 4 × (13 − n) cards: 36 for 4, 32 for 5, 24 for 7, all 52 for 0.
TEST(Deck, StripAndDrawTakePresentCardsInSlotOrder)
{
    Deck deck = FreshDeck();
    StripRanksBelow(deck, 4);
    EXPECT_EQ(CountPresent(deck), 36);
    int drawn = 0;
    while (CountPresent(deck) > 0) {
        const Card card = DrawTopCard(deck);
        ASSERT_TRUE(card.present);
        ASSERT_GE(card.rank, 4);
        ++drawn;
    }
    EXPECT_EQ(drawn, 36);
    // An exhausted deck never hands out a second copy of slot 0 as a real card.
    EXPECT_FALSE(DrawTopCard(deck).present);

    for (const auto& [n, present] : {std::pair{0, 52}, {5, 32}, {7, 24}}) {
        Deck d = FreshDeck();
        StripRanksBelow(d, n);
        EXPECT_EQ(CountPresent(d), present) << n;
    }
}

// Spades queen comes back as code 23 and its slot is cleared; a second take finds the same slot,
// and a suit and rank with no slot returns an absent card.
TEST(Deck, TakeNamedCardFindsTheSlotPresentOrNot)
{
    Deck deck = FreshDeck();
    const Card queen = TakeNamedCard(deck, Spades, Queen);
    EXPECT_EQ(CardCode(queen), 23);
    EXPECT_TRUE(queen.present);
    EXPECT_FALSE(deck[23].present);
    EXPECT_EQ(CardCode(TakeNamedCard(deck, Spades, Queen)), 23);  // taken again: same slot
    EXPECT_FALSE(TakeNamedCard(deck, 9, 9).present);               // no such card
}

// DealToSlot hands out fresh-deck cards in code order, so slots 0, 3 and 7 get codes 0, 1 and 2,
// and CompactPile slides them to the front in that order.
TEST(Grid, CompactMoveSwapAndRecount)
{
    CardTable table;
    BuildDeck(table.deck);
    table.DealToSlot(2, 0);
    table.DealToSlot(2, 3);
    table.DealToSlot(2, 7);
    table.CompactPile(2);
    EXPECT_EQ(table.CardCodeAt(2, 0), 0);
    EXPECT_EQ(table.CardCodeAt(2, 1), 1);
    EXPECT_EQ(table.CardCodeAt(2, 2), 2);
    for (int slot = 3; slot < kSlotCount; ++slot)
        ASSERT_FALSE(table.IsPresent(2, slot));

    table.DealToSlot(5, 0);
    // MoveSlot leaves the source slot empty, so pile 2 counts 2 after Recount.
    table.MoveSlot(5, 0, 2, 1);  // overwrites: the card in pile 5 is lost
    EXPECT_EQ(table.CardCodeAt(5, 0), 1);
    EXPECT_FALSE(table.IsPresent(2, 1));
    table.Recount();
    EXPECT_EQ(table.pileCount[2], 2);
    EXPECT_EQ(table.pileCount[5], 1);

    table.marks[2][0] = 1;
    // SwapSlotsWithMarks carries the mark with the card, while SwapSlots below moves only the
    // cards.
    table.SwapSlotsWithMarks(2, 0, 2);
    EXPECT_EQ(table.CardCodeAt(2, 2), 0);
    EXPECT_EQ(table.marks[2][2], 1);
    EXPECT_EQ(table.marks[2][0], 0);
    table.SwapSlots(2, 2, 5, 0);
    EXPECT_EQ(table.marks[2][2], 1);  // plain swaps leave the marks
    EXPECT_EQ(table.CardImageAt(5, 0, 1), 52);

    // Clearing for a new game empties the piles and resets the marks too.
    table.ClearForNewGame();
    table.Recount();
    EXPECT_EQ(table.pileCount[2], 0);
    EXPECT_EQ(table.marks[2][2], 0);
}

}  // namespace
}  // namespace tamlo
