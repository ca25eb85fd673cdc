#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tamlo {

// The line that tells a link the program wrote from an entry the user or a package put there.
constexpr std::string_view kDesktopLinkMark = "X-Tamlo-Link=true";

// Tamlo's desktop entry, the one installed as share/applications/tamlo.desktop, with its Exec
// lines starting `program` (quoted as the desktop entry rules ask), its icon `icon`, a theme
// name or an absolute file, and the mark of a link.
std::string DesktopEntryText(const std::filesystem::path& program, const std::string& icon = "tamlo");

// Writes the entry for `program` to `file`, making the folder when missing: the Start-menu and
// desktop links of the settings dialog. The icon is the build tree's when the program runs from
// there, else the installed theme icon. The file is made executable, which desktops ask of a
// launcher that lies on the desktop. False when the file could not be written.
bool WriteDesktopEntry(const std::filesystem::path& file, const std::filesystem::path& program);

}  // namespace tamlo
