#pragma once

#include <array>

#include "cards.h"

namespace tamlo {

// A hand never holds more cards than this: a count "above" it is never reached.
constexpr int kNoHandAbove = kSlotCount;

// What sets a kind of Durak apart where the turn flow and the computer players ask. A row names
// only its own clauses; everything it leaves out plays as kind 0 plays.
struct KindTraits {
    bool spadesBySpadesOnly = false;  // a spade is beaten only by a spade
    bool falseCards = false;          // any card may be laid; a false one is penalised; computers play at random
    bool handsSeen = false;           // the computers' cards lie where the human sees them
    bool opensFromStock = false;      // a bout may open with the top card of the stock
    bool restocks = false;            // every other beaten bout goes back into the stock
    bool exchangesHands = false;      // after a bout the attacker and the next player exchange hands
    bool closedCards = false;         // closed cards, hidden from their holder, lead each hand
    bool coverBecomesTrump = false;   // the last cover of a fully covered bout becomes the open trump card
    bool twoTrumps = false;           // the human and the computers beat with different trumps
    bool faceDownCover = false;       // the human may cover face down, and either side may doubt it
    bool noStockSwap = false;         // the professional never changes a card for one of the stock
    bool lowestYieldsToAce = false;   // the lowest rank in play is beaten only by an ace
    bool highestFirst = false;        // every bout opens with the attacker's highest rank
    bool twoDecks = false;            // the second deck's cards wait in the reserve
    bool threeCardOpening = false;    // a bout opens with three cards while the stock lasts
    bool scoresCovers = false;        // the defender scores the cards he covers
    bool noTrump = false;
    bool exchangeWithStock = false;  // the human may change up to three cards for the stock's, once a bout
    bool onlyEmptyHandsDraw = false;
    bool throwInBeatsCover = false;  // a throw-in must beat the last cover; the row is taken pair by pair
    bool tableClickMoves = true;     // a click on the attack or defence row acts as the Move button
    bool returnsBeaten = true;       // "Возврат отбойных карт" serves the kind
    int addOnWithheldAt = 4;         // a taken row of this many untouched cards invites no more
    // Computer 1, attacking the human after the stock is gone, keeps to its attack choice while it
    // holds more cards than this; below, its endgame plan leads.
    int plainAttackAbove = kNoHandAbove;
};

// One row per kind, in the order of the menu.
// clang-format off
constexpr std::array<KindTraits, 24> kKindTraits{{
    {},                                                // 0 Обычный
    {.spadesBySpadesOnly = true, .noStockSwap = true}, // 1 Японский
    {.falseCards = true, .handsSeen = true},           // 2 Оборотный
    {.opensFromStock = true},                          // 3 Армянский
    {.restocks = true},                                // 4 Отбойный
    {.exchangesHands = true},                          // 5 Круговой
    {.handsSeen = true, .closedCards = true},          // 6 Магаданский
    {.coverBecomesTrump = true},                       // 7 Козырной
    {.twoTrumps = true},                               // 8 Двухкозырный
    {},                                                // 9 Невидимый: the open card lies as a back
    {.faceDownCover = true},                           // 10 Верю не верю
    {.noStockSwap = true},                             // 11 Албанский: the stock is drawn highest first
    {.noStockSwap = true, .lowestYieldsToAce = true},  // 12 Королевский
    {.highestFirst = true, .plainAttackAbove = 0},     // 13 Занудный
    {.twoDecks = true, .addOnWithheldAt = 8},          // 14 Большой
    {.threeCardOpening = true},                        // 15 Трешка
    {.scoresCovers = true},                            // 16 Очковый
    {.noTrump = true},                                 // 17 Бескозырный
    {},                                                // 18 Погонный
    {.exchangeWithStock = true},                       // 19 Покерный
    {.onlyEmptyHandsDraw = true},                      // 20 Пустой
    {},                                                // 21 Чукотский: the cards beyond the hands stay out
    {.tableClickMoves = false, .returnsBeaten = false,
     .plainAttackAbove = 6},                           // 22 Наваленный
    {.throwInBeatsCover = true, .tableClickMoves = false, .returnsBeaten = false,
     .plainAttackAbove = 0},                           // 23 Дорожный
}};
// clang-format on

constexpr bool IsDurakKind(int kind)
{
    return kind >= 0 && kind < static_cast<int>(kKindTraits.size());
}

// Kind 24 and the games past it play by none of these clauses, and neither the click on the table
// nor the return of the beaten cards serves them.
constexpr KindTraits kNoKindClauses{.tableClickMoves = false, .returnsBeaten = false};

constexpr const KindTraits& TraitsOf(int kind)
{
    return IsDurakKind(kind) ? kKindTraits[kind] : kNoKindClauses;
}

}  // namespace tamlo
