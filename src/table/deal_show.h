#pragma once

#include "cards.h"
#include "table_scene.h"

namespace tamlo {

struct Session;

// What showing a deal on the common frame reads besides the session. The defaults show plain Durak.
struct DealShowInput {
    int players = 2;
    int style = 0;                     // the animation, 0 … 9, turning from one deal to the next
    bool openCardFromBelow = false;    // the stock's bottom card flies in from below, and nothing more of it
    bool openCardShown = true;         // the stock's open card is uncovered
    bool secondOpenCard = false;       // … and the one above it as well
    bool opponentHandTurned = false;   // hand 1 is turned face up after the deal, not the human's
    bool closedCardsStayClosed = false;  // turned card by card, the marked cards left closed
};

// What PlayDeal shows before play starts, for every game dealt on the frame: the deal in the
// animation style of the input (the games that deal like Durak), then the human's hand turned
// face up when asked, and the whole table. Answers the style of the next deal.
int ShowDeal(Session& session, const DealShowInput& input);

// A card's place and pictures on the frame, as the shown deal and the moves after it draw them.
struct FramePoint {
    int x;
    int y;
};
FramePoint SlotPoint(const Session& session, int pile, int slot);
CardPicture BackPicture(const Session& session);
CardPicture FacePicture(const Session& session, Card card);
// The part of a hand card that its right neighbour leaves visible. The seats of a larger table
// hold their cards in a stack, each in full view of the turn.
int VisibleWidth(const Session& session, int pile, int slot, int players);

}  // namespace tamlo
