/*
 * Implements the two random streams: GameRandom's seeding, bounded draws and skill-level chances
 * over its 64-bit state, and CosmeticRandom's step, which changes only its own state.
 */
#include "random.h"

#include "clock.h"

namespace tamlo {

namespace {
constexpr std::uint64_t kMultiplier = 22695477u;
}

void GameRandom::Seed(std::uint32_t seed)
{
    // Seeding works in 32 bits and clears the high half: seed 0 gives state 1, and the first Next
    // returns 0 because the advanced state is still below 2^32.
    const std::uint32_t low = seed * static_cast<std::uint32_t>(kMultiplier) + 1u;
    state_ = low;
}

void GameRandom::ReseedFromClock()
{
    Seed(static_cast<std::uint32_t>(clock_->Seconds()));
}

int GameRandom::RandomBelow(int n)
{
    if (n <= 0)
        return 0;
    return static_cast<int>(Next() % static_cast<std::uint32_t>(n));
}

bool GameRandom::ChanceForLevel(int level)
{
    const int draw = RandomBelow(13);
    switch (level) {
    case 0: return draw == 2 || draw == 5;
    case 1: return draw == 2 || draw == 5 || draw == 8;
    case 2: return draw == 2 || draw == 5 || draw == 8 || draw == 11;
    case 3: return !(draw == 1 || draw == 4 || draw == 7 || draw == 10);
    default: return false;
    }
}

std::uint32_t CosmeticRandom::Next()
{
    // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

}  // namespace tamlo
