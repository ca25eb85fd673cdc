#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tamlo {

// The folder of the running program's executable (symbolic links resolved).
std::filesystem::path RunningProgramFolder();

// Where the read-only files (Language/, Help/, Voices/) of an installed program lie, relative
// to its executable's folder: "../share/tamlo" for the usual games/ (or bin/) and share/ of a
// prefix.
std::filesystem::path InstalledResourcePath();

struct ResourceLookup {
    std::filesystem::path folder;  // the folder to read from; the program's own when none was found
    bool found = false;
    std::vector<std::filesystem::path> tried;
};

// The one place that decides where the read-only files are: beside the executable in the build
// tree, else `installedRelative` from it. A folder counts when it holds Language/.
ResourceLookup FindResourceFolder(const std::filesystem::path& programFolder,
                                  const std::filesystem::path& installedRelative = InstalledResourcePath());

// One line for standard error when the lookup found nothing.
std::string MissingResourcesMessage(const ResourceLookup& lookup);

struct DataFolderCheck {
    bool usable = false;
    std::string problem;  // a line for the user when not usable
};

// Makes the user's data folder when it is missing and says whether the program may write in
// it: it must be a writable folder and lie outside the program's own folders (the executable's
// and the read-only files'), which are never written to, whatever the environment says.
DataFolderCheck PrepareDataFolder(const std::filesystem::path& dataFolder,
                                  const std::vector<std::filesystem::path>& programFolders);

}  // namespace tamlo
