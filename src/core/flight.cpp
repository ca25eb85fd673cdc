/*
 * Moves a flying card one pixel at a time toward its target, and gives the frame shapes of the
 * grow and wave animations.
 */
#include "flight.h"

#include <cmath>
#include <cstdlib>

namespace tamlo {

namespace {

constexpr int kMostHalvings = 200;

int Toward(int from, int to)
{
    return to > from ? 1 : -1;
}

}  // namespace

FlightPath::FlightPath(int fromX, int fromY, int toX, int toY) : x_(fromX), y_(fromY), toX_(toX), toY_(toY) {}

void FlightPath::PlanRuns()
{
    int dx = std::abs(toX_ - x_);
    int dy = std::abs(toY_ - y_);
    // The halving stops before either halved value would reach 1. A flight of 10 across and 0 down
    // halves to 5, then to 2, and stops, giving a run of 3.
    for (int i = 0; i < kMostHalvings && (dx > 1 || dy > 1); ++i) {
        if (dx / 2 == 1 || dy / 2 == 1)
            break;
        dx /= 2;
        dy /= 2;
    }
    // An axis already on its target gets a run of 0, so only the other axis moves.
    runX_ = x_ != toX_ ? dx + 1 : 0;
    runY_ = y_ != toY_ ? dy + 1 : 0;
}

bool FlightPath::Next(FlightStep& step)
{
    for (;;) {
        if (Done())
            return false;
        if (runX_ > 0 && x_ != toX_) {
            x_ += Toward(x_, toX_);
            --runX_;
            step = FlightStep{x_, y_, true};
            return true;
        }
        // Clears a leftover horizontal run once x has reached its target before the run was spent.
        runX_ = 0;
        if (runY_ > 0 && y_ != toY_) {
            y_ += Toward(y_, toY_);
            --runY_;
            step = FlightStep{x_, y_, false};
            return true;
        }
        // Both runs are spent (or reached their line): plan the next pair from what is left.
        PlanRuns();
    }
}

Inset GrowCardInset(int frame)
{
    if (frame >= kGrowCardFrames)
        return {0, 0};
    if (frame < 0)
        frame = 0;
    int vertical = 48;
    for (int f = 0; f < frame; ++f) vertical -= vertical >= 25 ? 2 : 1;
    return {kGrowCardFrames - 1 - frame, vertical};
}

int WaveY(int x, int height, int length)
{
    // 12.56 is about 4π, so x going from 0 to length spans two periods.
    const double phase = 12.56 * x / (length + 1);
    return static_cast<int>(height - (std::sin(phase) + 1) * height / 2);
}

}  // namespace tamlo
