#pragma once

#include <cstdint>

namespace tamlo {

// One pixel of a flying card's way: where the card stands after the step, and along which axis
// it moved (a horizontal step uncovers one column of the card's old place, a vertical one a row).
struct FlightStep {
    int x = 0;
    int y = 0;
    bool horizontal = false;
};

// The way of a flying card, one pixel a step: a horizontal run, then a vertical run, with
// lengths in the ratio of the distances still to go, recomputed after every such pair. The
// runs are the distances halved together until one more halving would give 1: a flight of
// 100 right and 40 down goes 7 right and 3 down, then plans again from 93 and 37. The card
// thus keeps close to the straight line while moving only along the axes.
class FlightPath {
public:
    FlightPath(int fromX, int fromY, int toX, int toY);

    // Moves one pixel. False, and nothing moved, once the card stands on its target.
    bool Next(FlightStep& step);

    int X() const { return x_; }
    int Y() const { return y_; }
    bool Done() const { return x_ == toX_ && y_ == toY_; }

private:
    void PlanRuns();

    int x_, y_;
    int toX_, toY_;
    int runX_ = 0;  // steps left in the current horizontal run
    int runY_ = 0;  // and in the vertical run that follows it
};

// Pacing. The animations were timed as "so many steps, then a pause of 1 ms", and such a pause
// lasts one tick of the system timer, 1/64 s. Drawn frame by frame here, an animation shows at
// each frame the step that is due by the time elapsed, so the speed setting and not the cost of
// drawing sets the pace.
constexpr std::int64_t kPauseTickMicros = 15625;

// Steps due after `elapsedMicros` of an animation that pauses after every `stepsPerPause` steps.
constexpr std::int64_t StepsDue(int stepsPerPause, std::int64_t elapsedMicros)
{
    const std::int64_t perPause = stepsPerPause > 0 ? stepsPerPause : 1;
    return elapsedMicros > 0 ? elapsedMicros * perPause / kPauseTickMicros : 0;
}

// The time from the start at which step `step` (counted from 1) falls due.
constexpr std::int64_t MicrosUntilStep(int stepsPerPause, std::int64_t step)
{
    const std::int64_t perPause = stepsPerPause > 0 ? stepsPerPause : 1;
    return step > 0 ? (step * kPauseTickMicros + perPause - 1) / perPause : 0;
}

// The card flight's speed setting (100 slow … 300 fast) counts the steps between two pauses.
constexpr int kSlowestFlight = 100;
constexpr int kFastestFlight = 300;
constexpr int FlightStepsPerPause(int speed)
{
    return speed < 1 ? 1 : speed;
}

// Fixed paces of the other animations, in frames between two pauses.
constexpr int kTurnCardFramesPerPause = 3;
constexpr int kTurnHandFramesPerPause = 6;
constexpr int kGrowCardFramesPerPause = 3;
constexpr int kRandomCardsPerPause = 5;  // the celebration's scattered cards
constexpr int kWaveCardsPerPause = 15;   // and its waves: a card every 4 pixels, a pause every 60

// Turning a card: the side shown is squeezed toward the card's middle in 36 frames (inset 0 …
// 35 from each side of a whole card), then the other side opens in 36.
constexpr int kTurnCardFrames = 36;
// Turning a hand: every card at once, 35 frames each way.
constexpr int kTurnHandFrames = 35;

// A card grown from its middle: 36 frames, then the whole card.
constexpr int kGrowCardFrames = 36;
struct Inset {
    int horizontal;
    int vertical;
};
// Frame 0 … 35: horizontal 35 … 0; vertical from 48 down by 2 while at least 25, then by 1.
// Frame 36 and later: the whole card.
Inset GrowCardInset(int frame);

// The celebration's wave of length n and height b: the card at x lies on two periods of a sine.
int WaveY(int x, int height, int length);

}  // namespace tamlo
