#pragma once

#include "cards.h"
#include "table_view.h"

namespace tamlo {

// A place on the table, in layout pixels.
struct Point {
    int x = 0;
    int y = 0;
};

// A card leaves its slot for an empty one; both piles' counts follow. A closed mark stays behind
// with the slot it meant; a card arriving anywhere arrives open.
void MoveCard(CardTable& table, int pile, int slot, int fromPile, int fromSlot);

// How a card that has reached its slot is seen getting there.
struct CardFlight {
    int effect = -1;  // the sound as it leaves, or -1
    CardPicture picture;
    Point from;
    Point to;
};

// The table is drawn without the card at `pile`/`slot`, the card flies into place and lands there.
// Without card animation only the flight's sound is heard. The caller redraws afterwards.
void ShowArrival(TableView& view, CardTable& table, int pile, int slot, bool animated, const CardFlight& flight);

// The card flies without leaving a gap behind: the table as it stands is drawn under the flight.
void Fly(TableView& view, const CardFlight& flight);

}  // namespace tamlo
