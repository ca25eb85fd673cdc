/*
 * Serves the deal, play and solve commands for patience games. Parse reads each command's own
 * flags on top of the shared game options. For play, a data folder is chosen (the user's when
 * recording, a temporary one when undo is exercised); then PlayPatience deals each game at its own
 * clock second, asks the solver for a line and has a PatiencePlayer feed those moves to the
 * module, optionally loading an undo snapshot along the way. PatienceLog, installed as the
 * module's observer, turns deals, solver answers, moves, automatic steps and endings into one JSON
 * object per line, with WriteGrid giving every pile's cards and marks. Solve answers for one
 * position, dealt or loaded from a file, and adds a first-move hint.
 */
#include "sim_patience.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>

#include "clock.h"
#include "data_folder.h"
#include "game_modules.h"
#include "game_outcome.h"
#include "game_snapshot.h"
#include "game_start.h"
#include "patience_player.h"
#include "session.h"
#include "sim_args.h"
#include "startup.h"
#include "table_view.h"

namespace tamlo::sim {

namespace {

// Caps for --games and for --seconds, the solver's time per position (1 … 3600).
constexpr long long kMostGames = 1000000000ll;
constexpr long long kMostSolverSeconds = 3600;

// Names the move source for the "by" field; any value outside the four listed falls back to
// "auto".
const char* ByName(MoveBy by)
{
    switch (by) {
        case MoveBy::Drag: return "drag";
        case MoveBy::Click: return "click";
        case MoveBy::Double: return "double";
        case MoveBy::Auto: return "auto";
    }
    return "auto";
}

// Any answer other than winnable or unwinnable is written as unknown.
const char* AnswerName(SolveAnswer answer)
{
    switch (answer) {
        case SolveAnswer::Winnable: return "winnable";
        case SolveAnswer::Unwinnable: return "unwinnable";
        case SolveAnswer::Unknown: break;
    }
    return "unknown";
}

// The action as a log event, judged on the table before it.
void WriteEvent(const CardTable& before, const PatienceRules& rules, const PatienceMove& move, MoveBy by,
                std::ostream& out)
{
    switch (move.kind) {
        case MoveKind::Cards: {
            // A move from a slot takes every card above it: with 10 cards on the pile and slot 7,
            // count is 3 and the codes of slots 7, 8 and 9 are listed.
            const int count = before.pileCount[move.from] - move.slot;
            out << "{\"ev\":\"move\",\"from\":" << int{move.from} << ",\"slot\":" << int{move.slot}
                << ",\"count\":" << count << ",\"to\":" << int{move.to} << ",\"cards\":[";
            for (int k = 0; k < count; ++k) out << (k ? "," : "") << before.CardCodeAt(move.from, move.slot + k);
            out << "],\"by\":\"" << ByName(by) << "\"}\n";
            return;
        }
        case MoveKind::Flip:
            out << "{\"ev\":\"flip\",\"pile\":" << int{move.from} << ",\"slot\":" << int{move.slot}
                << ",\"card\":" << before.CardCodeAt(move.from, move.slot) << "}\n";
            return;
        case MoveKind::Stock: {
            const int stock = rules.stock.pile, waste = rules.stock.waste;
            // A stock press with cards left writes nothing here; PatienceLog::Played logs that
            // case before it would reach this function.
            if (before.pileCount[stock] == 0) {
                // The waste turned back: the new stock's slot 0 first, which was the waste's top.
                out << "{\"ev\":\"redeal\",\"from\":[" << waste << "],\"to\":" << stock << ",\"cards\":[";
                // Listed from the waste's top down: five waste cards give slots 4, 3, 2, 1, 0.
                for (int k = before.pileCount[waste] - 1; k >= 0; --k)
                    out << (k == before.pileCount[waste] - 1 ? "" : ",") << before.CardCodeAt(waste, k);
                out << "]}\n";
            }
            return;
        }
    }
}

}  // namespace

// A recorded run uses the user's data folder, and an undo run gets a temporary folder named by
// process id; any other run uses UnusedFolder.
std::filesystem::path PlayFolder(bool record, bool undo)
{
    if (record)
        return UserDataFolder();
    return undo ? std::filesystem::temp_directory_path() / ("tamlo-sim-undo-" + std::to_string(::getpid()))
                : UnusedFolder();
}

// Without record or undo, nothing is loaded. Otherwise the folder is created (errors are ignored
// here; a failure to load the settings below is reported), the remembered state is loaded, card
// animation is turned off, and snapshots are kept only when undo is asked for.
bool OpenPlayFolder(SimTable& t, const std::filesystem::path& folder, bool record, bool undo, std::ostream& err)
{
    Session& session = *t.session;
    if (!record && !undo) {
        t.store.SetCurrentPlayer(-1);
        return true;
    }
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    RepairReport report;
    if (LoadRememberedState(session, report) != StoreStatus::Ok) {
        err << "tamlo-sim: cannot read the settings file in " << folder.string() << "\n";
        return false;
    }
    session.settings.Set(CardAnimation, 0);
    session.snapshotsKept = undo;
    // A recorded run keeps the current player from the loaded state; an undo-only run uses player
    // 0.
    if (!record)
        t.store.SetCurrentPlayer(0);
    return true;
}

// Removes only the temporary undo folder; the user's folder from a recorded run and UnusedFolder
// are left alone.
void ClosePlayFolder(const std::filesystem::path& folder, bool record, bool undo)
{
    if (record || !undo)
        return;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

bool IsPatienceGame(int game)
{
    return PatienceRulesFor(game) != nullptr;
}

// Scans each pile for its highest occupied slot and skips empty piles. Empty slots below that top
// are written as null and each card as [code, mark]; e.g. cards in slots 0 and 2 of pile 3 give
// "3":[[c,m],null,[c,m]].
void WriteGrid(const CardTable& table, std::ostream& out)
{
    out << "{";
    bool first = true;
    for (int pile = 0; pile < kPileCount; ++pile) {
        int top = -1;
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (table.IsPresent(pile, slot))
                top = slot;
        if (top < 0)
            continue;
        out << (first ? "" : ",") << "\"" << pile << "\":[";
        first = false;
        for (int slot = 0; slot <= top; ++slot) {
            if (slot)
                out << ",";
            if (table.IsPresent(pile, slot))
                out << "[" << table.CardCodeAt(pile, slot) << "," << int{table.marks[pile][slot]} << "]";
            else
                out << "null";
        }
        out << "]";
    }
    out << "}";
}

// A negative seed leaves the seed field out.
void PrintPatiencePosition(const Session& session, long long seed, std::ostream& out)
{
    out << "{\"game\":" << session.gameNumber << ",\"variant\":" << session.gameVariant;
    if (seed >= 0)
        out << ",\"seed\":" << seed;
    out << ",\"grid\":";
    WriteGrid(session.table, out);
    out << "}\n";
}

// deal_by is added only for games whose rules fix no stock count per press, so the count in use
// comes from the state.
void PatienceLog::Dealt(long long seed, int perPress)
{
    out_ << "{\"ev\":\"deal\",\"game\":" << session_.gameNumber << ",\"variant\":" << session_.gameVariant
         << ",\"seed\":" << seed << ",\"grid\":";
    WriteGrid(session_.table, out_);
    if (PatienceRulesFor(session_.gameNumber)->stock.perPress == 0)
        out_ << ",\"deal_by\":" << perPress;
    out_ << "}\n";
}

void PatienceLog::Solved(const SolveResult& result)
{
    out_ << "{\"ev\":\"solver\",\"answer\":\"" << AnswerName(result.answer) << "\",\"seconds\":" << result.seconds
         << "}\n";
}

// Stock presses with cards in the stock are logged as stock events listing source, destinations
// and cards; every other move, including a press on an empty stock, goes to WriteEvent.
void PatienceLog::Played(const CardTable& before, const PatienceMove& move, MoveBy by)
{
    const PatienceRules& rules = *PatienceRulesFor(session_.gameNumber);
    if (move.kind == MoveKind::Stock && rules.stock.waste < 0) {
        // One card onto each pile of the deal order, the lowest of the stock's top cards first.
        const int first = before.pileCount[rules.stock.pile] - rules.dealPiles;
        out_ << "{\"ev\":\"stock\",\"from\":" << int{rules.stock.pile} << ",\"to\":[";
        for (int k = 0; k < rules.dealPiles; ++k) out_ << (k ? "," : "") << int{rules.dealOrder[k]};
        out_ << "],\"cards\":[";
        for (int k = 0; k < rules.dealPiles; ++k) out_ << (k ? "," : "") << before.CardCodeAt(rules.stock.pile, first + k);
        out_ << "]}\n";
        return;
    }
    if (move.kind == MoveKind::Stock && before.pileCount[rules.stock.pile] > 0) {
        // The cards leave the stock from its top, as many as a press turns.
        CardTable after = before;
        // The move is applied to copies of the table and state, so the log learns how many cards
        // the press turns without changing the game.
        PatienceState state = patience_.state;
        ApplyMove(after, state, rules, move);
        const int moved = before.pileCount[rules.stock.pile] - after.pileCount[rules.stock.pile];
        out_ << "{\"ev\":\"stock\",\"from\":" << int{rules.stock.pile} << ",\"to\":[";
        for (int k = 0; k < moved; ++k) out_ << (k ? "," : "") << int{rules.stock.waste};
        out_ << "],\"cards\":[";
        // Cards are listed from the stock's top down, in the order they leave it.
        for (int k = 0; k < moved; ++k)
            out_ << (k ? "," : "") << before.CardCodeAt(rules.stock.pile, before.pileCount[rules.stock.pile] - 1 - k);
        out_ << "]}\n";
        return;
    }
    WriteEvent(before, rules, move, by, out_);
}

// Completed runs are written before turned cards. Each run is listed from cards[kRunLength-1] down
// to cards[0], all going to the rules' completed-runs pile.
void PatienceLog::Settled(const AutoSteps& steps)
{
    const PatienceRules& rules = *PatienceRulesFor(session_.gameNumber);
    for (int r = 0; r < steps.completedCount; ++r) {
        const AutoSteps::Completed& run = steps.completed[r];
        out_ << "{\"ev\":\"complete\",\"pile\":" << run.pile << ",\"cards\":[";
        for (int k = kRunLength - 1; k >= 0; --k) out_ << CardCode(run.cards[k]) << (k ? "," : "");
        out_ << "],\"to\":" << int{rules.completedRuns} << ",\"by\":\"auto\"}\n";
    }
    for (int t = 0; t < steps.turnedCount; ++t) {
        const AutoSteps::Turned& turned = steps.turned[t];
        out_ << "{\"ev\":\"flip\",\"pile\":" << turned.pile << ",\"slot\":" << turned.slot
             << ",\"card\":" << CardCode(turned.card) << ",\"by\":\"auto\"}\n";
    }
}

void PatienceLog::Undone()
{
    out_ << "{\"ev\":\"undo\"}\n";
}

// result is the game's end code for a win and -1 otherwise, as PlayPatience and SolveCommand pass
// it.
void PatienceLog::Ended(bool won, int result, int moves)
{
    out_ << "{\"ev\":\"end\",\"won\":" << (won ? "true" : "false") << ",\"result\":" << result << ",\"moves\":" << moves
         << ",\"grid\":";
    WriteGrid(session_.table, out_);
    out_ << "}\n";
}

}  // namespace tamlo::sim

namespace tamlo::sim {

namespace {

// games, undoEvery and record belong to play, seconds and load to solve, and log and json to both.
// undoEvery 0 means no undo.
struct PatienceOptions {
    GameOptions game;
    long long games = 1;
    long long undoEvery = 0;
    long long seconds = 1;
    std::string log;
    std::string load;
    bool json = false;
    bool record = false;
};

enum class Command { Deal, Play, Solve };

// One line on standard error and exit code 2 for anything not served.
bool Parse(const std::vector<std::string>& args, Command command, PatienceOptions& options, std::ostream& err)
{
    for (std::size_t i = 1; i < args.size();) {
        const std::string& flag = args[i];
        if ((flag == "--json" && command != Command::Deal) || (flag == "--record" && command == Command::Play)) {
            (flag == "--json" ? options.json : options.record) = true;
            ++i;
            continue;
        }
        // Each command takes only its own value flags: --games and --undo-every for play,
        // --seconds and --load for solve, and --log for play and solve. Any other flag falls
        // through to TakeGameOption.
        const bool mine = (command == Command::Play && (flag == "--games" || flag == "--undo-every")) ||
                          (command == Command::Solve && (flag == "--seconds" || flag == "--load")) ||
                          (command != Command::Deal && flag == "--log");
        if (mine) {
            const std::string* value = FlagValue(args, i, err);
            if (!value)
                return false;
            const std::string& text = *value;
            // Ranges: games 1 … 1e9, undo-every 2 … kMostPatienceActions, seconds 1 … 3600; log
            // and load must not be empty.
            bool ok = true;
            if (flag == "--games")
                ok = ParseInt(text, 1, kMostGames, options.games);
            else if (flag == "--undo-every")
                ok = ParseInt(text, 2, kMostPatienceActions, options.undoEvery);
            else if (flag == "--seconds")
                ok = ParseInt(text, 1, kMostSolverSeconds, options.seconds);
            else if (flag == "--log")
                ok = !(options.log = text).empty();
            else
                ok = !(options.load = text).empty();
            if (!ok)
                return RefuseValue(flag, text, err);
            i += 2;
            continue;
        }
        if (!TakeGameOption(args, i, options.game, err))
            return false;
        i += 2;
    }
    // A loaded file brings its own game, so the game options are not checked here; SolveCommand
    // checks the loaded game instead.
    if (!options.load.empty())
        return true;
    return GameOptionsHold(options.game,
                           command == Command::Deal   ? "deal"
                           : command == Command::Play ? "play"
                                                      : "solve",
                           IsPatienceGame, err);
}

}  // namespace

// Installs watcher if given, else log, as the module's observer, and restores the previous
// observer at the end. log is also called directly for the deal, solver, undo and end events.
PatienceTally PlayPatience(Session& session, PatienceModule& patience, FixedClock& clock, std::uint32_t seed,
                           std::int64_t games, int undoEvery, PatienceLog* log, const SolverBudget& budget,
                           PatienceObserver* watcher)
{
    PatienceTally tally;
    PatienceObserver* const previous = patience.observer;
    patience.observer = watcher ? watcher : log;
    const PatienceRules& rules = *PatienceRulesFor(session.gameNumber);
    for (std::int64_t k = 0; k < games; ++k) {
        TakeNextDeal(session);
        // Game k is dealt at clock second seed + k.
        clock.SetSeconds(static_cast<std::int64_t>(seed) + k);
        StartGame(session);
        if (log)
            log->Dealt(static_cast<long long>(seed) + k, patience.state.perPress);
        // Each deal is solved once within the budget and counted by its answer; the solver's line
        // is then moved into the player, which plays it out.
        SolveResult solved = Solve(session.table, patience.state, rules, budget);
        (solved.answer == SolveAnswer::Winnable     ? tally.winnable
         : solved.answer == SolveAnswer::Unwinnable ? tally.unwinnable
                                                    : tally.unknown) += 1;
        if (log)
            log->Solved(solved);
        PatiencePlayer player;
        player.Start(std::move(solved.line));
        int actions = 0;
        bool won = false;
        PatienceMove move;
        // Stops on a win, at kMostPatienceActions, when the player has no next move, or when the
        // module refuses a move.
        while (!won && actions < kMostPatienceActions && player.Next(session.table, patience.state, rules, move)) {
            if (!patience.Play(session, move, MoveBy::Auto))
                break;
            player.Played(move);
            ++actions;
            won = PatienceWon(session.table, rules);
            // With undoEvery 5, undo is tried after actions 5, 10, 15 … when an undo step exists
            // and loads. The same move is then played again, so progress is kept and the replay is
            // not counted as an action.
            if (!won && undoEvery >= 2 && actions % undoEvery == 0 && session.undoStepExists &&
                LoadSnapshot(session, SourceUndo) == LoadResult::Loaded) {
                if (log)
                    log->Undone();
                patience.Play(session, move, MoveBy::Auto);
                won = PatienceWon(session.table, rules);
            }
        }
        if (!won)
            AbandonGame(session);  // as "Новая" would give it up
        // Games that count moves report the module's own count; others report the actions played.
        const int moves = rules.countsMoves ? patience.state.moves : actions;
        if (log)
            log->Ended(won, won ? EndCodesOf(session.gameNumber)->codes[0] : -1, moves);
        // bestMoves stays -1 until a game that counts moves is won, then keeps the lowest count.
        if (won && rules.countsMoves && (tally.bestMoves < 0 || moves < tally.bestMoves))
            tally.bestMoves = moves;
        ++tally.games;
        tally.wins += won ? 1 : 0;
        tally.givenUp += won ? 0 : 1;
        tally.actions += actions;
    }
    // Since each game starts with TakeNextDeal, one more follows the last game before the observer
    // is restored.
    TakeNextDeal(session);
    patience.observer = previous;
    return tally;
}

int PatienceDealCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    PatienceOptions options;
    if (!Parse(args, Command::Deal, options, err))
        return 2;
    // Deal starts one game from the options and prints the position with its seed.
    SimTable t(options.game.seed, UnusedFolder());
    ApplyGameOptions(options.game, *t.session);
    StartGame(*t.session);
    PrintPatiencePosition(*t.session, options.game.seed, out);
    return 0;
}

int PatiencePlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    PatienceOptions options;
    if (!Parse(args, Command::Play, options, err))
        return 2;
    // Whether a folder is opened, and which one, depends on --record and on whether --undo-every
    // was given.
    const std::filesystem::path folder = PlayFolder(options.record, options.undoEvery > 0);
    SimTable t(options.game.seed, folder);
    Session& session = *t.session;
    if (!OpenPlayFolder(t, folder, options.record, options.undoEvery > 0, err))
        return 1;
    ApplyGameOptions(options.game, session);

