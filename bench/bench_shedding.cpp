#include <benchmark/benchmark.h>

#include <filesystem>

#include "clock.h"
#include "game_modules.h"
#include "game_outcome.h"
#include "game_start.h"
#include "session.h"
#include "shedding.h"
#include "table_view.h"

namespace {

// A session of Eights (25), Nine (26) or Domino (29) with nothing drawn and nothing written.
struct SheddingBench {
    explicit SheddingBench(int game) : store(std::filesystem::temp_directory_path() / "tamlo-bench-unused")
    {
        store.SetCurrentPlayer(-1);
        session = std::make_unique<tamlo::Session>(clock, view, store);
        tamlo::InstallGameModules(*session, modules);
        session->gameNumber = game;
        session->gameVariant = 0;
        session->settings.Set(tamlo::CardAnimation, 0);
    }
    // One whole game from the shuffle to the end judged, seat 0 through the person's clicks.
    void PlayOne(std::int64_t seed)
    {
        clock.SetSeconds(seed);
        tamlo::TakeNextDeal(*session);
        tamlo::StartGame(*session);
        for (int actions = 0; actions < 1000 && tamlo::PlaySheddingSeatZero(*session, modules.shedding); ++actions) {
        }
    }

    tamlo::FixedClock clock{1700000000};
    tamlo::NullTableView view;
    tamlo::SettingsStore store;
    std::unique_ptr<tamlo::Session> session;
    tamlo::GameModules modules;
};

// Headless self-play, what `tamlo-sim play --game 25|26|29` runs.
void BM_SelfPlayShedding(benchmark::State& state)
{
    SheddingBench bench(static_cast<int>(state.range(0)));
    std::int64_t seed = 1700000000;
    for (auto _ : state) bench.PlayOne(seed++);
    state.counters["games/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SelfPlayShedding)->ArgName("game")->Arg(25)->Arg(26)->Arg(29)->Unit(benchmark::kMicrosecond);

// One decision of the computer on positions taken from self-play: Eights' card and order, Nine's
// card and place.
void BM_SheddingDecision(benchmark::State& state)
{
    const int game = static_cast<int>(state.range(0));
    SheddingBench bench(game);
    std::vector<tamlo::CardTable> positions;
    for (std::int64_t seed = 0; positions.size() < 256; ++seed) {
        bench.clock.SetSeconds(seed);
        tamlo::TakeNextDeal(*bench.session);
        tamlo::StartGame(*bench.session);
        for (int k = 0; k < 8 && tamlo::PlaySheddingSeatZero(*bench.session, bench.modules.shedding); ++k) {
        }
        positions.push_back(bench.session->table);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const tamlo::CardTable& table = positions[next++ % positions.size()];
        if (game == tamlo::GameEights) {
            benchmark::DoNotOptimize(tamlo::EightsComputerSlot(table, tamlo::EightsTop(table).suit));
            benchmark::DoNotOptimize(tamlo::EightsComputerOrder(table));
        } else {
            tamlo::NinePlace place;
            benchmark::DoNotOptimize(tamlo::NineComputerSlot(table, true, place));
        }
    }
}
BENCHMARK(BM_SheddingDecision)->ArgName("game")->Arg(25)->Arg(26)->Unit(benchmark::kNanosecond);

// Domino: one whole computer turn (every card it can lay, at most one draw, no pauses) on
// positions taken from self-play; each run starts from a copy of the position.
void BM_DominoComputerTurn(benchmark::State& state)
{
    SheddingBench bench(tamlo::GameDomino);
    std::vector<tamlo::CardTable> positions;
    for (std::int64_t seed = 0; positions.size() < 256; ++seed) {
        bench.clock.SetSeconds(seed);
        tamlo::TakeNextDeal(*bench.session);
        tamlo::StartGame(*bench.session);
        for (int k = 0; k < 4 && tamlo::PlaySheddingSeatZero(*bench.session, bench.modules.shedding); ++k) {
        }
        positions.push_back(bench.session->table);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        bench.session->table = positions[next++ % positions.size()];
        tamlo::DominoComputerTurn(*bench.session, bench.modules.shedding);
        benchmark::DoNotOptimize(bench.session->table.pileCount[1]);
    }
}
BENCHMARK(BM_DominoComputerTurn)->Unit(benchmark::kNanosecond);

}  // namespace
