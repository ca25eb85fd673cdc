#pragma once

#include "layout.h"

namespace tamlo {

// The tables the card games share, in the shape their row names: the common frame of Durak and
// the games played round it, 1000, two heaps, two long rows and four hands. A game of another
// shape gets the rows every table has.
TableLayout LayoutSharedShape(const LayoutInput& input);

}  // namespace tamlo
