#include <iostream>
#include <string>
#include <vector>

#include "sim_commands.h"

int main(int argc, char* argv[])
{
    std::vector<std::string> args(argv + 1, argv + argc);
    return tamlo::sim::RunCommand(args, std::cout, std::cerr);
}
