/*
 * Parses and checks the game options that the tamlo-sim commands share, then turns them into a
 * session's live settings. ReadGameOption reads one flag and its value into a GameOptions.
 * CheckGameOptions then requires a game, tests it against the caller's predicate and fills in a
 * missing variant. ApplyGameOptions copies the result into a Session, so the options must be read
 * and checked before they are applied. TakeGameOption and GameOptionsHold wrap the reader and the
 * checker so that only the first line of a reason reaches the caller's stream.
 */
#include "sim_args.h"

#include <sstream>

#include <charconv>
#include <ostream>
#include <sstream>

#include "catalogue.h"
#include "session.h"
#include "sorting.h"

namespace tamlo::sim {

namespace {

// The first variant the menu offers for the game.
int FirstVariant(int game)
{
    // Variants are tried in ascending order, so the lowest one with a catalogue entry wins: if
    // only variants 3 and 5 exist for the game, 3 is returned.
    for (int variant = 0; variant < kVariantCount; ++variant)
        if (FindCatalogueEntry(variant, game) >= 0)
            return variant;
    // When no variant has an entry, 0 comes back, and the catalogue lookup in CheckGameOptions
    // then refuses it.
    return 0;
}

// "NUM=VALUE" with NUM a setting and VALUE within its range.
bool ParseSetting(const std::string& text, Setting& setting, std::ostream& err)
{
    // Only the first '=' splits the text, so any later '=' stays in the value part, which then
    // fails ParseInt.
    const auto equals = text.find('=');
    long long number = 0;
    long long value = 0;
    // A missing '=' or a number outside 0 … kSettingCount − 1 fails before the catalogue is
    // indexed, so kSettingsCatalogue[number] below stays in range.
    if (equals == std::string::npos ||
        !ParseInt(std::string_view(text).substr(0, equals), 0, kSettingCount - 1, number)) {
        err << "tamlo-sim: --set needs NUM=VALUE with NUM 0 … " << kSettingCount - 1 << ": " << text << "\n";
        return false;
    }
    const int maximum = kSettingsCatalogue[number].maximum;
    // The value's upper bound is the chosen setting's own catalogue maximum: "12=5" passes only
    // when setting 12 allows at least 5.
    if (!ParseInt(std::string_view(text).substr(equals + 1), 0, maximum, value)) {
        err << "tamlo-sim: setting " << number << " takes 0 … " << maximum << ": " << text << "\n";
        return false;
    }
    setting = Setting{static_cast<int>(number), static_cast<int>(value)};
    return true;
}

}  // namespace

// std::from_chars takes an optional minus but no plus sign or spaces. Empty text and overflow give
// an error code, and ptr == end rejects trailing text such as "12x". value is written whenever
// digits parse, even if the range test then returns false.
bool ParseInt(std::string_view text, long long low, long long high, long long& value)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && value >= low && value <= high;
}

OptionRead ReadGameOption(const std::vector<std::string>& args, std::size_t i, GameOptions& options, std::ostream& err)
{
    const std::string& flag = args[i];
    // Any other flag is left alone, and args[i + 1] is not consumed, so the caller's own parser
    // can handle it.
    if (flag != "--game" && flag != "--variant" && flag != "--players" && flag != "--seed" && flag != "--set")
        return OptionRead::NotMine;
    if (i + 1 >= args.size()) {
        err << "tamlo-sim: " << flag << " needs a value\n";
        return OptionRead::Failed;
    }
    const std::string& text = args[i + 1];
    if (flag == "--set") {
        // The array has one slot per setting number. A repeated NUM still takes a slot; applied in
        // order, the later one wins.
        if (options.settingCount >= kSettingCount) {
            err << "tamlo-sim: too many --set\n";
            return OptionRead::Failed;
        }
        // The slot is parsed in place, but the count grows only on success, so a refused --set
        // leaves its slot free for overwriting.
        if (!ParseSetting(text, options.settings[options.settingCount], err))
            return OptionRead::Failed;
        ++options.settingCount;
        return OptionRead::Taken;
    }
    bool ok = false;
    // Each flag parses straight into its own field with its own range, for example 2 … kMaxPlayers
    // for --players. The last branch can only be --seed.
    if (flag == "--game")
        ok = ParseInt(text, 0, kGameNumberLimit - 1, options.game);
    else if (flag == "--variant")
        ok = ParseInt(text, 0, kVariantCount - 1, options.variant);
    else if (flag == "--players")
        ok = ParseInt(text, 2, kMaxPlayers, options.players);
    else
        ok = ParseInt(text, 0, kLargestSeed, options.seed);
    if (!ok) {
        err << "tamlo-sim: bad value for " << flag << ": " << text << "\n";
        return OptionRead::Failed;
    }
    return OptionRead::Taken;
}

