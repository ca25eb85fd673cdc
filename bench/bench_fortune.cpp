#include <benchmark/benchmark.h>

#include "fortune_games.h"
#include "game_start.h"
#include "sim_fortune.h"
#include "sim_patience.h"

namespace tamlo {
namespace {

// One fortune dealt and told headless, as tamlo-sim play tells it: argument the game number.
void BM_FortuneSelfPlay(benchmark::State& state)
{
    sim::SimTable t(0, sim::UnusedFolder());
    t.store.SetCurrentPlayer(-1);
    Session& session = *t.session;
    session.gameNumber = static_cast<int>(state.range(0));
    std::int64_t second = 0;
    for (auto _ : state) {
        t.clock.SetSeconds(second++);
        StartGame(session);
        sim::TellFortune(session, t.modules->fortune, t.view);
        benchmark::DoNotOptimize(t.modules->fortune.state.verdict);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FortuneSelfPlay)->DenseRange(kPiramidka, kDestiny);

}  // namespace
}  // namespace tamlo
