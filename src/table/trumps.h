#pragma once

#include <array>
#include <cstdint>

#include "cards.h"

namespace tamlo {

constexpr int kNoSuit = -1;

// One trump suit per player, kNoSuit for none. Entry 0 is the human's; the rules read entry 1
// for every other player (the entries differ only where a kind gives the human a trump of his own).
using TrumpSuits = std::array<std::int32_t, kMaxPlayers>;
constexpr TrumpSuits kNoTrumps{kNoSuit, kNoSuit, kNoSuit, kNoSuit, kNoSuit, kNoSuit};

}  // namespace tamlo
