#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tamlo::sim {

// tamlo-sim players list|add|use|rename|delete|check: the players table and its password dialog
// on the data folder's settings file. A password is read from the first line of `in`.
int PlayersCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace tamlo::sim
