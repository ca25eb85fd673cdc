/*
 * Placing rules the table layouts are built from: every one writes pixel positions into the
 * layout's SlotX and SlotY through Put, so a later call for the same pile and slot overwrites an
 * earlier one.
 */
#include "layout_kit.h"

#include <algorithm>

namespace tamlo {

void Put(TableLayout& t, int pile, int slot, int x, int y)
{
    t.SlotX[pile][slot] = x;
    t.SlotY[pile][slot] = y;
}

void Fan(TableLayout& t, int pile, int x, int y, int dx, int dy, int per, int count)
{
    for (int k = 0; k < kSlotCount; ++k) {
        // Counts the finished groups of `per` before slot k, with k capped at count - 1: with per
        // 4 and count 10, slot 2 gets 0 groups, slot 9 gets 2, and slot 20 still gets 2.
        const int groups = std::min(k, count - 1) / per;
        Put(t, pile, k, x + groups * dx, y + groups * dy);
    }
}

void PutPile(TableLayout& t, int pile, int x, int y) { Fan(t, pile, x, y, 0, 0); }

// With every 10 and d 2, slots 1 to 10 shift 2 and slots 11 to 20 shift 4: (10 - 1) / 10 + 1 = 1
// step, (11 - 1) / 10 + 1 = 2 steps.
int StepAfterMultiples(int k, int every, int d) { return k == 0 ? 0 : ((k - 1) / every + 1) * d; }

void TenStepStack(TableLayout& t, int pile, int x, int y)
{
    for (int k = 0; k < kSlotCount; ++k) {
        const int shift = StepAfterMultiples(k, 10, 2);
        Put(t, pile, k, x + shift, y + shift);
    }
}

void Pyramid(TableLayout& t, int pile, int apexX, int y, int dx, int dy, int spread)
{
    int slot = 0;
    for (int r = 0; r < 7; ++r)
        for (int i = 0; i <= r; ++i)
            Put(t, pile, slot++, apexX - dx * r + spread * i, y + dy * r);
    // Slots past the pyramid's 28 cards all lie on its last card, slot 27, which the rows above
    // have already placed.
    for (; slot < kSlotCount; ++slot)
        Put(t, pile, slot, t.SlotX[pile][27], t.SlotY[pile][27]);
}

PixelOffset GridOfFive(int x0, int y0, int k) { return {x0 + 102 + 72 * (k % 5), y0 + 97 * (k / 5)}; }

}  // namespace tamlo
