/*
 * Runs the simulator's play command through Sim and checks its summaries, move logs and recorded
 * statistics. Helpers read numbers and integer arrays out of the printed JSON by string search, so
 * they depend on key spelling and on the absence of spaces. Runs with the same seed are compared
 * after the machine-dependent speed figure is cut off. The move log of game 0 is replayed against
 * hands, stock and table. Further tests check that seat 0's own style and level options take
 * effect, that --record writes statistics under a temporary TAMLO_HOME, and that bad arguments
 * exit with code 2.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "settings_store.h"
#include "sim_run.h"
#include "temp_folder.h"

namespace tamlo::sim {
namespace {

// The number after `"key":` in a JSON text, from `from` on.
long long NumberAfter(const std::string& json, const std::string& key, std::size_t from = 0)
{
    // -999 marks an absent key. Because the search starts at from, passing the offset where a
    // later seat begins reads that seat's value.
    const auto at = json.find("\"" + key + "\":", from);
    if (at == std::string::npos)
        return -999;
    return std::stoll(json.substr(at + key.size() + 3));
}

// The integer arrays of `"key":[[...],[...]]` or `"key":[...]`.
std::vector<std::vector<int>> ArraysAfter(const std::string& json, const std::string& key)
{
    std::vector<std::vector<int>> arrays;
    auto at = json.find("\"" + key + "\":[");
    if (at == std::string::npos)
        return arrays;
    // The match plus quote, key, quote and colon (key.size()+3) lands on the '[' that opens the
    // array.
    at += key.size() + 3;
    // A second '[' right after the first means an array of arrays.
    const bool nested = json[at + 1] == '[';
    std::vector<int> current;
    std::string number;
    // Digits and minus signs build a number, and any other character ends it. A nested array is
    // scanned from its first inner '[', a flat one from its only '['.
    for (std::size_t i = nested ? at + 1 : at; i < json.size(); ++i) {
        const char c = json[i];
        if (c == '-' || (c >= '0' && c <= '9')) {
            number += c;
            continue;
        }
        if (!number.empty()) {
            current.push_back(std::stoi(number));
            number.clear();
        }
        // Each ']' closes one array. A flat array stops at its first ']', a nested one when ']' is
        // followed by the outer ']'. For example, [[1,2],[3]] gives {1,2} and then {3}.
        if (c == ']') {
            arrays.push_back(current);
            current.clear();
            if (!nested || json[i + 1] == ']')
                break;
        }
    }
    return arrays;
}

std::vector<std::string> Lines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The summary without the one figure that depends on the machine.
std::string WithoutSpeed(const std::string& json)
{
    // If the key is absent, find gives npos and the whole text is kept.
    return json.substr(0, json.find(",\"games_per_second\""));
}

TEST(SimPlay, PrintsEachSeatsResultsReproducibly)
{
    const std::vector<std::string> args = {"play",    "--game", "0",      "--variant", "1",
                                           "--games", "40",     "--seed", "5",         "--json"};
    const SimRun run = Sim(args);
    ASSERT_EQ(run.code, 0) << run.err;
    // Two runs with the same seed must agree on everything but the speed figure.
    EXPECT_EQ(WithoutSpeed(run.out), WithoutSpeed(Sim(args).out));
    EXPECT_EQ(run.out.rfind("{\"game\":0,\"variant\":1,\"players\":2,\"games\":40,\"seats\":[", 0), 0u);
    EXPECT_GT(NumberAfter(run.out, "bouts_per_game"), 0);
    EXPECT_NE(run.out.find("\"games_per_second\":"), std::string::npos);

    // At two seats each game is one seat's win and the other's loss, or a draw for both.
    const auto seat1 = run.out.find("},{");
    // The first "},{" is taken as the boundary between seat 0 and seat 1, so searches that start
    // there read seat 1's counts.
    ASSERT_NE(seat1, std::string::npos);
    EXPECT_EQ(NumberAfter(run.out, "wins"), NumberAfter(run.out, "losses", seat1));
    EXPECT_EQ(NumberAfter(run.out, "losses"), NumberAfter(run.out, "wins", seat1));
    EXPECT_EQ(NumberAfter(run.out, "draws"), NumberAfter(run.out, "draws", seat1));
    EXPECT_EQ(NumberAfter(run.out, "wins") + NumberAfter(run.out, "losses") + NumberAfter(run.out, "draws"), 40);

    // Without --json the summary is text, with a "seat N: " line for each of the four seats and
    // none for a fifth.
    const SimRun four = Sim({"play", "--game", "0", "--players", "4", "--games", "10", "--set", "75=52"});
    ASSERT_EQ(four.code, 0) << four.err;
    EXPECT_NE(four.out.find("4 players, 10 games"), std::string::npos);
    EXPECT_NE(four.out.find("seat 3: "), std::string::npos);
    EXPECT_EQ(four.out.find("seat 4: "), std::string::npos);
}

// The log is the game: replaying it from each deal, every card laid comes from its player's hand,
// every card drawn from the top of the stock, and each game ends once.
TEST(SimPlay, TheMoveLogReplaysEveryGame)
{
    const testing::TempFolder folder;
    const std::string path = (folder.path() / "moves.log").string();
    const SimRun run = Sim({"play", "--game", "0", "--variant", "2", "--games", "5", "--seed", "9", "--log", path});
    ASSERT_EQ(run.code, 0) << run.err;

    std::vector<std::vector<int>> hands;
    std::vector<int> stock;
    std::vector<int> table;
    int deals = 0;
    int ends = 0;
    const auto take = [](std::vector<int>& from, int card) {
        const auto at = std::find(from.begin(), from.end(), card);
        if (at == from.end())
            return false;
        from.erase(at);
        return true;
    };
    for (const std::string& line : Lines(path)) {
        SCOPED_TRACE(line);
        // Every line starts with the seven characters {"ev":", and the event name runs from there
        // to the next quote.
        const std::string event = line.substr(7, line.find('"', 7) - 7);
        // p and card are read from every line. Events that do not carry them get -999, which only
        // the events that need these values use.
        const int player = static_cast<int>(NumberAfter(line, "p"));
        const int card = static_cast<int>(NumberAfter(line, "card"));
        if (event == "deal") {
            // A deal may come only after the previous game has ended, so deals and ends alternate.
            EXPECT_EQ(deals, ends);
            ++deals;
            hands = ArraysAfter(line, "hands");
            // The stock is a flat array and comes back as one inner vector. Its back is the next
            // card drawn, as the draw branch checks.
            stock = ArraysAfter(line, "stock").at(0);
            table.clear();
            EXPECT_EQ(hands.size(), 2u);
            EXPECT_EQ(ArraysAfter(line, "trumps").at(0).size(), 6u);
            // The two role seats named in the deal must differ.
            EXPECT_NE(NumberAfter(line, "attacker"), NumberAfter(line, "defender"));
        } else if (event == "attack" || event == "transfer" || event == "beat") {
            // A laid card must leave its player's hand and go on the table. A beat must also name,
            // as the card it covers, a card already on the table.
            EXPECT_TRUE(take(hands.at(player), card));
            table.push_back(card);
            if (event == "beat") {
                EXPECT_NE(std::find(table.begin(), table.end(), NumberAfter(line, "over")), table.end());
            }
        } else if (event == "take") {
            // A take moves every table card into the taker's hand.
            hands.at(player).insert(hands.at(player).end(), table.begin(), table.end());
            table.clear();
        } else if (event == "beaten") {
            table.clear();
        } else if (event == "draw") {
            ASSERT_FALSE(stock.empty());
            EXPECT_EQ(stock.back(), card);
            stock.pop_back();
            hands.at(player).push_back(card);
        } else {
            // Any other event must be an end, so an unknown event name fails here.
            ASSERT_EQ(event, "end");
            ++ends;
            const long long result = NumberAfter(line, "result");
            const long long fool = NumberAfter(line, "fool");
            EXPECT_TRUE(result >= 0 && result <= 2);
            EXPECT_EQ(fool, result == 1 ? 0 : result == 0 ? 1 : -1);
        }
    }
    EXPECT_EQ(deals, 5);
    EXPECT_EQ(ends, 5);
}

// Seat 0's own style and level reach its play: computer 1's settings given as seat 0's own change
// nothing, another style changes the results, and values outside the settings' ranges are refused.
TEST(SimPlay, SeatZeroPlaysWithItsOwnStyleAndLevel)
{
    const std::vector<std::string> base = {"play",   "--game", "0",     "--variant", "1",     "--games", "200",
                                           "--seed", "1000",   "--set", "58=5",      "--set", "63=2",    "--json"};
    const auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = base;
        args.insert(args.end(), extra.begin(), extra.end());
        const SimRun run = Sim(args);
        EXPECT_EQ(run.code, 0) << run.err;
        return WithoutSpeed(run.out);
    };
    const std::string plain = with({});
    // Giving seat 0 the same values that the --set options in base already give leaves the output
    // unchanged.
    EXPECT_EQ(with({"--seat0-style", "5", "--seat0-level", "2"}), plain);
    EXPECT_NE(with({"--seat0-style", "0"}), plain);
    // The level alone must matter: style 1 at level 0 must differ from style 1 at the default
    // level.
    EXPECT_NE(with({"--seat0-style", "1", "--seat0-level", "0"}), with({"--seat0-style", "1"}));

    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{{"--seat0-style", "6"},
                                                                                     {"--seat0-style", "-1"},
                                                                                     {"--seat0-level", "4"},
                                                                                     {"--seat0-level", "x"},
                                                                                     {"--seat0-style"}}) {
        std::vector<std::string> args = {"play", "--game", "0"};
        args.insert(args.end(), bad.begin(), bad.end());
        const SimRun run = Sim(args);
        EXPECT_EQ(run.code, 2) << bad[0];
        EXPECT_TRUE(run.out.empty()) << bad[0];
        // The error text must name the option that was refused.
        EXPECT_NE(run.err.find(bad[0]), std::string::npos) << run.err;
    }
}

TEST(SimPlay, RecordsSeatZerosResultsAsThePlayersOwn)
{
    const testing::TempFolder home;
    // TAMLO_HOME points at the temporary folder only for the two runs. It is put back, or unset if
    // it was not set before, ahead of any assertion that could return early.
    const char* old = std::getenv("TAMLO_HOME");
    const std::string kept = old ? old : "";
    ::setenv("TAMLO_HOME", home.path().c_str(), 1);
    const SimRun run = Sim({"play", "--game", "0", "--variant", "1", "--games", "6", "--seed", "3", "--record"});
    const SimRun unrecorded = Sim({"play", "--game", "0", "--variant", "1", "--games", "6", "--seed", "3"});
    if (old)
        ::setenv("TAMLO_HOME", kept.c_str(), 1);
    else
        ::unsetenv("TAMLO_HOME");
    ASSERT_EQ(run.code, 0) << run.err;

    SettingsStore store(home.path());
    GameStatistics statistics{};
    ASSERT_EQ(store.LoadStatistics(statistics), StoreStatus::Ok);
    const auto& durak = statistics[0];
    EXPECT_EQ(durak[Victories] + durak[Losses] + durak[Draws], 6);
    const std::string seat0 = run.out.substr(run.out.find("seat 0: "));
    // The text summary's "seat 0: " line starts with seat 0's win count, and substr(8) skips that
    // prefix. The count must equal the stored victories.
    EXPECT_EQ(std::stoi(seat0.substr(8)), durak[Victories]);
    // Recording must not change play, so both summaries must agree up to the word "bouts".
    EXPECT_EQ(unrecorded.out.substr(0, unrecorded.out.find("bouts")), run.out.substr(0, run.out.find("bouts")));
}

// Eights, Nine and Domino: the same seed gives the same run, every game ends, and the log opens each game
// with its deal and closes it with its end.
TEST(SimPlay, TheSheddingGamesPlayReproduciblyToTheirEnds)
{
    for (const std::string game : {"25", "26", "29"}) {
        const testing::TempFolder folder;
        const std::string log = (folder.path() / "moves.log").string();
        const SimRun run = Sim({"play", "--game", game, "--games", "30", "--seed", "4", "--json", "--log", log});
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_NE(run.out.find("\"cards_per_game\""), std::string::npos);
        std::ifstream in(log);
        int deals = 0, ends = 0;
        for (std::string line; std::getline(in, line);) {
            // rfind with position 0 tests for a prefix, so only lines that begin with the deal or
            // end header are counted.
            deals += line.rfind("{\"ev\":\"deal\",\"game\":" + game + ",\"hands\":", 0) == 0 ? 1 : 0;
            ends += line.rfind("{\"ev\":\"end\",\"result\":", 0) == 0 ? 1 : 0;
        }
        EXPECT_EQ(deals, 30) << game;
        EXPECT_EQ(ends, 30) << game;
        const SimRun again = Sim({"play", "--game", game, "--games", "30", "--seed", "4", "--json"});
        // The rerun without --log must print the same summary up to the speed figure, so logging
        // does not change the games.
        EXPECT_EQ(again.out.substr(0, again.out.find("games_per_second")),
                  run.out.substr(0, run.out.find("games_per_second")));
    }
}

TEST(SimPlay, RejectsBadArgumentsWithExitCodeTwo)
{
    const std::vector<std::vector<std::string>> bad = {
        {"play"},
        {"play", "--game", "46"},
        {"play", "--game", "25", "--variant", "1"},
        {"play", "--game", "26", "--players", "3"},
        {"play", "--game", "15", "--variant", "0"},
        {"play", "--game", "0", "--games", "0"},
        {"play", "--game", "0", "--games"},
        {"play", "--game", "0", "--log"},
        {"play", "--game", "0", "--players", "7"},
        {"play", "--game", "0", "--set", "7=4"},
        {"play", "--game", "0", "--loud"},
    };
    for (const auto& args : bad) {
        const SimRun run = Sim(args);
        std::string line;
        for (const auto& arg : args) line += arg + " ";
        EXPECT_EQ(run.code, 2) << line;
        EXPECT_TRUE(run.out.empty()) << line;
        EXPECT_FALSE(run.err.empty()) << line;
    }
    // --help is not an error and exits with 0.
    EXPECT_EQ(Sim({"play", "--help"}).code, 0);
}

}  // namespace
}  // namespace tamlo::sim
