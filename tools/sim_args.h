#pragma once

#include <array>
#include <filesystem>
#include <fstream>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "clock.h"
#include "game_modules.h"
#include "session.h"
#include "settings_catalogue.h"
#include "table_view.h"

namespace tamlo::sim {

constexpr int kVariantCount = 8;
constexpr long long kLargestSeed = 0xFFFFFFFFll;

// A whole decimal number within [low, high].
bool ParseInt(std::string_view text, long long low, long long high, long long& value);

struct Setting {
    int number;
    int value;
};

// The options of the commands that deal a game: --game, --variant, --players, --seed and
// --set NUM=VALUE (repeatable).
struct GameOptions {
    long long game = -1;
    long long variant = -1;  // −1: the first variant the menu offers
    long long players = -1;  // −1: the setting's
    long long seed = 0;
    std::array<Setting, kSettingCount> settings{};
    int settingCount = 0;
};

enum class OptionRead { Taken, NotMine, Failed };

// Reads args[i] and its value args[i + 1] when args[i] is one of the game options. Failed: the
// value is missing or out of range (the reason is written to `err`).
OptionRead ReadGameOption(const std::vector<std::string>& args, std::size_t i, GameOptions& options, std::ostream& err);

// ReadGameOption for a command's own loop: false, with the reason's first line (or "unknown
// option") written to `err`, unless the option was taken.
bool TakeGameOption(const std::vector<std::string>& args, std::size_t i, GameOptions& options, std::ostream& err);

// After the options are read: --game was given, `accepts` takes it, and the variant (filled in
// when missing) is one the menu offers for it.
bool CheckGameOptions(GameOptions& options, const char* command, bool (*accepts)(int game), std::ostream& err);

// The value after the flag args[i]; null, with the reason on `err`, when it is missing.
const std::string* FlagValue(const std::vector<std::string>& args, std::size_t i, std::ostream& err);
// Says that the flag refuses the value; always false.
bool RefuseValue(const std::string& flag, const std::string& text, std::ostream& err);

// The two above for commands that print one line of reason and no usage text: true when the
// option was taken (or the options hold); else the reason's first line is written to `err`.
bool TakeGameOption(const std::vector<std::string>& args, std::size_t i, GameOptions& options, std::ostream& err);
bool GameOptionsHold(GameOptions& options, const char* command, bool (*accepts)(int game), std::ostream& err);

// The chosen game, variant, players and settings as the session's live settings (nothing is
// written to the settings file).
void ApplyGameOptions(const GameOptions& options, Session& session);

// Opens the --log file `path` for writing, emptied; an empty path asks for no log and opens
// nothing. False, with the reason in `err`, when it cannot be written.
bool OpenLogFile(const std::string& path, std::ofstream& file, std::ostream& err);

// A folder the commands name for a settings file they never open.
std::filesystem::path UnusedFolder();

// A whole table without a window for the commands that play: the clock fixed at the seed's
// second, nothing shown, the settings file in `folder`, every module installed, no card animation.
struct SimTable {
    SimTable(long long seed, const std::filesystem::path& folder)
        : clock(seed),
          store(folder),
          session(std::make_unique<Session>(clock, view, store)),
          modules(std::make_unique<GameModules>())
    {
        InstallGameModules(*session, *modules);
        session->settings.Set(CardAnimation, 0);
    }
    FixedClock clock;
    NullTableView view;
    SettingsStore store;
    std::unique_ptr<Session> session;
    std::unique_ptr<GameModules> modules;
};

}  // namespace tamlo::sim
