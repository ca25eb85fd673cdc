#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game_snapshot.h"
#include "headless_table.h"
#include "patience_games.h"
#include "patience_replay.h"
#include "sim_patience.h"

namespace tamlo {
namespace {

// After every action and what the game did by itself: the 104 cards of two decks on the table
// (a completed run counts 13 by its king), no card more often than the variant has it, the pile
// counts those of the grid, face-down cards only under the face-up ones of a column, every
// column's top card face up, the stock a whole number of deals.
class Inspector final : public PatienceObserver {
public:
    Inspector(sim::PatienceLog& log, const Session& session, const PatienceModule& patience)
        : log_(log), session_(session), patience_(patience)
    {
    }
    void Played(const CardTable& before, const PatienceMove& move, MoveBy by) override
    {
        log_.Played(before, move, by);
        ++actions;
    }
    void Settled(const AutoSteps& steps) override
    {
        log_.Settled(steps);
        Check(session_.table);
    }
    void Check(const CardTable& table)
    {
        const int variant = session_.gameVariant;
        std::array<int, kDeckSize> copies{};
        int cards = 0;
        for (int pile = 0; pile < kPileCount; ++pile) {
            int count = 0;
            bool faceUpSeen = false;
            for (int slot = 0; slot < kSlotCount; ++slot) {
                if (!table.IsPresent(pile, slot))
                    continue;
                ++count;
                ++cards;
                ++copies[table.CardCodeAt(pile, slot)];
                if (pile < kSpiderColumns) {
                    ASSERT_FALSE(faceUpSeen && table.marks[pile][slot] == 0) << "pile " << pile;
                    faceUpSeen = faceUpSeen || table.marks[pile][slot] != 0;
                }
            }
            ASSERT_EQ(table.pileCount[pile], count) << "pile " << pile;
            if (pile < kSpiderColumns && count > 0) {
                ASSERT_EQ(table.marks[pile][count - 1], 1) << "pile " << pile;
            }
        }
        for (int code = 0; code < kDeckSize; ++code) {
            const int suit = code / kRankCount;
            const int allowed = variant == 0 ? (suit == Spades ? 8 : 0)
                                : variant == 1 ? (suit == Spades || suit == Hearts ? 4 : 0)
                                               : 2;
            ASSERT_LE(copies[code], allowed) << "card " << code;
        }
        const int completed = table.pileCount[kSpiderCompleted];
        ASSERT_EQ(completed, patience_.state.completedRuns);
        ASSERT_EQ(cards + 12 * completed, 2 * kDeckSize);
        ASSERT_EQ(table.pileCount[kSpiderStock] % kSpiderColumns, 0);
    }
    int actions = 0;

private:
    sim::PatienceLog& log_;
    const Session& session_;
    const PatienceModule& patience_;
};

class SpiderSelfPlay : public ::testing::Test, protected testing::HeadlessTable {
protected:
    SpiderSelfPlay()
    {
        session.settings.Set(CardAnimation, 0);
        session.gameNumber = kSpider;
    }
    // A small first search: the greedy player goes on where it finds nothing.
    static constexpr SolverBudget kQuick{60000, 8ll << 20, 2000};
};

// Seeded games of every variant by the computer player, with every seventh action taken back
// through the undo snapshot (which also takes back a deal of the stock since) and played again;
// the log read back plays to the same end.
TEST_F(SpiderSelfPlay, TwoDecksKeptWholeAfterEveryStepAndTheLogReplaysToTheTable)
{
    session.snapshotsKept = true;
    ASSERT_EQ(store.EnsureFile(), StoreStatus::Ok);
    session.players.names[0] = "Player";
    constexpr int kGames = 400;
    for (const int variant : {0, 1, 2}) {
        SCOPED_TRACE(variant);
        session.gameVariant = variant;
        std::ostringstream text;
        sim::PatienceLog log(session, modules.patience, text);
        Inspector inspector(log, session, modules.patience);
        const sim::PatienceTally tally = sim::PlayPatience(session, modules.patience, clock, 3000u + variant * 1000u,
                                                           kGames, 7, &log, kQuick, &inspector);
        EXPECT_EQ(tally.games, kGames);
        EXPECT_EQ(tally.wins + tally.givenUp, tally.games);
        if (variant == 0) {
            EXPECT_GT(tally.wins, 0);
            EXPECT_NE(text.str().find("\"ev\":\"complete\""), std::string::npos);
        }
        std::istringstream lines(text.str());
        Replay replay(*PatienceRulesFor(kSpider));
        for (std::string line; std::getline(lines, line) && !HasFatalFailure();) replay.Line(line);
        EXPECT_EQ(replay.ends, kGames);
    }
}

}  // namespace
}  // namespace tamlo
