/*
 * Runs `tamlo-sim solve` on a two-player ending of game 0. It reads the flags into hands, table
 * rows, trump, attacker and game options, and checks that each card is well formed and given once.
 * It then builds an EndgamePosition and EndgameRules, and refuses positions that
 * EndgamePositionProblem flags or that are already decided. Only then does it time
 * EndgameSolver::Solve and print the answer as one line of text or as JSON. Every refusal writes
 * to `err` and returns 2, and success returns 0.
 */
#include "sim_solve.h"

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string_view>
#include <cctype>
#include <algorithm>

#include "catalogue.h"
#include "endgame_solver.h"
#include "settings_catalogue.h"
#include "sim_args.h"

namespace tamlo::sim {

namespace {

constexpr const char* kSolveUsage =
    "usage: tamlo-sim solve --game 0 --variant V --hands \"H0/H1\" --trump S --attacker P\n"
    "                       [--attack-row \"...\"] [--defence-row \"...\"] [--gave-up]\n"
    "                       [--set NUM=VALUE ...] [--json]\n";

// Blank-separated cards into `cards`; false on a malformed card.
bool ReadCards(const std::string& text, std::vector<int>& cards)
{
    // Appends to `cards` and does not clear it first. An empty or all-blank text adds nothing and
    // returns true, which is how a missing row counts as empty.
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        const int code = ParseEndgameCard(word);
        if (code < 0)
            return false;
        cards.push_back(code);
    }
    return true;
}

// Takes exactly one character and returns -1 otherwise. A digit 0 to 3 is used as it stands, and a
// letter is looked up in "CSDH" whatever its case, so "h" becomes 'H' at index 3.
int SuitFromText(const std::string& text)
{
    constexpr std::string_view kLetters = "CSDH";
    if (text.size() != 1)
        return -1;
    if (text[0] >= '0' && text[0] <= '3')
        return text[0] - '0';
    const auto at = kLetters.find(static_cast<char>(std::toupper(static_cast<unsigned char>(text[0]))));
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Scans all settings without stopping at the first match, so the last entry with that number wins.
// If none matches, `otherwise` is returned.
int SettingValue(const GameOptions& options, int number, int otherwise)
{
    int value = otherwise;
    for (int i = 0; i < options.settingCount; ++i)
        if (options.settings[i].number == number)
            value = options.settings[i].value;
    return value;
}

// The deck size of setting 75, put back to 36 when the table could not deal it.
int DeckSize(int deck) { return deck >= 20 && deck <= 52 && deck % 4 == 0 ? deck : 36; }

const char* ResultName(int value) { return value > 0 ? "win" : value < 0 ? "loss" : "draw"; }

// Leaves the JSON object open so that the caller can add fields before closing it with "}".
void PrintMove(std::ostream& out, const EndgameMove& move)
{
    out << "{\"act\":\"" << EndgameActName(move.act) << "\",\"card\":";
    if (move.card < 0)
        out << "null";
    else
        out << move.card;
}

}  // namespace

// Stops at the first flag it can decide on. An earlier "--hands" means true even if "--game"
// follows, and a "--game" with no value after it is skipped.
bool EndgameArgsAsked(const std::vector<std::string>& args)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--hands")
            return true;
        if (args[i] == "--game" && i + 1 < args.size())
            return IsDurak(std::atoi(args[i + 1].c_str()));
    }
    return false;
}

int EndgameSolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    GameOptions options;
    std::string hands, trump, attacker, attackRow, defenceRow;
    bool haveHands = false, gaveUp = false, json = false;
    const auto fail = [&err](const std::string& why) {
        err << "tamlo-sim solve: " << why << "\n";
        return 2;
    };
    // Starts after the first entry. The two bare flags are handled before ReadGameOption, because
    // they take no value.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--json") {
            json = true;
            continue;
        }
        if (flag == "--gave-up") {
            gaveUp = true;
            continue;
        }
        const OptionRead read = ReadGameOption(args, i, options, err);
        if (read == OptionRead::Failed)
            return 2;
        // Taken means ReadGameOption used the next entry as a value, so it is skipped here as
        // well.
        if (read == OptionRead::Taken) {
            ++i;
            continue;
        }
        if (i + 1 >= args.size())
            return fail(flag + " needs a value");
        const std::string& text = args[++i];
        if (flag == "--hands")
            hands = text, haveHands = true;
        else if (flag == "--trump")
            trump = text;
        else if (flag == "--attacker")
            attacker = text;
        else if (flag == "--attack-row")
            attackRow = text;
        else if (flag == "--defence-row")
            defenceRow = text;
        else {
            err << "tamlo-sim solve: unknown option " << flag << "\n" << kSolveUsage;
            return 2;
        }
    }
    if (options.game != 0)
        return fail("solves game 0 only");
    if (options.variant < 0 || options.variant > 3)
        return fail("--variant must be 0 … 3");
    // There must be exactly one slash. With none or with two, the text cannot be split into the
    // two hands.
    const auto slash = hands.find('/');
    if (!haveHands || slash == std::string::npos || hands.find('/', slash + 1) != std::string::npos)
        return fail("--hands needs \"H0/H1\"");

    EndgamePosition position;
    std::vector<int> seen;
    const auto read = [&](const std::string& text, std::vector<int>& cards) {
        return ReadCards(text, cards);
    };
    std::vector<int> hand0, hand1, attack, defence;
    if (!read(hands.substr(0, slash), hand0) || !read(hands.substr(slash + 1), hand1) || !read(attackRow, attack) ||
        !read(defenceRow, defence))
        return fail("a malformed card");
    // Compares every card with every card seen so far, across both hands and both rows, so a card
    // in a hand and in the attack row also counts as given twice.
    for (const std::vector<int>* list : {&hand0, &hand1, &attack, &defence})
        for (const int code : *list) {
            for (const int other : seen)
                if (other == code)
                    return fail("card " + EndgameCardText(code) + " is given twice");
            seen.push_back(code);
        }
    for (const int code : hand0) position.hands[0] |= CardBit(code);
    for (const int code : hand1) position.hands[1] |= CardBit(code);
    position.trump = SuitFromText(trump);
    if (position.trump < 0)
        return fail("--trump needs a suit letter C S D H or 0 … 3");
    if (attacker != "0" && attacker != "1")
        return fail("--attacker needs 0 or 1");
    // The check above leaves only "0" or "1" here, so this yields 0 or 1.
    position.attacker = attacker[0] - '0';
    // The size check comes before the copies so that std::copy cannot run past the fixed arrays.
    if (attack.size() > kEndgameRowMost || defence.size() > attack.size())
        return fail("more defence cards than attack cards, or a row too long");
    position.attackCount = static_cast<int>(attack.size());
    position.defenceCount = static_cast<int>(defence.size());
    std::copy(attack.begin(), attack.end(), position.attack);
    std::copy(defence.begin(), defence.end(), position.defence);
    position.gaveUp = gaveUp;

    const int deck = SettingValue(options, DurakDeckSize, 36);
    EndgameRules rules;
    rules.variant = static_cast<int>(options.variant);
    // The table limit is the usual 6 unless the throw-in-past-six setting is on. In that case it
    // is half the deck, so a 36-card deck allows 18 and a malformed deck size of 30 is treated as
    // 36.
    rules.tableLimit = SettingValue(options, DurakThrowInPastSix, 0) != 0 ? DeckSize(deck) / 2 : 6;
    rules.noDraws = SettingValue(options, DurakWithoutDraws, 0) != 0;
    // Position and rule checks run only after the position is fully built, so the solver never
    // sees a position that was refused.
    if (const std::string problem = EndgamePositionProblem(position, rules); !problem.empty())
        return fail(problem);
    if (EndgameOutcome(position, rules))
        return fail("the game is already over");

    EndgameSolver solver;
    const auto start = std::chrono::steady_clock::now();
    const EndgameAnswer answer = solver.Solve(position, rules);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    if (!json) {
        out << "seat " << answer.mover << " to move: " << ResultName(answer.value) << "; best "
            << EndgameActName(answer.best.act);
        if (answer.best.card >= 0)
            out << ' ' << EndgameCardText(answer.best.card);
        out << " (" << answer.nodes << " nodes, " << ms << " ms)\n";
        return 0;
    }
    // For example:
    // {"game":0,"variant":1,"mover":0,"value":1,"result":"win","move":{"act":…,"card":12},"moves":[{…,"value":1}],"nodes":…,"ms":…}.
    out << "{\"game\":0,\"variant\":" << rules.variant << ",\"mover\":" << answer.mover << ",\"value\":" << answer.value
        << ",\"result\":\"" << ResultName(answer.value) << "\",\"move\":";
    PrintMove(out, answer.best);
    // The leading "}" closes the best-move object that PrintMove left open.
    out << "},\"moves\":[";
    for (std::size_t k = 0; k < answer.moves.size(); ++k) {
        out << (k ? "," : "");
        PrintMove(out, answer.moves[k].move);
        out << ",\"value\":" << answer.moves[k].value << "}";
    }
    out << "],\"nodes\":" << answer.nodes << ",\"ms\":" << ms << "}\n";
    return 0;
}

}  // namespace tamlo::sim
