/*
 * Sends a tamlo-sim command line to the routine for its command and returns the process exit code:
 * 0 on success, 2 for usage errors. shuffle is handled here. deal and play go to the family of the
 * game named by --game, which is found by scanning a table of game predicates in order; Durak-like
 * card-game commands are the fallback. load, render, solve, players and net each have their own
 * routine. solve is split between two solvers by EndgameArgsAsked.
 */
#include "sim_commands.h"

#include <iostream>
#include <ostream>

#include "cards.h"
#include "game_table.h"
#include "clock.h"
#include "random.h"
#include "sim_args.h"
#include "sim_deal.h"
#include "sim_fortune.h"
#include "sim_memory.h"
#include "sim_patience.h"
#include "sim_net.h"
#include "sim_ochko.h"
#include "sim_play.h"
#include "sim_players.h"
#include "sim_render.h"
#include "sim_shedding.h"
#include "sim_solve.h"

namespace tamlo::sim {

namespace {

// The full usage text. It goes to err with most parse failures and to out when help is asked for.
constexpr const char* kUsage =
    "usage: tamlo-sim shuffle --seed S [--block B] [--passes P]\n"
    "       tamlo-sim deal --game G [--variant V] [--players N] [--seed S] [--set NUM=VALUE ...]\n"
    "       tamlo-sim load FILE\n"
    "       tamlo-sim render --game G [--variant V] [--players N] [--seed S] [--width W --height H]\n"
    "                        [--told] --out shot.png\n"
    "       tamlo-sim play --game G [--variant V] [--players N] [--games K] [--seed S]\n"
    "                      [--set NUM=VALUE ...] [--seat0-style T] [--seat0-level L]\n"
    "                      [--log FILE] [--json] [--record]\n"
    "       tamlo-sim play --game 61 [--games K] [--seed S] [--set NUM=VALUE ...] [--undo-every N]\n"
    "                      [--log FILE] [--json] [--record]\n"
    "       tamlo-sim play --game 90 [--variant V] [--games K] [--seed S] [--undo-every N]\n"
    "                      [--log FILE] [--json] [--record]\n"
    "       tamlo-sim play --game 27 [--games K] [--seed S] [--set NUM=VALUE ...] [--minutes M]\n"
    "                      [--log FILE] [--json]\n"
    "       tamlo-sim solve --game 61 --seed S [--set NUM=VALUE ...] [--seconds T] [--log FILE] [--json]\n"
    "       tamlo-sim solve --load FILE.sav [--seconds T] [--log FILE] [--json]\n"
    "       tamlo-sim net (--listen [ADDR:]PORT | --connect HOST:PORT) [--name NAME] [--game G]\n"
    "                     [--variant V] [--games K] [--seed S] [--set NUM=VALUE ...] [--pace MS]\n"
    "                     [--timeout SEC] [--chat TEXT] [--log FILE]\n"
    "       tamlo-sim solve --game 0 --variant V --hands \"H0/H1\" --trump S --attacker P\n"
    "                       [--attack-row \"...\"] [--defence-row \"...\"] [--gave-up]\n"
    "                       [--set NUM=VALUE ...] [--json]\n"
    "       tamlo-sim players list [--json] | add NAME | use NAME | rename NAME NEW | delete NAME\n"
    "                         | check NAME\n"
    "  shuffle  shuffles a freshly built deck with the game's generator seeded as the clock\n"
    "           second S would seed it, and prints the card codes of slots 0 … 51\n"
    "           (B: cards per swap − 1, 0 … 3, default 0; P: passes 1 … 10000, default 600)\n"
    "  deal     deals game G headless and prints the position as one JSON object (--assistant:\n"
    "           with the assistant window's cells; load takes it too)\n"
    "  load     checks a saved game (.sav) as \"Открыть...\" does and prints its position like deal\n"
    "  render   composes the dealt table of game G offscreen and writes it as a PNG (a fortune\n"
    "           with --told: after play's presses, the verdict given)\n"
    "  play     plays K Durak games (kinds 0 … 23) with the computer in every seat and prints\n"
    "           each seat's results, seat 0 with computer 1's style and level or its own\n"
    "           (T 0 … 5, L 0 … 3); `tamlo-sim play --help` tells more. Kosynka (61) is played\n"
    "           by the computer player (the solver's winning line, else greedy); N ≥ 2 takes every\n"
    "           N-th action back with \"Отменить ход\" and plays it again. Ochko (27) is played by\n"
    "           seat 0 through its panel's buttons against the computer. Memory (90) is played by the\n"
    "           computer player, which remembers every card it has seen. A fortune (92 … 97) is\n"
    "           told K times with presses drawn from the game stream, up to its verdict\n"
    "  solve    says whether the Kosynka deal (or a saved position) can be won, within T seconds\n"
    "           (default 1), with the winning line's length and its first action\n"
    "  solve    (game 0) the value of a two-player ending of Durak with an empty stock for the side\n"
    "           to move (win, draw, loss with perfect play), its best move and every move's value\n"
    "  net      plays Durak against another copy of the program over TCP, as server or client;\n"
    "           `tamlo-sim net --help` tells more\n"
    "  players  the players table on the data folder's settings file (passwords from standard\n"
    "           input); `tamlo-sim players --help` tells more\n";

// args[0] is "shuffle"; the options follow as flag/value pairs from index 1.
int Shuffle(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    long long seed = -1;
    long long block = 0;
    long long passes = 600;
    // Flags are read strictly in pairs, so a flag without a value stops with exit 2, and a
    // repeated flag keeps its last value.
    for (std::size_t i = 1; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) {
            err << "tamlo-sim: " << args[i] << " needs a value\n" << kUsage;
            return 2;
        }
        const std::string& flag = args[i];
        const std::string& text = args[i + 1];
        bool ok = false;
        if (flag == "--seed")
            ok = ParseInt(text, 0, kLargestSeed, seed);
        else if (flag == "--block")
            ok = ParseInt(text, 0, 3, block);
        else if (flag == "--passes")
            ok = ParseInt(text, 1, 10000, passes);
        else {
            err << "tamlo-sim: unknown option " << flag << "\n" << kUsage;
            return 2;
        }
        if (!ok) {
            // A value out of range prints only the one reason line, without the usage text.
            err << "tamlo-sim: bad value for " << flag << ": " << text << "\n";
            return 2;
        }
    }
    // --seed is the only required option; seed keeps −1 when it never appeared.
    if (seed < 0) {
        err << "tamlo-sim: shuffle needs --seed\n" << kUsage;
        return 2;
    }
    // The clock is pinned at second S and seeds the game generator from it, so the same S, block
    // and passes always print the same order.
    FixedClock clock(seed);
    GameRandom random(clock);
    Deck deck;
    BuildDeck(deck);
    // block and passes are already limited to 0 … 3 and 1 … 10000, so the casts to int cannot
    // overflow.
    ShuffleDeck(deck, ShuffleSettings{static_cast<int>(block), static_cast<int>(passes)}, random);
    // Card codes are printed slot by slot from slot 0, separated by single spaces.
    for (int slot = 0; slot < kDeckSize; ++slot)
        out << (slot ? " " : "") << CardCode(deck[slot]);
    out << "\n";
    return 0;
}

// The number after --game, or −1.
int GameArgument(const std::vector<std::string>& args)
{
    // Every position is scanned, not only flag positions, and the first --game followed by a valid
    // number wins. An invalid value is skipped and the scan goes on, so "--game x --game 5" yields
    // 5.
    for (std::size_t i = 1; i + 1 < args.size(); ++i) {
        long long game = -1;
        if (args[i] == "--game" && ParseInt(args[i + 1], 0, kGameNumberLimit - 1, game))
            return static_cast<int>(game);
    }
    // With no usable --game, the family search is given −1.
    return -1;
}

// The commands of a family of games whose own table the simulator deals and plays; a game no row
// takes is dealt and played as a Durak-like card game.
using SimCommand = int (*)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
struct SimFamily {
    // The predicate that claims a game number. kCardGames leaves it null, and SimFamilyOf never
    // calls it there.
    bool (*takes)(int game);
    SimCommand deal;
    SimCommand play;
};

// The rows are searched in order, and the first predicate that accepts the game decides. Ochko and
// shedding games reuse the common DealCommand but have their own play routines.
constexpr SimFamily kSimFamilies[] = {
    {IsMemoryGame, MemoryDealCommand, MemoryPlayCommand},
    {IsPatienceGame, PatienceDealCommand, PatiencePlayCommand},
    {IsFortuneGame, FortuneDealCommand, FortunePlayCommand},
    {IsOchkoGame, DealCommand, OchkoPlayCommand},
    {IsSheddingPlay, DealCommand, SheddingPlayCommand},
};
// The fallback for any game no row takes, including a run with no --game at all.
constexpr SimFamily kCardGames{nullptr, DealCommand, PlayCommand};

// Returns a reference to a constexpr table entry, so it stays valid for the whole run.
const SimFamily& SimFamilyOf(int game)
{
    for (const SimFamily& family : kSimFamilies)
        if (family.takes(game))
            return family;
    return kCardGames;
}

}  // namespace

