#pragma once

#include <array>
#include <span>
#include <string_view>

#include "cards.h"
#include "fortune_games.h"
#include "random.h"

namespace tamlo {

// Where a fortune stands beside its cards.
struct FortuneState {
    int stage = 0;      // 0 after the deal; each fortune's own steps after it
    bool laid = false;  // Chaturanga: the nine piles are on the table
    bool told = false;  // the verdict is given; presses do nothing more
    int verdict = -1;   // the text of the fortune's group shown, −1 none
    int chosen = -1;    // the wish card (Piramidka), the person asking (marriage), −1 none
    int marked = -1;    // the chosen card's slot once it came up, −1 none
    int selected = -1;  // Chaturanga: the pile whose top card is selected, −1 none
    int shown = -1;     // Chaturanga: the stock's top card shown face up, −1 none
};

// The cards of a pile are kept without gaps; the top is the last.
void PushCard(CardTable& table, int pile, Card card);
Card PopCard(CardTable& table, int pile);
// Each of the first `count` slots of the pile exchanged with a random one of them.
void MixPile(CardTable& table, int pile, int count, GameRandom& random);
// Pile `from` laid whole, in its order, on pile `to`.
void MovePileWhole(CardTable& table, int from, int to);
// The deck without the ranks below `lowest`, in its order, onto the pile (its first card at the bottom).
void DealDeckTo(CardTable& table, int pile, int lowest);

// The counting rules.
// Piramidka: the row (1 … 7) of pyramid slot `slot`; 0 when the card is not in the pyramid.
int PyramidVerdict(int slot);
// Duzhina: the neighbours of one suit among four rows of nine, and the verdict of a count.
int DozenPairs(std::span<const Card> rows);
int DozenVerdict(int pairs);
// Chaturanga: the stage (and text) a card gives; whether the tops of piles 1 … 9 hold cards but
// no two of one rank.
int CardStage(Card card);
bool SquaresStuck(const CardTable& table);
// "Новый знакомый": the letters of a name without the blanks at either end (UTF-8).
int NameLetters(std::string_view name);
// The deck of pile 0 dealt by the name into `piles` piles and gathered again on the pile kGathered.
void GatherByName(CardTable& table, int piles);
// "Брачное гадание": the row of four (1 … 5) of slot `slot` in the stacks.
int MarriageRow(int slot);

// "Ближайшая судьба": what the thirteen cards say.
struct DestinyReading {
    std::array<int, kDestinyCards> meanings{};  // six … jack 4 … 9; queens 10 + suit; kings 14 +; aces 18 +
    std::array<int, kDestinyCards> suits{};
    int suitSummary = -1;  // the first suit held four times or more
    int rankSummary = -1;  // 4 … 7: the first of jacks … aces held three times or more
};
DestinyReading ReadDestiny(std::span<const Card> cards);

}  // namespace tamlo
