#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tamlo::sim {

// tamlo-sim solve: the exact value of a two-player ending of game 0 and its best move.
int SolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tamlo::sim
