#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tamlo::sim {

// Runs one tamlo-sim command line (without the program name). Output goes to `out`, usage and
// errors to `err`; the answer is the process exit code.
int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tamlo::sim
