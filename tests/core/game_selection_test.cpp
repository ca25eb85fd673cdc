/*
 * Tests the game menus: picking an entry selects a game number and variant, stores the pair and
 * refreshes the check marks when a menu opens, and with exact counting on, an abandoned game is
 * charged as a loss. Network roles narrow the choice: once a deal has been exchanged, a server
 * offers only the network games and a client picks nothing. The fixture loads the remembered state
 * and then runs InitialiseMenuState, so the menu entries exist before any click.
 */
#include <gtest/gtest.h>

#include "clock.h"
#include "game_selection.h"
#include "session.h"
#include "startup.h"
#include "table_view.h"
#include "temp_folder.h"

namespace tamlo {
namespace {

class GameSelection : public ::testing::Test {
protected:
    // Fields are built in declaration order, so the store's folder and the session's clock, view
    // and store exist before they are handed on.
    GameSelection() : store(folder.path()), session(clock, view, store)
    {
        RepairReport report;
        EXPECT_EQ(LoadRememberedState(session, report), StoreStatus::Ok);
        InitialiseMenuState(session);
    }

    void CountExactly()
    {
        // Exact counting is what makes picking the same game again, or starting a new one, cost a
        // loss.
        session.settings.Set(StatisticsExact, 1);
    }
    GamePick Pick(const char* item) { return MMGameClick(session, FindMenuEntry(item)); }
    int LossesOf(int game) const { return session.statistics[game][tamlo::Losses]; }