bool CheckGameOptions(GameOptions& options, const char* command, bool (*accepts)(int game), std::ostream& err)
{
    // game keeps its −1 default when --game never appeared.
    if (options.game < 0) {
        err << "tamlo-sim: " << command << " needs --game\n";
        return false;
    }
    const int game = static_cast<int>(options.game);
    if (!accepts(game)) {
        err << "tamlo-sim: " << command << " does not serve game " << game << "\n";
        return false;
    }
    // A variant still at −1 is replaced by the menu's first one; this write is why options is
    // taken by non-const reference.
    if (options.variant < 0)
        options.variant = FirstVariant(game);
    // Both an explicit variant and a filled-in one must have a catalogue entry. A game with no
    // entries fails here with variant 0.
    if (FindCatalogueEntry(static_cast<int>(options.variant), game) < 0) {
        err << "tamlo-sim: game " << game << " has no variant " << options.variant << "\n";
        return false;
    }
    return true;
}

void ApplyGameOptions(const GameOptions& options, Session& session)
{
    session.gameNumber = static_cast<int>(options.game);
    session.gameVariant = static_cast<int>(options.variant);
    // players stays −1 unless --players was given. The setting holds the count less two, so 4
    // players store 2.
    if (options.players > 0)
        session.settings.Set(DurakPlayersMinusTwo, static_cast<int>(options.players) - 2);
    // --set values are applied after --players and in the order given, so a --set on the same
    // setting overrides it.
    for (int i = 0; i < options.settingCount; ++i)
        session.settings.Set(options.settings[i].number, options.settings[i].value);
}

const std::string* FlagValue(const std::vector<std::string>& args, std::size_t i, std::ostream& err)
{
    if (i + 1 < args.size())
        return &args[i + 1];
    err << "tamlo-sim: " << args[i] << " needs a value\n";
    return nullptr;
}

bool RefuseValue(const std::string& flag, const std::string& text, std::ostream& err)
{
    err << "tamlo-sim: bad value for " << flag << ": " << text << "\n";
    return false;
}

bool TakeGameOption(const std::vector<std::string>& args, std::size_t i, GameOptions& options, std::ostream& err)
{
    // The reason is collected privately so that only its first line is passed on to err.
    std::ostringstream reason;
    const OptionRead read = ReadGameOption(args, i, options, reason);
    if (read == OptionRead::Taken)
        return true;
    const std::string text = reason.str();
    // NotMine writes no reason, so the unknown-option line is built here. Every reason
    // ReadGameOption writes ends in '\n', so the cut keeps exactly its first whole line.
    err << (read == OptionRead::NotMine ? "tamlo-sim: unknown option " + args[i] + "\n"
                                        : text.substr(0, text.find('\n') + 1));
    return false;
}

bool OpenLogFile(const std::string& path, std::ofstream& file, std::ostream& err)
{
    // With an empty path the stream is never opened and the call counts as success.
    if (path.empty())
        return true;
    // trunc empties an existing file before the run writes to it.
    file.open(path, std::ios::out | std::ios::trunc);
    if (file)
        return true;
    err << "tamlo-sim: cannot write " << path << "\n";
    return false;
}

std::filesystem::path UnusedFolder()
{
    // std::filesystem::temp_directory_path throws filesystem_error when no temporary folder can be
    // found.
    return std::filesystem::temp_directory_path() / "tamlo-sim-unused";
}

bool GameOptionsHold(GameOptions& options, const char* command, bool (*accepts)(int game), std::ostream& err)
{
    // As in TakeGameOption, the checker's reason is gathered first and cut to its first line.
    std::ostringstream reason;
    if (CheckGameOptions(options, command, accepts, reason))
        return true;
    const std::string text = reason.str();
    err << text.substr(0, text.find('\n') + 1);
    return false;
}

}  // namespace tamlo::sim
