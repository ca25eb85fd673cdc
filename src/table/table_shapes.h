#pragma once

#include "layout.h"

namespace tamlo {

// The tables the card games share, in the shape their row names: the common frame of Durak and
// the games played round it, 1000, two heaps, two long rows and four hands. A game of another
// shape gets the rows every table has.
TableLayout LayoutSharedShape(const LayoutInput& input);

// A row of twenty cards (pile 2) across the middle of the frame; answers the row's top.
int LayRowOfTwenty(TableLayout& t, const TableMeasures& f);

}  // namespace tamlo
