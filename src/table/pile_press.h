#pragma once

#include <span>

#include "card_mover.h"
#include "pointer.h"
#include "table_scene.h"

namespace tamlo {

struct Session;

constexpr int kCardWidth = 71;
constexpr int kCardHeight = 96;

// The undo point of a player's action, taken before the cards move.
void TakeUndoPoint(Session& session);

// The back of the pack the settings choose.
CardPicture PackBack(const Session& session);

// The card of `piles` whose place (the layout's slot, a whole card) holds (x, y), the topmost
// first: later piles lie over earlier ones and later slots over earlier slots. Fills the target
// with the pile and slot, or leaves it on no card.
bool HitLaidCard(const Session& session, int x, int y, std::span<const int> piles, PointerTarget& target);

}  // namespace tamlo
