/*
 * Drives the main window's players table and assistant window through their widgets, over a
 * settings store kept in a temporary folder. SetUp writes two settings before building and
 * starting the window, so every test begins from the same stored state. Stored reads the settings
 * back from the store, so checks see what reached the file rather than the session's copy. The
 * table test swaps the table's message and password-dialog hooks for recording lambdas, and the
 * assistant test toggles the assistant three times.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "mainunit.h"
#include "player_table.h"
#include "pomoshnikunit.h"
#include "session.h"
#include "tablenameunit.h"
#include "temp_folder.h"

namespace tamlo {
namespace {

class PlayersWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        store.WriteSetting(CardAnimation, 0);
        store.WriteSetting(FirstStartDone, 1);
        window = std::make_unique<TFormMain>(store, QStringLiteral(TAMLO_TEST_RESOURCES));
        window->Start();
    }
    int Stored(int n)
    {
        LiveSettings settings;
        store.LoadSettings(settings);
        return settings.Get(n);
    }

    // Declared before store, which is built from its path; members are initialised in declaration
    // order.
    testing::TempFolder folder;
    SettingsStore store{folder.path()};
    // Declared last, so it is destroyed first, before the store it was given.
    std::unique_ptr<TFormMain> window;
};

TEST_F(PlayersWindow, TheTableAddsAPlayerThroughItsDialogAndSortsByAHeader)
{
    Session& session = window->session();
    TTableNameForm table(session, window->language(), 0, true, window.get());
    std::vector<int> messages;
    // The hook collects codes instead of showing them, and the password lambda runs inside the
    // button's click.
    table.showMessage = [&](int code) { messages.push_back(code); };
    table.runPasswordForm = [&](TPasswordForm& form) {
        EXPECT_FALSE(form.EditName->isHidden());
        QTest::keyClicks(form.EditName, "Bo/b|");  // the field takes no refused character
        EXPECT_EQ(form.EditName->text(), "Bob");
        // The empty password yields MessagePasswordMissing, the one code expected after the click.
        form.ButtonOkClick();  // no password yet
        QTest::keyClicks(form.EditPass, "pw");
        form.ButtonOkClick();
    };
    table.ButtonNewPlayer->click();
    EXPECT_EQ(messages, std::vector<int>{MessagePasswordMissing});
    EXPECT_TRUE(table.PlayerChanged());
    // Bob takes index 1, because index 0 is the first player, named Player.
    EXPECT_EQ(store.CurrentPlayer(), 1);
    EXPECT_EQ(session.players.names[1], "Bob");
    // The table's width and height: 8 and 2 pixels more under a theme other than the desktop's.
    TTableNameForm desktop(session, window->language(), 17, true, window.get());
    EXPECT_EQ(table.width() - desktop.width(), 8);
    EXPECT_EQ(table.height() - desktop.height(), 2);

    // Deleting the first player is refused; the rename dialog of the first asks only the name.
    desktop.StringGrid1->setCurrentCell(0, ColumnName);
    // Shares the hook so the refusal lands in the same vector.
    desktop.showMessage = table.showMessage;
    desktop.ButtonDeletePlayer->click();
    EXPECT_EQ(messages.back(), MessageFirstPlayerKept);
    desktop.runPasswordForm = [&](TPasswordForm& form) {
        EXPECT_TRUE(form.EditPass->isHidden());
        EXPECT_EQ(form.height(), 87);
        EXPECT_EQ(form.EditName->text(), "Player");
        form.reject();
    };
    desktop.ButtonChangePlayer->click();

    session.statistics = {};
    desktop.Buttons[ColumnIq]->click();
    EXPECT_EQ(Stored(PlayersSortColumn), ColumnIq);
}

TEST_F(PlayersWindow, F7OpensAndClosesTheAssistantAndOnlyTheUsersCloseForgetsIt)
{
    window->ToggleAssistant();
    TPomoshnikForm* assistant = window->findChild<TPomoshnikForm*>();
    ASSERT_NE(assistant, nullptr);
    EXPECT_EQ(Stored(AssistantOpen), 1);
    EXPECT_TRUE(window->session().assistantOpen);
    EXPECT_EQ(window->session().gameCounts, 0);
    // isVisibleTo counts cells relative to the assistant, whether or not the assistant is on
    // screen.
    int shown = 0;
    for (const QFrame* cell : assistant->C) shown += cell->isVisibleTo(assistant) ? 1 : 0;
    EXPECT_EQ(shown, window->session().cardsInPlay);
    EXPECT_EQ(assistant->width(), 191);

    window->ToggleAssistant();
    // Lets the close run before the stored flag is read.
    QApplication::processEvents();
    EXPECT_EQ(Stored(AssistantOpen), 0);
    EXPECT_FALSE(window->session().assistantOpen);

    window->ToggleAssistant();
    // Closing the main window with the assistant open keeps the stored flag at 1.
    window->close();
    QApplication::processEvents();
    EXPECT_EQ(Stored(AssistantOpen), 1);
}

}  // namespace
}  // namespace tamlo
