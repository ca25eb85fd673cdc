#pragma once

#include <array>
#include <cstdint>

namespace tamlo {

class GameRandom;

enum Suit : std::uint8_t { Clubs = 0, Spades = 1, Diamonds = 2, Hearts = 3 };

// Ranks 0 the two … 8 the ten, 9 jack, 10 queen, 11 king, 12 ace.
enum Rank : std::uint8_t {
    Two = 0, Three, Four, Five, Six, Seven, Eight, Nine, Ten, Jack, Queen, King, Ace
};

constexpr int kSuitCount = 4;
constexpr int kRankCount = 13;
constexpr int kDeckSize = 52;
constexpr int kPileCount = 22;
constexpr int kSlotCount = 52;
constexpr int kMaxPlayers = 6;  // players at one table

// Stored and sent as these three bytes in this order. An empty slot (present 0) keeps whatever
// suit and rank were last written; they are never read as a card.
struct Card {
    std::uint8_t suit = 0;
    std::uint8_t rank = 0;
    std::uint8_t present = 0;

    friend bool operator==(const Card&, const Card&) = default;
};
static_assert(sizeof(Card) == 3);

constexpr int CardCode(Card c) { return c.suit * kRankCount + c.rank; }
constexpr Card CardFromCode(int code, bool present = true)
{
    return Card{static_cast<std::uint8_t>(code / kRankCount), static_cast<std::uint8_t>(code % kRankCount),
                static_cast<std::uint8_t>(present ? 1 : 0)};
}

using Deck = std::array<Card, kDeckSize>;

struct ShuffleSettings {
    std::int32_t blockIndex = 0;  // cards moved per step − 1, 0 … 3
    std::int32_t passes = 600;    // 1 … 10000
};

// Fills the 52 slots in suit-major order, all present.
void BuildDeck(Deck& cards);
// Reseeds the game stream from the clock and permutes the deck further; see the notes in
// cards.cpp for the exact order of swaps, which decides every deal.
void ShuffleDeck(Deck& cards, const ShuffleSettings& settings, GameRandom& random);
// One shuffle step: swaps slot 51 − k with slot a − k for k = 0 … n − 1 in this order, after
// raising a to n − 1 when it is smaller.
void SwapBlockWithEnd(Deck& cards, int a, int n);
// Clears the present byte of every slot whose rank is below n.
void StripRanksBelow(Deck& cards, int n);
// Takes the first present card. On an exhausted deck the answer is slot 0 with present 0.
Card DrawTopCard(Deck& cards);
// Takes the slot holding that card, present or not. No such slot: slot 0 with present 0.
Card TakeNamedCard(Deck& cards, int suit, int rank);
int CountPresent(const Deck& cards);

using Pile = std::array<Card, kSlotCount>;

// The deck and every card on the table. Which pile is which hand, heap or stock is fixed by
// each game. Pile and slot numbers that come from outside (a file, the peer) are checked where
// they enter; everything here trusts its arguments.
struct CardTable {
    Deck deck{};
    std::array<Pile, kPileCount> grid{};
    std::array<std::int32_t, kPileCount> pileCount{};                     // valid after Recount()
    std::array<std::array<std::uint8_t, kSlotCount>, kPileCount> marks{};  // per game meaning

    // Empties the grid, the counts and the marks; the deck keeps its order.
    void ClearForNewGame();

    void DealToSlot(int pile, int slot);
    void SwapSlots(int pileA, int slotA, int pileB, int slotB);
    void SwapSlotsWithMarks(int pile, int slotA, int slotB);
    void MoveSlot(int dstPile, int dstSlot, int srcPile, int srcSlot);
    void CompactPile(int pile);
    void Recount();

    bool IsPresent(int pile, int slot) const { return grid[pile][slot].present != 0; }
    int RankAt(int pile, int slot) const { return grid[pile][slot].rank; }
    int SuitAt(int pile, int slot) const { return grid[pile][slot].suit; }
    int CardCodeAt(int pile, int slot) const { return CardCode(grid[pile][slot]); }
    int CardImageAt(int pile, int slot, int faceSet) const { return CardCodeAt(pile, slot) + kDeckSize * faceSet; }
};

}  // namespace tamlo
