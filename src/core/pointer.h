#pragma once

namespace tamlo {

constexpr int kStockHit = 1000;  // a hit on the stock rather than a card slot

// What the pointer is over after the last hit test. Every new game resets it.
struct PointerTarget {
    int hoverSlot = -1;   // slot of the human's hand (or of the target pile), kStockHit, or −1
    int targetPile = -1;  // pile of a card hit beyond the human's hand, or −1
    int targetSlot = -1;
    bool handCursor = false;  // the pointer is over a card the player may use
    int x = 0;  // where the pointer was when the hit test ran
    int y = 0;

    void Reset() { *this = PointerTarget{}; }
};

// A row of `count` cards from x = `start`, `step` apart, each `height` high from y = `top`: the
// index of the card whose visible strip holds (x, y), or −1. A card is hit in the part that its
// right neighbour leaves visible — the whole card for the last one and whenever the step is
// wider than a card. The card's own left edge never hits it.
int HitRow(int start, int step, int count, int top, int height, int x, int y);

// Whether (x, y) lies strictly inside the rectangle.
constexpr bool StrictlyInside(int left, int top, int width, int height, int x, int y)
{
    return left < x && x < left + width && top < y && y < top + height;
}

}  // namespace tamlo
