/*
 * Deals and tells each fortune game from kPiramidka to kDestiny on a headless table. After the
 * deal and again after the telling, each card of the game's pack must lie on the table once, and
 * the telling must end with a verdict. The sim tool's play command is run as well. Its JSON-lines
 * log must hold one deal, lay, verdict and end line per game, and must be identical for the same
 * seed. Game 95's log must show a refused entry and a name entry.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "fortune_module.h"
#include "game_start.h"
#include "headless_table.h"
#include "sim_fortune.h"
#include "sim_run.h"

namespace tamlo {
namespace {

// The cards of the fortune's own pack, each once, on the piles that hold it (the record pile and
// the marriage's four copies aside).
void ExpectCardsWhole(const Session& session)
{
    const int game = session.gameNumber;
    // The lowest rank index in the pack is kSeven for kPiramidka, 0 for kMarriage and kSix
    // otherwise. A card's rank index is code % kRankCount, so codes ranked below this bound must
    // be absent.
    const int lowest = game == kPiramidka ? kSeven : game == kMarriage ? 0 : kSix;
    std::array<int, kDeckSize> copies{};
    for (int pile = 0; pile < kPileCount; ++pile) {
        // The record pile counts only in kNewFriend; kAskers is skipped only in kMarriage.
        if ((pile == kRecordPile && game != kNewFriend) || (pile == kAskers && game == kMarriage))
            continue;
        // Only slots below pileCount are read, and each must hold a card, so a gap inside the
        // counted part fails.
        for (int slot = 0; slot < session.table.pileCount[pile]; ++slot) {
            ASSERT_TRUE(session.table.IsPresent(pile, slot)) << "pile " << pile << " slot " << slot;
            ++copies[session.table.CardCodeAt(pile, slot)];
        }
    }
    for (int code = 0; code < kDeckSize; ++code)
        EXPECT_EQ(copies[code], code % kRankCount >= lowest ? 1 : 0) << "game " << game << " card " << code;
}

class FortuneSelfPlay : public ::testing::TestWithParam<int>, protected testing::HeadlessTable {};

TEST_P(FortuneSelfPlay, EveryFortuneKeepsItsCardsAndEndsWithAVerdict)
{
    FortuneModule& fortune = modules.fortune;
    session.settings.Set(CardAnimation, 0);
    session.gameNumber = GetParam();
    session.clientWidth = 1000;
    session.clientHeight = 700;
    for (std::uint32_t seed = 0; seed < 60; ++seed) {
        // The fixed clock is moved to the seed's second before each of the 60 deals.
        clock.SetSeconds(seed);
        StartGame(session);
        ExpectCardsWhole(session);
        sim::TellFortune(session, fortune, view);
        ExpectCardsWhole(session);
        // kNewFriend may end without told once its stage is past 1.
        EXPECT_TRUE(fortune.state.told || (GetParam() == kNewFriend && fortune.state.stage > 1)) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(AllSix, FortuneSelfPlay, ::testing::Range(kPiramidka, kDestiny + 1));

TEST(FortuneSim, PlayLogsEachStepAndCountsVerdicts)
{
    const std::string log = ::testing::TempDir() + "fortune-log.jsonl";
    const sim::SimRun run = sim::Sim({"play", "--game", "94", "--games", "20", "--seed", "7", "--json", "--log", log});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("\"games\":20"), std::string::npos);
    EXPECT_NE(run.out.find("\"verdicts\":{"), std::string::npos);
    std::ifstream in(log);
    std::string line;
    int deals = 0, ends = 0, verdicts = 0, lays = 0;
    while (std::getline(in, line)) {
        // Lines are counted by their exact prefix. With 20 games, each of the four kinds must
        // appear 20 times.
        deals += line.starts_with("{\"ev\":\"deal\",\"game\":94,\"piles\":{\"0\":[") ? 1 : 0;
        ends += line == "{\"ev\":\"end\"}" ? 1 : 0;
        verdicts += line.starts_with("{\"ev\":\"verdict\",\"game\":94,\"text\":") ? 1 : 0;
        lays += line.starts_with("{\"ev\":\"lay\",\"piles\":[[") ? 1 : 0;
    }
    EXPECT_EQ(deals, 20);
    EXPECT_EQ(lays, 20);
    EXPECT_EQ(verdicts, 20);
    EXPECT_EQ(ends, 20);
    // The same seed tells the same fortunes.
    EXPECT_EQ(sim::Sim({"play", "--game", "94", "--games", "20", "--seed", "7", "--log", log + "2"}).code, 0);
    std::ifstream a(log), b(log + "2");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}), std::string(std::istreambuf_iterator<char>(b), {}));
}

TEST(FortuneSim, NewFriendLogsTheRefusedNameAndTheLettersOfTheNext)
{
    const std::string log = ::testing::TempDir() + "friend-log.jsonl";
    // Game 95 is played for thirty deals with seed 1. The log must contain a refused entry and a
    // name entry with n of 4.
    ASSERT_EQ(sim::Sim({"play", "--game", "95", "--games", "30", "--seed", "1", "--log", log}).code, 0);
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("{\"ev\":\"refused\",\"name\":\"Я\"}"), std::string::npos);
    EXPECT_NE(text.find("{\"ev\":\"name\",\"name\":\"Иван\",\"n\":4}"), std::string::npos);
}

}  // namespace
}  // namespace tamlo
