#include <benchmark/benchmark.h>

#include <filesystem>

#include "clock.h"
#include "game_modules.h"
#include "session.h"
#include "sim_play.h"
#include "table_view.h"

namespace {

// Whole games of two-player 36-card Durak ("Подкидной", every other setting at its default) of
// the kind given, the computer in both seats, from the shuffle to the end judged: what
// `tamlo-sim play` runs. Nothing is drawn, nothing is written. Kinds side by side: the plain one,
// random answers (2), closed cards (6), face-down defence (10), forced leads (13), two decks (14),
// the whole deck dealt (22), and the shedding game of kind 24 (its variant 1).
void BM_SelfPlayDurak(benchmark::State& state)
{
    tamlo::FixedClock clock(1700000000);
    tamlo::NullTableView view;
    tamlo::SettingsStore store(std::filesystem::temp_directory_path() / "tamlo-bench-unused");
    store.SetCurrentPlayer(-1);
    tamlo::Session session(clock, view, store);
    tamlo::GameModules modules;
    tamlo::InstallGameModules(session, modules);
    session.gameNumber = static_cast<int>(state.range(0));
    session.gameVariant = 1;
    session.settings.Set(tamlo::CardAnimation, 0);
    std::uint32_t seed = 1700000000;
    std::int64_t games = 0;
    for (auto _ : state) {
        const tamlo::sim::SelfPlayResult result = tamlo::sim::PlayGames(session, modules.durak, clock, seed++, 1);
        games += result.games;
        benchmark::DoNotOptimize(result);
    }
    state.counters["games/s"] = benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SelfPlayDurak)
    ->ArgName("kind")
    ->Arg(0)
    ->Arg(2)
    ->Arg(6)
    ->Arg(10)
    ->Arg(13)
    ->Arg(14)
    ->Arg(22)
    ->Arg(24)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
