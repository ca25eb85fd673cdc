#pragma once

#include <array>
#include <cstdint>

#include "cards.h"

namespace tamlo {

class CosmeticRandom;

// The layout rules were tuned for the outer size of a framed desktop window: 8-pixel sizing
// borders on every side, a 23-pixel caption and a 20-pixel menu bar. Here only the client area
// is known (below the menu bar, status bar included), so that frame is added back; the default
// window of 635 × 475 then has a client area of 619 × 416.
constexpr int kFrameWidth = 8 + 8;
constexpr int kFrameHeight = 8 + 23 + 20 + 8;
constexpr int kDefaultOuterWidth = 635;
constexpr int kDefaultOuterHeight = 475;
constexpr int kDefaultClientWidth = kDefaultOuterWidth - kFrameWidth;
constexpr int kDefaultClientHeight = kDefaultOuterHeight - kFrameHeight;
// Larger sides are cut to this, which keeps every product of the rules (10000 W at most) in 32 bits.
constexpr int kMaxClientSide = 16384;

constexpr int kRowTableSize = kSlotCount + 1;  // rows of 0 … 52 cards
constexpr int kTableStepSize = 27;             // 0 … 26 attacks
constexpr int kTrumpIconPlaces = 4;

// Every card position of the table in client coordinates; each is the top-left corner of a
// 71 × 96 card (96 × 71 sideways).
struct TableLayout {
    std::array<std::array<std::int32_t, kSlotCount>, kPileCount> SlotX{};
    std::array<std::array<std::int32_t, kSlotCount>, kPileCount> SlotY{};
    // Indexed by the number of cards in the row: x of its first card and the distance between cards.
    std::array<std::int32_t, kRowTableSize> RowStart{};
    std::array<std::int32_t, kRowTableSize> RowStep{};
    // Indexed by the number of attacking cards: the distance between table positions.
    std::array<std::int32_t, kTableStepSize> TableStep{};
    std::array<std::int32_t, kTableStepSize> RoadStep{};  // the road kind's table
    std::int32_t TopRowY = 0;     // the opponent's hand at a two-player table
    std::int32_t BottomRowY = 0;  // the human player's hand
    std::int32_t MiddleY = 0;     // the table's first row and the stock's open card
    std::int32_t TableX = 0;      // the first attacking card; defending cards 3 pixels further right
    // Top-left corners of the 30 × 30 trump-suit pictures. The Durak frame: [0] where the stock's
    // trump shows once its open card is gone, [1] kind 8's second trump. The four-handed games:
    // [0] (King, Tuzatu), or one place per seat (Belka).
    std::array<std::int32_t, kTrumpIconPlaces> TrumpIconX{};
    std::array<std::int32_t, kTrumpIconPlaces> TrumpIconY{};
    // The sizes the layout was made for: outer (the rules' W and H) and client.
    std::int32_t OuterWidth = 0;
    std::int32_t OuterHeight = 0;
    std::int32_t ClientWidth = 0;
    std::int32_t ClientHeight = 0;
};

// Places of the domino boneyard (game 29): one offset of −9 … 9 pixels per slot and axis, drawn
// once per run and kept, so the heap does not jump when the window is resized.
struct ScatterOffsets {
    std::array<std::int8_t, kSlotCount> dx{};
    std::array<std::int8_t, kSlotCount> dy{};
};

struct LayoutInput {
    std::int32_t clientWidth = kDefaultClientWidth;
    std::int32_t clientHeight = kDefaultClientHeight;
    std::int32_t game = 0;
    std::int32_t variant = 0;
    std::int32_t players = 2;  // at a Durak table, 2 … 6
    std::int32_t netRole = -1;  // a NetRole
    std::array<std::int32_t, kPileCount> pileCount{};
    const ScatterOffsets* scatter = nullptr;  // none: the boneyard lies squared
};

// The measures every layout rule reads: W × H, the outer size the rules were tuned for; CW × CH,
// the client area; and the input with the players and pile counts clamped to their ranges.
struct TableMeasures {
    int W, H, CW, CH;
    int game, variant, players, netRole;
    std::array<std::int32_t, kPileCount> count;
    const ScatterOffsets* scatter;
};

TableMeasures MeasureTable(const LayoutInput& input);

// What every table has, whatever its game: the sizes, the row and table steps, and the rows of
// the common frame (both hands, the middle and the table's left edge). Every layout starts here.
TableLayout StartLayout(const TableMeasures& measures);

// Writes the positions of the centred hand rows into SlotX/SlotY for the animations that fly
// cards between slots: hand 0 at BottomRowY, and hand 1 at TopRowY at a two-player table or in
// games 30 … 32. Counts outside 0 … 52 are clamped.
void SyncHandSlots(TableLayout& layout, int game, int players, int handCount0, int handCount1);

ScatterOffsets DrawScatterOffsets(CosmeticRandom& random);

// Row and table arithmetic with the count clamped to its table, for callers that read counts
// straight from the grid.
int RowX(const TableLayout& layout, int count, int index);
int TableStepFor(const TableLayout& layout, int attacks);
int RoadStepFor(const TableLayout& layout, int attacks);

// In Hearts (42) a card chosen for passing lies 20 pixels toward the middle of the table.
struct PixelOffset {
    int dx;
    int dy;
};
constexpr std::array<PixelOffset, 4> kPassingShift = {{{0, -20}, {20, 0}, {0, 20}, {-20, 0}}};

}  // namespace tamlo
