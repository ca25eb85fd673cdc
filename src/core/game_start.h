#pragma once

namespace tamlo {

struct Session;

// Turns the current (variant, game) into a fresh table: lays it out, resets what every game
// starts without, shuffles, has the game's module deal, and (without network play) shows the
// deal and starts the first move. In network play the caller exchanges the deal with the peer
// and calls the module's PlayDeal once it lies on both tables.
void StartGame(Session& session);

// The client's side of a network deal: the table is laid out and reset as StartGame does, but
// empty, for the cards the server dealt; then the caller places them and the module rebuilds the
// deal. FinishRebuiltDeal stores the restart point once the deal lies on the table.
void StartRebuiltDeal(Session& session);
void FinishRebuiltDeal(Session& session);

}  // namespace tamlo
