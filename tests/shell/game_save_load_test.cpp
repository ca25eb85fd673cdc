/*
 * Drives the main window's save, open, undo, restart and exit-save paths on a Durak game in which
 * the human leads. The fixture writes settings before building and starting TFormMain. It replaces
 * the file dialog with a lambda that records each question and returns answer, where an empty
 * answer acts as a cancel. Tests trigger menu actions or call GameSaveLoad, then compare
 * session.table.grid before and after.
 */
#include <gtest/gtest.h>

#include <QAction>

#include <filesystem>

#include "catalogue.h"
#include "durak_module.h"
#include "game_snapshot.h"
#include "mainunit.h"
#include "temp_folder.h"
#include "turnflow.h"

namespace tamlo {
namespace {

constexpr int kFirstMoveAlwaysHuman = 2;

// The window with a Durak game dealt in which the human leads, and file dialogs that answer
// what the test says.
class GameSaveLoadWindow : public ::testing::Test {
protected:
    // The settings go in before the window is built, so its first deal already runs without
    // animation and lets the human lead.
    GameSaveLoadWindow() : store(folder.path())
    {
        store.WriteSetting(CardAnimation, 0);  // deals without animation waits
        store.WriteSetting(DurakFirstMove, kFirstMoveAlwaysHuman);
        store.WriteSetting(FirstStartDone, 1);  // Russian, whatever the locale
        window = std::make_unique<TFormMain>(store, QStringLiteral(TAMLO_TEST_RESOURCES));
        window->SetFileChooser([this](bool save, const QString& where, const QString& proposed) {
            asked.push_back({save, where, proposed});
            return answer;
        });
        window->Start();
    }

    struct Question {
        bool save;
        QString folder;
        QString proposed;
    };

    // Takes games[0] as the Durak module.
    DurakModule& Durak() { return static_cast<DurakModule&>(*window->session().games[0]); }
    bool Enabled(int entry) const { return window->MenuAction(entry)->isEnabled(); }

    testing::TempFolder folder;
    SettingsStore store;
    std::unique_ptr<TFormMain> window;
    std::vector<Question> asked;
    QString answer;
};

TEST_F(GameSaveLoadWindow, SaveAndOpenGoThroughTheDataFolderAndBringTheGameBack)
{
    Session& session = window->session();
    EXPECT_TRUE(Enabled(MRestartGame));
    EXPECT_FALSE(Enabled(MUndo));
    EXPECT_TRUE(Enabled(MSaveGame));

    const std::filesystem::path file = folder.path() / "saved.sav";
    answer = QString::fromStdString(file.string());
    window->MenuAction(MSaveGame)->trigger();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].save);
    EXPECT_EQ(asked[0].folder.toStdString(), folder.path().string());
    EXPECT_EQ(asked[0].proposed.toStdString(), "Обычный");  // the name of the game in play
    // A saved game is exactly one snapshot, kSnapshotSize bytes.
    ASSERT_EQ(std::filesystem::file_size(file), static_cast<std::uintmax_t>(kSnapshotSize));
    const CardTable saved = session.table;

    window->MenuAction(MNewGame)->trigger();
    window->MenuAction(MLoadGame)->trigger();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_FALSE(asked[1].save);
    EXPECT_EQ(session.table.grid, saved.grid);
    // A loaded game leaves gameCounts at 0.
    EXPECT_EQ(session.gameCounts, 0);

    // A cancelled dialog changes nothing.
    answer.clear();
    // A new deal gives a grid to compare against, so the cancelled open must leave it unchanged.
    window->MenuAction(MNewGame)->trigger();
    const CardTable fresh = session.table;
    window->MenuAction(MLoadGame)->trigger();
    EXPECT_EQ(session.table.grid, fresh.grid);
}

TEST_F(GameSaveLoadWindow, UndoTakesTheHumansCardBackAndRestartDealsTheSameCardsAgain)
{
    Session& session = window->session();
    const CardTable dealt = session.table;
    ASSERT_EQ(Durak().state.firstMover, 0);
    HumanCard(session, Durak(), 0);
    ASSERT_TRUE(session.undoStepExists);
    ASSERT_LT(session.table.pileCount[0], dealt.pileCount[0]);

    window->GameSaveLoad(TFormMain::TagUndo);
    EXPECT_EQ(session.table.grid, dealt.grid);
    EXPECT_FALSE(Enabled(MUndo));  // one step back, no more

    HumanCard(session, Durak(), 1);
    // Restart deals the same cards again: both hands and the stock match the first deal, though a
    // card had been played.
    window->GameSaveLoad(TFormMain::TagRestart);
    for (int pile : {0, 1, static_cast<int>(DurakStock)}) EXPECT_EQ(session.table.grid[pile], dealt.grid[pile]) << pile;
    EXPECT_TRUE(Enabled(MRestartGame));
}

TEST_F(GameSaveLoadWindow, ClosingKeepsTheGameInTheExitFileOnlyWhenAsked)
{
    const std::filesystem::path exitFile = folder.path() / "exit_Player.sav";
    window->close();
    ASSERT_TRUE(std::filesystem::exists(exitFile));
    EXPECT_EQ(std::filesystem::file_size(exitFile), static_cast<std::uintmax_t>(kSnapshotSize));

    std::filesystem::remove(exitFile);
    // The old window is destroyed and, once SaveGameOnExit is 0, a new one is built and starts
    // with that setting.
    window.reset();
    store.WriteSetting(SaveGameOnExit, 0);
    window = std::make_unique<TFormMain>(store, QString());
    window->Start();
    // With the setting at 0, CloseForShutdown writes no exit file, while the plain close above
    // did.
    window->CloseForShutdown();
    EXPECT_FALSE(std::filesystem::exists(exitFile));
}

}  // namespace
}  // namespace tamlo
