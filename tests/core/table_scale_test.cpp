#include "table_scale.h"

#include <gtest/gtest.h>

namespace tamlo {
namespace {

TEST(TableScale, FitsTheClientAreaInQuartersFromOneToThree)
{
    struct Case {
        int width, height;
        bool automatic;
        int quarters;
    };
    const Case cases[] = {
        {700, 470, true, 4},     // the comfortable size itself
        {619, 416, true, 4},     // smaller: never below 100 %
        {1400, 940, true, 8},    // twice each side
        {1920, 1050, true, 8},   // the height decides: 2.23 → 2
        {1050, 1400, true, 6},   // the width decides: 1.5
        {1399, 940, true, 7},    // just short of 2: the quarter below
        {4000, 3000, true, 12},  // never beyond 300 %
        {1920, 1050, false, 4},  // the setting keeps 100 %
        {0, 0, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " × " << c.height);
        EXPECT_EQ(FitTableScale(c.width, c.height, 700, 470, c.automatic).quarters, c.quarters);
    }
}

// A card drawn at layout x covers the screen pixels [ToScreen(x), ToScreen(x + 71)); a press on
// any of them maps back into the card, and the pixels beside it map outside.
TEST(TableScale, APressOnAScaledCardMapsBackIntoThatCard)
{
    constexpr int kCardWidth = 71;
    for (const int quarters : {4, 5, 6, 8}) {
        const TableScale scale{quarters};
        SCOPED_TRACE(scale.Factor());
        for (const int x : {0, 1, 37, 200, 543}) {
            const int first = scale.ToScreen(x);
            const int past = scale.ToScreen(x + kCardWidth);
            EXPECT_NEAR(past - first, kCardWidth * scale.Factor(), 1.0);
            for (int screen = first; screen < past; ++screen) {
                const int layout = scale.ToLayout(screen);
                ASSERT_GE(layout, x) << screen;
                ASSERT_LT(layout, x + kCardWidth) << screen;
            }
            EXPECT_LT(scale.ToLayout(first - 1), x);
            EXPECT_GE(scale.ToLayout(past), x + kCardWidth);
        }
    }
    EXPECT_EQ(TableScale{6}.ToLayout(-1), -1);  // left of the table stays left of it
    EXPECT_EQ(TableScale{8}.LayoutSide(1920), 960);
}

}  // namespace
}  // namespace tamlo
