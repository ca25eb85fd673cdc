#pragma once

#include <filesystem>

namespace tamlo {

// Where the user's files live: $TAMLO_HOME when set, else $XDG_DATA_HOME/tamlo, else
// ~/.local/share/tamlo.
std::filesystem::path UserDataFolder();

}  // namespace tamlo
