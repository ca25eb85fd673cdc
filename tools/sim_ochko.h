#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "ochko.h"

namespace tamlo {
class FixedClock;
struct Session;
}  // namespace tamlo

namespace tamlo::sim {

// Whether game G is Ochko's (its row names the Ochko module).
bool IsOchkoGame(int game);

// tamlo-sim play for Ochko.
int OchkoPlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The move log of an Ochko game, one JSON object a line.
class OchkoLog final : public OchkoObserver {
public:
    OchkoLog(const Session& session, const OchkoModule& ochko, std::ostream& out)
        : session_(session), ochko_(ochko), out_(out)
    {
    }
    void Dealt() override;
    void Took(int player, int card, int slot) override;
    void Passed() override;
    void Planned(const OchkoPlan& plan) override;
    void Exchanged(const std::array<int, 2>& gave, const std::array<int, 2>& took,
                   const std::array<int, 2>& slots) override;
    void Opened() override;
    void Ended(int result, const std::array<std::int32_t, 2>& totals) override;

private:
    const Session& session_;
    const OchkoModule& ochko_;
    std::ostream& out_;
};

// Seat 0's target total for a game: 14 … 20 from the game stream.
int OchkoTarget(Session& session);
// One press of seat 0 in a network game: "Взять еще" while its total is below `target`, then
// "Передать ход", then "Открыть карты" (the server's). False: no button takes a press now.
bool PressOchkoButton(Session& session, OchkoModule& ochko, int target);

struct OchkoTally {
    std::int64_t games = 0;
    std::int64_t wins = 0;    // the human's (seat 0)
    std::int64_t losses = 0;
    std::int64_t noWinner = 0;
    std::int64_t cheats = 0;  // computer turns that cheated
};

// Plays `games` games, game k dealt at clock second seed + k, seat 0 through the panel's buttons:
// a target of 14 … 20 drawn from the game stream, "Взять еще" while below it, then "Передать ход"
// and "Открыть карты". The clock reads `minutes` after the deal whenever the computer decides.
// `log`, when given, hears the game.
OchkoTally PlayOchko(Session& session, OchkoModule& ochko, FixedClock& clock, std::uint32_t seed, std::int64_t games,
                     int minutes, OchkoObserver* log);

}  // namespace tamlo::sim
