/*
 * Carries out the deal and load commands, each of which sets up a headless session, puts a
 * position on its table and prints it as one JSON line. deal parses the shared game options and
 * builds a session with a fixed clock, a null view and a settings store that is never opened. It
 * then applies the options and starts the game. A Durak observer prints the position the moment
 * cards are dealt, and the position is printed after StartGame only if that hook never fired. load
 * reads a saved game through LoadSnapshot and prints it as deal would, or with the patience
 * printer for patience and memory games.
 */
#include "sim_deal.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <system_error>

#include "assistant.h"
#include "clock.h"
#include "game_modules.h"
#include "game_snapshot.h"
#include "game_start.h"
#include "language.h"
#include "program_files.h"
#include "session.h"
#include "sim_args.h"
#include "sim_memory.h"
#include "sim_patience.h"
#include "table_view.h"

namespace tamlo::sim {

namespace {

constexpr const char* kUsage =
    "usage: tamlo-sim deal --game G [--variant V] [--players N] [--seed S] [--set NUM=VALUE ...]\n"
    "  deals game G (0 … 45) headless, seeded as the clock second S would seed it (default 0),\n"
    "  and prints the position as one JSON object. --players sets the Durak players (2 … 6);\n"
    "  --set writes setting NUM (0 … 239) for this run, VALUE from 0 to the setting's maximum.\n";

// deal serves only games whose row belongs to the Durak, Czech, Cards, Ochko or Shedding module.
bool IsDealtGame(int game)
{
    const ModuleId module = GameRowFor(game).module;
    return module == ModuleId::Durak || module == ModuleId::Czech || module == ModuleId::Cards ||
           module == ModuleId::Ochko || module == ModuleId::Shedding;
}

bool ParseRequest(const std::vector<std::string>& args, GameOptions& request, bool& assistant, std::ostream& err)
{
    // Options come as flag/value pairs from index 1. --assistant stands alone, so i is stepped
    // back one to make the loop's += 2 advance it by only one.
    for (std::size_t i = 1; i < args.size(); i += 2) {
        if (args[i] == "--assistant") {
            assistant = true;
            --i;
            continue;
        }
        const OptionRead read = ReadGameOption(args, i, request, err);
        // A Failed read has already written its reason, so only the usage text is added.
        if (read == OptionRead::Failed) {
            err << kUsage;
            return false;
        }
        if (read == OptionRead::NotMine) {
            err << "tamlo-sim: unknown option " << args[i] << "\n" << kUsage;
            return false;
        }
    }
    // Besides checking the game, this fills in a missing variant before the session sees the
    // options.
    if (!CheckGameOptions(request, "deal", IsDealtGame, err)) {
        err << kUsage;
        return false;
    }
    return true;
}

void PrintPosition(const Session& session, const GameModules& modules, int players, bool assistant,
                   std::ostream& out)
{
    // trumps, first and defender are always read from the Durak module's state, whichever game was
    // dealt.
    const DurakState& state = modules.durak.state;
    out << "{\"game\":" << session.gameNumber << ",\"variant\":" << session.gameVariant << ",\"players\":" << players
        << ",\"trumps\":[";
    // All kMaxPlayers trump entries are printed, not only the seats in play.
    for (int p = 0; p < kMaxPlayers; ++p)
        out << (p ? "," : "") << state.trumps[p];
    out << "],\"first\":" << state.firstMover << ",\"defender\":" << state.defender << ",\"piles\":{";
    bool firstPile = true;
    // Empty piles are left out. Keys are pile numbers written as strings, and each value lists the
    // present cards' codes in slot order.
    for (int pile = 0; pile < kPileCount; ++pile) {
        if (session.table.pileCount[pile] == 0)
            continue;
        out << (firstPile ? "" : ",") << "\"" << pile << "\":[";
        firstPile = false;
        bool firstCard = true;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            // Slots are scanned up to kSlotCount and absent ones skipped, rather than stopping at
            // pileCount, so a pile with gaps still prints every card.
            if (!session.table.IsPresent(pile, slot))
                continue;
            out << (firstCard ? "" : ",") << session.table.CardCodeAt(pile, slot);
            firstCard = false;
        }
        out << "]";
    }
    out << "}";
    // PrintAssistant writes its own leading comma, so its object fits in before the closing brace.
    if (assistant)
        PrintAssistant(session, out);
    out << "}\n";
}

int PlayersOf(const Session& session, const GameModules& modules)
{
    // A row marked with kDurakPlayers takes its count from the Durak rules, which reflect
    // --players; any other row's count is fixed.
    const int players = GameRowFor(session.gameNumber).players;
    return players == kDurakPlayers ? modules.durak.rules.players : players;
}

// A Durak deal is printed as play begins, before a computer that moves first has attacked.
class PrintWhenDealt final : public DurakObserver {
public:
    PrintWhenDealt(const Session& session, const GameModules& modules, bool assistant, std::ostream& out)
        : session_(session), modules_(modules), assistant_(assistant), out_(out)
    {
    }
    // Fires during StartGame when the cards are dealt, before a computer that moves first has
    // attacked, so the fresh deal is what gets printed.
    void Dealt() override
    {
        PrintPosition(session_, modules_, PlayersOf(session_, modules_), assistant_, out_);
        // Tells DealCommand the position is already out, so it is not printed a second time.
        printed = true;
    }
    bool printed = false;

private:
    const Session& session_;
    const GameModules& modules_;
    bool assistant_;
    std::ostream& out_;
};

}  // namespace

int DealCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    GameOptions request;
    bool assistant = false;
    if (!ParseRequest(args, request, assistant, err))
        return 2;

    // The seed becomes the clock second that seeds the deal, so the same seed always deals the
    // same cards.
    FixedClock clock(request.seed);
    NullTableView view;
    // A deal reads the live settings only; the store is never opened, so nothing is written.
    SettingsStore store(UnusedFolder());
    Session session(clock, view, store);
    GameModules modules;
    InstallGameModules(session, modules);
    // The options are applied after the modules are installed and before StartGame, so the deal
    // runs with --players and --set.
    ApplyGameOptions(request, session);

    // The window open at the deal: the game does not count, and the cells follow every move.
    session.assistantOpen = assistant;
    PrintWhenDealt printer(session, modules, assistant, out);
    // The observer is hooked up before StartGame so that Dealt can fire while the game starts.
    modules.durak.flow.observer = &printer;
    StartGame(session);
    // When the flow never called Dealt, the position is printed once the start has finished.
    if (!printer.printed)
        PrintPosition(session, modules, PlayersOf(session, modules), assistant, out);
    return 0;
}

}  // namespace tamlo::sim

namespace tamlo::sim {

namespace {

// Message code c is read from language entry 505 + c; code 3, for example, reads entry 508.
constexpr int kLanguageEntryOfMessages = 505;

}  // namespace

std::string MessageText(int code, int language)
{
    const ResourceLookup resources = FindResourceFolder(RunningProgramFolder());
    // Without a resource folder, or with empty text for the code, the fallback is "message N",
    // such as "message 12".
    if (resources.found) {
        LanguageTable table;
        LoadLanguage(resources.folder, language, table);
        if (const std::string& text = table.Text(kLanguageEntryOfMessages + code); !text.empty())
            return text;
    }
    return "message " + std::to_string(code);
}

int LoadCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    constexpr const char* kLoadUsage =
        "usage: tamlo-sim load FILE [--set NUM=VALUE ...] [--assistant]\n"
        "  checks a saved game as \"Открыть...\" does and prints its position like deal\n";
    GameOptions request;
    request.game = 0;  // the file decides
    bool assistant = false;
    // FILE sits at args[1], so options start at index 2. Only --set and --assistant are accepted;
    // anything else prints the load usage and exits 2.
    for (std::size_t i = 2; i < args.size(); i += 2) {
        if (args[i] == "--assistant") {
            assistant = true;
            --i;
            continue;
        }
        const OptionRead read = args[i] == "--set" ? ReadGameOption(args, i, request, err) : OptionRead::NotMine;
        if (read != OptionRead::Taken) {
            err << kLoadUsage;
            return 2;
        }
    }
    // The file name is checked after the loop. A missing name, or one starting with "--", is
    // refused.
    if (args.size() < 2 || args[1].starts_with("--")) {
        err << kLoadUsage;
        return 2;
    }
    // The clock is pinned at 0, since the loaded file supplies the position.
    FixedClock clock(0);
    NullTableView view;
    SettingsStore store(UnusedFolder());
    Session session(clock, view, store);
    GameModules modules;
    InstallGameModules(session, modules);
    // --set values are applied before loading, so the load runs with them.
    for (int i = 0; i < request.settingCount; ++i)
        session.settings.Set(request.settings[i].number, request.settings[i].value);
    if (LoadSnapshot(session, SourceFile, args[1]) != LoadResult::Loaded) {
        // The user-facing reason is the message code the null view last received, turned into its
        // text.
        err << MessageText(view.lastMessage) << "\n";
        return 2;
    }
    // Patience and memory positions use the patience printer instead of PrintPosition.
    if (IsPatienceGame(session.gameNumber) || IsMemoryGame(session.gameNumber)) {
        std::ostringstream position;
        PrintPatiencePosition(session, -1, position);
        std::string text = position.str();
        // The printer's closing "}\n" is cut off so the assistant object can be spliced in before
        // a new one. The size test keeps resize from underflowing on output shorter than two
        // characters.
        if (assistant && text.size() >= 2) {
            text.resize(text.size() - 2);  // the closing brace and the line's end
            std::ostringstream cells;
            PrintAssistant(session, cells);
            text += cells.str() + "}\n";
        }
        out << text;
    } else {
        PrintPosition(session, modules, PlayersOf(session, modules), assistant, out);
    }
    return 0;
}

void PrintAssistant(const Session& session, std::ostream& out)
{
    AssistantCells cells;
    // The cells are computed from the session's current table and settings.
    RefreshCells(session, cells);
    const GameRow& row = GameRowFor(session.gameNumber);
    out << ",\"assistant\":{\"width\":" << AssistantClientWidth(row) << ",\"rows\":" << cells.ranks
        << ",\"count\":" << AssistantCardCount(row, session.table) << ",\"cells\":[";
    bool first = true;
    for (int k = 0; k < kAssistantCells; ++k) {
        const AssistantCell& cell = cells.cells[k];
        // Hidden cells are skipped, as are cells of deck copies past cells.copies. Cell k belongs
        // to copy k / kDeckSize, so with one copy only cells below kDeckSize print.
        if (!cell.shown || k / kDeckSize >= cells.copies)
            continue;
        // colour goes through int{} so that it prints as an integer.
        out << (first ? "" : ",") << "{\"k\":" << k << ",\"class\":" << int{cell.colour} << ",\"left\":" << cell.left
            << ",\"top\":" << cell.top << "}";
        first = false;
    }
    out << "]}";
}

}  // namespace tamlo::sim
