/*
 * Runs the tamlo-sim deal and play commands for Memory games. Parse turns the arguments into
 * MemoryOptions. Deal prints one dealt position; play runs PlayMemory over many deals and prints a
 * tally as text or JSON. PlayMemory drives a fresh MemoryPlayer through MemoryModule::Press for
 * each game, can take presses back through the undo snapshot, and installs a MemoryLog as the
 * module's observer only for the run. MemoryLog writes deal, turn, undo and end events one JSON
 * object a line, reading the grid from the session it was built with.
 */
#include "sim_memory.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>

#include "clock.h"
#include "game_modules.h"
#include "game_outcome.h"
#include "game_snapshot.h"
#include "game_start.h"
#include "session.h"
#include "sim_args.h"
#include "sim_patience.h"
#include "table_view.h"

namespace tamlo::sim {

namespace {

// Upper bound for --games.
constexpr long long kMostGames = 1000000000ll;
// Caps the presses of one game, so a player that never finishes cannot loop forever; it is also
// the largest --undo-every.
constexpr long long kMostPresses = 100000;

struct MemoryOptions {
    GameOptions game;
    long long games = 1;
    long long undoEvery = 0;
    std::string log;
    bool json = false;
    bool record = false;
};

// Scans from index 1, past the command word. --json and --record take no value; --games,
// --undo-every and --log are accepted only for play; every other flag goes to TakeGameOption as a
// flag and value pair. The finished options are then checked against IsMemoryGame.
bool Parse(const std::vector<std::string>& args, bool play, MemoryOptions& options, std::ostream& err)
{
    for (std::size_t i = 1; i < args.size();) {
        const std::string& flag = args[i];
        if (play && (flag == "--json" || flag == "--record")) {
            (flag == "--json" ? options.json : options.record) = true;
            ++i;
            continue;
        }
        if (play && (flag == "--games" || flag == "--undo-every" || flag == "--log")) {
            const std::string* value = FlagValue(args, i, err);
            if (!value)
                return false;
            bool ok = true;
            if (flag == "--games")
                ok = ParseInt(*value, 1, kMostGames, options.games);
            else if (flag == "--undo-every")
                ok = ParseInt(*value, 2, kMostPresses, options.undoEvery);
            else
                ok = !(options.log = *value).empty();
            if (!ok)
                return RefuseValue(flag, *value, err);
            i += 2;
            continue;
        }
        if (!TakeGameOption(args, i, options.game, err))
            return false;
        i += 2;
    }
    return GameOptionsHold(options.game, play ? "play" : "deal", IsMemoryGame, err);
}

}  // namespace

// The range test comes first, so GameRowFor is consulted only for numbers inside the game table.
bool IsMemoryGame(int game)
{
    return game >= 0 && game < kGameNumberLimit && GameRowFor(game).module == ModuleId::Memory &&
           GameRowFor(game).playable;
}

// A Memory position prints the same way as a patience position.
void PrintMemoryPosition(const Session& session, long long seed, std::ostream& out)
{
    PrintPatiencePosition(session, seed, out);
}

void MemoryLog::Dealt(long long seed)
{
    out_ << "{\"ev\":\"deal\",\"game\":" << session_.gameNumber << ",\"variant\":" << session_.gameVariant
         << ",\"seed\":" << seed << ",\"grid\":";
    WriteGrid(session_.table, out_);
    out_ << "}\n";
}

void MemoryLog::Pressed(const MemoryPress& press, int card, int score)
{
    out_ << "{\"ev\":\"turn\",\"slot\":" << press.slot << ",\"card\":" << card << ",\"score\":" << score;
    // The hidden pair is written only when the press turned cards back.
    if (press.turnedBack)
        out_ << ",\"hidden\":[" << press.hidden[0] << "," << press.hidden[1] << "]";
    out_ << "}\n";
}

void MemoryLog::Undone()
{
    out_ << "{\"ev\":\"undo\"}\n";
}

void MemoryLog::Ended(int score)
{
    // won is always written as true and result as EndMemoryFinished, whatever the score.
    out_ << "{\"ev\":\"end\",\"won\":true,\"result\":" << EndMemoryFinished << ",\"score\":" << score << ",\"grid\":";
    WriteGrid(session_.table, out_);
    out_ << "}\n";
}

MemoryTally PlayMemory(Session& session, MemoryModule& memory, FixedClock& clock, std::uint32_t seed,
                       std::int64_t games, int undoEvery, MemoryLog* log)
{
    MemoryTally tally;
    // The caller's observer is kept so it can be put back at the end of the run.
    MemoryObserver* const previous = memory.observer;
    memory.observer = log;
    for (std::int64_t k = 0; k < games; ++k) {
        TakeNextDeal(session);
        // Game k is dealt at clock second seed + k; with seed 100 the third game (k = 2) is dealt
        // at second 102.
        clock.SetSeconds(static_cast<std::int64_t>(seed) + k);
        StartGame(session);
        if (log)
            log->Dealt(static_cast<long long>(seed) + k);
        MemoryPlayer player;
        player.Start();
        int presses = 0;
        // Next returning a negative slot means the player has no press; the kMostPresses cap also
        // ends the game.
        for (int slot = player.Next(session.table, memory.state); slot >= 0 && presses < kMostPresses;
             slot = player.Next(session.table, memory.state)) {
            // A press the module refuses ends this game.
            if (!memory.Press(session, slot))
                break;
            player.Look(session.table);
            ++presses;
            // With undoEvery 3 the undo fires after presses 3, 6, 9 and so on, but only while the
            // game is not over, an undo step exists and the snapshot loads. The same slot is then
            // pressed again, and that second press is not counted in presses.
            if (!memory.state.over && undoEvery >= 2 && presses % undoEvery == 0 && session.undoStepExists &&
                LoadSnapshot(session, SourceUndo) == LoadResult::Loaded) {
                if (log)
                    log->Undone();
                memory.Press(session, slot);
            }
        }
        // Only finished games add to the score sum and the best score, so bestScore stays −1 when
        // none finished.
        if (memory.state.over) {
            ++tally.finished;
            tally.scoreSum += memory.state.score;
            tally.bestScore = std::max(tally.bestScore, memory.state.score);
        }
        ++tally.games;
        tally.presses += presses;
    }
    // One more TakeNextDeal after the last game, matching the one that opens each game.
    TakeNextDeal(session);
    memory.observer = previous;
    return tally;
}

// Returns 2 on bad arguments. The table uses UnusedFolder, so a deal writes no settings or
// records.
int MemoryDealCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    MemoryOptions options;
    if (!Parse(args, false, options, err))
        return 2;
    SimTable t(options.game.seed, UnusedFolder());
    ApplyGameOptions(options.game, *t.session);
    StartGame(*t.session);
    PrintMemoryPosition(*t.session, options.game.seed, out);
    return 0;
}

