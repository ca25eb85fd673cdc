#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tamlo::sim {

// tamlo-sim deal: deals one game headless and prints the position as JSON.
int DealCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tamlo::sim
