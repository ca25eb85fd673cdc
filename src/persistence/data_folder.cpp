/*
 * Finds the user's data folder from environment variables, falling back to the home folder from
 * HOME or the password database.
 */
#include "data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace tamlo {

namespace {

const char* NonEmptyEnv(const char* name)
{
    const char* value = std::getenv(name);
    // An empty variable counts as unset.
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

std::filesystem::path HomeFolder()
{
    if (const char* home = NonEmptyEnv("HOME"))
        return home;
    // Used only when HOME is unset or empty.
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    // The last resort is relative to the working directory.
    return ".";
}

}  // namespace

std::filesystem::path UserDataFolder()
{
    // TAMLO_HOME is used as given, with no "tamlo" appended.
    if (const char* own = NonEmptyEnv("TAMLO_HOME"))
        return own;
    // A relative XDG_DATA_HOME is invalid by the base-directory rules and is ignored.
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "tamlo";
    }
    return HomeFolder() / ".local" / "share" / "tamlo";
}

}  // namespace tamlo
