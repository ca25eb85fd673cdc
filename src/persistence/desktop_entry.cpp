#include "desktop_entry.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <system_error>

namespace tamlo {

extern const char kDesktopTemplate[];

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kExecKey = "Exec=tamlo";
constexpr std::string_view kIconKey = "Icon=";
// Where the build puts the program's icon, relative to the executables.
constexpr const char* kBuildTreeIcon = "icons/hicolor/scalable/apps/tamlo.svg";

// An Exec argument: always quoted; inside the quotes ", `, $ and \ take a backslash, and a
// percent sign is doubled so that it is not read as a field code. The backslashes are then
// doubled once more by the escaping of every string value of the file.
std::string ExecArgument(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '\\')
            quoted += "\\\\\\\\";
        else if (c == '"' || c == '`' || c == '$')
            quoted += "\\\\" + std::string(1, c);
        else if (c == '%')
            quoted += "%%";
        else
            quoted += c;
    }
    return quoted + '"';
}

}  // namespace

std::string DesktopEntryText(const fs::path& program, const std::string& icon)
{
    std::istringstream lines(kDesktopTemplate);
    std::string text;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(kExecKey))
            line = "Exec=" + ExecArgument(program.string()) + line.substr(kExecKey.size());
        else if (line.starts_with(kIconKey))
            line = std::string(kIconKey) + icon;
        text += line + '\n';
        if (line == "[Desktop Entry]")
            text += std::string(kDesktopLinkMark) + '\n';
    }
    return text;
}

bool WriteDesktopEntry(const fs::path& file, const fs::path& program)
{
    std::error_code error;
    const fs::path buildTreeIcon = program.parent_path() / kBuildTreeIcon;
    const std::string icon = fs::is_regular_file(buildTreeIcon, error) ? buildTreeIcon.string() : "tamlo";
    fs::create_directories(file.parent_path(), error);
    fs::path temporary = file;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << DesktopEntryText(program, icon);
        if (!out.flush())
            return false;
    }
    if (::chmod(temporary.c_str(), 0755) != 0) {
        fs::remove(temporary, error);
        return false;
    }
    fs::rename(temporary, file, error);
    if (!error)
        return true;
    fs::remove(temporary, error);
    return false;
}

}  // namespace tamlo
