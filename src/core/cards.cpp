#include "cards.h"

#include <cstdint>
#include <utility>

#include "random.h"

namespace tamlo {

void BuildDeck(Deck& cards)
{
    for (int code = 0; code < kDeckSize; ++code)
        cards[code] = CardFromCode(code);
}

namespace {

// Exchanges, card by card from the end, the block of n cards ending at slot a with the last n
// cards of the deck. Overlapping blocks are still swapped pair by pair in this order, so a step
// may rotate cards rather than exchange them.
template <typename Slots>
void SwapBlock(Slots& slots, int a, int n)
{
    if (a < n)
        a = n - 1;
    for (int k = 0; k < n; ++k)
        std::swap(slots[kDeckSize - 1 - k], slots[a - k]);
}

}  // namespace

void ShuffleDeck(Deck& cards, const ShuffleSettings& settings, GameRandom& random)
{
    const int n = settings.blockIndex + 1;
    random.ReseedFromClock();
    // RandomBelow(52) with the divisor known here, so the hot loop needs no division.
    const auto draw = [&random] { return static_cast<int>(random.Next() % kDeckSize); };
    int a = draw();
    // The whole deck again; the swaps run on slot numbers, which are cheaper to move than
    // three-byte cards, and the cards follow once at the end.
    std::array<std::uint8_t, kDeckSize> order;
    for (int slot = 0; slot < kDeckSize; ++slot)
        order[slot] = static_cast<std::uint8_t>(slot);
    for (int pass = 0; pass < settings.passes; ++pass) {
        for (int step = 0; step < kDeckSize; ++step) {
            SwapBlock(order, a, n);
            a = draw();
        }
    }
    const Deck before = cards;
    for (int slot = 0; slot < kDeckSize; ++slot) {
        cards[slot] = before[order[slot]];
        cards[slot].present = 1;
    }
}

void SwapBlockWithEnd(Deck& cards, int a, int n)
{
    SwapBlock(cards, a, n);
}

void StripRanksBelow(Deck& cards, int n)
{
    for (Card& card : cards)
        if (card.rank < n)
            card.present = 0;
}

Card DrawTopCard(Deck& cards)
{
    for (Card& card : cards) {
        if (card.present) {
            card.present = 0;
            return Card{card.suit, card.rank, 1};
        }
    }
    Card none = cards[0];
    none.present = 0;
    return none;
}

Card TakeNamedCard(Deck& cards, int suit, int rank)
{
    for (Card& card : cards) {
        if (card.suit == suit && card.rank == rank) {
            card.present = 0;
            return Card{card.suit, card.rank, 1};
        }
    }
    Card none = cards[0];
    none.present = 0;
    return none;
}

int CountPresent(const Deck& cards)
{
    int count = 0;
    for (const Card& card : cards)
        count += card.present ? 1 : 0;
    return count;
}

void CardTable::ClearForNewGame()
{
    grid = {};
    pileCount = {};
    marks = {};
}

void CardTable::DealToSlot(int pile, int slot)
{
    grid[pile][slot] = DrawTopCard(deck);
}

void CardTable::SwapSlots(int pileA, int slotA, int pileB, int slotB)
{
    std::swap(grid[pileA][slotA], grid[pileB][slotB]);
}

void CardTable::SwapSlotsWithMarks(int pile, int slotA, int slotB)
{
    std::swap(grid[pile][slotA], grid[pile][slotB]);
    std::swap(marks[pile][slotA], marks[pile][slotB]);
}

void CardTable::MoveSlot(int dstPile, int dstSlot, int srcPile, int srcSlot)
{
    grid[dstPile][dstSlot] = grid[srcPile][srcSlot];
    grid[srcPile][srcSlot].present = 0;
}

void CardTable::CompactPile(int pile)
{
    Pile& slots = grid[pile];
    for (int i = 0; i < kSlotCount - 1; ++i) {
        if (slots[i].present)
            continue;
        int j = i + 1;
        while (j < kSlotCount && !slots[j].present)
            ++j;
        if (j == kSlotCount)
            return;
        std::swap(slots[i], slots[j]);
    }
}

void CardTable::Recount()
{
    for (int pile = 0; pile < kPileCount; ++pile) {
        int count = 0;
        for (const Card& card : grid[pile])
            count += card.present;
        pileCount[pile] = count;
    }
}

}  // namespace tamlo
