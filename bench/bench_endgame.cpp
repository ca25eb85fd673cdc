#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <random>
#include <vector>

#include "endgame_solver.h"

namespace {

using namespace tamlo;

// Bout starts of a 36-card game: `first` cards for the attacker, `second` for the defender, a
// random trump, drawn from a stream seeded by the set's shape so every run solves the same ones.
std::vector<EndgamePosition> BoutStarts(int first, int second, int count)
{
    std::mt19937 rng(static_cast<unsigned>(1000 + 37 * first + second));
    std::vector<EndgamePosition> positions;
    for (int n = 0; n < count; ++n) {
        std::array<int, 36> codes{};
        for (int k = 0; k < 36; ++k) codes[k] = (k / 9) * 13 + 4 + k % 9;
        std::shuffle(codes.begin(), codes.end(), rng);
        EndgamePosition p;
        for (int k = 0; k < first; ++k) p.hands[0] |= CardBit(codes[k]);
        for (int k = 0; k < second; ++k) p.hands[1] |= CardBit(codes[first + k]);
        p.trump = static_cast<int>(rng() % 4);
        positions.push_back(p);
    }
    return positions;
}

// The processor time of this thread, so that a loaded machine does not count against a search.
double ThreadMillis()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Each position solved from cold (an empty table of values) for its value and best move, as play
// and the hint ask (a fifth argument of 1: every move's value, as `tamlo-sim solve` lists them);
// the counters give the median and the worst of the set in nodes and in milliseconds of
// processor time.
void SolveSet(benchmark::State& state)
{
    const int first = static_cast<int>(state.range(0));
    const int second = static_cast<int>(state.range(1));
    const EndgameRules rules{static_cast<int>(state.range(2)), 6, false};
    const auto positions = BoutStarts(first, second, static_cast<int>(state.range(3)));
    const EndgameWant want = state.range(4) != 0 ? EndgameWant::EveryMove : EndgameWant::BestMove;
    EndgameSolver solver(20);
    std::vector<double> nodes, ms;
    for (auto _ : state) {
        nodes.clear();
        ms.clear();
        for (const EndgamePosition& p : positions) {
            solver.Clear();
            const double start = ThreadMillis();
            const EndgameAnswer answer = solver.Solve(p, rules, std::nullopt, nullptr, 0, want);
            const double took = ThreadMillis() - start;
            benchmark::DoNotOptimize(answer.value);
            nodes.push_back(static_cast<double>(answer.nodes));
            ms.push_back(took);
        }
    }
    const auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    state.counters["median_nodes"] = median(nodes);
    state.counters["worst_nodes"] = *std::max_element(nodes.begin(), nodes.end());
    state.counters["median_ms"] = median(ms);
    state.counters["worst_ms"] = *std::max_element(ms.begin(), ms.end());
}

// Arguments: attacker's cards, defender's cards, variant, positions in the set, every move.
BENCHMARK(SolveSet)
    ->Args({6, 6, 0, 100, 0})
    ->Args({6, 6, 1, 100, 0})
    ->Args({6, 6, 2, 100, 0})
    ->Args({6, 6, 3, 100, 0})
    ->Args({8, 6, 1, 40, 0})
    ->Args({7, 7, 1, 40, 0})
    ->Args({8, 8, 1, 10, 0})
    ->Args({7, 7, 2, 10, 0})
    ->Args({6, 6, 2, 100, 1})
    ->Args({8, 6, 1, 40, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
