/*
 * Runs tamlo-sim play for the two-player shedding games. It builds a Session on a fixed clock with
 * no current player and card animation off, installs the game modules and applies the parsed game
 * options. Referee is the shedding module's observer: it hears of deals, turns, draws, lays, suit
 * orders, passes and ends, counts results and laid cards, and writes the JSON-lines log. Each game
 * takes the next deal, sets the clock to seed + k and starts, then PlaySheddingSeatZero drives it
 * until the referee sees an end, the action cap is hit or no action is left. Totals and speed are
 * printed, and any unfinished game makes the exit code 1.
 */
#include "sim_shedding.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>

#include "clock.h"
#include "game_end.h"
#include "seats.h"
#include "game_modules.h"
#include "game_outcome.h"
#include "game_start.h"
#include "session.h"
#include "shedding.h"
#include "sim_args.h"
#include "table_view.h"

namespace tamlo::sim {

namespace {

constexpr const char* kUsage =
    "usage: tamlo-sim play --game 25|26|29 [--games K] [--seed S] [--set NUM=VALUE ...] [--log FILE] [--json]\n"
    "  plays K games (default 1) of \"Восьмерки\" (25), \"Девятка\" (26) or \"Домино\" (29), seat 0\n"
    "  through the person's clicks: a legal card drawn from the game stream, the Move button only\n"
    "  without one (Domino: draw, then pass), and after its own eight the suit it holds most of.\n"
    "  Game k is dealt with the clock at second S + k. Prints each seat's wins, losses and draws\n"
    "  (a blocked game counts as a draw for both), the blocked games, the cards laid per game and\n"
    "  the games per second; --json as one object. --log writes every move to FILE, one JSON\n"
    "  object a line.\n";

// The highest value --games accepts.
constexpr long long kMostGames = 1000000000ll;
// Every action of seat 0 lays, draws or hands the turn over; a game of 52 cards needs far fewer.
constexpr int kMostActions = 1000;

// `game` holds the options ReadGameOption reads for every game; games, log and json belong to this
// command alone.
struct Options {
    GameOptions game;
    long long games = 1;
    std::string log;
    bool json = false;
};

struct Tally {
    long long wins = 0;
    long long losses = 0;
    long long draws = 0;
};

// Counts the results and the cards laid, and writes the move log when asked.
class Referee final : public SheddingObserver {
public:
    Referee(const Session& session, std::ostream* log) : session_(session), log_(log) {}

    // Logs piles 0 and 1 as the two hands, the heap card and the stock for Domino, and the first
    // player.
    void Dealt(int first) override
    {
        if (!log_)
            return;
        *log_ << "{\"ev\":\"deal\",\"game\":" << session_.gameNumber << ",\"hands\":[";
        for (int player = 0; player < 2; ++player) {
            *log_ << (player ? "," : "");
            Pile(player);
        }
        *log_ << "]";
        if (session_.gameNumber == GameDomino) {
            *log_ << ",\"heap\":" << session_.table.CardCodeAt(kDominoHeap, 0) << ",\"stock\":";
            Pile(DurakStock);
        }
        *log_ << ",\"first\":" << first << "}\n";
    }
    // Each turn start logs the whole hand of the seat whose turn it is.
    void TurnBegins(int player) override
    {
        if (!log_)
            return;
        *log_ << "{\"ev\":\"turn\",\"p\":" << player << ",\"hand\":";
        Pile(player);
        *log_ << "}\n";
    }
    void Drew(int player, int card) override
    {
        if (!log_)
            return;
        *log_ << "{\"ev\":\"draw\",\"p\":" << player << ",\"card\":" << card << ",\"hand\":";
        Pile(player);
        *log_ << "}\n";
    }
    void Laid(int player, int card, int row, int slot) override
    {
        // Every lay is counted, logged or not, to give the cards per game; a row below 0 leaves
        // row and slot out of the log.
        ++cards;
        if (!log_)
            return;
        *log_ << "{\"ev\":\"lay\",\"p\":" << player << ",\"card\":" << card;
        if (row >= 0)
            *log_ << ",\"row\":" << row << ",\"slot\":" << slot;
        *log_ << "}\n";
    }
    void Ordered(int player, int suit) override
    {
        if (log_)
            *log_ << "{\"ev\":\"order\",\"p\":" << player << ",\"suit\":" << suit << "}\n";
    }
    void Passed(int player) override
    {
        if (log_)
            *log_ << "{\"ev\":\"pass\",\"p\":" << player << "}\n";
    }
    void Ended(int result) override
    {
        ended = true;
        // ResultWon and ResultLost are from seat 0's side, so each gives seat 1 the opposite.
        // Every other result is a draw for both seats, and only ResultNone also counts as a
        // blocked game.
        if (result == ResultWon) {
            ++seats[0].wins;
            ++seats[1].losses;
        } else if (result == ResultLost) {
            ++seats[0].losses;
            ++seats[1].wins;
        } else {
            ++seats[0].draws;
            ++seats[1].draws;
            blocked += result == ResultNone ? 1 : 0;
        }
        if (log_)
            *log_ << "{\"ev\":\"end\",\"result\":" << result << "}\n";
    }

    // These are public so the command loop can reset `ended` before each game and read the totals
    // at the end.
    Tally seats[2];
    long long cards = 0;
    long long blocked = 0;
    bool ended = false;

private:
    // The present cards of a pile as a JSON array, in slot order.
    void Pile(int pile)
    {
        *log_ << "[";
        bool firstCard = true;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            if (!session_.table.IsPresent(pile, slot))
                continue;
            *log_ << (firstCard ? "" : ",") << session_.table.CardCodeAt(pile, slot);
            firstCard = false;
        }
        *log_ << "]";
    }

