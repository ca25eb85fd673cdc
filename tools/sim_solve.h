#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tamlo::sim {

// tamlo-sim solve: the exact value of a two-player ending of game 0 and its best move.
int EndgameSolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// Whether a `solve` asks about a Durak ending (it names hands, or a game other than the patience
// games') rather than a patience deal.
bool EndgameArgsAsked(const std::vector<std::string>& args);

}  // namespace tamlo::sim
