/*
 * Finds the folders the program reads from and checks the folder it writes to. The executable's
 * folder comes from /proc/self/exe. FindResourceFolder then tries that folder and a path relative
 * to it, and the first one holding Language/ wins. PrepareDataFolder first makes sure the data
 * folder does not lie inside any program folder, and only then creates it and tests that it can be
 * written.
 */
#include "program_files.h"

#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <system_error>

namespace tamlo {

namespace fs = std::filesystem;

namespace {

// Resolves symbolic links in the part of the path that exists and removes "." and ".." steps. On
// any error it falls back to the path as given, only normalised lexically, so the comparison still
// works on paths that cannot be resolved.
fs::path Normal(const fs::path& path)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    const fs::path canonical = fs::weakly_canonical(error ? path : absolute, error);
    return (error ? path : canonical).lexically_normal();
}

// `inner` is `outer` or lies somewhere below it.
bool WithinFolder(const fs::path& inner, const fs::path& outer)
{
    const fs::path a = Normal(inner);
    const fs::path b = Normal(outer);
    // Compares whole path elements, so /opt/tamlo2 is not inside /opt/tamlo. The result is true
    // when every element of `b` matches the start of `a`; for example, /opt/tamlo/data against
    // /opt/tamlo is true.
    auto [mismatch, rest] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
    // A trailing separator leaves an empty last element in `b`.
    return mismatch == b.end() || (std::next(mismatch) == b.end() && mismatch->empty());
}

}  // namespace

fs::path RunningProgramFolder()
{
    std::error_code error;
    // If the link cannot be read, the current working directory stands in for the program's
    // folder.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::current_path(error) : program.parent_path();
}

fs::path InstalledResourcePath()
{
    // The relative path is fixed at build time by the TAMLO_INSTALLED_RESOURCES macro.
    return TAMLO_INSTALLED_RESOURCES;
}

ResourceLookup FindResourceFolder(const fs::path& programFolder, const fs::path& installedRelative)
{
    ResourceLookup lookup;
    // The order matters: the build tree beside the executable wins over the installed location. An
    // absolute `installedRelative` replaces the program folder entirely under the rules of
    // operator/.
    for (const fs::path& candidate : {programFolder, (programFolder / installedRelative).lexically_normal()}) {
        lookup.tried.push_back(candidate);
        std::error_code error;
        if (fs::is_directory(candidate / "Language", error)) {
            lookup.folder = candidate;
            lookup.found = true;
            return lookup;
        }
    }
    // When neither candidate holds Language/, `found` stays false and the executable's folder is
    // still returned, so callers always get a path.
    lookup.folder = programFolder;
    return lookup;
}

std::string MissingResourcesMessage(const ResourceLookup& lookup)
{
    std::string where;
    // Joins the candidates tried, so two folders A and B read "neither in A nor in B".
    for (const fs::path& folder : lookup.tried) where += (where.empty() ? "" : " nor in ") + folder.string();
    return "tamlo: the program's own files (Language/, Help/, Voices/) are neither in " + where +
           "; Tamlo runs with its built-in Russian texts, without voices and without help";
}

DataFolderCheck PrepareDataFolder(const fs::path& dataFolder, const std::vector<fs::path>& programFolders)
{
    DataFolderCheck check;
    for (const fs::path& folder : programFolders) {
        // Empty entries are skipped. This check runs before create_directories, so no folder is
        // ever created inside the program's own files.
        if (!folder.empty() && WithinFolder(dataFolder, folder)) {
            check.problem = "tamlo: the data folder " + dataFolder.string() + " lies among the program's own files (" +
                            folder.string() + "), which Tamlo never writes to";
            return check;
        }
    }
    std::error_code error;
    fs::create_directories(dataFolder, error);
    // The is_directory test also catches a path that already exists as an ordinary file.
    if (error || !fs::is_directory(dataFolder, error)) {
        check.problem = "tamlo: the data folder " + dataFolder.string() + " cannot be created" +
                        (error ? " (" + error.message() + ")" : std::string());
        return check;
    }
    // Both write and search permission are needed to create files inside the folder.
    if (::access(dataFolder.c_str(), W_OK | X_OK) != 0) {
        check.problem = "tamlo: the data folder " + dataFolder.string() + " is not writable";
        return check;
    }
    check.usable = true;
    return check;
}

}  // namespace tamlo
