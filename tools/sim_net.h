#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tamlo::sim {

// tamlo-sim net: a headless player on the window's network core, server or client, over TCP.
int NetCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tamlo::sim
