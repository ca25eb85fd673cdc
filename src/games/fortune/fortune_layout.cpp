/*
 * Computes where every pile and slot of the fortune games lies on the table. Layout checks the
 * game's catalogue row. A game with a shape other than Fortune takes the shared shape and then
 * LayOnFrame's piles, which is game 96's case. A Fortune game starts from StartLayout and gets
 * LayFortune's positions by game number. All positions follow the measured width W and the heights
 * H and CH, so they change with the window.
 */
#include "fortune_module.h"

#include "game_table.h"
#include "layout_kit.h"
#include "table_shapes.h"

namespace tamlo {

namespace {

void LayFortune(TableLayout& t, const TableMeasures& f)
{
    const int W = f.W, H = f.H;
    switch (f.game) {
        case 92: {
            // The pyramid is laid first because the wish cards below read its slot positions.
            Pyramid(t, 2, W / 2 - 45, (W - 497) / 8 - 1, 38, 48, 79);
            for (int k = 0; k < 5; ++k)
                Put(t, 1, k, t.SlotX[2][10 + k] - 6, t.SlotY[2][10 + k]);
            // The slots of pile 1 beyond the five wish cards are stacked on wish slot 4, so every
            // slot has a position.
            for (int k = 5; k < kSlotCount; ++k)
                Put(t, 1, k, t.SlotX[1][4], t.SlotY[1][4]);
            Fan(t, 0, t.SlotX[2][0], t.SlotY[2][0], 0, 2, 8, 27);
            break;
        }
        case 93:
        case 94:
        case 95: {
            const int x = (W - 71) / 2, y = H / 5;
            // Games 93, 94 and 95 share a heap, pile 0, centred across the table a fifth of the
            // way down.
            PutPile(t, 0, x, y);
            if (f.game == 93) {
                const int x0 = (W - 495) / 3;
                // A narrow table makes x0 negative. Left is then clamped to 2, but dx still uses
                // x0: at W = 400, x0 = −31 and dx = −3 + 55 = 52.
                const int left = x0 < 0 ? 2 : x0;
                const int dx = x0 / 8 + 55;
                const int y0 = (H - 272) / 8;
                for (int k = 0; k < kSlotCount; ++k) {
                    // Slots beyond 35 share the last place. Even rows shift 18 left and odd rows
                    // 18 right.
                    const int place = std::min(k, 35), row = place / 9;
                    Put(t, 1, k, left + (row % 2 == 0 ? -18 : 18) + (place % 9) * dx, y0 + 68 * row);
                }
            } else if (f.game == 94) {
                const int x0 = (W - 639) / 3;
                const int dx = x0 / 8 + (W < 660 ? 69 : 71);
                const int left = x0 < 0 ? 2 : x0;
                for (int p = 1; p <= 9; ++p)
                    Fan(t, p, left + (p - 1) * dx, y, 2, 2, 1, 4);
                // The stock goes 126 below pile 9's first slot, so it must follow the loop that
                // places pile 9.
                PutPile(t, 10, t.SlotX[9][0], t.SlotY[9][0] + 126);
            } else {
                // Game 78's table, its grid one pile a place.
                const int x0 = (W - 560) / 2, y0 = (f.CH - 412) / 3;
                TenStepStack(t, 1, x0, y0 + 144);
                for (int p = 2; p <= 18; ++p) {
                    // p − 2 runs from 0 to 16 over the grid's places.
                    const PixelOffset at = GridOfFive(x0, y0, p - 2);
                    PutPile(t, p, at.dx, at.dy);
                }
            }
            break;
        }
        case 97: {
            const int x0 = (W - 546) / 2, y0 = (f.CH - 338) / 3;
            // The first twelve cards form three rows of four. Later slots stack to the right of
            // slot 5, and the heap lies on slot 5.
            for (int k = 0; k < 12; ++k)
                Put(t, 1, k, x0 + 96 * (k % 4), y0 + 121 * (k / 4));
            for (int k = 12; k < kSlotCount; ++k)
                Put(t, 1, k, t.SlotX[1][5] + 50, t.SlotY[1][5]);
            PutPile(t, 0, t.SlotX[1][5], t.SlotY[1][5]);
            break;
        }
        // Any other game number keeps only StartLayout's positions.
        default:
            break;
    }
}

// Game 96 is laid on the common frame: its row of twenty, four cards along it (pile 0) and five
// stacks of four (pile 3).
void LayOnFrame(TableLayout& t, const TableMeasures& f)
{
    const int y = LayRowOfTwenty(t, f);
    Fan(t, 0, (f.W - 384) / 2, y, 96, 0, 1, 4);
    Fan(t, 3, (f.W - 455) / 2, y, 92, 0, 4, 20);
}

}  // namespace

TableLayout FortuneModule::Layout(const LayoutInput& input) const
{
    // The catalogue's layout shape decides the path, not the game number.
    if (GameRowFor(input.game).layout != LayoutShape::Fortune) {
        TableLayout t = LayoutSharedShape(input);
        LayOnFrame(t, MeasureTable(input));
        return t;
    }
    const TableMeasures f = MeasureTable(input);
    TableLayout t = StartLayout(f);
    LayFortune(t, f);
    return t;
}

}  // namespace tamlo
