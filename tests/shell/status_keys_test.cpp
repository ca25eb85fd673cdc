/*
 * Drives a whole main window through its keys, pointer and status calls, with a fake game module
 * standing in for a real game. The fixture builds the window on a fresh settings file in a
 * temporary folder and sets AutoDeal to 0 first, so Start deals nothing. DealFake then puts the
 * fake in game slot 0 and starts a new game, which deals six cards through it. The tests check the
 * title, the comment line, the status bar panels, what is written to the settings file, escape and
 * wake-up, long computer thoughts, and that each comment wording fits the narrowest window.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "comment_line.h"
#include "mainunit.h"
#include "settings_store.h"
#include "status_panels.h"
#include "status_texts.h"
#include "temp_folder.h"
#include "window_hiding.h"

namespace tamlo {
namespace {

// A game that deals six cards into the human's hand at once and records what reaches it. Its one
// card under the pointer is hand slot 3, at (100, 200) … (171, 296).
class FakeGame : public GameModule {
public:
    // Fills hand slots 0 to 5, which the keyboard test relies on when Left wraps to slot 5.
    void Deal(Session& session) override
    {
        for (int slot = 0; slot < 6; ++slot) session.table.DealToSlot(0, slot);
        session.table.Recount();
    }
    // The target is reset on every call, so a point off the card leaves no hover from the last
    // move; the test below expects such a miss to report slot -1.
    int HitTest(const Session&, int x, int y, PointerTarget& target) const override
    {
        target.Reset();
        // Strictly inside the 71×96 rectangle at (100, 200): (130, 250) and (101, 201) hit slot 3,
        // while (100, 250) lies on the edge and misses.
        if (StrictlyInside(100, 200, 71, 96, x, y)) {
            target.hoverSlot = 3;
            target.handCursor = true;
        }
        return target.hoverSlot;
    }
    // Records the button with the slot hovered at release; the tests expect 0 for the left button
    // and 1 for the right.
    void PointerUp(Session& session, int button) override { releases.push_back({button, session.pointer.hoverSlot}); }
    void MoveButtonClick(Session&) override { ++moves; }
    // Records each card played from the keyboard and whether several cards were asked for.
    void KeyPlayCard(Session&, int slot, bool severalCards) override { played.push_back({slot, severalCards}); }
    // Speaks as a Durak table of two does: in the style of seat 1.
    GameStatusFacts StatusFacts(const Session& session) const override
    {
        GameStatusFacts facts;
        // The status test sets this setting to StyleChild to choose which wording the comment line
        // shows.
        facts.speakerStyle = session.settings.Get(DurakStyleFirst);
        return facts;
    }

    // Filled by the fake's calls, in order, for the tests to compare.
    std::vector<std::pair<int, int>> releases;  // button, hover slot
    std::vector<std::pair<int, bool>> played;
    int moves = 0;
};

// A main window in Russian that does not deal at start; `DealFake` puts FakeGame on the table as
// game 0.
class MainWindowStatus : public ::testing::Test {
protected:
    // Members are built in declaration order, so the folder already exists when the store is
    // opened on its path.
    MainWindowStatus() : store(folder.path())
    {
        // Both writes come before the window is built, so Start reads AutoDeal as 0 and does not
        // deal.
        EXPECT_EQ(store.EnsureFile(), StoreStatus::Ok);
        EXPECT_EQ(store.WriteSetting(AutoDeal, 0), StoreStatus::Ok);
        window = std::make_unique<TFormMain>(store, QStringLiteral(TAMLO_TEST_RESOURCES));
        window->Start();
        // Switches to Russian through the menu handler, as the user would; the expected texts
        // below depend on it.
        window->SubRussianMenuClick(LanguageRussian);
        // Shown, so that key clicks and pointer events reach the widgets.
        window->show();
    }
    Session& session() { return window->session(); }
    void DealFake()
    {
        session().gameNumber = 0;
        session().gameVariant = 1;
        // The session keeps only a pointer; the fake is a fixture member and outlives the window,
        // which is declared after it and so destroyed first.
        session().games[0] = &fake;
        window->MNewGameClick();
    }
    QString Comment() { return window->commentLine().Comment(); }
    // Reads the settings file again, not the live settings, so a test sees what was actually
    // written to disk.
    int Stored(int setting)
    {
        LiveSettings stored;
        EXPECT_EQ(store.LoadSettings(stored), StoreStatus::Ok);
        return stored.Get(setting);
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window.get(), key, modifiers);
    }

    // Declaration order matters: the store needs the folder, and the window refers to both store
    // and fake, so it comes last.
    testing::TempFolder folder;
    SettingsStore store;
    FakeGame fake;
    std::unique_ptr<TFormMain> window;
};

TEST_F(MainWindowStatus, TitleCaptionAndCommentLineFollowTheStatusTheWidthAndTheLanguage)
{
    EXPECT_EQ(window->windowTitle(), "");  // nothing dealt yet
    DealFake();
    // The title appears only once a game is dealt.
    EXPECT_EQ(window->windowTitle().toStdString(), "Обычный дурак, подкидной — Player, ранг: Любитель");

    session().settings.Set(DurakStyleFirst, StyleChild);
    window->resize(700, 500);
    window->ShowStatus(3, 2);
    EXPECT_EQ(window->controls().ButtonMove->text().toStdString(), "Бито");
    EXPECT_EQ(Comment().toStdString(), "Я отбился! Ещё подкинешь?");
    const QRect area = window->commentLine().CommentArea();
    // The comment area's top sits at 100/174 of the outer height; an outer height of 348, for
    // instance, puts it at 200.
    EXPECT_EQ(area.top(), session().layout.OuterHeight * 100 / 174);
    EXPECT_NEAR(area.center().x(), session().layout.ClientWidth / 2, 1);

    // A window 1100 pixels wide gets the long wording, without a new status.
    window->resize(1100, 700);
    EXPECT_EQ(Comment().toStdString(), "Я отбился, ура! Подкидывай ещё или жми «Бито».");

    // Codes above 8 are the professional's whoever plays; −1 leaves the caption.
    window->ShowStatus(11, kModeUnchanged);
    EXPECT_EQ(Comment().toStdString(), "Закажите масть кнопкой или нажмите «Пас», чтобы оставить прежнюю.");
    EXPECT_EQ(window->controls().ButtonMove->text().toStdString(), "Бито");

    // The language key words both again in the new language.
    window->ShowStatus(3, 2);
    // From Russian the language key moves to English and rewrites the button caption, the comment
    // and the title.
    Press(Qt::Key_F9);
    EXPECT_EQ(window->controls().ButtonMove->text().toStdString(), "Done");
    EXPECT_EQ(Comment().toStdString(), "I beat it, yay! Add another card or press Done.");
    EXPECT_TRUE(window->windowTitle().startsWith("Classic"));

    // A clear status empties the comment but keeps the button's caption.
    window->ShowStatus(kStatusNone, kModeUnchanged);
    EXPECT_EQ(Comment(), "");
    EXPECT_EQ(window->controls().ButtonMove->text().toStdString(), "Done");
}

TEST_F(MainWindowStatus, StatusBarShowsOpponentIqStatisticsAndTheClock)
{
    DealFake();
    StatusPanels& panels = window->statusPanels();
    // Read right after dealing, with the panels still in whole counts rather than percentages.
    EXPECT_EQ(panels.Text(StatusPanels::Opponent).toStdString(), "Противник: Профи (высокий)");
    EXPECT_EQ(panels.Text(StatusPanels::Iq), "IQ 100");
    EXPECT_TRUE(panels.Text(StatusPanels::Statistics).startsWith("Выигрыш: 0"));
    EXPECT_TRUE(panels.FacesShown());
    EXPECT_EQ(panels.Faces().left, FaceEven);
    EXPECT_EQ(panels.PanelWidth(StatusPanels::Iq), 46);
    EXPECT_EQ(panels.PanelWidth(StatusPanels::Statistics), 254);
    EXPECT_EQ(panels.PanelWidth(StatusPanels::Clock), 61);
    // The opponent panel takes the window's width less 254, 46 and 69 pixels.
    EXPECT_EQ(panels.PanelWidth(StatusPanels::Opponent), window->width() - 254 - 46 - 69);

    // Called directly rather than waiting for the timer, so the clock panel is filled at once.
    window->Timer1Timer();
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(panels.Text(StatusPanels::Clock)).hasMatch());

    // F11: percentages, stored at once, on a wider panel.
    Press(Qt::Key_F11);
    EXPECT_EQ(Stored(StatisticsAsPercent), 1);
    EXPECT_TRUE(panels.Text(StatusPanels::Statistics).contains('%'));
    // Percentages widen the statistics panel from 254 to 304 pixels.
    EXPECT_EQ(panels.PanelWidth(StatusPanels::Statistics), 304);

    session().settings.Set(ShowStatusBar, 0);
    window->UpdateStatusBar();
    // Only the live setting is changed; UpdateStatusBar must be called for the bar to follow it.
    EXPECT_FALSE(window->statusBar()->isVisible());
}

TEST_F(MainWindowStatus, LanguageKeyGoesFromGermanToRussianAndRestsAMoment)
{
    // Starting from German shows the order the key goes through: German, then Russian, then
    // English.
    window->SubRussianMenuClick(LanguageGerman);
    Press(Qt::Key_F9);
    EXPECT_EQ(session().settings.Get(InterfaceLanguage), LanguageRussian);
    EXPECT_EQ(Stored(InterfaceLanguage), LanguageRussian);
    Press(Qt::Key_F9);  // within 100 ms of the last: ignored
    EXPECT_EQ(session().settings.Get(InterfaceLanguage), LanguageRussian);
    // Waits longer than the 100 ms pause, so the next press counts.
    QTest::qWait(150);
    Press(Qt::Key_F9);
    EXPECT_EQ(session().settings.Get(InterfaceLanguage), LanguageEnglish);
}

TEST_F(MainWindowStatus, ToggleKeysStoreTheirSettingAndNoOther)
{
    DealFake();
    // Captured before any key, so the checks at the end show that the toggles rewrote no other
    // stored setting.
    const int shuffleBlock = Stored(ShuffleBlock);
    const int shufflePasses = Stored(ShufflePasses);
    const struct {
        Qt::Key key;
        int setting;
    } toggles[] = {{Qt::Key_Equal, SortBySuits},
                   {Qt::Key_Minus, CardOrderSide},
                   {Qt::Key_F8, CardAnimation},
                   {Qt::Key_F12, StatisticsPerGame}};
    for (const auto& toggle : toggles) {
        const int before = session().settings.Get(toggle.setting);
        Press(toggle.key);
        // Each toggle flips between 0 and 1 and is written to the file at once.
        EXPECT_EQ(session().settings.Get(toggle.setting), 1 - before) << toggle.setting;
        EXPECT_EQ(Stored(toggle.setting), 1 - before) << toggle.setting;
    }
    Press(Qt::Key_Plus, Qt::ShiftModifier);  // the same key with Shift
    // After the Shift press the file still matches the live value, whatever that press did.
    EXPECT_EQ(Stored(SortBySuits), session().settings.Get(SortBySuits));
    EXPECT_EQ(Stored(ShuffleBlock), shuffleBlock);
    EXPECT_EQ(Stored(ShufflePasses), shufflePasses);
}

TEST_F(MainWindowStatus, EscapeNeverLeavesTheWindowUnreachableAndWakeUpUndoesIt)
{
    // Mode 1 minimises; 2 and 3 minimise too where the desktop has no tray and no hot keys.
    for (const int mode : {1, 2, 3}) {
        session().settings.Set(EscapeMode, mode);
        Press(Qt::Key_Escape);
        EXPECT_TRUE(window->isMinimized()) << mode;
        EXPECT_FALSE(window->windowHider().HotKeyRegistered());
        window->WakeUp();
        EXPECT_FALSE(window->isMinimized()) << mode;
        EXPECT_TRUE(window->isVisible()) << mode;
    }
    session().settings.Set(EscapeMode, 0);
    Press(Qt::Key_Escape);
    // Mode 0 leaves the window as it is.
    EXPECT_FALSE(window->isMinimized());
}

TEST_F(MainWindowStatus, PointerAndKeysReachTheGame)
{
    DealFake();
    QWidget* table = window->centralWidget();
    QTest::mouseMove(table, QPoint(130, 250));
    EXPECT_EQ(table->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(table, QPoint(20, 20));
    EXPECT_EQ(table->cursor().shape(), Qt::ArrowCursor);

    // Left inside the card, right just inside its top-left corner, then left on its edge, giving
    // slots 3, 3 and -1 in order.
    QTest::mouseClick(table, Qt::LeftButton, {}, QPoint(130, 250));
    QTest::mouseClick(table, Qt::RightButton, {}, QPoint(101, 201));
    QTest::mouseClick(table, Qt::LeftButton, {}, QPoint(100, 250));  // on the edge: no card
    ASSERT_EQ(fake.releases.size(), 3u);
    EXPECT_EQ(fake.releases[0], std::make_pair(0, 3));
    EXPECT_EQ(fake.releases[1], std::make_pair(1, 3));
    EXPECT_EQ(fake.releases[2], std::make_pair(0, -1));

    QTest::mouseClick(window->controls().ButtonMove, Qt::LeftButton);
    EXPECT_EQ(fake.moves, 1);

    // The hand from the keyboard: Right starts at the first card, Left wraps to the last.
    Press(Qt::Key_Right);
    // With nothing selected, Right picks slot 0 and Left from there wraps round to slot 5.
    EXPECT_EQ(session().keySelection, 0);
    Press(Qt::Key_Left);
    EXPECT_EQ(session().keySelection, 5);
    Press(Qt::Key_Up);
    // Shift alone marks only the next Up as playing several cards; the Up after that plays one
    // card again.
    Press(Qt::Key_Shift);
    Press(Qt::Key_Up);
    Press(Qt::Key_Up);
    EXPECT_EQ(fake.played, (std::vector<std::pair<int, bool>>{{5, false}, {5, true}, {5, false}}));
    Press(Qt::Key_Space);
    Press(Qt::Key_Down);
    // Space and Down each count as a press of the move button, taking the count from 1 to 3.
    EXPECT_EQ(fake.moves, 3);
}

TEST_F(MainWindowStatus, AComputersLongThoughtKeepsTheWindowGoingSaysSoAndStopsAtItsBound)
{
    using namespace std::chrono_literals;
    DealFake();
    // A thought that ends by itself: its result is there, and the window ran meanwhile.
    bool timerRan = false;
    // The timer can fire only if the window's events run while the thought goes on.
    QTimer::singleShot(0, window.get(), [&] { timerRan = true; });
    int answer = 0;
    window->Think([&](const std::atomic<bool>&) {
        std::this_thread::sleep_for(50ms);
        answer = 7;
    }, 0);
    // The result is read right after Think returns, so Think must wait for the function to finish.
    EXPECT_EQ(answer, 7);
    EXPECT_TRUE(timerRan);

    // One that would go on for ever is stopped at its bound; "Считаю…" shows while it runs and
    // goes when it ends.
    QString said;
    // At 350 ms the thought is still running, as it runs until stopped and the bound is 700 ms.
    QTimer::singleShot(350, window.get(), [&] { said = Comment(); });
    bool sawStop = false;
    window->Think([&](const std::atomic<bool>& stop) {
        while (!stop) std::this_thread::sleep_for(1ms);
        sawStop = true;
    }, 700);
    EXPECT_TRUE(sawStop);
    EXPECT_EQ(said, QStringLiteral("Считаю…"));
    // After the thought ends, the comment line no longer shows the thinking text.
    EXPECT_NE(Comment(), QStringLiteral("Считаю…"));
}

TEST(MainWindowPointer, TheDurakHandShowsTheHandPointerOverItsCards)
{
    testing::TempFolder folder;
    SettingsStore store(folder.path());
    // Waits are turned off so that dealing does not hold up the test.
    store.WriteSetting(CardAnimation, 0);  // deals without animation waits
    TFormMain window(store, QString());
    window.Start();  // deals the last game, Durak
    window.show();
    const Session& session = window.session();
    const int count = session.table.pileCount[0];
    ASSERT_GT(count, 0);
    QWidget* table = window.centralWidget();
    // Five pixels into the first card of the bottom row, 50 pixels below the row's top.
    QTest::mouseMove(table, QPoint(RowX(session.layout, count, 0) + 5, session.layout.BottomRowY + 50));
    EXPECT_EQ(table->cursor().shape(), Qt::PointingHandCursor);
    // Hovering the first card of the hand reports slot 0.
    EXPECT_EQ(session.pointer.hoverSlot, 0);
    QTest::mouseMove(table, QPoint(5, 5));
    EXPECT_EQ(table->cursor().shape(), Qt::ArrowCursor);
}

// Every wording fits the narrowest window that shows it, in every language.
TEST(CommentLineTexts, EachWordingFitsItsWindow)
{
    QWidget table;
    // The comment line's own font is measured, so the widths below match what is drawn.
    const CommentLine line(&table);
    const QFontMetrics metrics(line.CommentFont());
    constexpr int kNarrowest = 632 - 16;       // the window's least client width
    constexpr int kNarrowestLong = 1001 - 16;  // the least that gets the long wording
    for (int language = 0; language < kLanguageCount; ++language) {
        LanguageTable texts;
        LoadLanguage(TAMLO_TEST_RESOURCES, language, texts);
        for (int style = 0; style < kComputerStyleCount; ++style)
            for (const int code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17, 18, 21, 42}) {
                for (const bool longWording : {false, true}) {
                    // Every language, computer style, listed status code and both wordings must
                    // give a non-empty text no wider than the narrowest window that would show it.
                    CommentLineInput input{
                        code, SpeakingStyle(0, false, code, style), longWording, true, "Константин", "", 99};
                    const QString text = QString::fromStdString(CommentLineText(texts, input));
                    EXPECT_FALSE(text.isEmpty()) << language << " " << style << " " << code;
                    EXPECT_LE(metrics.horizontalAdvance(text), longWording ? kNarrowestLong : kNarrowest)
                        << text.toStdString();
                }
            }
    }
}

}  // namespace
}  // namespace tamlo
