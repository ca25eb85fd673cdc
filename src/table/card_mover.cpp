/*
 * Moves a card between grid slots, keeping marks and pile counts in step, and shows a card's
 * arrival by drawing the table with its slot empty and then flying the card in.
 */
#include "card_mover.h"

namespace tamlo {

void MoveCard(CardTable& table, int pile, int slot, int fromPile, int fromSlot)
{
    table.grid[pile][slot] = table.grid[fromPile][fromSlot];
    table.grid[fromPile][fromSlot].present = 0;
    table.marks[pile][slot] = 0;
    table.marks[fromPile][fromSlot] = 0;
    ++table.pileCount[pile];
    --table.pileCount[fromPile];
}

void Fly(TableView& view, const CardFlight& flight)
{
    view.FlyCard(flight.effect, flight.picture, flight.from.x, flight.from.y, flight.to.x, flight.to.y,
                 RestoreFrom::Table);
}

void ShowArrival(TableView& view, CardTable& table, int pile, int slot, bool animated, const CardFlight& flight)
{
    if (!animated) {
        view.PlayEffect(flight.effect, -1);
        return;
    }
    // Emptied only for the redraw, so the flight lands on a gap; it is present again before
    // flying.
    table.grid[pile][slot].present = 0;
    view.RedrawTable(false);
    table.grid[pile][slot].present = 1;
    Fly(view, flight);
}

}  // namespace tamlo
