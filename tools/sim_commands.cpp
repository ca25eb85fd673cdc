#include "sim_commands.h"

#include <ostream>

#include "cards.h"
#include "clock.h"
#include "random.h"
#include "sim_args.h"
#include "sim_deal.h"
#include "sim_play.h"
#include "sim_render.h"
#include "sim_solve.h"

namespace tamlo::sim {

namespace {

constexpr const char* kUsage =
    "usage: tamlo-sim shuffle --seed S [--block B] [--passes P]\n"
    "       tamlo-sim deal --game G [--variant V] [--players N] [--seed S] [--set NUM=VALUE ...]\n"
    "       tamlo-sim load FILE\n"
    "       tamlo-sim render --game G [--variant V] [--players N] [--seed S] [--width W --height H]\n"
    "                        --out shot.png\n"
    "       tamlo-sim play --game G [--variant V] [--players N] [--games K] [--seed S]\n"
    "                      [--set NUM=VALUE ...] [--seat0-style T] [--seat0-level L]\n"
    "                      [--log FILE] [--json] [--record]\n"
    "       tamlo-sim solve --game 0 --variant V --hands \"H0/H1\" --trump S --attacker P\n"
    "                       [--attack-row \"...\"] [--defence-row \"...\"] [--gave-up]\n"
    "                       [--set NUM=VALUE ...] [--json]\n"
    "  shuffle  shuffles a freshly built deck with the game's generator seeded as the clock\n"
    "           second S would seed it, and prints the card codes of slots 0 … 51\n"
    "           (B: cards per swap − 1, 0 … 3, default 0; P: passes 1 … 10000, default 600)\n"
    "  deal     deals game G headless and prints the position as one JSON object\n"
    "  load     checks a saved game (.sav) as \"Открыть...\" does and prints its position like deal\n"
    "  render   composes the dealt table of game G offscreen and writes it as a PNG\n"
    "  play     plays K Durak games (kinds 0 … 23) with the computer in every seat and prints\n"
    "           each seat's results, seat 0 with computer 1's style and level or its own\n"
    "           (T 0 … 5, L 0 … 3); `tamlo-sim play --help` tells more\n"
    "  solve    the value of a two-player ending of game 0 with an empty stock for the side to\n"
    "           move (win, draw, loss with perfect play), its best move and every move's value\n";

int Shuffle(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    long long seed = -1;
    long long block = 0;
    long long passes = 600;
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
            err << "tamlo-sim: bad value for " << flag << ": " << text << "\n";
            return 2;
        }
    }
    if (seed < 0) {
        err << "tamlo-sim: shuffle needs --seed\n" << kUsage;
        return 2;
    }
    FixedClock clock(seed);
    GameRandom random(clock);
    Deck deck;
    BuildDeck(deck);
    ShuffleDeck(deck, ShuffleSettings{static_cast<int>(block), static_cast<int>(passes)}, random);
    for (int slot = 0; slot < kDeckSize; ++slot)
        out << (slot ? " " : "") << CardCode(deck[slot]);
    out << "\n";
    return 0;
}

}  // namespace

int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        (args.empty() ? err : out) << kUsage;
        return args.empty() ? 2 : 0;
    }
    if (args[0] == "shuffle")
        return Shuffle(args, out, err);
    if (args[0] == "deal")
        return DealCommand(args, out, err);
    if (args[0] == "load")
        return LoadCommand(args, out, err);
    if (args[0] == "render")
        return RenderCommand(args, out, err);
    if (args[0] == "play")
        return PlayCommand(args, out, err);
    if (args[0] == "solve")
        return SolveCommand(args, out, err);
    err << "tamlo-sim: unknown command " << args[0] << "\n" << kUsage;
    return 2;
}

}  // namespace tamlo::sim
