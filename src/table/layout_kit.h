#pragma once

#include "layout.h"

namespace tamlo {

// The small rules every layout is written with.

void Put(TableLayout& t, int pile, int slot, int x, int y);

// Slot k of the first `count` at (x, y) moved by (dx, dy) for every completed group of `per`
// slots before it; slots past `count` lie on the last of them, so a pile that outgrows its
// place stays where it ends.
void Fan(TableLayout& t, int pile, int x, int y, int dx, int dy, int per = 1, int count = kSlotCount);

// Every slot of the pile at (x, y).
void PutPile(TableLayout& t, int pile, int x, int y);

// Slot 0 unshifted, then d more after slot 0 and after every slot numbered a multiple of `every`.
int StepAfterMultiples(int k, int every, int d);

// A stock that steps 2 pixels down and right after every tenth card.
void TenStepStack(TableLayout& t, int pile, int x, int y);

// Seven rows of a pyramid, r + 1 cards in row r, in slots 0 … 27.
void Pyramid(TableLayout& t, int pile, int apexX, int y, int dx, int dy, int spread);

// Place k of a grid of twenty places, rows of five, beside a stock at (x0, y0 + 144).
PixelOffset GridOfFive(int x0, int y0, int k);

}  // namespace tamlo
