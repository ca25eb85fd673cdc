#pragma once

#include "settings_store.h"

namespace tamlo {

struct Session;

// Reads what the program remembers: checks and repairs the settings file, reads the players'
// header, the current player's settings and statistics, migrates old records and brings back
// the last game played. Returns the first failure; the session then keeps its defaults.
StoreStatus LoadRememberedState(Session& session, RepairReport& report);

// The last game the current player's settings name, or the default game when that pair names no
// playable game (noted in `report`).
void RestoreLastGame(Session& session, RepairReport& report);

}  // namespace tamlo
