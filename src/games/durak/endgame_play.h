#pragma once

// The exact ending at the table: where it serves, and the position and rules the solver gets
// from the game in play.

#include "endgame_solver.h"
#include "rules.h"

namespace tamlo {

class LiveSettings;
struct ComputerSeats;

// Two players of kind 0, the stock and the stashes empty, no network play and none of the
// options that change what a bout can do ("Проездной", "Возврат отбойных карт", "На отбой",
// "Частичный отбой").
bool EndgameServes(const CardTable& table, const DurakRules& rules, const LiveSettings& settings);
// Computer 1 is "Профи" at level 3 and setting 236 asks for its exact ending.
bool ComputerOnePlaysExactly(const ComputerSeats& seats, const LiveSettings& settings);

EndgameRules EndgameRulesOf(const DurakRules& rules, const LiveSettings& settings);
// The table as the solver sees it; `gaveUp`: the defender has said he takes.
EndgamePosition EndgamePositionOf(const CardTable& table, const DurakState& state, bool gaveUp);
// The slot of `player`'s hand that holds the card with this code, or −1.
int SlotOfCard(const CardTable& table, int player, int code);

}  // namespace tamlo
