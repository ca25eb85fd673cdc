#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "clock.h"
#include "players.h"
#include "random.h"
#include "sorting.h"

namespace {

using namespace tamlo;

constexpr int kPositions = 256;

// Mid-game positions of 36-card Durak: six cards a hand, a row of one to three attack cards with
// some covered, nine beaten pairs and the rest in the stock.
struct Positions {
    Positions()
    {
        std::mt19937 shuffle(36);
        tables.resize(kPositions);
        trumps.resize(kPositions);
        for (int p = 0; p < kPositions; ++p) {
            std::array<int, 36> codes{};
            for (int k = 0; k < 36; ++k) codes[k] = (k / 9) * kRankCount + 4 + k % 9;
            std::shuffle(codes.begin(), codes.end(), shuffle);
            CardTable& table = tables[p];
            int next = 0;
            auto deal = [&](int pile, int n) {
                for (int slot = 0; slot < n; ++slot) table.grid[pile][slot] = CardFromCode(codes[next++]);
            };
            deal(0, 6);
            deal(1, 6);
            const int attacks = 1 + p % 3;
            deal(DurakAttack, attacks);
            deal(DurakDefence, p / 3 % attacks);
            deal(DurakBeatenAttack, 4);
            deal(DurakBeatenDefence, 4);
            deal(DurakStock, 36 - next);
            table.Recount();
            trumps[p].fill(static_cast<int>(shuffle() % kSuitCount));
            SortHand(table, 1, HandOrder{0, trumps[p], false, {}});
        }
    }
    std::vector<CardTable> tables;
    std::vector<TrumpSuits> trumps;
};

// One decision of computer 1 per iteration, cycling through the positions. The choices measured
// here leave the table as it was (no theft, no exchange: the discard is short and the human has
// not moved), so the positions stay valid.
template <typename Choice>
void RunChoice(benchmark::State& state, int style, Choice choice)
{
    static const Positions positions;
    std::vector<CardTable> tables = positions.tables;
    FixedClock clock(1700000000);
    GameRandom random(clock);
    random.Seed(1);
    DurakRules rules;
    rules.players = 3;
    DurakState durak;
    ComputerSeats seats;
    seats.style.fill(style);
    int p = 0;
    for (auto _ : state) {
        durak.trumps = positions.trumps[p];
        const PlayerContext context{tables[p], rules, durak, seats, random, clock, 0, false, nullptr, nullptr};
        benchmark::DoNotOptimize(choice(context));
        p = (p + 1) % kPositions;
    }
}

void BM_AttackChoice(benchmark::State& state)
{
    RunChoice(state, StyleEnthusiast, [](const PlayerContext& c) { return AttackChoice(c, 1); });
}
BENCHMARK(BM_AttackChoice);

void BM_BeatChoice(benchmark::State& state)
{
    RunChoice(state, StyleProfessional,
              [](const PlayerContext& c) { return BeatChoice(c, DurakAttack, c.table.pileCount[DurakDefence], 1); });
}
BENCHMARK(BM_BeatChoice);

void BM_ThrowInChoice(benchmark::State& state)
{
    RunChoice(state, StyleProfessional, [](const PlayerContext& c) { return ThrowInChoice(c, 1); });
}
BENCHMARK(BM_ThrowInChoice);

void BM_EndgameAttack(benchmark::State& state)
{
    RunChoice(state, StyleProfessional, [](const PlayerContext& c) { return EndgameAttack(c); });
}
BENCHMARK(BM_EndgameAttack);

// Without a card player AnswerRow stops after its dry run (which restores the whole table):
// the dearest part of answering a row.
void BM_AnswerRowDryRun(benchmark::State& state)
{
    RunChoice(state, StyleProfessional, [](const PlayerContext& c) { return AnswerRow(c, 1); });
}
BENCHMARK(BM_AnswerRowDryRun);

}  // namespace
