/*
 * Runs the shuffle command in-process. A seed's deck order must repeat exactly, differ for another
 * seed or block, and print as 52 whitespace-separated codes that sort to 0 through 51, with a
 * closing newline. Bad arguments must end with code 2, nothing on standard output and a message on
 * standard error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "sim_run.h"

namespace tamlo::sim {
namespace {

TEST(SimShuffle, PrintsTheDeckOrderOfASeedReproducibly)
{
    const SimRun first = Sim({"shuffle", "--seed", "1700000000"});
    ASSERT_EQ(first.code, 0) << first.err;
    // Equal output shows that a bare seed runs with block 0 and 600 passes.
    EXPECT_EQ(first.out, Sim({"shuffle", "--seed", "1700000000", "--block", "0", "--passes", "600"}).out);
    EXPECT_NE(first.out, Sim({"shuffle", "--seed", "1700000001"}).out);
    EXPECT_NE(first.out, Sim({"shuffle", "--seed", "1700000000", "--block", "3"}).out);

    std::istringstream codes(first.out);
    std::vector<int> values;
    // Reads integers until the stream fails, so a token that is not a number ends the list early
    // and the count check catches it.
    for (int code; codes >> code;)
        values.push_back(code);
    ASSERT_EQ(values.size(), 52u);
    std::sort(values.begin(), values.end());
    for (int i = 0; i < 52; ++i)
        EXPECT_EQ(values[i], i);
    EXPECT_EQ(first.out.back(), '\n');
}

TEST(SimShuffle, RejectsBadArguments)
{
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"shuffle"},
        {"shuffle", "--seed"},
        {"shuffle", "--seed", "x"},
        {"shuffle", "--seed", "1", "--block", "4"},
        {"shuffle", "--seed", "1", "--passes", "0"},
        {"shuffle", "--seed", "1", "--passes", "10001"},
        {"shuffle", "--seed", "-1"},
        {"shuffle", "--seed", "1", "--colour", "red"},
        {"bogus"},
    };
    // Block 4, passes 0 and 10001, and a negative seed are refused, while block 3 and 600 passes
    // are accepted above.
    for (const auto& args : bad) {
        const SimRun run = Sim(args);
        EXPECT_EQ(run.code, 2);
        EXPECT_TRUE(run.out.empty());
        EXPECT_FALSE(run.err.empty());
    }
}

}  // namespace
}  // namespace tamlo::sim
