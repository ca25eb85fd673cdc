#include <benchmark/benchmark.h>

#include "random.h"
#include "sim_args.h"
#include "sim_ochko.h"

namespace tamlo {
namespace {

// A table without a window for game 27 at its default settings.
struct OchkoBench : sim::SimTable {
    OchkoBench() : sim::SimTable(1700000000, sim::UnusedFolder()), session(*SimTable::session), ochko(modules->ochko)
    {
        store.SetCurrentPlayer(-1);
        session.gameNumber = kOchkoGame;
        session.gameVariant = 0;
    }
    Session& session;
    OchkoModule& ochko;
};

// Whole games as `tamlo-sim play --game 27` runs them: the deal, seat 0's cards, the computer's
// turn and the judge. Nothing is drawn; a result is counted in memory only.
void BM_SelfPlayOchko(benchmark::State& state)
{
    OchkoBench b;
    std::uint32_t seed = 1700000000;
    std::int64_t games = 0;
    for (auto _ : state) {
        const sim::OchkoTally tally = sim::PlayOchko(b.session, b.ochko, b.clock, seed++, 1, 2, nullptr);
        games += tally.games;
        benchmark::DoNotOptimize(tally);
    }
    state.counters["games/s"] = benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SelfPlayOchko);

// One decision of the computer before its first card, with the cheat allowed, on a fresh deal.
void BM_OchkoDecision(benchmark::State& state)
{
    OchkoBench b;
    b.session.settings.Set(157, 3);
    b.session.settings.Set(159, 1);
    b.session.table.ClearForNewGame();
    ShuffleDeck(b.session.table.deck, b.session.Shuffle(), b.session.random);
    b.ochko.Deal(b.session);
    const OchkoRules& rules = b.ochko.state.rules;
    for (auto _ : state) {
        int counter = 0;
        const OchkoPlan plan = OchkoDecide(b.session.table, rules, b.session.random, true, counter);
        benchmark::DoNotOptimize(plan);
    }
}
BENCHMARK(BM_OchkoDecision);

}  // namespace
}  // namespace tamlo
