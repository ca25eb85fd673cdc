#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "memory_game.h"

namespace tamlo {
class FixedClock;
struct Session;
}  // namespace tamlo

namespace tamlo::sim {

// Whether game G is played by the Memory module and playable (Memory, 90).
bool IsMemoryGame(int game);

// tamlo-sim deal and play for Memory.
int MemoryDealCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int MemoryPlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// The position of a dealt or loaded Memory game as `deal` prints it (a loaded one: seed −1).
void PrintMemoryPosition(const Session& session, long long seed, std::ostream& out);

// The move log of a Memory game, one JSON object a line.
class MemoryLog final : public MemoryObserver {
public:
    MemoryLog(const Session& session, std::ostream& out) : session_(session), out_(out) {}
    void Dealt(long long seed);
    void Pressed(const MemoryPress& press, int card, int score) override;
    void Undone();
    void Ended(int score) override;

private:
    const Session& session_;
    std::ostream& out_;
};

struct MemoryTally {
    std::int64_t games = 0;
    std::int64_t finished = 0;
    std::int64_t presses = 0;
    std::int64_t scoreSum = 0;  // of the finished games
    int bestScore = -1;         // the highest score of a finished game, −1 none
};

// Plays `games` games, game k dealt at clock second seed + k, by the computer player through
// the module's press; with `undoEvery` ≥ 2 every N-th press is taken back through the undo
// snapshot and made again. `log`, when given, hears the game.
MemoryTally PlayMemory(Session& session, MemoryModule& memory, FixedClock& clock, std::uint32_t seed,
                       std::int64_t games, int undoEvery, MemoryLog* log);

}  // namespace tamlo::sim
