/*
 * Finds the slot of the human's bottom hand row under the pointer, measuring the row with the
 * start and step stored for its current card count.
 */
#include "hand_row.h"

#include <algorithm>

#include "layout.h"
#include "session.h"

namespace tamlo {

namespace {

constexpr int kHandHeight = 100;

}  // namespace

int HandRowHitTest(const Session& session, int x, int y, PointerTarget& target)
{
    target.Reset();
    const TableLayout& layout = session.layout;
    const int handCount = std::clamp(session.table.pileCount[0], 0, kSlotCount);
    const int slot = HitRow(layout.RowStart[handCount], layout.RowStep[handCount], handCount, layout.BottomRowY,
                            kHandHeight, x, y);
    // A hit on an empty slot still returns the slot, but sets no hover slot and no hand cursor.
    if (slot >= 0 && session.table.IsPresent(0, slot)) {
        target.hoverSlot = slot;
        target.handCursor = true;
    }
    return slot;
}

}  // namespace tamlo
