#pragma once

#include "cards.h"
#include "layout.h"
#include "table_scene.h"
#include "trumps.h"

namespace tamlo {

// What the common table frame (the games whose layout is LayoutShape::Frame) draws from: the
// grid, its layout and the few facts of the game in play that change the picture.
struct FrameInput {
    const CardTable* table = nullptr;
    const TableLayout* layout = nullptr;
    int game = 0;
    int players = 2;
    int netRole = -1;       // a NetRole
    int design = 1;         // deck design 0 … 6
    int back = 7;           // card back 0 … 20
    bool heldBack = false;  // the Durak held-back cards are dealt
    TrumpSuits trumps = kNoTrumps;
    int attacker = -1;  // the arrows of a table of more than two players; −1 none
    int defender = -1;
    bool endDisplayOn = false;  // the end-of-game display: the opponent's hand face up
    bool sharperCheck = false;  // the card sharp's check after a lost Durak game
    bool signedIn = true;       // a player has signed in: the trump is shown
    bool trumpHidden = false;   // 35 and 36 played with their first option: no trump shown
    int wildCard = -1;          // Poker (28): the code of the wild card, shown as the joker
    int namedSuitX = 0;         // kind 24 and game 25: the named suit's picture, in the middle
    int namedSuitY = 0;         // of the suit-order panel
};

// The common frame: held-back cards, the other hands, the human's hand, the table, the trump and
// the stock, in this order over the background. A game's own extras go on top afterwards.
void ComposeFrame(const FrameInput& input, TableScene& scene);

// The two 14 × 14 arrows at a table of more than two players: red at the attacker, yellow at the
// defender; −1 shows none. The human's arrow stands over the first card of his hand, a seat's
// left of the seat's stack, each pointing at the hand.
void AddTurnArrows(TableScene& scene, const TableLayout& layout, int players, int humanCards, int attacker,
                   int defender);

}  // namespace tamlo
