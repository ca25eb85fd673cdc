/*
 * Works out IQ changes and statistics bookkeeping for a finished or abandoned game. UpdateIq takes
 * a per-game step from IqStep, adds bonuses that depend on live settings or the variant, and
 * clamps the result; the caller writes the header when it reports a change. KeepsResultCounters
 * and AbandonCostsLoss decide which games count results, and SummedCounters totals them.
 * ResetStatisticsKeepingRecords resets, reloads and saves through the store in that order, putting
 * the Spider and Memory record scores back before the save.
 */
#include "statistics.h"

#include <array>

#include "live_settings.h"

namespace tamlo {

namespace {

constexpr int kIqGames = 96;
constexpr int kDurakKinds = 25;
constexpr int kFirstFortune = 92;
constexpr double kLowestIq = 0.0;
constexpr double kHighestIq = 999.0;

// What a win adds to the IQ and a loss takes from it, by game number.
constexpr std::array<double, kIqGames> kIqSteps = {
    //  +0   +1   +2   +3   +4   +5   +6   +7   +8   +9
    0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1,  //  0 Durak kinds
    0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1,  // 10
    0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.2, 0.3, 0.1, 0.4,  // 20 Nine 0.2, Ochko 0.3, Domino 0.4
    0.2, 0.4, 1.0, 0.1, 0.2, 0.2, 0.1, 0.1, 0.3, 0.3,  // 30 Terts, Deberts, Bezik, Polinyak, Bura, 31, Drunkard
    0.1, 0.4, 0.4, 0.2, 0.3, 0.1, 0.1, 0.1, 0.1, 0.1,  // 40 Donkey, Hearts, King, Tuzatu
    0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1,  // 50
    0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1,  // 60 patience games
    0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1,  // 70
    0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1,  // 80 … 89 Spider
    0.1, 0.0, 0.0, 0.0, 0.0, 0.0,                      // 90 Memory, mine-sweeper, fortunes
};

constexpr int kStyleProfi = 5;
constexpr int kLevelSuper = 3;

}  // namespace

double IqStep(int gameNumber)
{
    // Any number outside the table gives 0, which UpdateIq treats as a game that moves no IQ.
    return gameNumber >= 0 && gameNumber < kIqGames ? kIqSteps[gameNumber] : 0.0;
}

void AddToCounter(std::int16_t& counter, int amount)
{
    // The sum is taken in int so it cannot wrap: 32767 + 1 gives 32768, which is held at
    // kCounterLimit.
    const int sum = counter + amount;
    counter = static_cast<std::int16_t>(sum > kCounterLimit ? kCounterLimit : sum);
}

bool UpdateIq(PlayerDirectory& players, int currentPlayer, int gameNumber, int variant, int outcome,
              const LiveSettings& settings)
{
    if (currentPlayer < 0 || currentPlayer >= kPlayerSlots)
        return false;
    double sign = 0.0;
    if (outcome == OutcomeWin)
        sign = 1.0;
    if (outcome == OutcomeLoss)
        sign = -1.0;
    // A draw or any other outcome leaves the sign at 0, so the IQ is not touched.
    if (sign == 0.0)
        return false;

    double step = IqStep(gameNumber);
    if (step == 0.0)
        return false;
    // Durak kinds (0 … 24) played with these style and level settings earn 0.1 more, so a win in
    // game 5 adds 0.2.
    if (gameNumber < kDurakKinds && settings.Get(DurakStyleFirst) == kStyleProfi &&
        settings.Get(DurakLevelFirst) == kLevelSuper) {
        step += 0.1;
    }
    // The Spider step grows with the variant: variant 2 gives 0.1 + 0.2 = 0.3.
    if (gameNumber == kSpiderRecords) {
        if (variant == 1)
            step += 0.1;
        if (variant == 2)
            step += 0.2;
    }

    double& iq = players.iq[currentPlayer];
    double next = iq + sign * step;
    // Clamped to 0 … 999: an IQ of 0.05 losing 0.1 goes to 0, and an IQ already at 0 losing again
    // reports no change.
    if (next < kLowestIq)
        next = kLowestIq;
    if (next > kHighestIq)
        next = kHighestIq;
    if (next == iq)
        return false;
    iq = next;
    return true;
}

bool KeepsResultCounters(int gameNumber)
{
    // True for 0 … 91 apart from 89 and 90.
    return gameNumber >= 0 && gameNumber < kFirstFortune && gameNumber != kSpiderRecords &&
           gameNumber != kMemoryRecords;
}

bool AbandonCostsLoss(int gameNumber, const LiveSettings& settings)
{
    return settings.Get(StatisticsExact) == 1 && KeepsResultCounters(gameNumber);
}

std::array<int, 3> SummedCounters(const GameStatistics& statistics)
{
    std::array<int, 3> sums{};
    for (int game = 0; game < kSummedGames; ++game)
        for (int column = 0; column < 3; ++column) sums[column] += statistics[game][column];
    return sums;
}

StoreStatus ResetStatisticsKeepingRecords(SettingsStore& store, GameStatistics& statistics)
{
    // Taken before the reset, which overwrites them in the file; each failing step returns at once
    // and skips the save.
    const auto spider = statistics[kSpiderRecords];
    const auto memory = statistics[kMemoryRecords];
    if (const StoreStatus status = store.ResetStatistics(); status != StoreStatus::Ok)
        return status;
    if (const StoreStatus status = store.LoadStatistics(statistics); status != StoreStatus::Ok)
        return status;
    statistics[kSpiderRecords] = spider;
    statistics[kMemoryRecords] = memory;
    return store.SaveStatistics(statistics);
}

}  // namespace tamlo
