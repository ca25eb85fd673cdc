/*
 * Runs Ochko games headlessly for the play command: it parses flags, builds a simulated table and
 * drives seat 0 through the module's take, pass and open buttons while the computer plays seat 1.
 * For the whole run a Referee is the module's observer. It counts results and cheating plans in an
 * OchkoTally and forwards each event to an optional OchkoLog, which writes one JSON object per
 * line. Each game is dealt at its own fixed clock second, and before seat 0 passes the clock is
 * moved on by the chosen minutes, so the computer's decision sees that later time. Totals and
 * speed are printed as text or JSON.
 */
#include "sim_ochko.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>

#include "clock.h"
#include "game_modules.h"
#include "game_outcome.h"
#include "game_start.h"
#include "game_table.h"
#include "session.h"
#include "sim_args.h"
#include "table_view.h"

namespace tamlo::sim {

namespace {

constexpr const char* kUsage =
    "usage: tamlo-sim play --game 27 [--games K] [--seed S] [--set NUM=VALUE ...] [--minutes M]\n"
    "                      [--log FILE] [--json]\n"
    "  plays K games of Ochko (default 1), game k dealt at clock second S + k; seat 0 takes cards\n"
    "  up to a total drawn from 14 … 20, then passes and opens. With --minutes M the clock reads\n"
    "  M minutes after the deal whenever the computer decides (from 2 on it may cheat).\n";

// Upper bounds for --games and --minutes; Parse refuses values outside 1 … kMostGames and 0 …
// kMostMinutes.
constexpr long long kMostGames = 1000000000ll;
constexpr long long kMostMinutes = 59;
// Seat 0's target is kLowestTarget plus a draw below kTargets, so a draw of 0 … 6 puts it in 14 …
// 20.
constexpr int kLowestTarget = 14;
constexpr int kTargets = 7;  // 14 … 20

// Settings gathered by Parse: the shared game options plus the flags only play takes. games
// defaults to 1, minutes to 0 (the clock is not moved before the computer decides), and an empty
// log means no move log.
struct OchkoOptions {
    GameOptions game;
    long long games = 1;
    long long minutes = 0;
    std::string log;
    bool json = false;
};

bool AcceptsOchko(int game)
{
    return IsOchkoGame(game);
}

// Walks the arguments from index 1, after the command name. --json stands alone, while --games,
// --minutes and --log each consume the next argument. Anything else goes to TakeGameOption, and
// the loop then steps past two arguments. Any refusal writes to err and returns false; otherwise
// the gathered game options must still pass CheckGameOptions for an Ochko game.
bool Parse(const std::vector<std::string>& args, OchkoOptions& options, std::ostream& err)
{
    for (std::size_t i = 1; i < args.size();) {
        const std::string& flag = args[i];
        if (flag == "--json") {
            options.json = true;
            ++i;
            continue;
        }
        if (flag == "--games" || flag == "--minutes" || flag == "--log") {
            if (i + 1 >= args.size()) {
                err << "tamlo-sim: " << flag << " needs a value\n" << kUsage;
                return false;
            }
            const std::string& text = args[i + 1];
            // ok turns false for numbers out of range (games 1 … 1e9, minutes 0 … 59) and for an
            // empty --log value, because the last branch tests the assigned string for emptiness.
            bool ok = true;
            if (flag == "--games")
                ok = ParseInt(text, 1, kMostGames, options.games);
            else if (flag == "--minutes")
                ok = ParseInt(text, 0, kMostMinutes, options.minutes);
            else
                ok = !(options.log = text).empty();
            if (!ok) {
                err << "tamlo-sim: bad value for " << flag << ": " << text << "\n";
                return false;
            }
            i += 2;
            continue;
        }
        if (!TakeGameOption(args, i, options.game, err)) {
            err << kUsage;
            return false;
        }
        // A shared game option and its value take up two arguments.
        i += 2;
    }
    return CheckGameOptions(options.game, "play", AcceptsOchko, err);
}

void WritePair(std::ostream& out, const std::array<int, 2>& pair)
{
    out << "[" << pair[0] << "," << pair[1] << "]";
}

// Writes a pile's card codes from slot 0 up to its count, e.g. a pile of three as [c0,c1,c2].
void WriteHand(std::ostream& out, const CardTable& table, int pile)
{
    out << "[";
    for (int slot = 0; slot < table.pileCount[pile]; ++slot)
        out << (slot ? "," : "") << table.CardCodeAt(pile, slot);
    out << "]";
}

// Counts the computer's cheats and passes every event on.
class Referee final : public OchkoObserver {
public:
    // tally_ is bound for the whole run. log_ may be null, in which case events are still counted
    // but not forwarded.
    Referee(OchkoTally& tally, OchkoObserver* log) : tally_(tally), log_(log) {}
    void Dealt() override { Pass([](OchkoObserver& o) { o.Dealt(); }); }
    void Took(int player, int card, int slot) override
    {
        Pass([&](OchkoObserver& o) { o.Took(player, card, slot); });
    }
    void Passed() override { Pass([](OchkoObserver& o) { o.Passed(); }); }
    void Planned(const OchkoPlan& plan) override
    {
        // Each plan the computer makes counts once, so cheats counts computer turns, not games.
        tally_.cheats += plan.cheated ? 1 : 0;
        Pass([&](OchkoObserver& o) { o.Planned(plan); });
    }
    void Exchanged(const std::array<int, 2>& gave, const std::array<int, 2>& took,
                   const std::array<int, 2>& slots) override
    {
        Pass([&](OchkoObserver& o) { o.Exchanged(gave, took, slots); });
    }
    void Opened() override { Pass([](OchkoObserver& o) { o.Opened(); }); }
    void Ended(int result, const std::array<std::int32_t, 2>& totals) override
    {
        // PlayOchko clears this before each deal and checks it, so seat 0 stops pressing once the
        // game has ended.
        ended = true;
        // Results are seen from seat 0's side; seat 1's wins are these losses.
        tally_.wins += result == ResultWon ? 1 : 0;
        tally_.losses += result == ResultLost ? 1 : 0;
        tally_.noWinner += result == ResultNone ? 1 : 0;
        Pass([&](OchkoObserver& o) { o.Ended(result, totals); });
    }
    bool ended = false;

private:
    // Makes the forwarding call only when a log was given.
    template <class F>
    void Pass(F f)
    {
        if (log_)
            f(*log_);
    }
    OchkoTally& tally_;
    OchkoObserver* log_;
};

}  // namespace

// The range check comes first, so GameRowFor is only asked about numbers from 0 up to below
// kGameNumberLimit.
bool IsOchkoGame(int game)
{
    return game >= 0 && game < kGameNumberLimit && GameRowFor(game).module == ModuleId::Ochko;
}

// Deal event: the rules in force, both hands (piles 0 and 1) and the remaining stock, all read
// from the table after the deal.
void OchkoLog::Dealt()
{
    const OchkoRules& rules = ochko_.state.rules;
    const CardTable& table = session_.table;
    out_ << "{\"ev\":\"deal\",\"game\":" << session_.gameNumber << ",\"deck\":" << rules.deck
         << ",\"limit\":" << rules.limit << ",\"level\":" << rules.level << ",\"ace\":" << rules.ace
         << ",\"two_aces\":" << (rules.twoAcesWin ? 1 : 0) << ",\"bust\":" << (rules.withBust ? 1 : 0)
         << ",\"hands\":[";
    WriteHand(out_, table, 0);
    out_ << ",";
    WriteHand(out_, table, 1);
    out_ << "],\"stock\":";
    WriteHand(out_, table, kOchkoStock);
    out_ << "}\n";
}

void OchkoLog::Took(int player, int card, int slot)
{
    out_ << "{\"ev\":\"take\",\"p\":" << player << ",\"card\":" << card << ",\"slot\":" << slot << "}\n";
}

void OchkoLog::Passed()
{
    out_ << "{\"ev\":\"pass\",\"p\":0}\n";
}

void OchkoLog::Planned(const OchkoPlan& plan)
{
    out_ << "{\"ev\":\"plan\",\"p\":1,\"a\":" << plan.plan << ",\"cheat\":" << (plan.cheat ? 1 : 0)
         << ",\"counter\":" << plan.counterBefore << ",\"slot\":" << plan.slot << ",\"cards\":" << plan.cards
         << "}\n";
}

void OchkoLog::Exchanged(const std::array<int, 2>& gave, const std::array<int, 2>& took,
                         const std::array<int, 2>& slots)
{
    out_ << "{\"ev\":\"exchange\",\"p\":1,\"gave\":";
    WritePair(out_, gave);
    out_ << ",\"took\":";
    WritePair(out_, took);
    out_ << ",\"slots\":";
    WritePair(out_, slots);
    out_ << "}\n";
}

void OchkoLog::Opened()
{
    out_ << "{\"ev\":\"open\"}\n";
}

// totals arrives as 32-bit values and is copied into an int pair for WritePair.
void OchkoLog::Ended(int result, const std::array<std::int32_t, 2>& totals)
{
    out_ << "{\"ev\":\"end\",\"result\":" << result << ",\"totals\":";
    WritePair(out_, {totals[0], totals[1]});
    out_ << "}\n";
}

// Draws from the session's random stream, so the target depends on the seed and on the draws made
// before it.
int OchkoTarget(Session& session)
{
    return kLowestTarget + session.random.RandomBelow(kTargets);
}

// Picks one button per call: take while seat 0's total is below target and take is enabled, else
// pass if enabled, else open. E.g. with total 15, target 17 and take enabled it presses take; at
// total 18 it presses pass, or open once pass is disabled. It returns false without pressing when
// the chosen button is disabled.
bool PressOchkoButton(Session& session, OchkoModule& ochko, int target)
{
    int tag = OchkoOpenButton;
    if (ochko.state.totals[0] < target && ochko.ButtonEnabled(session, OchkoTakeButton))
        tag = OchkoTakeButton;
    else if (ochko.ButtonEnabled(session, OchkoPassButton))
        tag = OchkoPassButton;
    if (!ochko.ButtonEnabled(session, tag))
        return false;
    ochko.BitBtnOchkoClick(session, tag);
    return true;
}

// Installs the Referee as the module's observer for the run and restores the previous observer
// before returning.
OchkoTally PlayOchko(Session& session, OchkoModule& ochko, FixedClock& clock, std::uint32_t seed, std::int64_t games,
                     int minutes, OchkoObserver* log)
{
    OchkoTally tally;
    Referee referee(tally, log);
    OchkoObserver* const previous = ochko.observer;
    ochko.observer = &referee;
    for (std::int64_t k = 0; k < games; ++k) {
        TakeNextDeal(session);
        // Game k is dealt at second seed + k, e.g. seed 100 puts game 3 at second 103.
        const std::int64_t second = static_cast<std::int64_t>(seed) + k;
        clock.SetSeconds(second);
        // Reset before the deal so that an Ended from the previous game does not stop this one.
        referee.ended = false;
        StartGame(session);
        // Drawn after StartGame, so it comes from the stream after the deal.
        const int target = OchkoTarget(session);
        // Taking stops early if the game ends or the take button turns off.
        while (!referee.ended && ochko.state.totals[0] < target && ochko.ButtonEnabled(session, OchkoTakeButton))
            ochko.BitBtnOchkoClick(session, OchkoTakeButton);
        if (!referee.ended) {
            // The computer decides during pass, so the clock is moved first: with minutes 5 and
            // deal second 103 it reads 403.
            clock.SetSeconds(second + 60 * static_cast<std::int64_t>(minutes));
            ochko.BitBtnOchkoClick(session, OchkoPassButton);
            ochko.BitBtnOchkoClick(session, OchkoOpenButton);
        }
        ++tally.games;
    }
    // Advances the deal once more after the last game, as each game does before its own deal.
    TakeNextDeal(session);
    ochko.observer = previous;
    return tally;
}

int OchkoPlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // Help is served only when it is the sole argument after the command name.
    if (args.size() == 2 && (args[1] == "--help" || args[1] == "-h")) {
        out << kUsage;
        return 0;
    }
    OchkoOptions options;
    // Exit code 2 for bad arguments, 1 when the log file cannot be opened.
    if (!Parse(args, options, err))
        return 2;
    SimTable t(options.game.seed, UnusedFolder());
    t.store.SetCurrentPlayer(-1);
    Session& session = *t.session;
    ApplyGameOptions(options.game, session);
    std::ofstream logFile;
    std::unique_ptr<OchkoLog> log;
    if (!OpenLogFile(options.log, logFile, err))
        return 1;
    if (!options.log.empty()) {
        log = std::make_unique<OchkoLog>(session, t.modules->ochko, logFile);
    }
    const auto started = std::chrono::steady_clock::now();
    // The seed is narrowed to 32 bits and then gives each deal's clock second.
    const OchkoTally tally = PlayOchko(session, t.modules->ochko, t.clock, static_cast<std::uint32_t>(options.game.seed),
                                       options.games, static_cast<int>(options.minutes), log.get());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Falls back to zero when the elapsed time measures as zero, avoiding a division by zero.
    const double perSecond = seconds > 0 ? static_cast<double>(tally.games) / seconds : 0;
    // Seat 1's record mirrors seat 0's: its wins are seat 0's losses and the other way round, and
    // both seats share the draws.
    if (options.json) {
        out << "{\"game\":" << session.gameNumber << ",\"variant\":" << session.gameVariant
            << ",\"players\":2,\"games\":" << tally.games << ",\"seats\":[{\"wins\":" << tally.wins
            << ",\"losses\":" << tally.losses << ",\"draws\":" << tally.noWinner << "},{\"wins\":" << tally.losses
            << ",\"losses\":" << tally.wins << ",\"draws\":" << tally.noWinner
            << "}],\"games_per_second\":" << perSecond << ",\"cheats\":" << tally.cheats << "}\n";
    } else {
        out << "game " << session.gameNumber << " variant " << session.gameVariant << ", 2 players, " << tally.games
            << " games\nseat 0: " << tally.wins << " wins, " << tally.losses << " losses, " << tally.noWinner
            << " draws\nseat 1: " << tally.losses << " wins, " << tally.wins << " losses, " << tally.noWinner
            << " draws\ncomputer turns that cheated: " << tally.cheats << "\ngames per second: " << perSecond
            << "\n";
    }
    return 0;
}

}  // namespace tamlo::sim
