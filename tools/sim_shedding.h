#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tamlo::sim {

// Whether `tamlo-sim play --game G` plays a shedding game (Eights, Nine).
bool IsSheddingPlay(int game);
// tamlo-sim play for those games: seat 0 through the person's clicks against the computer.
int SheddingPlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tamlo::sim
