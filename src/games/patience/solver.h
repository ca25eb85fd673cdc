#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "cards.h"
#include "patience_engine.h"
#include "patience_rules.h"
#include "solve_job.h"

namespace tamlo {

// One search holds at most this much for the positions it has seen.
constexpr std::int64_t kSolverMemoryBytes = 32ll << 20;

// A search stops with "unknown" at the first limit it reaches: the processor time of its thread,
// the memory of its table of positions, or the positions searched. A limit of positions alone
// makes its answer the same on every machine, as the simulator and the tests need.
struct SolverBudget {
    int milliseconds = 1000;
    std::int64_t memoryBytes = kSolverMemoryBytes;
    std::int64_t positions = 0;  // 0: no limit
};

struct SolveResult {
    SolveAnswer answer = SolveAnswer::Unknown;
    std::int64_t positions = 0;  // positions searched
    double seconds = 0;          // the search's own time: its thread's processor time
    // A winnable position: the actions that win it from there, each lawful in its turn.
    std::vector<PatienceMove> line;
};

// Whether the game of these rules has a solver (Kosynka and Spider).
bool HasSolver(const PatienceRules& rules);

// Searches the game's own moves from the position (the whole deal is known, face-down cards
// and the stock included). "Winnable" comes with a winning line; "unwinnable" only when every
// line has been ruled out; "unknown" when the time or memory ran out or `cancelled` went true.
SolveResult Solve(const CardTable& table, const PatienceState& state, const PatienceRules& rules,
                  const SolverBudget& budget, const std::atomic<bool>* cancelled = nullptr);

// Spider's search (spider_solver.cpp), which Solve chooses for it.
SolveResult SolveSpider(const CardTable& table, const PatienceState& state, const PatienceRules& rules,
                        const SolverBudget& budget, const std::atomic<bool>* cancelled);

// The same search as a job the window can run on another thread, on a copy of the position.
std::unique_ptr<SolveJob> MakeSolveJob(const CardTable& table, const PatienceState& state, const PatienceRules& rules);

// Whether a card of `rank` of `suit` may go to its foundation without losing anything: every card
// that could still want to lie on it is on the foundations already. `foundationTops[s]` is the
// number of cards of suit s on the foundations.
bool SafeToFoundation(const std::array<int, kSuitCount>& foundationTops, int suit, int rank);

}  // namespace tamlo