int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // No arguments is an error: the usage goes to err with exit 2. An explicit --help or -h prints
    // it to out with exit 0.
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        (args.empty() ? err : out) << kUsage;
        return args.empty() ? 2 : 0;
    }
    // shuffle is tested before the family lookup because it takes no --game.
    if (args[0] == "shuffle")
        return Shuffle(args, out, err);
    // The family is looked up for every other command, though only deal and play use it.
    const SimFamily& family = SimFamilyOf(GameArgument(args));
    if (args[0] == "deal")
        return family.deal(args, out, err);
    if (args[0] == "load")
        return LoadCommand(args, out, err);
    if (args[0] == "render")
        return RenderCommand(args, out, err);
    if (args[0] == "play")
        return family.play(args, out, err);
    // EndgameArgsAsked looks at the arguments and chooses between the endgame solver and
    // SolveCommand.
    if (args[0] == "solve")
        return EndgameArgsAsked(args) ? EndgameSolveCommand(args, out, err) : SolveCommand(args, out, err);
    // std::cin is handed over because the players command reads passwords from standard input.
    if (args[0] == "players")
        return PlayersCommand(args, std::cin, out, err);
    if (args[0] == "net")
        return NetCommand(args, out, err);
    // An unrecognised command word prints the usage and exits 2.
    err << "tamlo-sim: unknown command " << args[0] << "\n" << kUsage;
    return 2;
}

}  // namespace tamlo::sim
