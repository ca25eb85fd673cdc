/*
 * Resets every pile of the inclusive range one at a time.
 */
#include "piles.h"

namespace tamlo {

void ClearRows(CardTable& table, int firstPile, int lastPile)
{
    for (int pile = firstPile; pile <= lastPile; ++pile) {
        table.grid[pile] = {};
        table.marks[pile] = {};
        table.pileCount[pile] = 0;
    }
}

}  // namespace tamlo
