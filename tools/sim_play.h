#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "sorting.h"
#include "turnflow.h"

namespace tamlo {
class DurakModule;
class FixedClock;
struct Session;
}  // namespace tamlo

namespace tamlo::sim {

// tamlo-sim play: Durak games with the computer in every seat, seat 0 included.
int PlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Seat 0's own style and level; −1 takes computer 1's.
struct SeatZeroStyle {
    int style = -1;
    int level = -1;
};

// One action of the human's seat, chosen by the computer players' own choices on a view of the
// table in which seat 0 and seat 1 have changed places, and fed in through HumanCard and
// MoveButton so that the turn flow judges it like a click. `stalled`: the table has taken bout
// after bout, so seat 0 leads a card its defender can cover and covers whatever it can. False
// when no action of the human changes the table. `own` sets how seat 0 plays.
bool PlaySeatZero(Session& session, DurakModule& durak, bool stalled = false, SeatZeroStyle own = {});

struct SeatTally {
    std::int64_t wins = 0;
    std::int64_t losses = 0;
    std::int64_t draws = 0;
};

struct SelfPlayResult {
    std::int64_t games = 0;
    std::array<SeatTally, kMaxPlayers> seats{};
    std::int64_t bouts = 0;
    std::int64_t stuck = 0;  // games that ran out of actions without an end
    // With verdicts asked for: games that reached a bout start with an empty stock where the exact
    // ending serves, and those in which seat 1 got less than the first such verdict promised it.
    std::int64_t endgames = 0;
    std::int64_t endingsThrown = 0;
};

// A game of Durak ends long before this many actions of the human; more means it cannot end.
constexpr int kMostActions = 20000;

// Plays `games` games of the session's current Durak game, the k-th dealt with the clock at
// second seed + k; each next deal is taken from what the last game end asked for. `watcher`
// sees every event of the turn flow as it happens. A game still going after `mostActions`
// actions of seat 0 is counted as stuck and left. Seat 0 plays as `own` says.
SelfPlayResult PlayGames(Session& session, DurakModule& durak, FixedClock& clock, std::uint32_t seed,
                         std::int64_t games, DurakObserver* watcher = nullptr, int mostActions = kMostActions,
                         SeatZeroStyle own = {}, bool verdicts = false);

}  // namespace tamlo::sim
