#pragma once

namespace tamlo {

struct Session;

// Turns the current (variant, game) into a fresh table: lays it out, resets what every game
// starts without, shuffles, has the game's module deal, and (without network play) shows the
// deal and starts the first move. In network play the caller exchanges the deal with the peer
// and calls the module's PlayDeal once it lies on both tables.
void StartGame(Session& session);

}  // namespace tamlo
