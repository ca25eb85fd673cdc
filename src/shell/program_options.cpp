/*
 * Turns the program's command-line arguments into ProgramOptions and builds the version and help
 * texts. Each argument is tried in turn as --settings or --network, then against the kOptions
 * table, then as a Qt option to be skipped with its value, and is otherwise kept as the first
 * unknown argument. The same kOptions table also lays out the option list in HelpText.
 */
#include "program_options.h"

#include <algorithm>
#include <string_view>

#include "tamlo_version.h"

namespace tamlo {

namespace {

// A table row; shortName is empty when there is no short form, and the two dialog rows carry Run
// so they never change the action.
struct OptionRow {
    const char* longName;
    const char* shortName;
    ProgramAction action;
    const char* help;
};

constexpr OptionRow kOptions[] = {
    {"--help", "-h", ProgramAction::Help, "print these options and where Tamlo keeps its files, and exit"},
    {"--version", "-v", ProgramAction::Version, "print the version and exit"},
    {"--settings[=NAME]", "", ProgramAction::Run,
     "open the settings dialog, at the page or control NAME; a running Tamlo opens its own"},
    {"--network[=NAME]", "", ProgramAction::Run,
     "open the network game dialog, the focus on control NAME; a running Tamlo opens its own"},
};

constexpr std::string_view kSettingsOption = "--settings";
constexpr std::string_view kNetworkOption = "--network";

// "--option" or "--option=VALUE": true, and the value.
bool DialogOption(const std::string& arg, std::string_view option, std::string& value)
{
    // "--settings" gives an empty value, "--settings=TabSheetAssistant" gives "TabSheetAssistant",
    // and "--settingsX" is no match; the value string is left untouched on no match, so the last
    // matching argument wins.
    if (arg != option && !arg.starts_with(std::string(option) + "="))
        return false;
    value = arg.size() > option.size() ? arg.substr(option.size() + 1) : "";
    return true;
}

// The options Qt's application object takes off the command line itself, with one dash or two;
// the first group is followed by a value (or "=value").
constexpr std::string_view kQtOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger", "qwindowgeometry", "qwindowicon",
    "qwindowtitle", "session", "display", "geometry", "style", "stylesheet", "name", "title"};
// Qt flags take no value; an attached "=value" makes them unknown.
constexpr std::string_view kQtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// 0: not Qt's; 1: a Qt flag or an option with its "=value"; 2: a Qt option whose value follows.
int QtOptionWords(const std::string& arg)
{
    // "-style" gives 2 (its value is the next word), "--style=fusion" and "-reverse" give 1, and
    // "-", "--" or "-reverse=x" give 0.
    if (arg.size() < 2 || arg[0] != '-')
        return 0;
    std::string_view name(arg);
    name.remove_prefix(name.starts_with("--") ? 2 : 1);
    const std::size_t equals = name.find('=');
    const bool valueAttached = equals != std::string_view::npos;
    name = name.substr(0, equals);
    for (std::string_view option : kQtOptionsWithValue)
        if (name == option)
            return valueAttached ? 1 : 2;
    for (std::string_view flag : kQtFlags)
        if (name == flag && !valueAttached)
            return 1;
    return 0;
}

}  // namespace

ProgramOptions ParseProgramOptions(const std::vector<std::string>& args)
{
    ProgramOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Compares against each row's names; the dialog rows' names with "[=NAME]" only match that
        // literal text.
        const OptionRow* match = nullptr;
        for (const OptionRow& row : kOptions)
            if (arg == row.longName || arg == row.shortName)
                match = &row;
        // The dialog options are checked before the table, so their arguments always set the flag
        // and target.
        if (DialogOption(arg, kSettingsOption, options.settingsTarget)) {
            options.openSettings = true;
        } else if (DialogOption(arg, kNetworkOption, options.networkTarget)) {
            options.openNetwork = true;
        } else if (match != nullptr) {
            // Only the first Help or Version argument counts: "--version --help" gives Version.
            if (options.action == ProgramAction::Run)
                options.action = match->action;
        } else if (const int words = QtOptionWords(arg); words > 0) {
            // Skips the value word as well; when the option is the last argument, i moves past the
            // end and the loop stops.
            i += words - 1;
        } else if (options.unknown.empty()) {
            // Only the first unrecognised argument is kept.
            options.unknown = arg;
        }
    }
    return options;
}

std::string VersionText()
{
    return std::string("tamlo ") + TAMLO_VERSION_TEXT;
}

std::string HelpText(const std::filesystem::path& resourceFolder, bool resourcesFound,
                     const std::filesystem::path& dataFolder)
{
    std::string text =
        "Usage: tamlo [OPTION]\n"
        "Durak and seventy other card games at a green card table.\n"
        "\n"
        "Options:\n";
    for (const OptionRow& row : kOptions) {
        // A row without a short name gets four blanks instead of "-x, ", so the long names line
        // up.
        std::string names = std::string("  ") + row.shortName + (*row.shortName != '\0' ? ", " : "    ") + row.longName;
        // The names are padded to 18 columns, and always at least two blanks longer: "  -h,
        // --help" (12) becomes 18, and "      --settings[=NAME]" (23) becomes 25.
        names.resize(std::max<std::size_t>(names.size() + 2, 18), ' ');
        text += names + row.help + "\n";
    }
    text += "Qt's own options (-platform, -style, ...) are taken as well.\n\n";
    // When resourcesFound is false, the folder is not shown at all.
    text += "Program files: " + (resourcesFound ? resourceFolder.string() : std::string("not found")) + "\n";
    text += "Data folder:   " + dataFolder.string() + " (TAMLO_HOME sets another)\n";
    text += "\nSee man tamlo for more.\n";
    return text;
}

}  // namespace tamlo
