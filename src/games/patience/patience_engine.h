#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "cards.h"
#include "random.h"
#include "patience_rules.h"

namespace tamlo {

// The screen rectangle of a card or a carried run.
struct CardRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Overlaps(const CardRect& other) const
    {
        return x < other.x + other.width && other.x < x + width && y < other.y + other.height && other.y < y + height;
    }
    bool Contains(int px, int py) const { return x <= px && px < x + width && y <= py && py < y + height; }
};

// The cards in the player's hand while a drag goes on.
struct DragState {
    int sourcePile = -1;
    int sourceSlot = -1;
    int count = 0;  // the slots from the source slot up to the pile's top at the pick-up
    bool active = false;
    bool carriedRed = false;
    int lastX = 0;
    int lastY = 0;
    CardRect carry;
};

// What a patience position holds beside the grid and its marks.
struct PatienceState {
    int wasteCounter = 0;  // cards played off the waste since the last press on the stock
    int perPress = 3;      // cards a press on the stock turns, fixed at the deal
    int moves = 0;          // of a game that counts its moves: the moves of cards so far
    int completedRuns = 0;  // of a game with completed runs: how many have left the columns
    DragState drag;
};

enum class MoveKind : std::uint8_t { Cards, Flip, Stock };

// One action of the player: cards from a slot of one pile to another, a face-down top card
// turned, or a press on the stock (which turns the waste back when the stock is empty).
struct PatienceMove {
    MoveKind kind = MoveKind::Stock;
    std::int8_t from = -1;
    std::int8_t slot = -1;
    std::int8_t to = -1;

    friend bool operator==(const PatienceMove&, const PatienceMove&) = default;
};

constexpr int kMostMoves = 256;
struct MoveList {
    std::array<PatienceMove, kMostMoves> moves{};
    int count = 0;

    void Add(const PatienceMove& move)
    {
        if (count < kMostMoves)
            moves[count++] = move;
    }
    std::span<const PatienceMove> View() const { return {moves.data(), static_cast<std::size_t>(count)}; }
};

// What the game did by itself after an action: the completed runs that left their piles (each
// with its pile and its cards from the top down, the king last) and the cards it turned face up,
// in the order they happened.
struct AutoSteps {
    struct Completed {
        int pile = -1;
        std::array<Card, kRunLength> cards{};
    };
    struct Turned {
        int pile = -1;
        int slot = -1;
        Card card{};
    };
    std::array<Completed, kSuitCount * 2> completed{};
    int completedCount = 0;
    std::array<Turned, kSuitCount * 2 + 1> turned{};
    int turnedCount = 0;
};

// Deals the shuffled deck as the table says: the piles of its deal order from slot 0 up, each
// with its top cards face up, the rest into the stock in deck order. Counts the piles. Two decks
// (Spider) keep the suits of `variant` (0: spades, 1: spades and hearts, 2: all four) and are
// mixed with `random`.
void DealPatience(CardTable& table, const PatienceRules& rules, GameRandom* random = nullptr, int variant = 0);

// Whether the cards from `slot` to the top of `pile` may be picked up.
bool MayCarry(const CardTable& table, const PatienceRules& rules, int pile, int slot);
// Whether the run from (`from`, `slot`) may be put onto `to`: a rule of the target fits its
// bottom card, a foundation takes one card at a time, and no pile grows past its last slot.
bool MayPut(const CardTable& table, const PatienceRules& rules, int from, int slot, int to);
// The foundation a double click sends the top card of `pile` to, or −1.
int FoundationFor(const CardTable& table, const PatienceRules& rules, int pile, int slot);

// Every action that changes the position, in a fixed order: moves to the foundations, moves
// between the other piles, turns, the stock.
void LawfulMoves(const CardTable& table, const PatienceRules& rules, MoveList& list);
bool IsLawful(const CardTable& table, const PatienceRules& rules, const PatienceMove& move);

// Whether the stock of a game that deals onto its piles may be pressed now.
bool MayDealStock(const CardTable& table, const PatienceRules& rules);

// Plays a lawful action; the pile counts stay current. A move from the waste counts on the waste
// counter, a press on the stock resets it. Where the rules say so, the uncovered card is turned,
// completed runs leave (`steps` hears both) and a move of cards is counted.
void ApplyMove(CardTable& table, PatienceState& state, const PatienceRules& rules, const PatienceMove& move,
               AutoSteps* steps = nullptr);

// Whether the piles the table names are all cleared.
bool PatienceWon(const CardTable& table, const PatienceRules& rules);

}  // namespace tamlo
