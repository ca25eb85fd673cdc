#pragma once

#include "pointer.h"  // core

namespace tamlo {

struct Session;
class DurakModule;

// The human's hand row at the bottom of the table (pile 0): the slot of the present card under
// the pointer, with the hand cursor, or −1. The card games that share the Durak table use it as
// their hit test.
int HandRowHitTest(const Session& session, int x, int y, PointerTarget& target);

// The card under the pointer at a Durak table: the human's hand first, then (with "Возврат
// отбойных карт", while the human does not attack) the table rows, kind 3's stock and kind 10's
// face-down defence card. Answers the hover slot (kStockHit for the stock) or −1.
int DurakHitTest(const Session& session, const DurakModule& durak, int x, int y, PointerTarget& target);

}  // namespace tamlo
