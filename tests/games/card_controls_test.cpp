/*
 * Checks how PlaceCardGameControls lays out the King score table and the move button for a shared
 * placement layout, first with the table hidden and then visible with late contracts enabled.
 */
#include <gtest/gtest.h>

#include "card_controls.h"
#include "placement_layout.h"

namespace tamlo {
namespace {

TEST(CardGameControls, KingScoreTableFollowsTheContracts)
{
    const TableLayout layout = testing::PlacementLayout();

    ControlContext context;
    // King: the score table's height follows the contracts in play and centres between rows.
    context.game = 43;
    context.kingContractsEnabled = 14;
    context.hktbWidth = 300;
    ControlPlacement king = PlaceCardGameControls(layout, context);
    // Each enabled contract adds 16 pixels to a 36-pixel base: 14 contracts give 260.
    EXPECT_EQ(king.hktbHeight, 36 + 16 * 14);
    // The table is centred in a 619-pixel width: (619 - 300) / 2 = 159.
    EXPECT_EQ(king.cells[HKTBLeft], (619 - 300) / 2);
    EXPECT_EQ(king.cells[HKTBTop], 20 + (300 + 96 - 20 - king.hktbHeight) / 2);
    EXPECT_EQ(king.cells[MoveLeft], king.cells[HKTBLeft] + (300 - 121) / 2);
    EXPECT_EQ(king.cells[MoveTop], 100 * 475 / 190);
    context.hktbVisible = true;
    context.kingContractsEnabled = 18;
    context.kingLateContractsEnabled = 4;
    // Once the table is visible, the button sits at a fixed top of 359 rather than the
    // hidden-table 250.
    EXPECT_EQ(PlaceCardGameControls(layout, context).cells[MoveTop], 300 + 35 + 24);
}

}  // namespace
}  // namespace tamlo
