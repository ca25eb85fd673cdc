#include <gtest/gtest.h>

#include "layout.h"
#include "pointer.h"

namespace tamlo {
namespace {

TEST(Pointer, HandCardsAreHitInTheirVisibleStripWithStrictBounds)
{
    LayoutInput input;  // the default 635-pixel window
    const TableLayout layout = StartLayout(MeasureTable(input));
    const int y = layout.BottomRowY + 50;

    // Three cards lie 84 pixels apart: each is hit over its full 71 pixels, the gaps hit nothing.
    const int start3 = layout.RowStart[3];
    ASSERT_EQ(layout.RowStep[3], 84);
    EXPECT_EQ(HitRow(start3, 84, 3, layout.BottomRowY, 100, start3, y), -1);  // on the left edge
    EXPECT_EQ(HitRow(start3, 84, 3, layout.BottomRowY, 100, start3 + 1, y), 0);
    EXPECT_EQ(HitRow(start3, 84, 3, layout.BottomRowY, 100, start3 + 70, y), 0);
    EXPECT_EQ(HitRow(start3, 84, 3, layout.BottomRowY, 100, start3 + 71, y), -1);  // the gap
    EXPECT_EQ(HitRow(start3, 84, 3, layout.BottomRowY, 100, start3 + 84 + 1, y), 1);
    EXPECT_EQ(HitRow(start3, 84, 3, layout.BottomRowY, 100, start3 + 1, layout.BottomRowY), -1);
    EXPECT_EQ(HitRow(start3, 84, 3, layout.BottomRowY, 100, start3 + 1, layout.BottomRowY + 100), -1);

    // Nine cards overlap: every card but the last only in its strip, the last over 71 pixels.
    const int start9 = layout.RowStart[9];
    const int step9 = layout.RowStep[9];
    ASSERT_LE(step9, 63);
    EXPECT_EQ(HitRow(start9, step9, 9, layout.BottomRowY, 100, start9 + step9 - 1, y), 0);
    EXPECT_EQ(HitRow(start9, step9, 9, layout.BottomRowY, 100, start9 + step9 + 1, y), 1);
    // The column where the next card begins still hits the card below it: no dead column.
    for (int x = start9 + 1; x < start9 + 8 * step9 + 71; ++x)
        ASSERT_NE(HitRow(start9, step9, 9, layout.BottomRowY, 100, x, y), -1) << x;
    const int lastLeft = start9 + 8 * step9;
    EXPECT_EQ(HitRow(start9, step9, 9, layout.BottomRowY, 100, lastLeft + 70, y), 8);
    EXPECT_EQ(HitRow(start9, step9, 9, layout.BottomRowY, 100, lastLeft + 71, y), -1);
    EXPECT_EQ(HitRow(start9, step9, 0, layout.BottomRowY, 100, start9 + 1, y), -1);
}

}  // namespace
}  // namespace tamlo
