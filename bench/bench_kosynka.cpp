#include <benchmark/benchmark.h>

#include <QImage>
#include <QPoint>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "card_art.h"
#include "clock.h"
#include "game_modules.h"
#include "gui_application.h"
#include "patience_games.h"
#include "random.h"
#include "session.h"
#include "sim_patience.h"
#include "solver.h"
#include "table_painter.h"
#include "table_view.h"

namespace {

using namespace tamlo;

CardTable Dealt(int game, int variant, std::uint32_t seed)
{
    FixedClock clock(seed);
    GameRandom random(clock);
    CardTable table;
    BuildDeck(table.deck);
    ShuffleDeck(table.deck, ShuffleSettings{}, random);
    DealPatience(table, *PatienceRulesFor(game), &random, variant);
    return table;
}

CardTable DealtKosynka(std::uint32_t seed)
{
    return Dealt(kKosynka, 0, seed);
}

// The solver on seeded deals (clock seconds 1 … deals) of a game, each with `budget`: the share
// answered, answered within one second, found winnable and proved unwinnable, the median and
// 95th-percentile time. One iteration is the whole run.
void SolverOnDeals(benchmark::State& state, int game, int variant, int deals, const PatienceState& patience,
                   const SolverBudget& budget)
{
    for (auto _ : state) {
        std::vector<double> seconds;
        int answered = 0, withinSecond = 0, winnable = 0, unwinnable = 0;
        for (int k = 1; k <= deals; ++k) {
            const SolveResult result =
                Solve(Dealt(game, variant, static_cast<std::uint32_t>(k)), patience, *PatienceRulesFor(game), budget);
            const bool known = result.answer != SolveAnswer::Unknown;
            seconds.push_back(result.seconds);
            answered += known ? 1 : 0;
            withinSecond += known && result.seconds <= 1.0 ? 1 : 0;
            winnable += result.answer == SolveAnswer::Winnable ? 1 : 0;
            unwinnable += result.answer == SolveAnswer::Unwinnable ? 1 : 0;
        }
        std::sort(seconds.begin(), seconds.end());
        state.counters["answered%"] = 100.0 * answered / deals;
        state.counters["within_1s%"] = 100.0 * withinSecond / deals;
        state.counters["winnable%"] = 100.0 * winnable / deals;
        state.counters["unwinnable%"] = 100.0 * unwinnable / deals;
        state.counters["median_ms"] = 1000.0 * seconds[deals / 2];
        state.counters["p95_ms"] = 1000.0 * seconds[deals * 95 / 100];
    }
}

// Kosynka's solver on 1,000 deals, dealt by one (0) or by three (1), each with the window's budget
// of one second; `--benchmark_filter=Solver` runs it alone.
void BM_SolverThousandDeals(benchmark::State& state)
{
    PatienceState patience;
    patience.perPress = state.range(0) == 0 ? 1 : 3;
    SolverOnDeals(state, kKosynka, 0, 1000, patience, SolverBudget{});
}
BENCHMARK(BM_SolverThousandDeals)->ArgName("by_three")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

// Spider's solver on 500 deals of a variant, each with one second (five for four suits).
void BM_SpiderSolverDeals(benchmark::State& state)
{
    const int variant = static_cast<int>(state.range(0));
    PatienceState patience;
    patience.perPress = kSpiderColumns;
    SolverOnDeals(state, kSpider, variant, 500, patience, SolverBudget{variant == 2 ? 5000 : 1000});
}
BENCHMARK(BM_SpiderSolverDeals)->ArgName("variant")->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond);

// Whole games of a patience game by the computer player as `tamlo-sim play` runs them, each
// game's first search bounded by 100,000 positions.
void SelfPlayPatience(benchmark::State& state, int game, int variant)
{
    FixedClock clock(1);
    NullTableView view;
    SettingsStore store(std::filesystem::temp_directory_path() / "tamlo-bench-unused");
    store.SetCurrentPlayer(-1);
    Session session(clock, view, store);
    GameModules modules;
    InstallGameModules(session, modules);
    session.gameNumber = game;
    session.gameVariant = variant;
    session.settings.Set(CardAnimation, 0);
    std::uint32_t seed = 1;
    std::int64_t games = 0;
    for (auto _ : state) {
        const sim::PatienceTally tally = sim::PlayPatience(session, modules.patience, clock, seed++, 1, 0, nullptr);
        games += tally.games;
        benchmark::DoNotOptimize(tally);
    }
    state.counters["games/s"] = benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
}

void BM_SelfPlayKosynka(benchmark::State& state)
{
    SelfPlayPatience(state, kKosynka, 0);
}
BENCHMARK(BM_SelfPlayKosynka)->Unit(benchmark::kMillisecond);

// Whole games of Spider of a variant by the computer player.
void BM_SelfPlaySpider(benchmark::State& state)
{
    SelfPlayPatience(state, kSpider, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_SelfPlaySpider)->ArgName("variant")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The lawful actions of a dealt position and of one in the middle of a game.
void BM_KosynkaLawfulMoves(benchmark::State& state)
{
    const PatienceRules& rules = *PatienceRulesFor(kKosynka);
    CardTable table = DealtKosynka(7);
    PatienceState patience;
    for (int press = 0; press < state.range(0); ++press)
        ApplyMove(table, patience, rules, PatienceMove{MoveKind::Stock, 0, -1, 1});
    MoveList list;
    for (auto _ : state) {
        LawfulMoves(table, rules, list);
        benchmark::DoNotOptimize(list.count);
    }
}
BENCHMARK(BM_KosynkaLawfulMoves)->ArgName("presses")->Arg(0)->Arg(3);

// One frame of a run of five cards carried over a full 1920 × 1080 table: the place it left
// restored, the run drawn at the next.
void BM_DragMotionFrame(benchmark::State& state)
{
    bench::EnsureApplication();
    const CardArt art;
    const TablePainter painter(art);
    QImage table(1920, 1080, QImage::Format_RGB32);
    painter.PaintBackground(table, 0);
    QImage frame = table.copy();
    std::array<CardPicture, 5> run{};
    for (int k = 0; k < 5; ++k) run[k] = CardPicture{static_cast<std::int16_t>(FaceImage(12 - k + 13 * (k % 2), 0))};
    QPoint at(100, 300);
    int dx = 9;
    for (auto _ : state) {
        const QPoint to(at.x() + dx, at.y() + (dx > 0 ? 3 : -3));
        benchmark::DoNotOptimize(painter.MoveRun(frame, table, run, 15, at, to));
        at = to;
        if (at.x() > 1700 || at.x() < 100)
            dx = -dx;
    }
}
BENCHMARK(BM_DragMotionFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
