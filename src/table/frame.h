#pragma once

#include "cards.h"
#include "layout.h"
#include "table_scene.h"
#include "trumps.h"

namespace tamlo {

// How the game in play wants the frame drawn, where games differ. The defaults draw plain Durak.
struct FrameOptions {
    bool opponentInRow = false;         // hand 1 lies in the top row whatever the number of players
    bool opponentsFaceUp = false;       // the other hands lie face up
    bool ownHandHidden = false;         // the human's hand lies as backs, except in the card sharp's check
    bool handsAtSlots = false;          // hands 0 and 1 lie at their placed slots instead of centred rows
    bool closedCardsMarked = false;     // a marked hand card carries the closed-card mark
    bool markedCardsAsBacks = true;     // a marked card of the human's hand lies as a back
    bool markedCardsTinted = false;     // a marked card of the human's hand is drawn tinted
    bool tableShown = true;             // the attack and defence rows are drawn
    bool pairsAlongTable = false;       // each defending card well to the right of its attack
    bool heapSquared = false;           // the played cards as a squared heap, with the named suit
    bool tableFromRowFour = false;      // the table row starts under the end of the first card of row 4
    bool trumpShown = true;             // the open card or the trump's suit is shown
    bool openCardAsBack = false;        // the open card of the stock lies as a back, its suit beside it
    bool secondTrumpShown = false;      // a second open card (or suit) for the computers' trump
    int firstStockBack = 1;             // the stock's backs start at this slot; the ones below lie open
};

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
    int wildCard = -1;          // the code of a wild card, shown as the joker; −1 none
    int namedSuitX = 0;         // the squared heap's named suit: its picture, in the middle
    int namedSuitY = 0;         // of the suit-order panel
    int chosenSlot = -1;        // the slot of the human's hand chosen with the arrow keys; −1 none
    FrameOptions options;
};

// The common frame: held-back cards, the other hands, the human's hand, the table, the trump and
// the stock, in this order over the background. A game's own extras go on top afterwards.
void ComposeFrame(const FrameInput& input, TableScene& scene);

// The two 14 × 14 arrows at a table of more than two players: red at the attacker, yellow at the
// defender; −1 shows none. The human's arrow stands beside his hand, clear of the comment line
// over it, a seat's left of the seat's stack, each pointing at the hand.
void AddTurnArrows(TableScene& scene, const TableLayout& layout, int players, int humanCards, int attacker,
                   int defender);

}  // namespace tamlo
