/*
 * Places every pile and slot of the patience games on the table for the measured window. Layout
 * measures the window, starts a fresh layout and hands it to one of three builders chosen by the
 * game row's layout shape: Kosynka and Spider have builders of their own, and the other games go
 * through a switch on the game number. Each builder writes pixel positions into the layout's SlotX
 * and SlotY grids pile by pile. Several piles take their place from piles laid earlier in the same
 * builder, so the order of the steps within a case matters.
 */
#include "patience_module.h"

#include <algorithm>

#include "game_table.h"
#include "layout_kit.h"

namespace tamlo {

namespace {

// The clock patience (70): piles 1 … 12 around the centre like the hours.
constexpr std::array<PixelOffset, 12> kClockHours = {{{81, -106}, {162, -53}, {243, 0}, {162, 53}, {81, 106},
    {0, 152}, {-81, 106}, {-162, 53}, {-243, 0}, {-162, -53}, {-81, -106}, {0, -152}}};

void LayKosynka(TableLayout& t, const TableMeasures& f)
{
    // Seven 71-pixel columns (7 × 71 = 497) share the width with equal gaps of g; for W = 640, g =
    // (640 − 497) / 8 − 1 = 16, so column(1) stands at 16 + 87 = 103.
    const int g = (f.W - 497) / 8 - 1;
    const auto column = [g](int k) { return g + k * (g + 71); };
    for (int k = 0; k < kSlotCount; ++k) {
        // The stock slots shift two pixels right and down every four cards: lift is 0 for slots
        // 0–2, 2 for slots 3–6 and 4 for slots 7–10.
        const int lift = 2 * ((k + 1) / 4);
        Put(t, 0, k, g + lift, 10 + lift);
    }
    // Piles 1 to 6 take columns 1 to 6 of the top row, leaving column 0 to the stock; piles 7 to
    // 13 fill columns 0 to 6 of the row at y = 122.
    for (int p = 1; p <= 6; ++p)
        PutPile(t, p, column(p), 10);
    for (int p = 7; p <= 13; ++p)
        PutPile(t, p, column(p - 7), 122);
}

void LaySpider(TableLayout& t, const TableMeasures& f)
{
    // Ten columns split the width, capped at 71 pixels; once capped, the spare width goes to
    // eleven gaps, one at each side and nine between. For W = 800, gap = 90 / 11 = 8 and column p
    // stands at 8 + 79p; for W = 640 each column gets 64 pixels and no gap.
    int c = f.W / 10;
    int gap = 0;
    if (c > 71) {
        c = 71;
        gap = (f.W - 710) / 11;
    }
    for (int p = 0; p <= 9; ++p)
        PutPile(t, p, gap + p * (gap + c), 10);
    for (int k = 0; k < kSlotCount; ++k) {
        // Needs piles 0 and 8 placed above. The stock begins under column 8 and moves 11 pixels
        // right for each group of ten slots; the completed runs begin under column 0, 11 pixels
        // per slot.
        Put(t, 11, k, t.SlotX[8][0] + 11 * (k / 10), f.H - 170);  // one stack per deal of ten
        Put(t, 12, k, t.SlotX[0][0] + 11 * k, f.H - 170);          // the completed runs
    }
}

// A game number without a case keeps the layout it was started with.
void LayPatience(TableLayout& t, const TableMeasures& f)
{
    const int W = f.W, H = f.H, CH = f.CH;
    // Most of the games stand in columns of a card and a gap c wide.
    const auto columns = [&t](int first, int last, int u, int step, int y) {
        for (int p = first; p <= last; ++p)
            PutPile(t, p, u + (p - first) * step, y);
    };
    switch (f.game) {
        case 62: {
            const int c = (W - 568) / 9, u = c - 1;
            for (int p = 5; p <= 12; ++p)
                Fan(t, p, u + (p - 5) * (c + 70), 118, 0, 18);
            // Pile 0 is centred between the left edge and pile 8, and piles 1 to 4 then sit above
            // piles 9 to 12, so both steps need the fans laid first.
            Fan(t, 0, u + (t.SlotX[8][0] - u - 217) / 2, 10, 72, 0, 1, 4);
            for (int p = 1; p <= 4; ++p)
                PutPile(t, p, t.SlotX[p + 8][0], 10);
            break;
        }
        case 63: {
            // Ten columns 71 pixels apart centred on 710 pixels; std::max keeps the left edge at 0
            // in narrower windows.
            const int x0 = std::max(0, (W - 710) / 2);
            for (int p = 0; p <= 9; ++p)
                Fan(t, p, x0 + 71 * p, (H - 336) / 7, 0, 48, 1, 6);
            break;
        }
        case 64: {
            const int x0 = (W - 273) / 2, y0 = (CH - 338) / 3;
            for (int p = 0; p <= 8; ++p)
                Fan(t, p, x0 + 96 * (p % 3), y0 + 121 * (p / 3), 2, 0, 1, 4);
            break;
        }
        case 65: {
            const int x0 = std::max(0, (W - 710) / 2);
            // Slot k takes column k % 10 and row k / 10, the rows dy apart and never more than 96.
            const int y0 = (H - 432) / 10, dy = std::min(CH / 7, 96);
            for (int k = 0; k < kSlotCount; ++k)
                Put(t, 0, k, x0 + 71 * (k % 10), y0 + dy * (k / 10));
            break;
        }
        case 66: {
            const int c = (W - 497) / 8, u = c - 1;
            for (int k = 0; k < kSlotCount; ++k) {
                // The stock slots drift 2 pixels down and right after slot 8 and 4 after slot 16.
                const int e = k <= 8 ? 0 : k <= 16 ? 2 : 4;
                Put(t, 0, k, u + e, u + e);
            }
            PutPile(t, 1, u / 2 + u + 71, u);
            Pyramid(t, 3, W / 2 - 45, u, 35, 48, 80);
            break;
        }
        case 67: {
            const int x0 = (W - 384) / 2, y0 = (H - 338) / 5;
            for (int p = 0; p <= 3; ++p)
                Fan(t, p, x0 + 96 * p, y0, 2, 2, 10, 36);
            columns(4, 8, x0 - 50, 96, y0 + 136);
            columns(9, 12, x0, 96, y0 + 254);
            break;
        }
        case 68: {
            const int x0 = (W - 455) / 2;
            for (int p = 0; p <= 4; ++p)
                Fan(t, p, p == 0 ? x0 : x0 + 106 + 92 * (p - 1), H / 3 - 66, 2, 2, 12);
            break;
        }
        case 69: {
            const int x0 = (W - 384) / 2, y0 = H / 3 - 126;
            for (int p = 0; p <= 3; ++p)
                Fan(t, p, x0 + 96 * p, y0, p == 1 ? 0 : 2, p == 1 ? 0 : 2, 10);
            for (int p = 4; p <= 7; ++p)
                Fan(t, p, x0 + 96 * (p - 4), y0 + 121, 2, 2, 1, 5);
            break;
        }
        case 70: {
            // Pile 0 is the centre and pile p sits at offset kClockHours[p − 1]; pile 3, for
            // example, lies 243 pixels right of the centre at the same height.
            const int xc = W / 2 - 38, yc = H / 3 - 4;
            Fan(t, 0, xc, yc, 2, 2, 1, 5);
            for (int p = 1; p <= 12; ++p)
                Fan(t, p, xc + kClockHours[p - 1].dx, yc + kClockHours[p - 1].dy, 2, 2, 1, 5);
            break;
        }
        case 71: {
            const int c = (W - 497) / 8, u = c - 1;
            for (int p = 0; p <= 3; ++p)
                PutPile(t, p, 2 * u + 71 + p * (c + 70), 10);
            for (int p = 4; p <= 11; ++p)
                Fan(t, p, u + (p - 4) * (c + 70), 115, 0, 15, 1, 14);
            Put(t, 11, 0, t.SlotX[11][0] - (c + 70), t.SlotY[11][0] + 101);
            break;
        }
        case 72:
        case 73: {
            // Game 72 has ten cards per row, game 73 nine. Windows at least 710 pixels wide get (W
            // − 710) / 24 pixels between cards and a centred row; narrower ones start at 0 with no
            // gap.
            const int n = f.game == 72 ? 10 : 9;
            const int v = (H - 384) / 8;
            const int g = W < 710 ? 0 : (W - 710) / 24;
            const int x0 = W < 710 ? 0 : (W - (71 * n + 9 * g)) / 2;
            for (int p = 0; p <= 4; ++p)
                Fan(t, p, x0, v + p * (v / 3 + 96), g + 71, 0, 1, n);
            // Pile 4 is then respread from where its slot 4 was: slot k lies 20k pixels to the
            // right of it, replacing the places Fan gave.
            const int b = t.SlotX[4][4];
            for (int k = 0; k < kSlotCount; ++k)
                t.SlotX[4][k] = b + 20 * k;
            break;
        }
        case 74:
        case 75: {
            const int x0 = (W - 455) / 2;
            for (int p = 1; p <= 3; ++p)
                PutPile(t, p, x0 + 116 + 106 * (p - 1), H / 3);
            PutPile(t, 4, t.SlotX[2][0], H / 3 - 124);
            PutPile(t, 5, t.SlotX[2][0], H / 3 + 124);
            if (f.game == 74)
                Fan(t, 0, x0, H / 3, 2, 2, 16);
            else
                Fan(t, 0, x0 - 10, t.SlotY[4][0], 2, 2, 16);
            // Pile 6 takes pile 0's x and pile 1's y, so both must be placed first.
            PutPile(t, 6, t.SlotX[0][0], t.SlotY[1][0]);
            break;
        }
        case 76: {
            const int xc = W / 2 - 36, y0 = (H - 434) / 4 - 2;
            for (int p = 0; p <= 3; ++p)
                PutPile(t, p, xc, y0 + 101 * p);
            for (int i = 0; i < 4; ++i) {
                Fan(t, 4 + 2 * i, xc - 275, y0 + 101 * i, 14, 0, 1, 26);
                Fan(t, 5 + 2 * i, xc + 120, y0 + 101 * i, 14, 0, 1, 26);
            }
            break;
        }
        case 77: {
            const int x0 = (W - 384) / 2, y0 = (H - 434) / 4 - 2;
            Fan(t, 0, x0, y0, 2, 2, 6, 26);
            PutPile(t, 1, x0 + 133, y0);
            // Each tree: eleven rows, alternately one card in the middle and two at the sides.
            for (int tree = 0; tree < 2; ++tree) {
                const int pile = 2 + tree, x = x0 + 190 * tree;
                int slot = 0;
                // Even rows give six single cards and odd rows five pairs: sixteen slots, 0 to 15,
                // per tree; every later slot is stacked on slot 15.
                for (int row = 0; row < 11; ++row) {
                    const int y = y0 + 110 + 24 * row;
                    if (row % 2 == 0) {
                        Put(t, pile, slot++, x + 41, y);
                    } else {
                        Put(t, pile, slot++, x, y);
                        Put(t, pile, slot++, x + 76, y);
                    }
                }
                for (; slot < kSlotCount; ++slot)
                    Put(t, pile, slot, t.SlotX[pile][15], t.SlotY[pile][15]);
            }
            break;
        }
        case 78: {
            const int x0 = (W - 560) / 2, y0 = (CH - 412) / 3;
            TenStepStack(t, 0, x0, y0 + 144);
            for (int k = 0; k < kSlotCount; ++k) {
                // Slots past 19 share the grid place of slot 19.
                const PixelOffset at = GridOfFive(x0, y0, std::min(k, 19));
                Put(t, 1, k, at.dx, at.dy);
            }
            break;
        }
        case 79: {
            const int x0 = (W - 620) / 2, y = (CH - 292) / 3;
            Fan(t, 0, x0, y, 77, 0, 1, 8);
            // Pile p fans below slot p − 1 of pile 0, and pile p + 8 below pile p, so each needs
            // the one above laid first.
            for (int p = 1; p <= 8; ++p) {
                Fan(t, p, t.SlotX[0][p - 1], y + 100, 2, 2, 3, 12);
                Fan(t, p + 8, t.SlotX[p][0], y + 100 + 114, 2, 2, 4);
            }
            break;
        }
        case 80: {
            const int x0 = (W - 450) / 2, y0 = (CH - 384) / 3;
            for (int p = 3; p <= 6; ++p) {
                PutPile(t, p, x0 + 86 * (p - 3), y0);
                Fan(t, p + 4, x0 + 86 * (p - 3), y0 + 104, 0, 14);
            }
            TenStepStack(t, 1, t.SlotX[6][0] + 106, y0);
            break;
        }
        case 81: {
            const int x0 = (W - 170) / 2, y0 = (CH - 411) / 3;
            // Piles 0–3 form a column at x0 and 4–7 one 91 pixels to the right; piles 8–11 lie
            // left and 12–15 right, their slots alternating 36 pixels across between even and odd
            // slots.
            for (int p = 0; p <= 7; ++p)
                PutPile(t, p, p < 4 ? x0 : x0 + 91, y0 + 105 * (p % 4));
            for (int p = 8; p <= 15; ++p)
                for (int k = 0; k < kSlotCount; ++k)
                    Put(t, p, k, (p < 12 ? x0 - 170 : x0 + 224) + 36 * (k % 2), y0 + 105 * (p % 4));
            break;
        }
        case 82: {
            const int c = (W - 426) / 8, u = c - 1;
            // Eighteen fans in three rows of six, row p / 6 and column p % 6; piles 18 to 21 then
            // sit above piles 1 to 4.
            for (int p = 0; p <= 17; ++p)
                Fan(t, p, u + (p % 6) * (c + 75), 126 + 106 * (p / 6), 15, 0, 1, 3);
            for (int p = 18; p <= 21; ++p)
                PutPile(t, p, t.SlotX[p - 17][0], 10);
            break;
        }
        case 83: {
            const int c = (W - 497) / 8, u = c - 1;
            for (int p = 7; p <= 13; ++p)
                Fan(t, p, u + (p - 7) * (c + 70), 125, 0, 30, 1, 5);
            Fan(t, 0, t.SlotX[9][0] + 36, 10, 2, 2, 4);
            Fan(t, 1, t.SlotX[10][0] + 36, 10, 2, 2, 4);
            break;
        }
        case 84:
        case 87: {
            const int c = (W - 497) / 8, u = c - 1;
            const int tableauY = f.game == 84 ? 125 : 115;
            Fan(t, 0, u, 10, 2, 2, f.game == 84 ? 10 : 8);
            for (int p = 0; p <= 6; ++p) {
                if (p > 0)
                    PutPile(t, p, u + p * (c + 70), 10);
                Fan(t, p + 7, u + p * (c + 70), tableauY, 0, f.game == 84 ? 0 : 15);
            }
            // In game 84 pile 1 copies every slot of pile 0 and lies on it, overriding the place
            // given in the loop.
            if (f.game == 84) {
                t.SlotX[1] = t.SlotX[0];
                t.SlotY[1] = t.SlotY[0];
            }
            break;
        }
        case 85: {
            const int x0 = std::max(0, (W - 639) / 2), y0 = (CH - 384) / 3;
            for (int k = 0; k < kSlotCount; ++k) {
                // Three rows of eight; slots past 23 stack on place 23.
                const int place = std::min(k, 23);
                Put(t, 2, k, x0 + 72 * (place % 8), y0 + 96 * (place / 8));
            }
            columns(5, 12, x0, 72, y0 + 288);
            Fan(t, 0, t.SlotX[12][0] + 72, t.SlotY[12][0], 2, 0, 10);
            break;
        }
        case 86: {
            const int c = (W - 639) / 10, u = c - 1;
            for (int p = 2; p <= 9; ++p) {
                PutPile(t, p, u + (p - 2) * (c + 70), 15);
                Fan(t, p + 8, u + (p - 2) * (c + 70), 125, 0, 15);
            }
            // One column step right of pile 9, the step measured between piles 8 and 9.
            const int x = 2 * t.SlotX[9][0] - t.SlotX[8][0];
            Fan(t, 0, x, 15, 2, 2, 5);
            PutPile(t, 1, x, 125);
            break;
        }
        case 88: {
            const int c = (W - 426) / 7, u = c - 1;
            for (int p = 7; p <= 12; ++p)
                Fan(t, p, u + (p - 7) * (c + 70), 115, 0, 15);
            Fan(t, 1, t.SlotX[7][0], 10, 2, 2, 5, 16);
            for (int p = 3; p <= 6; ++p)
                PutPile(t, p, t.SlotX[p + 6][0], 10);
            break;
        }
        default:
            break;
    }
}

}  // namespace

TableLayout PatienceModule::Layout(const LayoutInput& input) const
{
    const TableMeasures f = MeasureTable(input);
    TableLayout t = StartLayout(f);
    // A shape with no builder returns the started layout unchanged.
    switch (GameRowFor(f.game).layout) {
        case LayoutShape::Kosynka: LayKosynka(t, f); break;
        case LayoutShape::Patience: LayPatience(t, f); break;
        case LayoutShape::Spider: LaySpider(t, f); break;
        default: break;
    }
    return t;
}

}  // namespace tamlo
