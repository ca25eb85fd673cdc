#pragma once

#include "control_placement.h"
#include "layout.h"

namespace tamlo {

// The shared placement of the controls with what the card games change in it: Burkozel's points
// panel beside the hand, King's score table sized to the contracts in play.
ControlPlacement PlaceCardGameControls(const TableLayout& layout, const ControlContext& context);

// The buttons of a card game's own panel (a mask of ControlExtra).
std::uint16_t CardGameExtras(int game);

}  // namespace tamlo