    testing::TempFolder folder;
    FixedClock clock{1700000000};
    NullTableView view;
    SettingsStore store;
    Session session;
};

TEST_F(GameSelection, PickingAGameSelectsItsPairAndStoresIt)
{
    EXPECT_EQ(Pick("MMTransferTwo_j"), GamePick::StartGame);
    EXPECT_EQ(session.gameNumber, 1);
    EXPECT_EQ(session.gameVariant, 3);

    // Opening a game menu refreshes the marks: the command and its kind's submenu are checked.
    EXPECT_EQ(MMGameClick(session, MMDurak), GamePick::None);
    EXPECT_TRUE(session.menu[FindMenuEntry("MMTransferTwo_j")].checked);
    EXPECT_TRUE(session.menu[FindMenuEntry("MMJapan")].checked);
    EXPECT_FALSE(session.menu[FindMenuEntry("MMSimple")].checked);

    // The pair survives a restart of the program.
    NullTableView otherView;
    // A second store over the same folder stands for a restart: it sees only what the first one
    // wrote.
    SettingsStore otherStore(folder.path());
    Session reopened(clock, otherView, otherStore);
    RepairReport report;
    ASSERT_EQ(LoadRememberedState(reopened, report), StoreStatus::Ok);
    EXPECT_EQ(reopened.gameNumber, 1);
    EXPECT_EQ(reopened.gameVariant, 3);
}

TEST_F(GameSelection, SubmenusOfRoadSpiderAndMemoryAreChecked)
{
    for (const auto& [item, header] : {std::pair{"MMTransfer_road", "MMRoad"}, {"MMSpider2Suit", "MMSpider"},
                                       {"MMMemory36", "MMMemory"}, {"MM2Version", "MMCzech"}}) {
        Pick(item);
        MMGameClick(session, MMGame);
        EXPECT_TRUE(session.menu[FindMenuEntry(item)].checked) << item;
        EXPECT_TRUE(session.menu[FindMenuEntry(header)].checked) << item;
    }
}

TEST_F(GameSelection, RepickingTheSameGameCostsALossOnlyWhenCountingExactly)
{
    // Picking the current game again under loose counting adds no loss.
    Pick("MMThrowUp_s");
    Pick("MMThrowUp_s");
    EXPECT_EQ(LossesOf(0), 0);  // loose counting

    CountExactly();
    const double iq = session.players.iq[0];
    Pick("MMThrowUp_s");
    EXPECT_EQ(LossesOf(0), 1);
    EXPECT_NEAR(session.players.iq[0], iq - 0.1, 1e-9);
    Pick("MMTransfer_s");  // another variant of the same kind: no loss
    EXPECT_EQ(LossesOf(0), 1);

    GameStatistics stored{};
    ASSERT_EQ(store.LoadStatistics(stored), StoreStatus::Ok);
    EXPECT_EQ(stored[0][tamlo::Losses], 1);
}

TEST_F(GameSelection, SpiderMemoryAndFortunesNeverCountAnAbandonedGame)
{
    CountExactly();
    const double iq = session.players.iq[0];
    for (const char* item : {"MMSpider1Suit", "MMMemory52", "MMDestiny", "MMChatarunga"}) {
        // Each item is picked twice and then a new game is started; with exact counting either
        // step would cost any other game a loss.
        Pick(item);
        Pick(item);
        EXPECT_EQ(MNewGameClick(session), GamePick::StartGame);
    }
    // Spider's Losses slot holds 500 after loading, so finding 500 here means the slot was left
    // alone.
    EXPECT_EQ(session.statistics[89][tamlo::Losses], 500);
    EXPECT_EQ(LossesOf(90), 0);
    EXPECT_EQ(LossesOf(97), 0);
    EXPECT_EQ(LossesOf(94), 0);
    EXPECT_DOUBLE_EQ(session.players.iq[0], iq);
}

TEST_F(GameSelection, NewGameCostsALossWithExactCounting)
{
    Pick("MMScarf");
    CountExactly();
    EXPECT_EQ(MNewGameClick(session), GamePick::StartGame);
    EXPECT_EQ(LossesOf(61), 1);
}

TEST_F(GameSelection, ServerMayOfferOnlyTheNetworkGames)
{
    // The server has exchanged a deal, and the non-network game 61 is current.
    session.netRole = NetServer;
    session.dealExchanged = true;
    session.gameNumber = 61;
    // Opening the other-games menu greys out every entry outside the network games, and undo and
    // load as well.
    EXPECT_EQ(MMGameClick(session, MMOtherGame), GamePick::None);
    EXPECT_FALSE(session.menu[FindMenuEntry("MMHearts")].enabled);
    EXPECT_FALSE(session.menu[FindMenuEntry("MMScarf")].enabled);
    EXPECT_FALSE(session.menu[FindMenuEntry("MM1000")].enabled);
    EXPECT_FALSE(session.menu[FindMenuEntry("MMBurkozel")].enabled);
    EXPECT_TRUE(session.menu[FindMenuEntry("MMDonkey")].enabled);
    EXPECT_TRUE(session.menu[FindMenuEntry("MMSimple_s")].enabled);
    EXPECT_FALSE(session.menu[MUndo].enabled);
    EXPECT_FALSE(session.menu[MLoadGame].enabled);

    // A game above 42 still current when a network game is picked again falls back to game 0.
    EXPECT_EQ(MMGameClick(session, FindMenuEntry("MMScarf")), GamePick::SendStartRequest);
    EXPECT_EQ(session.gameNumber, 0);
    EXPECT_EQ(MNewGameClick(session), GamePick::SendStartRequest);
}

TEST_F(GameSelection, ClientPicksNothing)
{
    // A client that has exchanged a deal finds every game entry and New game disabled, and its
    // clicks do nothing.
    session.netRole = NetClient;
    session.dealExchanged = true;
    EXPECT_EQ(Pick("MMSimple_s"), GamePick::None);
    for (int entry = kFirstGameEntry; entry <= kLastGameEntry; ++entry)
        ASSERT_FALSE(session.menu[entry].enabled) << entry;
    EXPECT_FALSE(session.menu[MNewGame].enabled);
    EXPECT_EQ(MNewGameClick(session), GamePick::None);
}

TEST_F(GameSelection, BeforeTheFirstNetworkDealOnlyAMessageIsShown)
{
    // Without dealExchanged, a server's pick only shows message 16 and keeps the current game.
    session.netRole = NetServer;
    const int game = session.gameNumber;
    EXPECT_EQ(Pick("MMPoker"), GamePick::None);
    EXPECT_EQ(view.lastMessage, 16);
    EXPECT_EQ(session.gameNumber, game);
}

TEST_F(GameSelection, OpeningAMenuFirstEndsThePatienceCelebration)
{
    Pick("MMScarf");
    // While the patience end display runs, the first click only stops it and selects nothing.
    session.endDisplayOn = true;
    EXPECT_EQ(Pick("MMPairs"), GamePick::None);
    EXPECT_FALSE(session.endDisplayOn);
    EXPECT_EQ(session.gameNumber, 61);
}

TEST_F(GameSelection, HeadersAndPlainCommandsSelectNothing)
{
    Pick("MMSimple_s");
    // A submenu header and an ordinary command both return None and leave the pair that MMSimple_s
    // set, 0 and 0.
    EXPECT_EQ(Pick("MMJapan"), GamePick::None);
    EXPECT_EQ(MMGameClick(session, MExit), GamePick::None);
    EXPECT_EQ(session.gameNumber, 0);
    EXPECT_EQ(session.gameVariant, 0);
}

TEST_F(GameSelection, ARememberedPairOutsideTheCatalogueFallsBackToTheDefault)
{
    // 50 lies in the gap between 46 and 61 that the game table treats as unknown, so loading falls
    // back to game 0, variant 1 and notes the repair in the report.
    ASSERT_EQ(store.WriteSetting(LastGameNumber, 50), StoreStatus::Ok);
    Session reopened(clock, view, store);
    RepairReport report;
    ASSERT_EQ(LoadRememberedState(reopened, report), StoreStatus::Ok);
    EXPECT_EQ(reopened.gameNumber, 0);
    EXPECT_EQ(reopened.gameVariant, 1);
    EXPECT_FALSE(report.notes.empty());
}

}  // namespace
}  // namespace tamlo