// Returns 2 on bad arguments and 1 when the play folder or the log file cannot be opened.
int MemoryPlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    MemoryOptions options;
    if (!Parse(args, true, options, err))
        return 2;
    // Undo goes through the real snapshot path; --record keeps a new best in the user's file.
    const std::filesystem::path folder = PlayFolder(options.record, options.undoEvery > 0);
    SimTable t(options.game.seed, folder);
    Session& session = *t.session;
    if (!OpenPlayFolder(t, folder, options.record, options.undoEvery > 0, err))
        return 1;
    ApplyGameOptions(options.game, session);

    std::ofstream logFile;
    std::unique_ptr<MemoryLog> log;
    if (!OpenLogFile(options.log, logFile, err))
        return 1;
    // A MemoryLog is built only when --log names a file; otherwise PlayMemory gets a null log.
    if (!options.log.empty()) {
        log = std::make_unique<MemoryLog>(session, logFile);
    }
    const auto started = std::chrono::steady_clock::now();
    const MemoryTally tally = PlayMemory(session, t.modules->memory, t.clock, static_cast<std::uint32_t>(options.game.seed),
                                         options.games, static_cast<int>(options.undoEvery), log.get());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ClosePlayFolder(folder, options.record, options.undoEvery > 0);
    // The mean is taken over finished games only, and is 0 when none finished.
    const double mean =
        tally.finished > 0 ? static_cast<double>(tally.scoreSum) / static_cast<double>(tally.finished) : 0;
    const double perGame = tally.games > 0 ? static_cast<double>(tally.presses) / static_cast<double>(tally.games) : 0;
    // Reports 0 games per second if the timer measured no elapsed time.
    const double perSecond = seconds > 0 ? static_cast<double>(tally.games) / seconds : 0;
    if (options.json) {
        out << "{\"game\":" << session.gameNumber << ",\"variant\":" << session.gameVariant
            << ",\"players\":1,\"games\":" << tally.games << ",\"finished\":" << tally.finished
            << ",\"best_score\":" << (tally.bestScore < 0 ? "null" : std::to_string(tally.bestScore))
            << ",\"mean_score\":" << mean << ",\"actions_per_game\":" << perGame
            << ",\"games_per_second\":" << perSecond << "}\n";
    } else {
        out << "game " << session.gameNumber << " variant " << session.gameVariant << ", " << tally.games
            << " games\nfinished: " << tally.finished << "\nbest score: " << tally.bestScore
            << ", mean score: " << mean << "\npresses per game: " << perGame << "\ngames per second: " << perSecond
            << "\n";
    }
    return 0;
}

}  // namespace tamlo::sim