    std::ofstream logFile;
    std::unique_ptr<PatienceLog> log;
    if (!OpenLogFile(options.log, logFile, err))
        return 1;
    if (!options.log.empty()) {
        log = std::make_unique<PatienceLog>(session, t.modules->patience, logFile);
    }
    const auto started = std::chrono::steady_clock::now();
    const PatienceTally tally =
        PlayPatience(session, t.modules->patience, t.clock, static_cast<std::uint32_t>(options.game.seed),
                     options.games, static_cast<int>(options.undoEvery), log.get());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Closed after the timing is taken, so removing the temporary folder is not counted in games
    // per second.
    ClosePlayFolder(folder, options.record, options.undoEvery > 0);
    // Both averages fall back to 0 when there were no games or the elapsed time measured zero.
    const double perGame = tally.games > 0 ? static_cast<double>(tally.actions) / static_cast<double>(tally.games) : 0;
    const double perSecond = seconds > 0 ? static_cast<double>(tally.games) / seconds : 0;
    if (options.json) {
        out << "{\"game\":" << session.gameNumber << ",\"variant\":" << session.gameVariant
            << ",\"players\":1,\"games\":" << tally.games << ",\"seats\":[{\"wins\":" << tally.wins
            << ",\"losses\":" << tally.givenUp << ",\"draws\":0}],\"given_up\":" << tally.givenUp
            << ",\"solver\":{\"winnable\":" << tally.winnable << ",\"unwinnable\":" << tally.unwinnable
            << ",\"unknown\":" << tally.unknown << "}";
        // best_moves appears only for games that count moves, and is null when no game was won.
        if (PatienceRulesFor(session.gameNumber)->countsMoves)
            out << ",\"best_moves\":" << (tally.bestMoves < 0 ? "null" : std::to_string(tally.bestMoves));
        out << ",\"actions_per_game\":" << perGame
            << ",\"games_per_second\":" << perSecond << "}\n";
    } else {
        out << "game " << session.gameNumber << " variant " << session.gameVariant << ", " << tally.games
            << " games\nwon: " << tally.wins << ", given up: " << tally.givenUp << "\nsolver: " << tally.winnable
            << " winnable, " << tally.unwinnable << " unwinnable, " << tally.unknown
            << " unknown\nactions per game: " << perGame << "\ngames per second: " << perSecond << "\n";
    }
    return 0;
}

int SolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    PatienceOptions options;
    if (!Parse(args, Command::Solve, options, err))
        return 2;
    SimTable t(options.game.seed, UnusedFolder());
    Session& session = *t.session;
    PatienceModule& patience = t.modules->patience;
    if (!options.load.empty()) {
        if (LoadSnapshot(session, SourceFile, options.load) != LoadResult::Loaded) {
            err << "tamlo-sim: " << options.load << " is not a game this program can go on from\n";
            return 2;
        }
        if (!IsPatienceGame(session.gameNumber)) {
            err << "tamlo-sim: solve does not serve game " << session.gameNumber << "\n";
            return 2;
        }
    } else {
        ApplyGameOptions(options.game, session);
        StartGame(session);
    }
    const PatienceRules& rules = *PatienceRulesFor(session.gameNumber);
    // The budget is in milliseconds: --seconds 30 gives 30000.
    const SolveResult result =
        Solve(session.table, patience.state, rules, SolverBudget{static_cast<int>(options.seconds * 1000)});
    PatienceMove first;
    bool hinted = false;
    // The hint is the first move of a winning line, else whatever GreedyMove finds; hinted stays
    // false when it finds none.
    if (result.answer == SolveAnswer::Winnable && !result.line.empty()) {
        first = result.line.front();
        hinted = true;
    } else {
        hinted = GreedyMove(session.table, patience.state, rules, first);
    }
    // A loaded position has no seed of its own and is reported as 0.
    const long long seed = options.load.empty() ? options.game.seed : 0;
    if (options.json) {
        out << "{\"game\":" << session.gameNumber << ",\"variant\":" << session.gameVariant << ",\"seed\":" << seed
            << ",\"answer\":\"" << AnswerName(result.answer) << "\",\"seconds\":" << result.seconds
            << ",\"positions\":" << result.positions << ",\"line\":" << result.line.size() << ",\"hint\":";
        if (hinted) {
            std::ostringstream event;
            // The hint is rendered as a log event into a string and embedded without its trailing
            // newline. Played does not change the table: for stock presses it works on copies.
            PatienceLog(session, patience, event).Played(session.table, first, MoveBy::Auto);
            std::string text = event.str();
            out << text.substr(0, text.size() - 1);
        } else {
            out << "null";
        }
        out << "}\n";
    } else {
        out << "game " << session.gameNumber << " seed " << seed << ": " << AnswerName(result.answer) << " in "
            << result.seconds << " s, " << result.positions << " positions, line of " << result.line.size()
            << " actions\n";
    }
    // The log replays the solver's line from the solved position. The log is installed as observer
    // during the replay, so each played move is written, and is removed again afterwards.
    if (!options.log.empty()) {
        std::ofstream logFile(options.log, std::ios::out | std::ios::trunc);
        if (!logFile) {
            err << "tamlo-sim: cannot write " << options.log << "\n";
            return 1;
        }
        PatienceLog log(session, patience, logFile);
        log.Dealt(seed, patience.state.perPress);
        log.Solved(result);
        patience.observer = &log;
        bool won = false;
        for (const PatienceMove& move : result.line) {
            if (!patience.Play(session, move, MoveBy::Auto))
                break;
            won = PatienceWon(session.table, rules);
        }
        patience.observer = nullptr;
        // Moves are the module's own count or, for games that do not count moves, the full line
        // length, even if play stopped early.
        log.Ended(won, won ? EndCodesOf(session.gameNumber)->codes[0] : -1,
                  rules.countsMoves ? patience.state.moves : static_cast<int>(result.line.size()));
    }
    return 0;
}

}  // namespace tamlo::sim
