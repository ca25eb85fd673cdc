#pragma once

#include "pointer.h"  // core

namespace tamlo {

struct Session;
class DurakModule;

// The card under the pointer at a Durak table: the human's hand first, then (with "Возврат
// отбойных карт", while the human does not attack) the table rows, kind 3's stock and kind 10's
// face-down defence card. Answers the hover slot (kStockHit for the stock) or −1.
int DurakHitTest(const Session& session, const DurakModule& durak, int x, int y, PointerTarget& target);

}  // namespace tamlo
