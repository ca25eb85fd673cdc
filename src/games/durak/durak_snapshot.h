#pragma once

#include "rules.h"
#include "turnflow.h"

namespace tamlo {

struct Session;
class DurakModule;

// The undo snapshot of a move of the human: the grid as it is (no card has moved yet) with the
// Durak state and flow as the action found them, so that an action that turned the roles round
// before its card was laid (a transfer) is taken back whole.
void TakeUndoSnapshot(Session& session, DurakModule& durak, const DurakState& before, const DurakFlow& flowBefore);

}  // namespace tamlo
