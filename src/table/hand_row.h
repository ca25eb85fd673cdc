#pragma once

#include "pointer.h"

namespace tamlo {

struct Session;

// The human's hand row at the bottom of the table (pile 0): the slot of the present card under
// the pointer, with the hand cursor, or −1. The card games dealt on the common frame use it as
// their hit test.
int HandRowHitTest(const Session& session, int x, int y, PointerTarget& target);

}  // namespace tamlo
