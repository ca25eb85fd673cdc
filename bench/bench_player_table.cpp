/*
 * Times three costs: deriving a password check value, refreshing the assistant's cells for a
 * filled table, and filling and sorting the players table from a settings file. Each benchmark
 * builds its inputs before the timed loop, so only the calls under test are measured.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include "assistant.h"
#include "game_table.h"
#include "password_check.h"
#include "player_table.h"
#include "settings_store.h"

namespace {

using namespace tamlo;

// A sign-in costs one check value: 100 … 300 ms by design.
void BM_PasswordCheckValue(benchmark::State& state)
{
    const PasswordSalt salt = {1, 2, 3, 4, 5};
    for (auto _ : state) benchmark::DoNotOptimize(PasswordCheckValue("Secret1", salt, "Alice"));
}
// Three fixed iterations keep a deliberately slow call from stretching the run.
BENCHMARK(BM_PasswordCheckValue)->Unit(benchmark::kMillisecond)->Iterations(3);

// The assistant's cells for a two-deck table with every option on.
void BM_AssistantRefreshCells(benchmark::State& state)
{
    CardTable table{};
    // Fills twelve slots of piles 11 and 0 with codes wrapped by kDeckSize; slot 5 gives codes 20
    // and 38, each taken modulo kDeckSize.
    for (int slot = 0; slot < 12; ++slot) {
        table.grid[11][slot] = CardFromCode(slot * 4 % kDeckSize);
        table.grid[0][slot] = CardFromCode((slot * 7 + 3) % kDeckSize);
    }
    AssistantInput input;
    input.table = &table;
    input.cardsInPlay = 36;
    input.trumps = {3, 3, -1, -1, -1, -1};
    AssistantCells cells;
    const GameRow& row = GameRowFor(14);
    for (auto _ : state) {
        RefreshCells(row, input, {true, true, true, false}, cells);
        benchmark::DoNotOptimize(cells);
    }
}
BENCHMARK(BM_AssistantRefreshCells);

// Filling the players table from the settings file, ten players.
void BM_FillPlayerRows(benchmark::State& state)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tamlo-bench-players";
    std::filesystem::create_directories(folder);
    SettingsStore store(folder);
    PlayerDirectory players;
    store.EnsureFile();
    store.ReadHeader(players);
    // Every slot is marked in use and named, then written back, so the timed fill sees all
    // kPlayerSlots players.
    for (int slot = 0; slot < kPlayerSlots; ++slot) {
        players.inUse[slot] = true;
        players.names[slot] = "P" + std::to_string(slot);
    }
    store.WriteHeader(players);
    PlayerRows rows;
    for (auto _ : state) {
        FillPlayerRows(store, players, rows);
        SortPlayerRows(rows, ColumnIq);
        benchmark::DoNotOptimize(rows);
    }
    // Removing the folder lets the next run start from a new file.
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FillPlayerRows)->Unit(benchmark::kMicrosecond);

}  // namespace
