#include "flight.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace tamlo {
namespace {

// The steps of a flight as runs: "7x 3y 6x 3y" — run lengths and their axes.
std::string Runs(FlightPath path, int most = 100000)
{
    std::string runs;
    FlightStep step;
    int length = 0;
    bool horizontal = true;
    for (int i = 0; i < most && path.Next(step); ++i) {
        if (length > 0 && step.horizontal != horizontal) {
            runs += std::to_string(length) + (horizontal ? "x " : "y ");
            length = 0;
        }
        horizontal = step.horizontal;
        ++length;
    }
    if (length > 0)
        runs += std::to_string(length) + (horizontal ? "x" : "y");
    return runs;
}

TEST(FlightPath, RunsKeepTheRatioOfTheDistancesLeft)
{
    // 100 right and 40 down: 7 right and 3 down, then again from 93 and 37 (6 and 3), and so on.
    const std::string runs = Runs(FlightPath(0, 0, 100, 40));
    EXPECT_EQ(runs.substr(0, 12), "7x 3y 6x 3y ");

    FlightPath path(0, 0, 100, 40);
    FlightStep step;
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(path.Next(step));
    EXPECT_EQ(path.X(), 7);
    EXPECT_EQ(path.Y(), 3);
}

TEST(FlightPath, FlightOntoItsOwnPlaceHasNoSteps)
{
    FlightPath path(120, -30, 120, -30);
    FlightStep step{5, 5, true};
    EXPECT_TRUE(path.Done());
    EXPECT_FALSE(path.Next(step));
    EXPECT_EQ(step.x, 5);  // untouched
    EXPECT_EQ(path.X(), 120);
    EXPECT_EQ(path.Y(), -30);
}

TEST(FlightPath, EveryFlightReachesItsTargetOnePixelAtATime)
{
    struct Case {
        int fromX, fromY, toX, toY;
    };
    const std::vector<Case> cases = {
        {0, 0, 100, 40}, {100, 40, 0, 0}, {10, 300, -72, 120},  // off the left edge
        {0, 0, 0, 250},  {0, 0, -250, 0}, {0, 0, 1000, 3},      // long and thin: 1000 before 3
        {5, 5, 6, 6},    {0, 0, 2, 1},    {700, 20, 30, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromX << "," << c.fromY << " -> " << c.toX << "," << c.toY);
        FlightPath path(c.fromX, c.fromY, c.toX, c.toY);
        int x = c.fromX, y = c.fromY, steps = 0;
        FlightStep step;
        while (path.Next(step)) {
            const int movedX = step.x - x, movedY = step.y - y;
            ASSERT_EQ(std::abs(movedX) + std::abs(movedY), 1);
            ASSERT_EQ(step.horizontal, movedX != 0);
            // Never away from the target.
            ASSERT_LT(std::abs(c.toX - step.x) + std::abs(c.toY - step.y), std::abs(c.toX - x) + std::abs(c.toY - y));
            x = step.x;
            y = step.y;
            ++steps;
        }
        EXPECT_EQ(x, c.toX);
        EXPECT_EQ(y, c.toY);
        EXPECT_EQ(steps, std::abs(c.toX - c.fromX) + std::abs(c.toY - c.fromY));
    }
    // A flight whose short side halves to 1 at once keeps to the long side first.
    EXPECT_EQ(Runs(FlightPath(0, 0, 1000, 3)), "1000x 3y");
}

TEST(Pacing, TheSpeedSettingCountsTheStepsBetweenPauses)
{
    EXPECT_EQ(StepsDue(FlightStepsPerPause(kSlowestFlight), kPauseTickMicros), 100);
    EXPECT_EQ(StepsDue(FlightStepsPerPause(kFastestFlight), kPauseTickMicros), 300);
    EXPECT_EQ(StepsDue(3, 0), 0);
    // Three times the speed, a third of the time for the same flight.
    EXPECT_EQ(MicrosUntilStep(100, 600), 3 * MicrosUntilStep(300, 600));
    // A step is due exactly from the moment MicrosUntilStep names.
    for (const int perPause : {1, 3, 6, 100, 217, 300})
        for (const std::int64_t step : {1, 2, 5, 35, 1000}) {
            const std::int64_t at = MicrosUntilStep(perPause, step);
            EXPECT_GE(StepsDue(perPause, at), step);
            EXPECT_LT(StepsDue(perPause, at - 1), step);
        }
}

TEST(GrowCard, ShrinksItsInsetsToTheWholeCard)
{
    EXPECT_EQ(GrowCardInset(0).horizontal, 35);
    EXPECT_EQ(GrowCardInset(0).vertical, 48);
    EXPECT_EQ(GrowCardInset(11).vertical, 26);  // by 2 while at least 25
    EXPECT_EQ(GrowCardInset(12).vertical, 24);
    EXPECT_EQ(GrowCardInset(13).vertical, 23);  // then by 1
    EXPECT_EQ(GrowCardInset(35).horizontal, 0);
    EXPECT_EQ(GrowCardInset(35).vertical, 1);
    // The last frame shows the whole card.
    EXPECT_EQ(GrowCardInset(kGrowCardFrames).horizontal, 0);
    EXPECT_EQ(GrowCardInset(kGrowCardFrames).vertical, 0);
}

}  // namespace
}  // namespace tamlo
