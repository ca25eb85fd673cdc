#pragma once

#include "cards.h"

namespace tamlo {

// Empties piles firstPile … lastPile: their cards, marks and counts. The deck is left alone.
void ClearRows(CardTable& table, int firstPile, int lastPile);

}  // namespace tamlo
