#pragma once

#include <cstdint>

#include "rules.h"
#include "sorting.h"

namespace tamlo {

class DurakModule;
class GameRandom;
class LiveSettings;
struct Session;

constexpr int kLastExchangeKind = 20;  // kinds 0 … 20 exchange a low trump at the deal

// "Первый ход".
enum FirstMoveChoice : int {
    FirstMoveTraditional = 0,  // the loser's side of the last game, else the lowest trump
    FirstMoveLowestTrump = 1,
    FirstMoveHuman = 2,
    FirstMoveComputer = 3,
};

// "Менять козырь 2..10 при раздаче".
enum TrumpChangeChoice : int {
    TrumpChangeNobody = 0,
    TrumpChangeHuman = 1,
    TrumpChangeFirstMover = 2,
    TrumpChangeEverybody = 3,
};

// The settings a Durak deal reads besides the rules.
struct DealSettings {
    std::int32_t heldBack = 0;    // "Сколько карт в заначке", 0 … 3
    std::int32_t trumpLimit = 3;  // "Козырных карт с раздачи не более", 0 … 4
    std::int32_t firstMove = FirstMoveTraditional;
    std::int32_t trumpChange = TrumpChangeNobody;
    HandOrderSettings display{};
};

// Values the deal cannot use go back to their defaults.
DealSettings DealSettingsFrom(const LiveSettings& settings);

// How many cards the deal gives out before any kind moves them.
struct DealShape {
    std::int32_t hands = 2;
    std::int32_t handSize = 6;
    std::int32_t stockSize = 24;  // before the held-back cards are put aside
};
DealShape DealShapeFor(const DurakRules& rules);

// The Durak deal from a shuffled deck into a cleared grid: the ranks out of play stripped, hands
// and stock dealt, the kind's clauses, the held-back cards, the trumps, the suits spread, the
// trumps of each hand limited, the first mover chosen. Hands end sorted and every pile counted.
void DealDurak(CardTable& table, const DurakRules& rules, DurakState& state, const DealSettings& settings,
               bool previousGameHadLoser);

// Step 10 of the deal on sorted hands: no hand keeps a trump beyond its first trumpLimit slots
// from its senior end (the human's last slot with "Справа"). Each such trump is exchanged for the
// first non-trump in the stock from slot 2 on, searching only the stock's present cards.
void ApplyTrumpLimit(CardTable& table, const DurakRules& rules, const DurakState& state, const DealSettings& settings);

// Sets FirstMover and Defender. A FirstMover carried over from a game that had a loser stands
// under "Традиционно"; a draw or the first game leaves it undecided and the cards decide.
void ChooseFirstMover(CardTable& table, const DurakRules& rules, DurakState& state, const DealSettings& settings,
                      bool previousGameHadLoser);

// The trumps the stock's open cards name: all six from stock slot 0 (hand 0's first card once the
// stock is empty); in kind 8 the human's from stock slot 1.
void SetTrumpsFromStock(const CardTable& table, const DurakRules& rules, DurakState& state);

// The hand slot of `player`'s low trump that may be exchanged for the stock's open card, or −1.
int LowTrumpToExchange(const CardTable& table, const DurakRules& rules, const DurakState& state, int player);

// The exchange of a low trump for the stock's open card, shown on the table. With player 7 (kind 7
// after a fully covered bout) the last card of the defence row goes instead, unconditionally.
void ExchangeLowTrump(Session& session, DurakModule& durak, int player);

}  // namespace tamlo
