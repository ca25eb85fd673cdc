/*
 * Entry point of tamlo-sim: it prints the version for a lone --version and passes every other
 * argument list to RunCommand.
 */
#include <iostream>
#include <string>
#include <vector>

#include "sim_commands.h"
#include "tamlo_version.h"

int main(int argc, char* argv[])
{
    // The program name is dropped, so args[0] is the command word.
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--version") {
        std::cout << "tamlo-sim " << TAMLO_VERSION_TEXT << "\n";
        return 0;
    }
    return tamlo::sim::RunCommand(args, std::cout, std::cerr);
}
