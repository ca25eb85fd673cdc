#include <benchmark/benchmark.h>

#include <filesystem>

#include "clock.h"
#include "game_modules.h"
#include "game_start.h"
#include "session.h"
#include "table_view.h"

namespace {

// A new game of two-player 36-card Durak with the default settings (600 shuffle passes), as
// the menu or the end of a game starts it: shuffle, deal, choose the first mover, show the deal
// to a view that draws nothing. It runs on the user-interface thread between two events.
void BM_StartGameDurak(benchmark::State& state)
{
    tamlo::FixedClock clock(1700000000);
    tamlo::NullTableView view;
    tamlo::SettingsStore store(std::filesystem::temp_directory_path() / "tamlo-bench-unused");
    tamlo::Session session(clock, view, store);
    tamlo::GameModules modules;
    tamlo::InstallGameModules(session, modules);
    session.gameNumber = 0;
    session.gameVariant = 1;
    for (auto _ : state) {
        clock.Advance(1000);
        tamlo::StartGame(session);
        benchmark::DoNotOptimize(session.table);
    }
}
BENCHMARK(BM_StartGameDurak)->Unit(benchmark::kMicrosecond);

}  // namespace
