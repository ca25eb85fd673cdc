/*
 * Tests which controls each game shows and where they go. A game maps to a row in the placement
 * table and a row in the visibility table, which can differ; the visibility row gives the
 * shown-control flags, and PlaceGameControls turns the placement row and a fixed test layout into
 * pixel cells.
 */
#include <gtest/gtest.h>

#include "control_placement.h"
#include "placement_layout.h"

namespace tamlo {
namespace {

TEST(ControlPlacement, RowsOfTheTwoTables)
{
    struct Case {
        int game, placementRow, visibilityRow;
        std::uint16_t shown;
    };
    // Games 41 and 46 have no placement row (-1), and games 42, 93 and 97 place by row 16 while
    // taking their visibility from row 15.
    const Case cases[] = {
        {0, 0, 0, ShowButtonMove},
        {23, 0, 0, ShowButtonMove},
        {24, 1, 1, ShowButtonMove | ShowLabelTrump | ShowPanelPoints | ShowPanelTrump},
        {27, 4, 4, ShowPanelPoints | ShowPanelOchko},
        {28, 5, 5, ShowImageBank | ShowPanelPoints | ShowPanelPoker},
        {31, 8, 8, ShowTrumpDeberts | ShowSecondScores},
        {33, 10, 10, ShowPanel1000Points},
        {37, 14, 14, ShowButtonMove},
        {38, 15, 15, 0},
        {41, -1, 15, 0},
        {42, 16, 15, 0},
        {46, -1, 15, 0},
        {61, 15, 15, 0},
        {92, 15, 15, 0},
        {93, 16, 15, 0},
        {97, 16, 15, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlacementRowFor(c.game), c.placementRow) << c.game;
        EXPECT_EQ(VisibilityRowFor(c.game), c.visibilityRow) << c.game;
        EXPECT_EQ(VisibleControlsFor(c.game), c.shown) << c.game;
    }
}

TEST(ControlPlacement, ComputedCellsFollowTheWindowAndTheLayout)
{
    // The expected cells are written as the same integer arithmetic over the fixture layout, so
    // truncating division decides them, for example 100 × 635 / 127 = 500.
    const TableLayout layout = testing::PlacementLayout();

    ControlContext context;
    context.game = 0;
    ControlPlacement durak = PlaceGameControls(layout, context);
    EXPECT_EQ(durak.cells[MoveLeft], 100 * 635 / 127);
    EXPECT_EQ(durak.cells[MoveTop], 100 * 475 / 182);
    EXPECT_EQ(durak.cells[MoveWidth], 91);
    EXPECT_EQ(durak.cells[MoveHeight], 27);
    // A control the game does not show is parked at kOutOfSight instead of left at any computed
    // position.
    EXPECT_EQ(durak.cells[TrumpLeft], kOutOfSight);

    context.game = 24;
    ControlPlacement czech = PlaceGameControls(layout, context);
    EXPECT_EQ(czech.cells[MoveLeft], 10 * 635 / 14);
    EXPECT_EQ(czech.cells[TrumpTop], 100 * 475 / 190 - 70);
    EXPECT_EQ(czech.cells[PointsLeft], (100 + 80 - 163) / 2);
    EXPECT_EQ(czech.cells[PointsTop], 156);
    EXPECT_EQ(czech.cells[PointsHeight], 77);

    // Games without a row keep every control out of sight.
    context.game = 41;
    for (int cell : PlaceGameControls(layout, context).cells)
        EXPECT_EQ(cell, kOutOfSight);
}

}  // namespace
}  // namespace tamlo
