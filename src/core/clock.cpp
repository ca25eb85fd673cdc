#include "clock.h"

#include <chrono>

namespace tamlo {

namespace {

constexpr int kMinutesLongEnough = 2;

}  // namespace

bool GameLongEnough(bool undoStepExists, std::int64_t startMilliseconds, std::int64_t nowMilliseconds)
{
    const std::int64_t elapsed = nowMilliseconds - startMilliseconds;
    // The minutes field of the elapsed time, as a clock shows it: it starts again every hour.
    return undoStepExists && elapsed >= 0 && (elapsed / 60000) % 60 >= kMinutesLongEnough;
}

std::int64_t SystemClock::Seconds() const
{
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::Milliseconds() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace tamlo
