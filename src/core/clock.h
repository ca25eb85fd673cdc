#pragma once

#include <cstdint>

namespace tamlo {

// Wall time as the game sees it. The deal stream is seeded from Seconds(), so tests and the
// simulator inject a fixed clock to make a deal reproducible.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t Seconds() const = 0;
    virtual std::int64_t Milliseconds() const = 0;
};

// The computers' cheats wait until the human has moved in this game (an undo step exists) and the
// minutes field of the time since the deal reads at least 2.
bool GameLongEnough(bool undoStepExists, std::int64_t startMilliseconds, std::int64_t nowMilliseconds);

class SystemClock final : public Clock {
public:
    std::int64_t Seconds() const override;
    std::int64_t Milliseconds() const override;
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(std::int64_t seconds = 0) : milliseconds_(seconds * 1000) {}
    std::int64_t Seconds() const override { return milliseconds_ / 1000; }
    std::int64_t Milliseconds() const override { return milliseconds_; }
    void SetSeconds(std::int64_t seconds) { milliseconds_ = seconds * 1000; }
    void Advance(std::int64_t milliseconds) { milliseconds_ += milliseconds; }

private:
    std::int64_t milliseconds_;
};

}  // namespace tamlo
