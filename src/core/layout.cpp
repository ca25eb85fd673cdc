/*
 * Turns a client size into the screen positions of a card table. MeasureTable clamps the input and
 * adds the window frame back, giving the outer W × H the rules were tuned for. StartLayout then
 * fills the row and table-step tables and the common frame's rows from those measures.
 * SyncHandSlots, RowX and the step helpers read those tables, so they need a layout that
 * StartLayout has already filled.
 */
#include "layout.h"

#include <algorithm>

#include "game_table.h"
#include "random.h"

namespace tamlo {

namespace {

// RowStart[n] = 10 W / start, RowStep[n] = 10 W / step.
struct RowDivisors {
    std::int16_t start;
    std::int16_t step;
};

// clang-format off
constexpr std::array<RowDivisors, kRowTableSize> kRowDivisors = {{
    { 23,  75}, { 23,  75}, { 27,  75}, { 33,  75}, { 42,  75}, { 54,  80}, { 83,  80}, {171,  80},  //  0 …  7
    {700,  85}, {700, 100}, {700, 110}, {700, 125}, {700, 135}, {700, 150}, {700, 160}, {700, 170},  //  8 … 15
    {700, 185}, {800, 200}, {800, 210}, {800, 220}, {800, 240}, {800, 250}, {800, 260}, {800, 270},  // 16 … 23
    {800, 280}, {800, 290}, {800, 310}, {800, 320}, {800, 320}, {800, 340}, {800, 340}, {800, 360},  // 24 … 31
    {600, 376}, {600, 380}, {600, 408}, {600, 408}, {600, 430}, {600, 440}, {600, 460}, {600, 470},  // 32 … 39
    {600, 480}, {600, 490}, {600, 500}, {600, 510}, {600, 530}, {600, 530}, {600, 530}, {600, 540},  // 40 … 47
    {600, 580}, {600, 590}, {600, 590}, {600, 600}, {600, 600},                                      // 48 … 52
}};
// clang-format on

// Up to six attacks the table steps are fixed; from the seventh on 10 W / divisor.
constexpr int kUnsqueezedAttacks = 7;
constexpr std::array<std::int16_t, kTableStepSize - kUnsqueezedAttacks> kTableStepDivisors = {
    95, 110, 125, 140, 155, 173, 187, 200, 219, 236, 254, 269, 280, 290, 310, 320, 340, 360, 370, 380};
constexpr std::array<std::int16_t, kTableStepSize - kUnsqueezedAttacks> kRoadStepDivisors = {
    180, 210, 230, 260, 290, 320, 350, 380, 400, 430, 460, 480, 500, 530, 550, 580, 610, 650, 680, 700};

int ClampCount(int n) { return std::clamp(n, 0, kSlotCount); }

void LayRowTables(TableLayout& t, int W)
{
    for (int n = 0; n < kRowTableSize; ++n) {
        // With the default W = 635, a row of six cards starts at 6350 / 83 = 76 and steps by 6350
        // / 80 = 79, so its last card begins at 471.
        t.RowStart[n] = 10 * W / kRowDivisors[n].start;
        t.RowStep[n] = 10 * W / kRowDivisors[n].step;
    }
    for (int k = 0; k < kTableStepSize; ++k) {
        // For counts 0 … 6, TableStep is W / 8 (79 at the default width) and RoadStep copies the
        // thirteen-card row step, 6350 / 150 = 42. From 7 attacks on, the divisor lists take over:
        // 7 attacks gives 6350 / 95 = 66.
        if (k < kUnsqueezedAttacks) {
            t.TableStep[k] = W / 8;
            t.RoadStep[k] = t.RowStep[13];
        } else {
            t.TableStep[k] = 10 * W / kTableStepDivisors[k - kUnsqueezedAttacks];
            t.RoadStep[k] = 10 * W / kRoadStepDivisors[k - kUnsqueezedAttacks];
        }
    }
}

void LayFrameRows(TableLayout& t, const TableMeasures& f)
{
    const int W = f.W, H = f.H;
    // The left margin grows with the window in bands: W / 60 below 800, W / 40 below 1024, W / 30
    // below 1152, and W / 25 beyond that. A width of 635 gives 10.
    t.TableX = W < 800 ? W / 60 : W < 1024 ? W / 40 : W < 1152 ? W / 30 : W / 25;
    // Traced at the default sizes: H = 475 and CH = 416 give a = 110 and b = 293. Then TopRowY =
    // 7, BottomRowY = (416 − 293 − 115) / 3 + 293 + 2 = 297, and MiddleY = (293 − 110 − 144) / 4 +
    // 110 = 119.
    const int a = 100 * H / 428;
    const int b = 100 * H / 162;
    t.TopRowY = (a - 96) / 2;
    t.BottomRowY = (f.CH - b - 115) / 3 + b + (H < 600 ? 2 : 0);
    t.MiddleY = (b - a - 144) / 4 + a;
}

}  // namespace

TableMeasures MeasureTable(const LayoutInput& input)
{
    TableMeasures f{};
    // Limiting both sides to 0 … 16384 keeps 10 × W within 32 bits in every rule; a negative size
    // becomes 0.
    f.CW = std::clamp(input.clientWidth, 0, kMaxClientSide);
    f.CH = std::clamp(input.clientHeight, 0, kMaxClientSide);
    f.W = f.CW + kFrameWidth;
    f.H = f.CH + kFrameHeight;
    f.game = input.game;
    f.variant = input.variant;
    // Players outside 2 … 6 are pulled to the nearer end, and each pile count is limited to 0 …
    // 52, so indexing a row table by count stays inside its 53 entries.
    f.players = std::clamp(input.players, 2, 6);
    f.netRole = input.netRole;
    for (int p = 0; p < kPileCount; ++p)
        f.count[p] = ClampCount(input.pileCount[p]);
    f.scatter = input.scatter;
    return f;
}

TableLayout StartLayout(const TableMeasures& f)
{
    TableLayout t;
    t.OuterWidth = f.W;
    t.OuterHeight = f.H;
    t.ClientWidth = f.CW;
    t.ClientHeight = f.CH;
    LayRowTables(t, f.W);
    LayFrameRows(t, f);
    return t;
}

void SyncHandSlots(TableLayout& layout, int game, int players, int handCount0, int handCount1)
{
    const int n0 = ClampCount(handCount0);
    // Only the first n0 slots of pile 0 are written; slots past the hand's count keep whatever
    // they held.
    for (int i = 0; i < n0; ++i) {
        layout.SlotX[0][i] = layout.RowStart[n0] + i * layout.RowStep[n0];
        layout.SlotY[0][i] = layout.BottomRowY;
    }
    // Hand 1 is placed only at a two-player table or when the game's row has TopHandRow; otherwise
    // pile 1's slots are left untouched.
    if (players == 2 || GameHas(game, GameFlag::TopHandRow)) {
        const int n1 = ClampCount(handCount1);
        for (int j = 0; j < n1; ++j) {
            layout.SlotX[1][j] = layout.RowStart[n1] + j * layout.RowStep[n1];
            layout.SlotY[1][j] = layout.TopRowY;
        }
    }
}

ScatterOffsets DrawScatterOffsets(CosmeticRandom& random)
{
    ScatterOffsets offsets;
    for (int k = 0; k < kSlotCount; ++k) {
        offsets.dx[k] = static_cast<std::int8_t>(random.Below(19) - 9);
        offsets.dy[k] = static_cast<std::int8_t>(random.Below(19) - 9);
    }
    return offsets;
}

int RowX(const TableLayout& layout, int count, int index)
{
    const int n = ClampCount(count);
    // Only count is limited. The index is used as given, so an index at or past count yields a
    // position beyond the row's last card.
    return layout.RowStart[n] + index * layout.RowStep[n];
}

int TableStepFor(const TableLayout& layout, int attacks)
{
    // An attack count past 26 uses entry 26's step, and a negative count uses entry 0's.
    return layout.TableStep[std::clamp(attacks, 0, kTableStepSize - 1)];
}

int RoadStepFor(const TableLayout& layout, int attacks)
{
    return layout.RoadStep[std::clamp(attacks, 0, kTableStepSize - 1)];
}

}  // namespace tamlo