    const Session& session_;
    std::ostream* log_;
};

bool IsShedding(int game)
{
    // A game is a shedding game when its catalogue row names the Shedding module.
    return GameRowFor(game).module == ModuleId::Shedding;
}

bool Parse(const std::vector<std::string>& args, Options& options, std::ostream& err)
{
    // i advances by what each flag takes: one for --json and two for --games, --log or a flag that
    // ReadGameOption takes.
    for (std::size_t i = 1; i < args.size();) {
        const std::string& flag = args[i];
        if (flag == "--json") {
            options.json = true;
            ++i;
            continue;
        }
        if (flag == "--games" || flag == "--log") {
            if (i + 1 >= args.size()) {
                err << "tamlo-sim: " << flag << " needs a value\n" << kUsage;
                return false;
            }
            const bool ok = flag == "--games" ? ParseInt(args[i + 1], 1, kMostGames, options.games)
                                              : !(options.log = args[i + 1]).empty();
            if (!ok) {
                err << "tamlo-sim: bad value for " << flag << ": " << args[i + 1] << "\n";
                return false;
            }
            i += 2;
            continue;
        }
        // Any result other than Taken fails; only NotMine adds the unknown-option line before the
        // usage.
        const OptionRead read = ReadGameOption(args, i, options.game, err);
        if (read != OptionRead::Taken) {
            if (read == OptionRead::NotMine)
                err << "tamlo-sim: unknown option " << flag << "\n";
            err << kUsage;
            return false;
        }
        i += 2;
    }
    if (!CheckGameOptions(options.game, "play", IsShedding, err)) {
        err << kUsage;
        return false;
    }
    // A negative player count means --players was not given; any given count other than two is
    // refused.
    if (options.game.players >= 0 && options.game.players != 2) {
        err << "tamlo-sim: --game " << options.game.game << " is played by two\n";
        return false;
    }
    return true;
}

}  // namespace

// Makes the file-local IsShedding test callable from outside this file.
bool IsSheddingPlay(int game)
{
    return IsShedding(game);
}

int SheddingPlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    Options options;
    if (!Parse(args, options, err))
        return 2;
    FixedClock clock(options.game.seed);
    NullTableView view;
    SettingsStore store(std::filesystem::temp_directory_path() / "tamlo-sim-unused");
    store.SetCurrentPlayer(-1);
    const auto session = std::make_unique<Session>(clock, view, store);
    const auto modules = std::make_unique<GameModules>();
    InstallGameModules(*session, *modules);
    session->settings.Set(CardAnimation, 0);
    ApplyGameOptions(options.game, *session);

    std::ofstream logFile;
    // If the log cannot be opened the command exits 1; the referee gets the stream only when --log
    // was given.
    if (!OpenLogFile(options.log, logFile, err))
        return 1;
    if (!options.log.empty()) {
    }
    Referee referee(*session, options.log.empty() ? nullptr : &logFile);
    SheddingModule& module = modules->shedding;
    module.observer = &referee;

    long long stuck = 0;
    const auto started = std::chrono::steady_clock::now();
    for (long long k = 0; k < options.games; ++k) {
        // The next deal is taken before each game, and the clock is set after it, so game k is
        // dealt at second seed + k.
        TakeNextDeal(*session);
        clock.SetSeconds(options.game.seed + k);
        referee.ended = false;
        StartGame(*session);
        int actions = 0;
        // The loop stops when the referee sees an end, after kMostActions actions, or when seat 0
        // has nothing left to do. The end check comes first, so a finished game is never played
        // on.
        while (!referee.ended && ++actions <= kMostActions && PlaySheddingSeatZero(*session, module)) {
        }
        // A game that stops without an end counts as stuck and makes the exit code 1.
        stuck += referee.ended ? 0 : 1;
    }
    // The deal is taken once more after the last game, as before each game.
    TakeNextDeal(*session);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    const double games = static_cast<double>(options.games);
    // Parsing allows no fewer than one game, so the division is defined; games per second is 0
    // when no time was measured.
    const double cardsPerGame = static_cast<double>(referee.cards) / games;
    const double perSecond = elapsed.count() > 0.0 ? games / elapsed.count() : 0.0;
    if (options.json) {
        out << "{\"game\":" << session->gameNumber << ",\"variant\":" << session->gameVariant
            << ",\"players\":2,\"games\":" << options.games << ",\"seats\":[";
        for (int seat = 0; seat < 2; ++seat)
            out << (seat ? "," : "") << "{\"wins\":" << referee.seats[seat].wins << ",\"losses\":"
                << referee.seats[seat].losses << ",\"draws\":" << referee.seats[seat].draws << "}";
        out << "],\"blocked\":" << referee.blocked << ",\"cards_per_game\":" << cardsPerGame << ",\"games_per_second\":" << perSecond << "}\n";
    } else {
        out << "game " << session->gameNumber << " variant " << session->gameVariant << ", 2 players, "
            << options.games << " games\n";
        for (int seat = 0; seat < 2; ++seat)
            out << "seat " << seat << ": " << referee.seats[seat].wins << " wins, " << referee.seats[seat].losses
                << " losses, " << referee.seats[seat].draws << " draws\n";
        out << "blocked games: " << referee.blocked << "\ncards per game: " << cardsPerGame << "\ngames per second: " << perSecond << "\n";
    }
    if (stuck > 0) {
        err << "tamlo-sim: " << stuck << " games stopped without an end\n";
        return 1;
    }
    return 0;
}

}  // namespace tamlo::sim
