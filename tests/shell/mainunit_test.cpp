/*
 * Drives the main window, TFormMain, and checks the menu, game choice, the controls on the table
 * and the Kosynka solver indicator. Each test builds its own settings store in a temporary folder
 * with card animation off, and calls Start before it reads any action. Where a test checks check
 * marks or enabled states, it first emits the menu's aboutToShow signal, as opening the menu
 * would. The expected captions are the built-in Russian ones, or those loaded with
 * SubRussianMenuClick(0).
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>

#include <QFrame>
#include <QTextEdit>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "catalogue.h"
#include "czech.h"
#include "durak_module.h"
#include "mainunit.h"
#include "status_panels.h"
#include "temp_folder.h"

namespace tamlo {
namespace {

// Finds a top-level menu among the menu bar's children by object name; findChild gives null when
// none matches.
QMenu* TopMenu(TFormMain& window, const char* name)
{
    return window.menuBar()->findChild<QMenu*>(QString::fromLatin1(name));
}

TEST(MainWindowMenu, HoldsEveryEntryWithItsNameCaptionShortcutAndVisibility)
{
    testing::TempFolder folder;
    SettingsStore store(folder.path());
    store.WriteSetting(CardAnimation, 0);  // deals without animation waits
    TFormMain window(store, QString());
    window.Start();

    // Every catalogue entry named MMRezerv other than entry 15 must have no action. Every other
    // entry must have one whose object name, caption prefix and visibility match its catalogue
    // row.
    int actions = 0;
    for (int entry = 0; entry < kMenuEntryCount; ++entry) {
        QAction* action = window.MenuAction(entry);
        if (std::string(kMenuEntries[entry].itemName) == "MMRezerv" && entry != 15) {
            EXPECT_EQ(action, nullptr);
            continue;
        }
        ASSERT_NE(action, nullptr) << kMenuEntries[entry].itemName;
        ++actions;
        EXPECT_EQ(action->objectName().toStdString(), kMenuEntries[entry].itemName);
        // startsWith rather than equality leaves room for text after the caption, such as the " —
        // скоро" mark that the next test expects on unplayable games.
        EXPECT_TRUE(action->text().startsWith(QString::fromUtf8(kMenuEntries[entry].caption)));
        EXPECT_EQ(action->isVisible(), !kMenuEntries[entry].hidden) << kMenuEntries[entry].itemName;
    }
    // 213 is the number of entries that get an action, so adding or removing a catalogue row
    // changes it.
    EXPECT_EQ(actions, 213);

    // Each pair is a menu entry and the portable key text that QKeySequence parses into the
    // shortcut it must carry.
    const std::pair<int, const char*> shortcuts[] = {{MNewGame, "F2"},  {MRestartGame, "Ctrl+F2"}, {MUndo, "Ctrl+Z"},
                                                     {MLoadGame, "Ctrl+O"}, {MSaveGame, "Ctrl+S"},  {MProperties, "F5"},
                                                     {MTabName, "F6"},  {MPomoshnik, "F7"},        {MHelp, "F1"},
                                                     {MExit, "Alt+F4"}};
    for (const auto& [entry, keys] : shortcuts)
        EXPECT_EQ(window.MenuAction(entry)->shortcut(), QKeySequence(QString::fromLatin1(keys))) << keys;

    QStringList top;
    for (QAction* action : window.menuBar()->actions())
        top << action->text();
    // The top-level order is compared as one string of captions joined by '|'.
    EXPECT_EQ(top.join('|').toStdString(), "Игра|Дурак|Пасьянсы 1|Пасьянсы 2|Другие игры|Гадания|Сеть|Онлайн|Справка");
}

// The game table's playable column decides the menu: a game still coming is listed disabled and
// says so, and a stored choice of it deals the default game at start-up.
TEST(MainWindowMenu, GamesThatCannotBePlayedYetAreMarkedAndNeverDealtFromTheStoredChoice)
{
    testing::TempFolder folder;
    SettingsStore store(folder.path());
    store.WriteSetting(CardAnimation, 0);  // deals without animation waits
    // Finds the first game entry whose pair names a game (game ≥ 0) whose game row is not
    // playable; the loop stops at the first match.
    int comingEntry = -1;
    for (int entry = kFirstGameEntry; entry <= kLastGameEntry && comingEntry < 0; ++entry)
        if (CataloguePair(entry).game >= 0 && !GameRowFor(CataloguePair(entry).game).playable)
            comingEntry = entry;
    ASSERT_GE(comingEntry, 0);
    // Storing that game as the last one played makes Start meet it, and the window must deal the
    // catalogue defaults instead.
    store.WriteSetting(LastGameNumber, CataloguePair(comingEntry).game);
    store.WriteSetting(LastGameVariant, CataloguePair(comingEntry).variant);
    TFormMain window(store, QString());
    window.Start();
    EXPECT_EQ(window.session().gameNumber, kSettingsCatalogue[LastGameNumber].defaultValue);
    EXPECT_EQ(window.session().gameVariant, kSettingsCatalogue[LastGameVariant].defaultValue);

    emit TopMenu(window, "MMGame")->aboutToShow();
    int coming = 0, playable = 0;
    for (int entry = kFirstGameEntry; entry <= kLastGameEntry; ++entry) {
        const GamePair pair = CataloguePair(entry);
        QAction* action = window.MenuAction(entry);
        // Entries without a game or without an action are skipped and counted in neither total.
        if (pair.game < 0 || action == nullptr)
            continue;
        const bool canPlay = GameRowFor(pair.game).playable;
        (canPlay ? playable : coming) += 1;
        // Qt never enables a hidden action ("Новый знакомый" is hidden until shown).
        EXPECT_EQ(action->isEnabled(), canPlay && action->isVisible()) << kMenuEntries[entry].itemName;
        // The " — скоро" suffix must mark exactly the unplayable games.
        EXPECT_EQ(action->text().endsWith(QStringLiteral(" — скоро")), !canPlay) << kMenuEntries[entry].itemName;
    }
    // Both totals must be above zero, so each kind was seen at least once.
    EXPECT_GT(coming, 0);
    EXPECT_GT(playable, 0);
}

TEST(MainWindowMenu, APickedGameIsCheckedWhenItsMenuOpensAndSurvivesARestart)
{
    // Both windows use one folder, so the second store reads what the first one wrote.
    testing::TempFolder folder;
    {
        SettingsStore store(folder.path());
        store.WriteSetting(CardAnimation, 0);  // deals without animation waits
        TFormMain window(store, QString());
        window.Start();
        // Triggering the action picks the game. After the Durak menu's aboutToShow, MMCircular is
        // expected checked as well, and MMSimple_s unchecked.
        window.MenuAction(FindMenuEntry("MMTransfer_c"))->trigger();
        emit TopMenu(window, "MMDurak")->aboutToShow();
        EXPECT_TRUE(window.MenuAction(FindMenuEntry("MMTransfer_c"))->isChecked());
        EXPECT_TRUE(window.MenuAction(FindMenuEntry("MMCircular"))->isChecked());
        EXPECT_FALSE(window.MenuAction(FindMenuEntry("MMSimple_s"))->isChecked());
    }
    // The first window and its store are gone at the end of the block. A new window on the same
    // folder must restore game 5, variant 2, the pair picked through MMTransfer_c.
    SettingsStore store(folder.path());
    store.WriteSetting(CardAnimation, 0);  // deals without animation waits
    TFormMain window(store, QString());
    window.Start();
    EXPECT_EQ(window.session().gameNumber, 5);
    EXPECT_EQ(window.session().gameVariant, 2);
    emit TopMenu(window, "MMGame")->aboutToShow();
    EXPECT_TRUE(window.MenuAction(FindMenuEntry("MMTransfer_c"))->isChecked());
}

}  // namespace
}  // namespace tamlo

namespace tamlo {
namespace {

TEST(GameControlsOnTheTable, EachGameShowsItsOwnControls)
{
    testing::TempFolder folder;
    SettingsStore store(folder.path());
    store.WriteSetting(CardAnimation, 0);  // deals without animation waits
    TFormMain window(store, QString());
    window.Start();
    window.show();
    GameControls& g = window.controls();
    // A game number and the expected visibility of the move button and of the trump, points, ochko
    // and poker panels, plus whether the move button has a split menu.
    struct Case {
        int game;
        bool move, trump, points, ochko, poker, split;
    };
    const Case cases[] = {
        {0, true, false, false, false, false, false},   {10, true, false, false, false, false, true},
        {24, true, true, true, false, false, false},    {27, false, false, true, true, false, false},
        {28, false, false, true, false, true, false},   {61, false, false, false, false, false, false},
    };
    // Each case sets the game number, then calls PlaceGameControls and ShowGameControls before any
    // state is read.
    for (const Case& c : cases) {
        window.session().gameNumber = c.game;
        window.PlaceGameControls();
        window.ShowGameControls();
        EXPECT_EQ(g.ButtonMove->isVisible(), c.move) << c.game;
        // The move button must be enabled exactly when it is visible.
        EXPECT_EQ(g.ButtonMove->isEnabled(), c.move) << c.game;
        EXPECT_EQ(g.PanelTrump->isVisible(), c.trump) << c.game;
        EXPECT_EQ(g.PanelPoints->isVisible(), c.points) << c.game;
        EXPECT_EQ(g.PanelOchko->isVisible(), c.ochko) << c.game;
        EXPECT_EQ(g.PanelPoker->isVisible(), c.poker) << c.game;
        EXPECT_EQ(g.ButtonMove->menu() != nullptr, c.split) << c.game;
        // The trump label stays disabled in every case, whatever else is shown.
        EXPECT_FALSE(g.LabelTrump->isEnabled());
    }
    // Game 97 is shown without PlaceGameControls. It must show RichEditDestiny and hide
    // EditPiramidka.
    window.session().gameNumber = 97;
    window.ShowGameControls();
    EXPECT_TRUE(g.RichEditDestiny->isVisible());
    EXPECT_FALSE(g.EditPiramidka->isVisible());
}

}  // namespace
}  // namespace tamlo

namespace tamlo {
namespace {

TEST(GameControlsOnTheTable, KindsTenAndNineteenOfferChooseAndExchange)
{
    testing::TempFolder folder;
    SettingsStore store(folder.path());
    store.WriteSetting(CardAnimation, 0);  // deals without animation waits
    TFormMain window(store, QStringLiteral(TAMLO_TEST_RESOURCES));
    window.Start();
    window.SubRussianMenuClick(0);
    // With the Russian captions loaded, game 19's move button must carry a menu of exactly two
    // actions, with PMF1 first.
    window.session().gameNumber = 19;
    window.ShowGameControls();
    QMenu* menu = window.controls().ButtonMove->menu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->objectName().toStdString(), "PMF1");
    EXPECT_EQ(menu->actions()[0]->text().toStdString(), "Выбрать");
    EXPECT_EQ(menu->actions()[1]->text().toStdString(), "Менять");
}

}  // namespace
}  // namespace tamlo

namespace tamlo {
namespace {

// Kind 24: a queen opens the suit order on the panel; a suit button orders that suit.
TEST(GameControlsOnTheTable, TheSuitButtonsOrderTheSuitAfterAQueen)
{
    testing::TempFolder folder;
    SettingsStore store(folder.path());
    store.WriteSetting(CardAnimation, 0);  // deals without animation waits
    TFormMain window(store, QString());
    window.Start();
    window.show();
    // MM1Version must select the game numbered KindCzech. Its module is cast to CzechModule so
    // that the test can reach the Durak module it holds.
    window.MenuAction(FindMenuEntry("MM1Version"))->trigger();
    Session& session = window.session();
    ASSERT_EQ(session.gameNumber, KindCzech);
    auto& kind24 = static_cast<CzechModule&>(*session.CurrentGame());
    DurakModule& durak = kind24.durak;
    GameControls& g = window.controls();
    EXPECT_TRUE(g.PanelTrump->isVisible());
    // Before a queen is played, every suit button is disabled.
    for (QPushButton* button : g.ButtonTrump) EXPECT_FALSE(button->isEnabled());

    // The human to move with the queen of clubs on the eight of clubs; the computer holds hearts.
    CardTable& table = session.table;
    // The grid is set by hand, one code at a time, as suit times kRankCount plus rank. Recount is
    // called before any pile count is read.
    table.ClearForNewGame();
    table.grid[0][0] = CardFromCode(Clubs * kRankCount + Queen);
    table.grid[0][1] = CardFromCode(Spades * kRankCount + Nine);
    table.grid[1][0] = CardFromCode(Hearts * kRankCount + Eight);
    table.grid[1][1] = CardFromCode(Hearts * kRankCount + Nine);
    table.grid[DurakStock][0] = CardFromCode(Diamonds * kRankCount + King);
    table.grid[DurakAttack][0] = CardFromCode(Clubs * kRankCount + Eight);
    table.Recount();
    // Every trump slot is set to clubs; player 0 moves first and player 1 defends.
    durak.state.trumps.fill(Clubs);
    durak.state.firstMover = 0;
    durak.state.defender = 1;
    // The pointer is cleared and aimed at slot 0 of the human's hand, the queen, so that PointerUp
    // plays that card.
    session.pointer.Reset();
    session.pointer.hoverSlot = 0;
    kind24.PointerUp(session, 0);

    EXPECT_TRUE(g.LabelTrump->isEnabled());
    for (QPushButton* button : g.ButtonTrump) EXPECT_TRUE(button->isEnabled());
    // The hearts button is identified by its object name before it is clicked.
    EXPECT_EQ(g.ButtonTrump[Hearts]->objectName().toStdString(), "ButtonTrumpCherv");
    g.ButtonTrump[Hearts]->click();
    // Hearts ordered: the computer follows with a heart, and the panel shows the suit.
    EXPECT_EQ(durak.state.trumps[0], Hearts);
    // The computer's pile falls from 2 cards to 1 as it plays one of its hearts.
    EXPECT_EQ(table.pileCount[1], 1);
    EXPECT_FALSE(g.LabelTrump->isEnabled());
    // Once a suit is ordered, the label and every suit button are disabled again, and the suit
    // image must hold a pixmap.
    for (QPushButton* button : g.ButtonTrump) EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(g.ImageTrumpSuit->pixmap().isNull());
}

}  // namespace
}  // namespace tamlo

namespace tamlo {
namespace {

// Kosynka's table asks its solver in the background: "Решается..." at once, an answer a little
// later, never holding the window up; "Подсказка" is there for it and not for Durak.
TEST(SolverIndicator, KosynkaShowsTheAnswerForThePositionOnTheTable)
{
    testing::TempFolder folder;
    SettingsStore store(folder.path());
    store.WriteSetting(CardAnimation, 0);  // deals without animation waits
    TFormMain window(store, QStringLiteral(TAMLO_TEST_RESOURCES));
    window.Start();
    window.SubRussianMenuClick(0);
    // The hint action is found by object name, not through the menu catalogue.
    auto* hint = window.findChild<QAction*>(QStringLiteral("MHint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text().toStdString(), "Подсказка");
    EXPECT_EQ(hint->shortcut(), QKeySequence(Qt::Key_H));

    // MMScarf must lead to game 61, where the hint is enabled and the Opponent panel reports the
    // solver.
    window.MenuAction(FindMenuEntry("MMScarf"))->trigger();
    ASSERT_EQ(window.session().gameNumber, 61);
    EXPECT_TRUE(hint->isEnabled());
    const auto* panels = window.findChild<StatusPanels*>(QStringLiteral("StatusBar1Panels"));
    ASSERT_NE(panels, nullptr);
    EXPECT_EQ(panels->Text(StatusPanels::Opponent).toStdString(), "Решается...");
    // Events are processed in 50 ms slices for up to 20 seconds until the text changes. Any of the
    // three answers is accepted, because the result depends on the position on the table.
    QElapsedTimer waited;
    waited.start();
    while (panels->Text(StatusPanels::Opponent) == QStringLiteral("Решается...") && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const std::string answer = panels->Text(StatusPanels::Opponent).toStdString();
    EXPECT_TRUE(answer == "Можно выиграть" || answer == "Выигрыша нет" || answer == "Не решено") << answer;

    // Switching to a Durak game must disable the hint and replace the answer on the panel.
    window.MenuAction(FindMenuEntry("MMTransfer_c"))->trigger();
    EXPECT_FALSE(hint->isEnabled());
    EXPECT_NE(panels->Text(StatusPanels::Opponent).toStdString(), answer);
}

}  // namespace
}  // namespace tamlo
