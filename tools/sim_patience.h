#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include <filesystem>
#include <memory>

#include "clock.h"
#include "sim_args.h"
#include "game_modules.h"
#include "patience_module.h"
#include "session.h"
#include "settings_store.h"
#include "solver.h"
#include "table_view.h"

namespace tamlo::sim {

// Whether tamlo-sim plays game G as a patience game (its piles are tabled).
bool IsPatienceGame(int game);

// tamlo-sim deal, play and solve for a patience game.
int PatienceDealCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int PatiencePlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int SolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The grid as the move log writes it: every pile holding a card, its slots up to the top as
// [code, face up] or null.
void WriteGrid(const CardTable& table, std::ostream& out);
// The position of a dealt or loaded patience game as `deal` prints it (a loaded one: seed −1,
// not printed).
void PrintPatiencePosition(const Session& session, long long seed, std::ostream& out);

// The settings folder of a play run that keeps a record or takes actions back: the user's data
// folder with --record, else (for undo, whose snapshot slot lives in a settings file) a fresh
// folder of this run; with neither, a folder never opened.
std::filesystem::path PlayFolder(bool record, bool undo);
// Reads the settings file of that folder into the table (a record or undo) or leaves the session
// without a player; false, with the reason on `err`, when the file cannot be read.
bool OpenPlayFolder(SimTable& t, const std::filesystem::path& folder, bool record, bool undo, std::ostream& err);
// Removes the run's own folder once play is over.
void ClosePlayFolder(const std::filesystem::path& folder, bool record, bool undo);

// The move log of a patience game, one JSON object a line.
class PatienceLog final : public PatienceObserver {
public:
    PatienceLog(const Session& session, const PatienceModule& patience, std::ostream& out)
        : session_(session), patience_(patience), out_(out)
    {
    }
    void Dealt(long long seed, int perPress);
    void Solved(const SolveResult& result);
    void Played(const CardTable& before, const PatienceMove& move, MoveBy by) override;
    void Settled(const AutoSteps& steps) override;
    void Undone();
    void Ended(bool won, int result, int moves);

private:
    const Session& session_;
    const PatienceModule& patience_;
    std::ostream& out_;
};

struct PatienceTally {
    std::int64_t games = 0;
    std::int64_t wins = 0;
    std::int64_t givenUp = 0;
    std::int64_t actions = 0;
    std::int64_t winnable = 0;
    std::int64_t unwinnable = 0;
    std::int64_t unknown = 0;
    std::int64_t actionsOverLimit = 0;
    int bestMoves = -1;  // of a game that counts its moves: the fewest of a won game
};

constexpr int kMostPatienceActions = 1000;

// Each game's first search is bounded by positions, not by time, so that a run gives the same
// answers on every machine.
constexpr SolverBudget kPlaySolverBudget{600000, kSolverMemoryBytes, 100000};

// Plays `games` games of the session's patience game with the computer player, game k dealt at
// clock second seed + k. Every `undoEvery`-th action (0: never) is taken back through the undo
// snapshot and played again. `watcher`, when given, hears the actions instead of the log (and
// passes them on to it).
PatienceTally PlayPatience(Session& session, PatienceModule& patience, FixedClock& clock, std::uint32_t seed,
                           std::int64_t games, int undoEvery, PatienceLog* log,
                           const SolverBudget& budget = kPlaySolverBudget, PatienceObserver* watcher = nullptr);

}  // namespace tamlo::sim
