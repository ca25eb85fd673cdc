#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tamlo::sim {

// tamlo-sim render: composes a table offscreen and writes it as a PNG.
int RenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tamlo::sim
