#include "sim_deal.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <ostream>

#include "clock.h"
#include "game_modules.h"
#include "game_start.h"
#include "session.h"
#include "settings_catalogue.h"
#include "table_view.h"

namespace tamlo::sim {

namespace {

constexpr const char* kUsage =
    "usage: tamlo-sim deal --game G [--variant V] [--players N] [--seed S] [--set NUM=VALUE ...]\n"
    "  deals game G (0 … 45) headless, seeded as the clock second S would seed it (default 0),\n"
    "  and prints the position as one JSON object. --players sets the Durak players (2 … 6);\n"
    "  --set writes setting NUM (0 … 239) for this run, VALUE from 0 to the setting's maximum.\n";

constexpr int kVariantCount = 8;

bool ParseInt(std::string_view text, long long low, long long high, long long& value)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && value >= low && value <= high;
}

bool IsDealtGame(int game) { return game >= 0 && game <= kLastDealtCardGame; }

// The first variant the menu offers for the game.
int FirstVariant(int game)
{
    for (int variant = 0; variant < kVariantCount; ++variant)
        if (FindCatalogueEntry(variant, game) >= 0)
            return variant;
    return 0;
}

struct Setting {
    int number;
    int value;
};

struct DealRequest {
    long long game = -1;
    long long variant = -1;
    long long players = -1;
    long long seed = 0;
    std::array<Setting, kSettingCount> settings{};
    int settingCount = 0;
};

// "NUM=VALUE" with NUM a setting and VALUE within its range.
bool ParseSetting(const std::string& text, Setting& setting, std::ostream& err)
{
    const auto equals = text.find('=');
    long long number = 0;
    long long value = 0;
    if (equals == std::string::npos ||
        !ParseInt(std::string_view(text).substr(0, equals), 0, kSettingCount - 1, number)) {
        err << "tamlo-sim: --set needs NUM=VALUE with NUM 0 … " << kSettingCount - 1 << ": " << text << "\n";
        return false;
    }
    const int maximum = kSettingsCatalogue[number].maximum;
    if (!ParseInt(std::string_view(text).substr(equals + 1), 0, maximum, value)) {
        err << "tamlo-sim: setting " << number << " takes 0 … " << maximum << ": " << text << "\n";
        return false;
    }
    setting = Setting{static_cast<int>(number), static_cast<int>(value)};
    return true;
}

bool ParseRequest(const std::vector<std::string>& args, DealRequest& request, std::ostream& err)
{
    for (std::size_t i = 1; i < args.size(); i += 2) {
        const std::string& flag = args[i];
        if (i + 1 >= args.size()) {
            err << "tamlo-sim: " << flag << " needs a value\n" << kUsage;
            return false;
        }
        const std::string& text = args[i + 1];
        bool ok = false;
        if (flag == "--game") {
            ok = ParseInt(text, 0, kGameNumberLimit - 1, request.game);
        } else if (flag == "--variant") {
            ok = ParseInt(text, 0, kVariantCount - 1, request.variant);
        } else if (flag == "--players") {
            ok = ParseInt(text, 2, kMaxPlayers, request.players);
        } else if (flag == "--seed") {
            ok = ParseInt(text, 0, 0xFFFFFFFFll, request.seed);
        } else if (flag == "--set") {
            if (request.settingCount >= kSettingCount) {
                err << "tamlo-sim: too many --set\n";
                return false;
            }
            if (!ParseSetting(text, request.settings[request.settingCount], err))
                return false;
            ++request.settingCount;
            continue;
        } else {
            err << "tamlo-sim: unknown option " << flag << "\n" << kUsage;
            return false;
        }
        if (!ok) {
            err << "tamlo-sim: bad value for " << flag << ": " << text << "\n";
            return false;
        }
    }
    if (request.game < 0) {
        err << "tamlo-sim: deal needs --game\n" << kUsage;
        return false;
    }
    if (!IsDealtGame(static_cast<int>(request.game))) {
        err << "tamlo-sim: game " << request.game << " has no deal\n";
        return false;
    }
    const int game = static_cast<int>(request.game);
    if (request.variant < 0)
        request.variant = FirstVariant(game);
    if (FindCatalogueEntry(static_cast<int>(request.variant), game) < 0) {
        err << "tamlo-sim: game " << game << " has no variant " << request.variant << "\n";
        return false;
    }
    return true;
}

void PrintPosition(const Session& session, const GameModules& modules, int players, std::ostream& out)
{
    const DurakState& state = modules.durak.state;
    out << "{\"game\":" << session.gameNumber << ",\"variant\":" << session.gameVariant << ",\"players\":" << players
        << ",\"trumps\":[";
    for (int p = 0; p < kMaxPlayers; ++p)
        out << (p ? "," : "") << state.trumps[p];
    out << "],\"first\":" << state.firstMover << ",\"defender\":" << state.defender << ",\"piles\":{";
    bool firstPile = true;
    for (int pile = 0; pile < kPileCount; ++pile) {
        if (session.table.pileCount[pile] == 0)
            continue;
        out << (firstPile ? "" : ",") << "\"" << pile << "\":[";
        firstPile = false;
        bool firstCard = true;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            if (!session.table.IsPresent(pile, slot))
                continue;
            out << (firstCard ? "" : ",") << session.table.CardCodeAt(pile, slot);
            firstCard = false;
        }
        out << "]";
    }
    out << "}}\n";
}

}  // namespace

int DealCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    DealRequest request;
    if (!ParseRequest(args, request, err))
        return 2;

    FixedClock clock(request.seed);
    NullTableView view;
    // A deal reads the live settings only; the store is never opened, so nothing is written.
    SettingsStore store(std::filesystem::temp_directory_path() / "tamlo-sim-unused");
    Session session(clock, view, store);
    GameModules modules;
    InstallGameModules(session, modules);
    session.gameNumber = static_cast<int>(request.game);
    session.gameVariant = static_cast<int>(request.variant);
    if (request.players > 0)
        session.settings.Set(DurakPlayersMinusTwo, static_cast<int>(request.players) - 2);
    for (int i = 0; i < request.settingCount; ++i)
        session.settings.Set(request.settings[i].number, request.settings[i].value);

    StartGame(session);

    int players = modules.durak.rules.players;
    if (!IsDurak(session.gameNumber))
        players = std::max<int>(2, kCardGameDeals[session.gameNumber - kFirstCardGame].hands);
    PrintPosition(session, modules, players, out);
    return 0;
}

}  // namespace tamlo::sim
