#include "statistics.h"

#include <array>

#include "live_settings.h"

namespace tamlo {

namespace {

constexpr int kIqGames = 96;
constexpr int kDurakKinds = 25;
constexpr int kSpider = 89;
constexpr int kMemory = 90;
constexpr int kFirstFortune = 92;
constexpr int kLastFortune = 97;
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
    return gameNumber >= 0 && gameNumber < kIqGames ? kIqSteps[gameNumber] : 0.0;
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
    if (sign == 0.0)
        return false;

    double step = IqStep(gameNumber);
    if (step == 0.0)
        return false;
    if (gameNumber < kDurakKinds && settings.Get(DurakStyleFirst) == kStyleProfi &&
        settings.Get(DurakLevelFirst) == kLevelSuper) {
        step += 0.1;
    }
    if (gameNumber == kSpider) {
        if (variant == 1)
            step += 0.1;
        if (variant == 2)
            step += 0.2;
    }

    double& iq = players.iq[currentPlayer];
    double next = iq + sign * step;
    if (next < kLowestIq)
        next = kLowestIq;
    if (next > kHighestIq)
        next = kHighestIq;
    if (next == iq)
        return false;
    iq = next;
    return true;
}

bool AbandonCostsLoss(int gameNumber, const LiveSettings& settings)
{
    if (settings.Get(StatisticsExact) != 1)
        return false;
    if (gameNumber < 0 || gameNumber > kLastFortune)
        return false;
    return gameNumber != kSpider && gameNumber != kMemory &&
           !(gameNumber >= kFirstFortune && gameNumber <= kLastFortune);
}

}  // namespace tamlo
