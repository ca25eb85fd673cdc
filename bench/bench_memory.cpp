#include <benchmark/benchmark.h>

#include "sim_args.h"
#include "sim_memory.h"

namespace tamlo {
namespace {

// Whole Memory games as `tamlo-sim play --game 90` runs them, by the computer player through the
// module's press, for each size of the grid. A new best is kept in memory only.
void BM_SelfPlayMemory(benchmark::State& state)
{
    sim::SimTable t(1700000000, sim::UnusedFolder());
    t.store.SetCurrentPlayer(-1);
    t.session->gameNumber = kMemory;
    t.session->gameVariant = static_cast<int>(state.range(0));
    std::uint32_t seed = 1700000000;
    std::int64_t games = 0;
    for (auto _ : state) {
        const sim::MemoryTally tally = sim::PlayMemory(*t.session, t.modules->memory, t.clock, seed++, 1, 0, nullptr);
        games += tally.games;
        benchmark::DoNotOptimize(tally);
    }
    state.counters["games/s"] = benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SelfPlayMemory)->ArgName("variant")->Arg(0)->Arg(1);

}  // namespace
}  // namespace tamlo
