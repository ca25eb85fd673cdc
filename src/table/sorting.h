#pragma once

#include <array>
#include <cstdint>

#include "cards.h"
#include "trumps.h"

namespace tamlo {

class LiveSettings;

// "Сортировка карт": only the last item changes the order, and only in games that rank cards
// their own way.
enum SortOrderChoice : int { SortOrderBySuits = 0, SortOrderByDeckRank = 1, SortOrderByGameRank = 2 };

// The display settings that decide how the human holds his cards.
struct HandOrderSettings {
    std::array<std::int32_t, kSuitCount> suitOrder{Clubs, Spades, Diamonds, Hearts};  // suit at each position
    bool seniorRight = false;  // "Справа": the strongest cards at the right end
    bool groupBySuits = true;  // "По мастям"
    std::int32_t sortOrder = SortOrderByDeckRank;
    bool withTrump = true;  // "С учетом козыря": trumps held apart, strongest end
};

// Reads settings 170 … 173 and 214 … 217. A suit order that is not a permutation of the four
// suits would lose cards from the order, so it falls back to clubs, spades, diamonds, hearts.
HandOrderSettings HandOrderSettingsFrom(const LiveSettings& settings);

// Everything besides the cards that the order of a hand depends on.
struct HandOrder {
    std::int32_t game = 0;  // GameNumber
    TrumpSuits trumps = kNoTrumps;
    bool sharperCheck = false;  // the card sharp's check runs: no trump group anywhere
    HandOrderSettings display{};
};

// Puts one pile in hand order and recounts it. Hands (piles 0 … 5 and 10) end compact from slot 0:
// the trump group from the strongest down, then the other cards from the strongest down (suit by
// suit when grouped). The human's pile 0 follows the display settings; the rows, the stock and the
// other piles are only closed up, the stashes (pile 9) not even that.
void SortHand(CardTable& table, int pile, const HandOrder& order);
// Piles 0 … 10; every move of a card ends with it.
void SortAllHands(CardTable& table, const HandOrder& order);

}  // namespace tamlo
