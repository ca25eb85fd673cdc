#pragma once

#include <array>
#include <cstdint>

#include "cards.h"

namespace tamlo {

// Whether a carried card (for a run, its bottom card) may go onto a pile. "Up": one rank higher
// than the target's top card, "down": one lower, by rank index, so the ace is high unless a rule
// names it. Every rule but the three "on empty" ones needs a face-up card on the target.
enum class FitRule : std::uint8_t {
    KingOnEmpty,
    AceOnEmpty,
    AnyOnEmpty,
    TwoOnAceSameSuit,
    TwoOnAce,
    AceOnTwo,
    UpSameSuit,
    UpAnySuit,
    DownAlternate,
    DownAnySuit,
    kCount
};

// A set of fit rules, as a pile's table row lists them.
using FitRules = std::uint16_t;
constexpr FitRules Rules(std::initializer_list<FitRule> rules)
{
    FitRules mask = 0;
    for (const FitRule rule : rules) mask = static_cast<FitRules>(mask | 1u << static_cast<unsigned>(rule));
    return mask;
}
constexpr bool HasRule(FitRules mask, FitRule rule)
{
    return (mask >> static_cast<unsigned>(rule) & 1u) != 0;
}

// The sequences a press inside a pile may pick up: each card one rank below the card under it,
// the ace low inside a run (it continues from a two; a king never continues from an ace).
enum class RunKind : std::uint8_t { SameSuit, Alternate, AnySuit };

constexpr bool IsRed(Card card)
{
    return card.suit == Diamonds || card.suit == Hearts;
}

// Whether `carried` fits pile `pile` of `table` by `rule`; the pile counts must be current.
bool Fits(FitRule rule, Card carried, const CardTable& table, int pile);
// Whether any rule of `rules` lets it.
bool FitsAny(FitRules rules, Card carried, const CardTable& table, int pile);
// Whether the cards from `slot` to the top of `pile` form one run of `kind`.
bool IsRun(RunKind kind, const CardTable& table, int pile, int slot);

// --- A game's piles as data

enum class PileRole : std::uint8_t { Unused, Stock, Waste, Foundation, Tableau };

// How a pile is drawn.
enum class PileDrawn : std::uint8_t {
    Nothing,
    Backs,      // one stack of backs
    Waste,      // face up, its top cards fanned as the waste counter says
    TopFaceUp,  // the highest face-up slot only
    ByMark,     // face-down cards as backs and face-up cards face up, fanned down
    Spread,     // each card face up at its own slot's place
};

// The mark an empty pile shows: none, MarkCard's plain place, or the stock's mark (rings while
// the waste can refill it, a cross when it cannot).
enum class EmptyMark : std::uint8_t { None, Plain, Stock };

// What may be taken from a pile.
enum class MayRemove : std::uint8_t {
    Nothing,
    TopOnly,
    Run,     // the top card, or a run of the row's kind from a face-up card
    FaceUp,  // any face-up card with everything above it
};

struct PileRule {
    PileRole role = PileRole::Unused;
    std::int8_t dealt = 0;    // cards at the deal
    std::int8_t dealtUp = 0;  // of them, face up from the top
    PileDrawn drawn = PileDrawn::Nothing;
    EmptyMark empty = EmptyMark::None;
    MayRemove remove = MayRemove::Nothing;
    RunKind run = RunKind::AnySuit;
    FitRules add = 0;  // 0: takes nothing
};

// The stock: where its presses put the cards, how many a press turns (0: the game's setting
// decides), how often the waste may be turned back (−1 without limit). A stock without a waste
// deals one card face up onto each pile of the deal order instead, its top cards from the lowest
// slot up, and refuses while one of those piles is empty; such a press takes no undo point.
struct StockRule {
    std::int8_t pile = -1;  // −1: the game has no stock
    std::int8_t waste = -1;
    std::int8_t perPress = 1;
    std::int8_t redeals = -1;
    bool undoPoint = true;
};

// How the deck reaches the piles: the one deck as it lies, or two decks of the suits the variant
// keeps, mixed again with the game stream.
enum class DealStyle : std::uint8_t { OneDeck, TwoDecks };

// The steps a fanned pile lays its cards apart (below a face-down card, below a face-up one) and
// the step of a carried run.
struct FanSteps {
    std::int8_t belowBack = 3;
    std::int8_t belowFace = 15;
    std::int8_t carried = 15;
};

// Two ranges of piles, first … last inclusive, that must all be empty for the game to be won;
// a range with last < first is none.
struct PileRange {
    std::int8_t first = 0;
    std::int8_t last = -1;
};

struct PatienceRules {
    int game = -1;
    std::array<PileRule, kPileCount> piles{};
    // The foundations a double click tries, in order.
    PileRange foundations{};
    StockRule stock{};
    std::array<PileRange, 2> cleared{};
    // The deal fills the piles in this order before the rest goes to the stock.
    std::array<std::int8_t, kPileCount> dealOrder{};
    std::int8_t dealPiles = 0;
    DealStyle deal = DealStyle::OneDeck;
    FanSteps fan{};
    // The card a move uncovers is turned by the game itself (else by a click).
    bool turnsUncovered = false;
    // A run of a whole suit, king at the bottom and ace on top, face up on a tableau pile leaves
    // it for this pile, where its king alone stays; −1: the game has no such runs.
    std::int8_t completedRuns = -1;
    // The game counts its moves and keeps the lowest count of a win per variant as its record.
    bool countsMoves = false;
};

// The rules of a patience game, or nullptr while its rules are not written yet.
const PatienceRules* PatienceRulesFor(int game);

// Cards a completed run holds.
constexpr int kRunLength = 13;

// The cards the stock of `rules` turns per press under the game's setting.
int CardsPerPress(const PatienceRules& rules, int dealBySetting);

}  // namespace tamlo
