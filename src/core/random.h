#pragma once

#include <cstdint>

namespace tamlo {

class Clock;

// The game's random stream: a 64-bit linear congruential generator. A seed gives the same
// sequence on every machine and in every version, so a deal is a function of (clock second,
// previous deck order, settings). Cosmetic effects draw from CosmeticRandom instead, so that
// showing an animation never changes a deal.
class GameRandom {
public:
    explicit GameRandom(const Clock& clock) : clock_(&clock) {}

    void Seed(std::uint32_t seed);
    void ReseedFromClock();
    // 0 … 2^31 − 1: bits 32 … 62 of the advanced state.
    std::uint32_t Next()
    {
        state_ = state_ * 22695477u + 1u;
        return static_cast<std::uint32_t>(state_ >> 32) & 0x7FFFFFFFu;
    }

    // 0 … n − 1; 0 without consuming a draw when n is not positive.
    int RandomBelow(int n);

    // Skill levels 0 "Низкий" … 3 "Супер": chances 2/13, 3/13, 4/13, 9/13; other levels never.
    bool ChanceForLevel(int level);

    std::uint64_t State() const { return state_; }
    void SetState(std::uint64_t state) { state_ = state; }
    void SetClock(const Clock& clock) { clock_ = &clock; }

private:
    const Clock* clock_;
    std::uint64_t state_ = 0;
};

// Randomness for looks only (deal choreography, celebrations).
class CosmeticRandom {
public:
    explicit CosmeticRandom(std::uint64_t seed = 0x9E3779B97F4A7C15ull) : state_(seed) {}
    std::uint32_t Next();
    int Below(int n) { return n > 0 ? static_cast<int>(Next() % static_cast<std::uint32_t>(n)) : 0; }

private:
    std::uint64_t state_;
};

}  // namespace tamlo
