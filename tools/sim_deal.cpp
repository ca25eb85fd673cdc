#include "sim_deal.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "clock.h"
#include "game_modules.h"
#include "game_snapshot.h"
#include "game_start.h"
#include "language.h"
#include "program_files.h"
#include "session.h"
#include "sim_args.h"
#include "sim_patience.h"
#include "table_view.h"

namespace tamlo::sim {

namespace {

constexpr const char* kUsage =
    "usage: tamlo-sim deal --game G [--variant V] [--players N] [--seed S] [--set NUM=VALUE ...]\n"
    "  deals game G (0 … 45) headless, seeded as the clock second S would seed it (default 0),\n"
    "  and prints the position as one JSON object. --players sets the Durak players (2 … 6);\n"
    "  --set writes setting NUM (0 … 239) for this run, VALUE from 0 to the setting's maximum.\n";

bool IsDealtGame(int game)
{
    const ModuleId module = GameRowFor(game).module;
    return module == ModuleId::Durak || module == ModuleId::Czech || module == ModuleId::Cards ||
           module == ModuleId::Shedding;
}

bool ParseRequest(const std::vector<std::string>& args, GameOptions& request, std::ostream& err)
{
    for (std::size_t i = 1; i < args.size(); i += 2) {
        const OptionRead read = ReadGameOption(args, i, request, err);
        if (read == OptionRead::Failed) {
            err << kUsage;
            return false;
        }
        if (read == OptionRead::NotMine) {
            err << "tamlo-sim: unknown option " << args[i] << "\n" << kUsage;
            return false;
        }
    }
    if (!CheckGameOptions(request, "deal", IsDealtGame, err)) {
        err << kUsage;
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

int PlayersOf(const Session& session, const GameModules& modules)
{
    const int players = GameRowFor(session.gameNumber).players;
    return players == kDurakPlayers ? modules.durak.rules.players : players;
}

// A Durak deal is printed as play begins, before a computer that moves first has attacked.
class PrintWhenDealt final : public DurakObserver {
public:
    PrintWhenDealt(const Session& session, const GameModules& modules, std::ostream& out)
        : session_(session), modules_(modules), out_(out)
    {
    }
    void Dealt() override
    {
        PrintPosition(session_, modules_, PlayersOf(session_, modules_), out_);
        printed = true;
    }
    bool printed = false;

private:
    const Session& session_;
    const GameModules& modules_;
    std::ostream& out_;
};

}  // namespace

int DealCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    GameOptions request;
    if (!ParseRequest(args, request, err))
        return 2;

    FixedClock clock(request.seed);
    NullTableView view;
    // A deal reads the live settings only; the store is never opened, so nothing is written.
    SettingsStore store(std::filesystem::temp_directory_path() / "tamlo-sim-unused");
    Session session(clock, view, store);
    GameModules modules;
    InstallGameModules(session, modules);
    ApplyGameOptions(request, session);

    PrintWhenDealt printer(session, modules, out);
    modules.durak.flow.observer = &printer;
    StartGame(session);
    if (!printer.printed)
        PrintPosition(session, modules, PlayersOf(session, modules), out);
    return 0;
}

}  // namespace tamlo::sim

namespace tamlo::sim {

namespace {

constexpr int kLanguageEntryOfMessages = 505;

// The message dialog's text as the program shows it in Russian, from the program's language files.
std::string MessageText(int code)
{
    const ResourceLookup resources = FindResourceFolder(RunningProgramFolder());
    if (resources.found) {
        LanguageTable language;
        LoadLanguage(resources.folder, LanguageRussian, language);
        if (const std::string& text = language.Text(kLanguageEntryOfMessages + code); !text.empty())
            return text;
    }
    return "message " + std::to_string(code);
}

}  // namespace

int LoadCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 2) {
        err << "usage: tamlo-sim load FILE\n"
               "  checks a saved game as \"Открыть...\" does and prints its position like deal\n";
        return 2;
    }
    FixedClock clock(0);
    NullTableView view;
    SettingsStore store(std::filesystem::temp_directory_path() / "tamlo-sim-unused");
    Session session(clock, view, store);
    GameModules modules;
    InstallGameModules(session, modules);
    if (LoadSnapshot(session, SourceFile, args[1]) != LoadResult::Loaded) {
        err << MessageText(view.lastMessage) << "\n";
        return 2;
    }
    if (IsPatienceGame(session.gameNumber))
        PrintPatiencePosition(session, -1, out);
    else
        if (IsPatienceGame(session.gameNumber))
        PrintPatiencePosition(session, -1, out);
    else
        PrintPosition(session, modules, PlayersOf(session, modules), out);
    return 0;
}

}  // namespace tamlo::sim
