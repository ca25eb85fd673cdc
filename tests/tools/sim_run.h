#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "sim_commands.h"

namespace tamlo::sim {

// One tamlo-sim command line run in-process: its exit code and what it printed.
struct SimRun {
    int code;
    std::string out;
    std::string err;
};

inline SimRun Sim(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    const int code = RunCommand(args, out, err);
    return {code, out.str(), err.str()};
}

}  // namespace tamlo::sim
