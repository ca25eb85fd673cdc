/*
 * Checks the end-of-game dialog TEndForm with the Russian language table. In game-end mode it
 * shows the result, two figures and five tool buttons; in message mode it shows only the text and
 * OK; each button records a choice. The fixture swaps the file chooser, help and exit handlers for
 * lambdas, so clicks are traced without real dialogs. Every test fills an EndDialogSetup and calls
 * Prepare before showing the form.
 */
#include "endunit.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <cstdlib>

#include "language.h"

namespace tamlo {
namespace {

class EndForm : public ::testing::Test {
protected:
    // language is declared before form, so it exists when form takes it, but it is filled only
    // afterwards; the Russian texts the tests expect must therefore be read from the table after
    // construction.
    EndForm() : form(language)
    {
        LoadLanguage(TAMLO_TEST_RESOURCES, LanguageRussian, language);
        // The chooser returns fileAnswer, so an empty answer acts as a cancelled open.
        form.SetFileChooser([this](QWidget*) { return fileAnswer; });
        form.SetHelpHandler([this] { ++helpOpened; });
        form.SetExitHandler([this] { ++exitAsked; });
    }

    // Code 4 with figures 3 and 2 yields "Вы выиграли!", "Выиграно: 3" and "Проиграно: 2" in the
    // first test.
    static EndDialogSetup GameEnd()
    {
        EndDialogSetup setup;
        setup.code = 4;
        setup.gameEndMode = true;
        setup.firstFigure = 3;
        setup.secondFigure = 2;
        return setup;
    }
    // Finds ToolButton1 to ToolButton5 by object name; it returns null if no such child exists.
    QToolButton* Tool(int n) const { return form.findChild<QToolButton*>(QStringLiteral("ToolButton%1").arg(n)); }

    LanguageTable language;
    TEndForm form;
    QString fileAnswer;
    int helpOpened = 0;
    int exitAsked = 0;
};

TEST_F(EndForm, GameEndModeShowsTheResultTheFiguresAndTheFiveButtons)
{
    EndDialogSetup setup = GameEnd();
    setup.enabled[EndButtonRestart] = false;
    form.Prepare(setup, QString(), QStringLiteral("Tamlo"));
    form.show();

    EXPECT_EQ(form.windowTitle(), QStringLiteral("Игра окончена"));
    EXPECT_EQ(form.size(), QSize(420, 196));
    EXPECT_EQ(form.LabelMessage->text(), QStringLiteral("Вы выиграли!"));
    EXPECT_EQ(form.LabelMessage->font().pointSize(), 11);
    EXPECT_EQ(form.LabelFirstFigure->text(), QStringLiteral("Выиграно: 3"));
    EXPECT_EQ(form.LabelSecondFigure->text(), QStringLiteral("Проиграно: 2"));
    EXPECT_TRUE(form.LabelFirstFigure->isVisible());
    EXPECT_TRUE(form.findChild<QFrame*>(QStringLiteral("Bevel1"))->isVisible());
    EXPECT_FALSE(form.findChild<QLabel*>(QStringLiteral("ImageStatistica"))->isVisible());

    const char* captions[] = {"Новая", "Заново", "Открыть", "Справка", "Выход"};
    // Tags do not follow button order: Справка, the fourth button, carries 7.
    const int tags[] = {0, 1, 2, 7, 4};
    for (int n = 1; n <= 5; ++n) {
        QToolButton* button = Tool(n);
        ASSERT_NE(button, nullptr) << n;
        EXPECT_TRUE(button->isVisible()) << n;
        EXPECT_EQ(button->text(), QString::fromUtf8(captions[n - 1])) << n;
        EXPECT_EQ(button->property("Tag").toInt(), tags[n - 1]) << n;
        EXPECT_EQ(button->isEnabled(), n != 2) << n;
    }
    EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("ButtonOK"))->text(), QStringLiteral("OK"));

    // With both flags set, the statistics picture shows and the form measures 428×198 instead of
    // 420×196.
    setup.uncounted = true;
    setup.themed = true;
    form.Prepare(setup, QString(), QStringLiteral("Tamlo"));
    EXPECT_TRUE(form.ImageStatistica->isVisible()) << "this game did not count";
    EXPECT_EQ(form.size(), QSize(428, 198));
}

TEST_F(EndForm, MessageModeShowsOnlyTheTextAndOK)
{
    EndDialogSetup setup;
    setup.code = 12;  // the partner disconnected
    setup.themed = true;
    form.Prepare(setup, QStringLiteral("Петя"), QStringLiteral("Дурак — Tamlo"));
    form.show();

    EXPECT_EQ(form.windowTitle(), QStringLiteral("Дурак — Tamlo"));
    EXPECT_EQ(form.height(), 113 + 2);
    EXPECT_EQ(form.LabelMessage->text(), QStringLiteral("Петя: соединение разорвано."));
    EXPECT_EQ(form.LabelMessage->y(), 20);
    for (int n = 1; n <= 5; ++n) EXPECT_FALSE(Tool(n)->isVisible()) << n;
    EXPECT_FALSE(form.Bevel1->isVisible());
    EXPECT_FALSE(form.LabelFirstFigure->isVisible());
    EXPECT_FALSE(form.ImageStatistica->isVisible());
    EXPECT_TRUE(form.ButtonOK->isVisible());
    // Centred within a pixel: the left margin x and the right margin width − x − w differ by at
    // most 1.
    EXPECT_LE(std::abs(2 * form.ButtonOK->x() + form.ButtonOK->width() - form.width()), 1) << "OK is centred";
    EXPECT_GT(form.ButtonOK->y(), form.LabelMessage->geometry().bottom());
}

TEST_F(EndForm, TheButtonsRecordTheChoice)
{
    struct Case {
        const char* what;
        int button;  // 1 … 5, 0 for OK
        QString file;
        bool closes;
        int choice;
        int help, exit;
    };
    // A cancelled open and Справка leave the dialog open. Those rows and OK all leave the choice
    // at ChoiceNewGame.
    const Case cases[] = {
        {"Новая", 1, {}, true, ChoiceNewGame, 0, 0},
        {"Заново", 2, {}, true, ChoiceRestart, 0, 0},
        {"Открыть, cancelled", 3, {}, false, ChoiceNewGame, 0, 0},
        {"Открыть", 3, QStringLiteral("/tmp/game.sav"), true, ChoiceOpen, 0, 0},
        {"Справка", 4, {}, false, ChoiceNewGame, 1, 0},
        {"Выход", 5, {}, true, ChoiceExit, 0, 1},
        {"OK", 0, {}, true, ChoiceNewGame, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        helpOpened = exitAsked = 0;
        fileAnswer = c.file;
        form.Prepare(GameEnd(), QString(), QString());
        form.open();
        ASSERT_TRUE(form.isVisible());
        if (c.button == 0)
            form.ButtonOK->click();
        else
            Tool(c.button)->click();
        EXPECT_EQ(!form.isVisible(), c.closes);
        EXPECT_EQ(form.Choice(), c.choice);
        EXPECT_EQ(form.ChosenFile(), c.choice == ChoiceOpen ? c.file : QString());
        EXPECT_EQ(helpOpened, c.help);
        EXPECT_EQ(exitAsked, c.exit);
        // Hiding the form lets the next case start from a closed dialog.
        form.hide();
    }
}

}  // namespace
}  // namespace tamlo
