/*
 * Runs the simulator's deal command through Sim and checks the single JSON line it prints. The
 * same seed must give the same text, hands and stock must be sized by the player count and the
 * settings, and every card must be distinct. Bad arguments must be refused with exit code 2, with
 * nothing on standard output and a message on the error stream. Two helpers pull integer arrays
 * and the piles object out of the text by plain string searches, so they depend on the tool's
 * exact key spelling and on the absence of spaces.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <vector>

#include "sim_run.h"

namespace tamlo::sim {
namespace {

// The integers of one JSON array that follows `"key":[`.
std::vector<int> ArrayAfter(const std::string& json, const std::string& key)
{
    // Reading stops at the first value not followed by a comma, so [3,5,7] gives 3, 5, 7 and stops
    // at ']'. An absent key or an empty array gives an empty vector.
    std::vector<int> values;
    const auto at = json.find("\"" + key + "\":[");
    if (at == std::string::npos)
        return values;
    std::istringstream in(json.substr(json.find('[', at) + 1));
    for (int value; in >> value;) {
        values.push_back(value);
        if (in.peek() != ',')
            break;
        in.ignore();
    }
    return values;
}

// The piles object: pile number → card codes.
std::map<int, std::vector<int>> Piles(const std::string& json)
{
    std::map<int, std::vector<int>> piles;
    // The output must contain a piles object, and searches start from it. Only pile numbers 0 to
    // 21 are probed.
    const std::string body = json.substr(json.find("\"piles\":{"));
    for (int pile = 0; pile < 22; ++pile)
        if (body.find("\"" + std::to_string(pile) + "\":[") != std::string::npos)
            piles[pile] = ArrayAfter(body, std::to_string(pile));
    return piles;
}

TEST(SimDeal, PrintsOneReproducibleJsonPositionOfTheDeal)
{
    const SimRun run = Sim({"deal", "--game", "0", "--variant", "1", "--seed", "1700000000"});
    ASSERT_EQ(run.code, 0) << run.err;
    // The same seed must reproduce the text exactly, and the next seed must change it.
    EXPECT_EQ(run.out, Sim({"deal", "--game", "0", "--variant", "1", "--seed", "1700000000"}).out);
    EXPECT_NE(run.out, Sim({"deal", "--game", "0", "--variant", "1", "--seed", "1700000001"}).out);
    // A single newline means the whole position is printed as one line.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1);
    EXPECT_EQ(run.out.rfind("{\"game\":0,\"variant\":1,\"players\":2,\"trumps\":[", 0), 0u);

    const std::vector<int> trumps = ArrayAfter(run.out, "trumps");
    ASSERT_EQ(trumps.size(), 6u);
    EXPECT_EQ(std::count(trumps.begin(), trumps.end(), trumps[0]), 6);
    const auto piles = Piles(run.out);
    // Two hands of six and pile 8 with the other 24 of the 36 cards, and nothing else.
    ASSERT_EQ(piles.size(), 3u);
    EXPECT_EQ(piles.at(0).size(), 6u);
    EXPECT_EQ(piles.at(1).size(), 6u);
    ASSERT_EQ(piles.at(8).size(), 24u);
    EXPECT_EQ(piles.at(8).front() / 13, trumps[0]);  // the bottom card comes first and names the trump
    std::vector<int> all;
    for (const auto& [pile, cards] : piles)
        all.insert(all.end(), cards.begin(), cards.end());
    std::sort(all.begin(), all.end());
    // After sorting, no two neighbours are equal, so no card appears twice across the piles.
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    EXPECT_GE(all.front() % 13, 4);  // 36 cards: six to ace
}

TEST(SimDeal, PlayersAndSettingsShapeTheDeal)
{
    const SimRun four = Sim({"deal", "--game", "0", "--players", "4", "--seed", "7", "--set", "75=52", "--set", "7=2"});
    ASSERT_EQ(four.code, 0) << four.err;
    EXPECT_NE(four.out.find("\"players\":4"), std::string::npos);
    const auto piles = Piles(four.out);
    for (int hand = 0; hand < 4; ++hand)
        EXPECT_EQ(piles.at(hand).size(), 6u);
    EXPECT_EQ(piles.at(9).size(), 8u);   // two held back by each player
    EXPECT_EQ(piles.at(8).size(), 20u);  // 52 − 24 − 8

    const SimRun czech = Sim({"deal", "--game", "24", "--variant", "5", "--players", "5"});
    ASSERT_EQ(czech.code, 0) << czech.err;
    // The requested five players are not kept: the output reports two, hand 0 holds four cards,
    // and every trump entry is -1.
    EXPECT_NE(czech.out.find("\"players\":2"), std::string::npos);
    EXPECT_EQ(Piles(czech.out).at(0).size(), 4u);
    EXPECT_EQ(ArrayAfter(czech.out, "trumps"), std::vector<int>(6, -1));

    const SimRun hearts = Sim({"deal", "--game", "42", "--seed", "3"});
    ASSERT_EQ(hearts.code, 0) << hearts.err;
    // With no --players option this game still deals four piles.
    EXPECT_NE(hearts.out.find("\"players\":4"), std::string::npos);
    EXPECT_EQ(Piles(hearts.out).size(), 4u);
}

// Kosynka: every pile holding a card as [code, face up] from slot 0, the columns of one to seven
// cards with their top cards alone face up; the setting chooses nothing of the deal itself.
TEST(SimDeal, KosynkaPrintsItsGrid)
{
    const SimRun run = Sim({"deal", "--game", "61", "--seed", "9"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out.rfind("{\"game\":61,\"variant\":0,\"seed\":9,\"grid\":{\"0\":[[", 0), 0u) << run.out;
    for (int pile = 7; pile <= 13; ++pile)
        EXPECT_NE(run.out.find("\"" + std::to_string(pile) + "\":["), std::string::npos) << pile;
    std::size_t up = 0;
    // Each ",1]" ends a face-up pair, so a count of seven allows no face-up card beyond the seven
    // column tops.
    for (std::size_t at = run.out.find(",1]"); at != std::string::npos; at = run.out.find(",1]", at + 1))
        ++up;
    EXPECT_EQ(up, 7u);
    EXPECT_EQ(Sim({"deal", "--game", "61", "--seed", "9", "--set", "155=0"}).out, run.out);
    // The solve command on game 62 must fail with exit code 2 and a one-line error.
    const SimRun unserved = Sim({"solve", "--game", "62", "--seed", "1"});
    EXPECT_EQ(unserved.code, 2);
    EXPECT_EQ(std::count(unserved.err.begin(), unserved.err.end(), '\n'), 1);
}

TEST(SimDeal, RejectsBadArgumentsWithExitCodeTwo)
{
    const std::vector<std::vector<std::string>> bad = {
        {"deal"},
        {"deal", "--game"},
        {"deal", "--game", "x"},
        {"deal", "--game", "62"},  // a patience game whose rules are not played yet
        {"deal", "--game", "46"},
        {"deal", "--game", "98"},
        {"deal", "--game", "15", "--variant", "0"},
        {"deal", "--game", "23", "--variant", "3"},
        {"deal", "--game", "0", "--variant", "8"},
        {"deal", "--game", "0", "--players", "1"},
        {"deal", "--game", "0", "--players", "7"},
        {"deal", "--game", "0", "--seed", "-1"},
        {"deal", "--game", "0", "--set", "240=1"},
        {"deal", "--game", "0", "--set", "-1=0"},
        {"deal", "--game", "0", "--set", "41=10001"},
        {"deal", "--game", "0", "--set", "7=4"},
        {"deal", "--game", "0", "--set", "7=-1"},
        {"deal", "--game", "0", "--set", "7"},
        {"deal", "--game", "0", "--set", "x=1"},
        {"deal", "--game", "0", "--colour", "red"},
    };
    // Each argument list is joined into one label, so a failure names the arguments that caused
    // it.
    for (const auto& args : bad) {
        const SimRun run = Sim(args);
        std::string line;
        for (const auto& arg : args)
            line += arg + " ";
        EXPECT_EQ(run.code, 2) << line;
        EXPECT_TRUE(run.out.empty()) << line;
        EXPECT_FALSE(run.err.empty()) << line;
    }
}

}  // namespace
}  // namespace tamlo::sim
