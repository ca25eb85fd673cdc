/*
 * Places the game controls beside the card table for each game. A game number leads through the
 * game table to a row of the placement table (fixed cells) and to a row of the visibility table (a
 * mask of GameControl). PlaceGameControls copies the fixed cells of the row, then overwrites the X
 * cells with positions worked out from the table layout and the context. The Move button, the
 * trump label, the points panel and each game's own panel (Ochko, Poker, Deberts, 1000, the
 * four-handed score table) are handled this way. A cell that no case computes for a row stays at
 * kOutOfSight.
 */
#include "control_placement.h"

#include <algorithm>

#include "game_table.h"

namespace tamlo {

namespace {

// X is shorthand that keeps the table readable as a grid; a cell marked X stays at −500 unless a
// case of PlaceGameControls writes it for that row.
constexpr int X = kOutOfSight;

// The fixed cells of each row; the places marked X are worked out from the layout at each call
// (or stay out of sight where the row's games do not use the control).
//                                                   move          trump   points      HKTB  KingT Ochko Poker Deb   fort  dest  LP LC   1000 panel and labels ........... 1000P
constexpr std::array<std::array<std::int16_t, kPlacementCells>, kPlacementRows> kPlacementTable = {{
    /* 0  games 0 … 23 */ {X, X, 91, 27,  X, X,  X, X, 0,    X, X, X, X, X, X, X, X, X, X, X, X, X, X, 5, 103, X, X, X, X, X, X, X, X},
    /* 1  24 */           {X, X, 125, 30, X, X,  X, X, 77,   X, X, X, X, X, X, X, X, X, X, X, X, X, X, 5, 120, X, X, X, X, X, X, X, X},
    /* 2  25 */           {X, X, 125, 30, X, X,  X, X, 0,    X, X, X, X, X, X, X, X, X, X, X, X, X, X, 5, 103, X, X, X, X, X, X, X, X},
    /* 3  26 */           {X, X, 91, 27,  X, X,  X, X, 0,    X, X, X, X, X, X, X, X, X, X, X, X, X, X, 5, 103, X, X, X, X, X, X, X, X},
    /* 4  27 */           {X, X, 0, 0,    X, X,  X, X, 77,   X, X, X, X, X, X, X, X, X, X, X, X, X, X, 5, 103, X, X, X, X, X, X, X, X},
    /* 5  28 */           {X, X, 0, 0,    X, X,  X, X, 77,   X, X, X, X, X, X, X, X, X, X, X, X, X, X, 35, 103, X, X, X, X, X, X, X, X},
    /* 6  29 */           {X, X, 91, 27,  X, X,  X, X, 0,    X, X, X, X, X, X, X, X, X, X, X, X, X, X, 5, 103, X, X, X, X, X, X, X, X},
    /* 7  30 */           {X, X, 0, 0,    X, X,  X, X, 161,  X, X, X, X, X, X, X, X, X, X, X, X, X, X, 5, 100, X, X, X, X, X, X, X, X},
    /* 8  31 */           {X, X, 0, 0,    X, X,  X, X, 133,  X, X, X, X, X, X, X, X, X, X, X, X, X, X, 5, 100, X, X, X, X, X, X, X, X},
    /* 9  32 */           {X, X, 0, 0,    X, X,  X, X, 161,  X, X, X, X, X, X, X, X, X, X, X, X, X, X, 5, 100, X, X, X, X, X, X, X, X},
    /* 10 33 */           {X, X, 0, 0,    X, X,  X, X, 161,  X, X, X, X, X, X, X, X, X, X, X, X, X, X, 5, 100, X, X, X, X, X, X, X, X},
    /* 11 34 */           {X, X, 0, 0,    X, X,  X, X, 77,   X, X, X, X, X, X, X, X, X, X, X, X, X, X, 5, 120, X, X, X, X, X, X, X, X},
    /* 12 35 */           {X, X, 101, 27, X, X,  X, X, 77,   X, X, X, X, X, X, X, X, X, X, X, X, X, X, 5, 105, X, X, X, X, X, X, X, X},
    /* 13 36 */           {X, X, 101, 27, X, X,  X, X, 77,   X, X, X, X, X, X, X, X, X, X, X, X, X, X, 5, 105, X, X, X, X, X, X, X, X},
    /* 14 37 */           {X, X, 100, 30, X, X,  X, X, 0,    X, X, X, X, X, X, X, X, X, X, X, X, X, X, 5, 103, X, X, X, X, X, X, X, X},
    /* 15 38 … 40, 61 … 92 */ {X, X, 0, 0, X, X, X, X, 0,    X, X, X, X, X, X, X, X, X, X, X, X, X, X, 5, 103, X, X, X, X, X, X, X, X},
    /* 16 42 … 45, 93 … 97 */ {X, X, 121, 30, X, X, X, X, 0,  X, X, X, X, X, X, X, X, X, X, X, X, X, X, 5, 103, X, X, X, X, X, X, X, X},
}};

// Indexed by the visibility row of the game table, not by the placement row, so the two tables do
// not have to line up row for row.
constexpr std::array<std::uint16_t, kVisibilityRows> kVisibilityTable = {
    /* 0  Durak kinds */ ShowButtonMove,
    /* 1  24 */ ShowButtonMove | ShowLabelTrump | ShowPanelPoints | ShowPanelTrump,
    /* 2  25 */ ShowButtonMove | ShowLabelTrump | ShowPanelTrump,
    /* 3  26 */ ShowButtonMove,
    /* 4  27 */ ShowPanelPoints | ShowPanelOchko,
    /* 5  28 */ ShowImageBank | ShowPanelPoints | ShowPanelPoker,
    /* 6  29 */ ShowButtonMove,
    /* 7  30 */ ShowPanelPoints | ShowSecondScores,
    /* 8  31 */ ShowTrumpDeberts | ShowSecondScores,
    /* 9  32 */ ShowPanelPoints | ShowSecondScores,
    /* 10 33 */ ShowPanel1000Points,
    /* 11 34 */ ShowPanelPoints,
    /* 12 35 */ ShowButtonMove | ShowPanelPoints | ShowSecondScores,
    /* 13 36 */ ShowButtonMove | ShowPanelPoints | ShowSecondScores,
    /* 14 37 */ ShowButtonMove,
    /* 15 38 and above */ 0,
};

}  // namespace

int PlacementRowFor(int game) { return GameRowFor(game).controls.placement; }

int VisibilityRowFor(int game) { return GameRowFor(game).controls.visibility; }

std::uint16_t VisibleControlsFor(int game)
{
    return kVisibilityTable[VisibilityRowFor(game)];
}

ControlPlacement PlaceGameControls(const TableLayout& layout, const ControlContext& context)
{
    ControlPlacement placement;
    auto& c = placement.cells;
    // A game with no placement row gets every cell out of sight, and the marriage panel keeps its
    // out-of-sight defaults.
    const int row = PlacementRowFor(context.game);
    if (row < 0) {
        c.fill(kOutOfSight);
        return placement;
    }
    // The fixed cells come first; the steps below only overwrite the cells they compute.
    std::copy(kPlacementTable[row].begin(), kPlacementTable[row].end(), c.begin());

    const int W = layout.OuterWidth;
    const int H = layout.OuterHeight;
    const int CW = layout.ClientWidth;
    const int y0 = layout.SlotY[0][0];
    const int y2 = layout.SlotY[2][0];
    const int x1 = layout.SlotX[1][0];
    // P centres a width of 163 in the span from 0 to RowStart[4] + RowStep[4]: with 400 and 100 it
    // is (500 − 163) / 2 = 168.
    const int P = (layout.RowStart[4] + layout.RowStep[4] - 163) / 2;
    const int Q = layout.MiddleY + 6;

    switch (row) {
    case 0:
    case 3:
    case 6:
    case 12:
    case 13:
        // Fractions of the outer window, multiplied before the division so integer math keeps the
        // precision: W = 1270 gives 1000, H = 910 gives 500.
        c[MoveLeft] = 100 * W / 127;
        c[MoveTop] = 100 * H / 182;
        break;
    case 1:
    case 2:
        c[MoveLeft] = 10 * W / 14;
        c[MoveTop] = 10 * H / 19;
        // Trump label: with H = 950 its top is 500 − 70 = 430, 70 above the line the Move button's
        // top sits on.
        c[TrumpLeft] = 10 * W / 14;
        c[TrumpTop] = 100 * H / 190 - 70;
        break;
    case 14:
        c[MoveLeft] = layout.TableX - 15;
        c[MoveTop] = 100 * H / 182;
        break;
    default: break;
    }

    switch (row) {
    case 1:
    case 5:
    case 11:
    // The points panel sits at (P, Q) here, 5 higher for rows 4 and 7 … 10, 20 further left for
    // row 12; in every other row it keeps its fixed cell.
    case 13: c[PointsLeft] = P, c[PointsTop] = Q; break;
    case 4:
    case 7:
    case 8:
    case 9:
    case 10: c[PointsLeft] = P, c[PointsTop] = Q - 5; break;
    case 12: c[PointsLeft] = P - 20, c[PointsTop] = Q; break;
    default: break;
    }

    if (row == 4) {
        // Centres a width of 71 in the step of row 2, shifted 4 left, and a height of 96 in the
        // gap between the top and bottom rows, 55 lower: TopRowY 50 and BottomRowY 400 give 50 +
        // 55 + 127 = 232.
        c[OchkoLeft] = layout.RowStart[2] - 4 + (layout.RowStep[2] - 71) / 2;
        c[OchkoTop] = layout.TopRowY + 55 + (layout.BottomRowY - layout.TopRowY - 96) / 2;
    }
    if (row == 5) {
        c[PokerLeft] = layout.RowStart[5] + 2 * layout.RowStep[5] - 155;
        c[PokerTop] = layout.BottomRowY - 40;
    }
    if (row == 8) {
        // The same centring as the Ochko panel, but 9 to the right instead of 4 to the left.
        c[TrumpDebertsLeft] = layout.RowStart[2] + 9 + (layout.RowStep[2] - 71) / 2;
        c[TrumpDebertsTop] = Q;
    }

    if (row == 10) {
        c[Panel1000Left] = layout.SlotX[2][7] - 51;
        c[Panel1000Top] = layout.SlotY[6][0] - 40;
        c[Label1000Points0Left] = layout.SlotX[7][0];
        c[Label1000Points1Left] = layout.SlotX[7][1];
        c[Label1000Points2Left] = layout.SlotX[7][2];
        c[Label1000Points0Top] = layout.SlotY[7][0];
        c[Label1000Points12Top] = layout.SlotY[7][1];
        c[Panel1000PointsLeft] = layout.SlotX[1][0] - 10;
        // Once the deal is played the labels move. The shared top of labels 1 and 2 is 96 below
        // slot [1][0] plus half the gap down to slot [6][1], but never more than 34: a gap of 200
        // gives min(34, 52) = 34.
        if (context.phase1000 == 2) {
            c[Label1000Points0Left] = layout.SlotX[0][9] + 50;
            c[Label1000Points0Top] = layout.SlotY[0][9] + 34;
            c[Label1000Points1Left] = layout.SlotX[1][0];
            c[Label1000Points2Left] = layout.SlotX[2][7] + 22;
            c[Label1000Points12Top] =
                layout.SlotY[1][0] + 96 + std::min(34, (layout.SlotY[6][1] - layout.SlotY[1][0] - 96) / 2);
        }
        placement.marriageLeft = c[Panel1000Left] - 46;
        placement.marriageTop = c[Panel1000Top];
    }

    if (row == 16) {
        // The score table is centred in the client width: 800 and 300 give 250. The Move button is
        // centred under it: (300 − 121) / 2 = 89, so its left is 339.
        c[HKTBLeft] = (CW - context.hktbWidth) / 2;
        c[HKTBTop] = y2 + 35;
        c[KingTrumpLeft] = x1 + 142;
        // Centres a height of 78 between y2 and y0 + 96.
        c[KingTrumpTop] = y2 + (y0 + 96 - y2 - 78) / 2;
        c[MoveLeft] = c[HKTBLeft] + (context.hktbWidth - 121) / 2;
        c[MoveTop] = context.hktbVisible ? y0 + 35 : 100 * H / 190;
        c[DestinyLeft] = layout.SlotX[1][3] + 96;
        c[DestinyTop] = layout.SlotY[1][0];
    }
    return placement;
}

}  // namespace tamlo
