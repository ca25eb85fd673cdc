#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim_run.h"

namespace tamlo::sim {
namespace {

std::vector<std::string> Solve(std::vector<std::string> extra)
{
    std::vector<std::string> args{"solve", "--game", "0", "--variant", "1", "--trump", "S", "--attacker", "0"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

TEST(SimSolve, AnswersTheExampleInEachVariant)
{
    struct Case {
        const char* variant;
        const char* result;
        const char* move;
    } const cases[] = {
        {"1", "\"result\":\"win\"", "\"move\":{\"act\":\"attack\",\"card\":12}"},  // A♣
        {"2", "\"result\":\"loss\"", ""},
    };
    for (const Case& c : cases) {
        auto args = Solve({"--hands", "AC 7D AD/TS AH", "--json"});
        args[4] = c.variant;
        const SimRun run = Sim(args);
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_NE(run.out.find(c.result), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(c.move), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("\"moves\":[{\"act\":\"attack\""), std::string::npos) << run.out;
    }
    // Inside a bout: seat 1 must answer 7♦ with 10♠ or take.
    const SimRun inside = Sim(Solve({"--hands", "AC AD/TS AH", "--attack-row", "7D", "--json"}));
    ASSERT_EQ(inside.code, 0) << inside.err;
    EXPECT_NE(inside.out.find("\"mover\":1"), std::string::npos) << inside.out;
}

TEST(SimSolve, RefusesWhatIsNoEndingWithExitCodeTwo)
{
    const std::vector<std::vector<std::string>> bad = {
        {"solve", "--game", "1", "--variant", "1", "--hands", "AC/TS", "--trump", "S", "--attacker", "0"},
        Solve({"--hands", "AC XX/TS"}),                                      // malformed
        Solve({"--hands", "AC AC/TS"}),                                      // repeated
        Solve({"--hands", "AC/TS", "--attack-row", "TS"}),                   // repeated across piles
        Solve({}),                                                           // no hands
        Solve({"--hands", "AC TS"}),                                         // no slash
        Solve({"--hands", "AC/TS", "--attack-row", "7D", "--defence-row", "8D 9D"}),  // more defence
        Solve({"--hands", "AC/TS", "--attack-row", "7D", "--defence-row", "6D"}),     // does not beat
        Solve({"--hands", "AC/TS", "--attack-row", "7D", "--defence-row", "8D", "--gave-up"}),
        Solve({"--hands", "AC/TS", "--attack-row", "6C 7C 8C 9C TC JC QC"}),  // over the limit
        Solve({"--hands", "/TS 7H"}),                                         // already over
    };
    for (const auto& args : bad) {
        const SimRun run = Sim(args);
        EXPECT_EQ(run.code, 2) << args[6] << ": " << run.out;
        EXPECT_FALSE(run.err.empty());
    }
}

// A short slice of self-play: "Точный" never gets less than the first verdict of its ending
// promised it, in any variant. The transfer variants start from deals whose endings are small
// (some endings of 16 cards with transfers take minutes).
TEST(SimSolve, ThePerfectLevelNeverThrowsAnEndingAway)
{
    struct Slice {
        const char* variant;
        const char* seed;
        const char* games;
    } const slices[] = {{"0", "1000", "12"}, {"1", "1000", "12"}, {"2", "1002", "4"}, {"3", "1002", "4"}};
    for (const Slice& slice : slices) {
        const char* variant = slice.variant;
        const SimRun run = Sim({"play", "--game", "0", "--variant", variant, "--players", "2", "--games", slice.games,
                                "--seed", slice.seed, "--set", "236=1", "--set", "58=5", "--set", "63=3", "--json"});
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_NE(run.out.find("\"endings_thrown\":0"), std::string::npos) << variant << ": " << run.out;
        EXPECT_EQ(run.out.find("\"endgames\":0,"), std::string::npos) << variant << ": " << run.out;
    }
}

}  // namespace
}  // namespace tamlo::sim
