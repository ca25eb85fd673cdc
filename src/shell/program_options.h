#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tamlo {

enum class ProgramAction { Run, Help, Version };

struct ProgramOptions {
    ProgramAction action = ProgramAction::Run;
    std::string unknown;  // the first argument that is neither ours nor Qt's
    bool openSettings = false;   // --settings[=NAME]: the settings dialog once the window is up
    std::string settingsTarget;  // NAME: the page or control it opens at
    bool openNetwork = false;    // --network[=NAME]: the network dialog once the window is up
    std::string networkTarget;   // NAME: the control that takes the focus
};

// Reads tamlo's own options from the arguments after the program's name, before Qt starts, so
// that --help, --version and a wrong option answer without a display. Qt's own options
// (-platform, -style, …) are passed over and left to Qt.
ProgramOptions ParseProgramOptions(const std::vector<std::string>& args);

// "tamlo 1.2.3 (commit)": the version the About box shows.
std::string VersionText();

// The usage, the options, and where the program reads and writes its files.
std::string HelpText(const std::filesystem::path& resourceFolder, bool resourcesFound,
                     const std::filesystem::path& dataFolder);

}  // namespace tamlo
