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

// After every action: each card of the deck once on the table, the pile counts those of the
// grid, face-down cards only in the columns.
class Inspector final : public PatienceObserver {
public:
    explicit Inspector(sim::PatienceLog& log) : log_(log) {}
    void Played(const CardTable& before, const PatienceMove& move, MoveBy by) override
    {
        Check(before);
        log_.Played(before, move, by);
        ++actions;
    }
    void Check(const CardTable& table)
    {
        std::array<int, kDeckSize> copies{};
        for (int pile = 0; pile < kPileCount; ++pile) {
            int count = 0;
            for (int slot = 0; slot < kSlotCount; ++slot) {
                if (!table.IsPresent(pile, slot))
                    continue;
                ++count;
                ++copies[table.CardCodeAt(pile, slot)];
                if (pile != kKosynkaStock && (pile < kKosynkaFirstColumn || pile > kKosynkaLastColumn)) {
                    ASSERT_EQ(table.marks[pile][slot], 1) << "pile " << pile;
                }
            }
            ASSERT_EQ(table.pileCount[pile], count) << "pile " << pile;
        }
        for (int code = 0; code < kDeckSize; ++code) ASSERT_EQ(copies[code], 1) << "card " << code;
    }
    int actions = 0;

private:
    sim::PatienceLog& log_;
};

class KosynkaSelfPlay : public ::testing::Test, protected testing::HeadlessTable {
protected:
    KosynkaSelfPlay()
    {
        session.settings.Set(CardAnimation, 0);
        session.gameNumber = kKosynka;
        session.gameVariant = 0;
    }
    // A small budget for the first search: the greedy player takes over where it finds nothing.
    static constexpr SolverBudget kQuick{60000, 8ll << 20, 3000};
};

// Seeded games by the computer player, by three and by one, with every fifth action taken back
// through the undo snapshot and played again; the log read back plays to the same end.
TEST_F(KosynkaSelfPlay, EveryCardOnceAfterEveryStepAndTheLogReplaysToTheTable)
{
    session.snapshotsKept = true;
    ASSERT_EQ(store.EnsureFile(), StoreStatus::Ok);
    session.players.names[0] = "Player";
    for (const int byThree : {1, 0}) {
        session.settings.Set(KosynkaDealByThree, byThree);
        std::ostringstream text;
        sim::PatienceLog log(session, modules.patience, text);
        Inspector inspector(log);
        const sim::PatienceTally tally = sim::PlayPatience(session, modules.patience, clock, 1000u + byThree * 500u,
                                                           150, 5, &log, kQuick, &inspector);
        EXPECT_EQ(tally.games, 150);
        EXPECT_EQ(tally.wins + tally.givenUp, tally.games);
        EXPECT_GT(tally.wins, 0);
        inspector.Check(session.table);

        std::istringstream lines(text.str());
        Replay replay(*PatienceRulesFor(kKosynka));
        for (std::string line; std::getline(lines, line) && !HasFatalFailure();) replay.Line(line);
        EXPECT_EQ(replay.ends, 150);
    }
}

// Without undo and with the default budget the run is the same twice over.
TEST_F(KosynkaSelfPlay, ARunIsReproducible)
{
    const auto run = [this] {
        std::ostringstream text;
        sim::PatienceLog log(session, modules.patience, text);
        sim::PlayPatience(session, modules.patience, clock, 77, 20, 0, &log, kQuick);
        std::string all = text.str();
        // The solver's own time is the one figure that differs between runs.
        for (std::size_t at = all.find("\"seconds\":"); at != std::string::npos; at = all.find("\"seconds\":", at + 1))
            all.erase(at, all.find('}', at) - at);
        return all;
    };
    // Each deal shuffles the deck the last one left, so both runs start from the same deck.
    const Deck start = session.table.deck;
    const std::string first = run();
    session.table.deck = start;
    EXPECT_EQ(run(), first);
    EXPECT_NE(first.find("\"ev\":\"end\""), std::string::npos);
}

}  // namespace
}  // namespace tamlo
