#pragma once

#include <array>
#include <cstdint>

#include "settings_store.h"

namespace tamlo {

class LiveSettings;

enum Outcome : int { OutcomeWin = 0, OutcomeLoss = 1, OutcomeDraw = 2, OutcomeNone = -1 };

// A counter stops here: a long career must not turn into a negative count.
constexpr std::int16_t kCounterLimit = 32767;
// Games whose three counters hold the record scores of their variants instead of results.
constexpr int kSpiderRecords = 89;
constexpr int kMemoryRecords = 90;
// The status bar sums the counters of the games below this number.
constexpr int kSummedGames = 89;

// IQ increment per game number 0 … 95; 0 for any other number.
double IqStep(int gameNumber);

// Adds `amount` (the game's weight, 0 or 1) to a counter, stopping at kCounterLimit.
void AddToCounter(std::int16_t& counter, int amount);

// Moves the current player's IQ by the outcome of a game of (gameNumber, variant), kept within
// 0 … 999. Returns true when the IQ changed (the caller writes the header).
bool UpdateIq(PlayerDirectory& players, int currentPlayer, int gameNumber, int variant, int outcome,
              const LiveSettings& settings);

// Whether a game's three counters are its victories, losses and draws: not for Spider and
// Memory (record scores) nor the fortunes (nothing to win).
bool KeepsResultCounters(int gameNumber);

// Whether giving up a game of this number costs a loss: with exact counting, for every game that
// keeps statistics (not Spider, Memory or a fortune).
bool AbandonCostsLoss(int gameNumber, const LiveSettings& settings);

// Victories, losses and draws summed over every game below kSummedGames.
std::array<int, 3> SummedCounters(const GameStatistics& statistics);

// Puts the current player's counters back to a fresh record's and reloads them, but keeps the
// record scores of Spider and Memory: they are achievements, not tallies that have run too high.
StoreStatus ResetStatisticsKeepingRecords(SettingsStore& store, GameStatistics& statistics);

}  // namespace tamlo
