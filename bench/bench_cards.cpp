#include <benchmark/benchmark.h>

#include "cards.h"
#include "clock.h"
#include "random.h"

namespace {

// The largest shuffle the settings allow: 10000 passes, four cards at a time. It runs on the
// user-interface thread when a game starts, so it must stay well under a frame or two.
void BM_ShuffleLargest(benchmark::State& state)
{
    tamlo::FixedClock clock(1700000000);
    tamlo::GameRandom random(clock);
    tamlo::Deck deck;
    tamlo::BuildDeck(deck);
    const tamlo::ShuffleSettings settings{3, 10000};
    for (auto _ : state) {
        tamlo::ShuffleDeck(deck, settings, random);
        benchmark::DoNotOptimize(deck);
    }
}
BENCHMARK(BM_ShuffleLargest)->Unit(benchmark::kMillisecond);

}  // namespace
