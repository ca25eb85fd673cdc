/*
 * Tests the statistics shown in the status bar and the end dialog: percentages through
 * PercentToOneDecimal and StatisticValueText, MakeStatisticsPanel's text, width and faces,
 * ResetStatisticsAbove9999, the IQ panel and rank, MakeEndDialogSetup and ShowsStatistics. The
 * fixture builds a Session over a SettingsStore in a temporary folder, with a fixed clock and a
 * NullTableView. It loads the remembered state and sets only the five Russian entries the panel
 * texts use. Tally writes one game's victories, losses and draws.
 */
#include "statistics_display.h"

#include <gtest/gtest.h>

#include "clock.h"
#include "game_outcome.h"
#include "language.h"
#include "session.h"
#include "startup.h"
#include "statistics.h"
#include "table_view.h"
#include "temp_folder.h"

namespace tamlo {
namespace {

TEST(PercentToOneDecimal, RoundsTheProgramsWay)
{
    struct Case {
        int value, sum;
        const char* shown;
    };
    // Percentages are shown to one decimal with a trailing zero dropped: 1/3 gives 33.3, 1/8 gives
    // 12.5, and 324/2500 = 12.96 gives 13. 1/9999 shows as 0, and a sum of 0 gives 0.
    const Case cases[] = {
        {1, 3, "33.3"}, {2, 3, "66.7"}, {0, 3, "0"},    {0, 0, "0"},   {324, 2500, "13"},
        {1, 8, "12.5"}, {1, 7, "14.3"}, {1, 6, "16.7"}, {3, 3, "100"}, {1, 9999, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatisticValueText(PercentToOneDecimal(c.value, c.sum)), c.shown) << c.value << "/" << c.sum;
}

class StatisticsDisplay : public ::testing::Test {
protected:
    // Members start in declaration order (folder, clock, view, store, session), so the store's
    // folder and the session's store exist before each is used.
    StatisticsDisplay() : store(folder.path()), session(clock, view, store)
    {
        RepairReport report;
        EXPECT_EQ(LoadRememberedState(session, report), StoreStatus::Ok);
        for (const auto& [n, text] : {std::pair{373, "Выигрыш: "},
                                      {374, "  Проигрыш: "},
                                      {375, "  Ничья: "},
                                      {501, "Результат:"},
                                      {502, "Рекорд:"}})
            language.Set(n, text);
        session.settings.Set(InterfaceLanguage, LanguageRussian);
    }
    void Tally(int game, int victories, int losses, int draws)
    {
        // The values are narrowed to the int16_t that the statistics hold.
        session.statistics[game] = {static_cast<std::int16_t>(victories), static_cast<std::int16_t>(losses),
                                    static_cast<std::int16_t>(draws)};
    }

    testing::TempFolder folder;
    FixedClock clock{1700000000};
    NullTableView view;
    SettingsStore store;
    Session session;
    LanguageTable language;
};

TEST_F(StatisticsDisplay, PanelTextsByKindOfGame)
{
    Tally(2, 1, 2, 0);
    Tally(40, 7, 3, 1);
    session.settings.Set(StatisticsPerGame, 1);

    session.gameNumber = 2;
    session.settings.Set(StatisticsAsPercent, 1);
    StatisticsPanel panel = MakeStatisticsPanel(session, language);
    // With percentages the order is win, draw, loss. Losses above wins put the sad face on the
    // left, and game 40's 7 wins against 3 losses put the happy face there.
    EXPECT_EQ(panel.text, "Выигрыш: 33.3%  Ничья: 0%  Проигрыш: 66.7%");
    EXPECT_EQ(panel.width, 254 + 50);
    EXPECT_TRUE(panel.facesShown);
    EXPECT_EQ(panel.faces.left, FaceSad);
    EXPECT_EQ(panel.faces.right, FaceHappy);

    session.gameNumber = 40;
    session.settings.Set(StatisticsAsPercent, 0);
    panel = MakeStatisticsPanel(session, language);
    // Without percentages the draws are left out, and eight spaces pad the win figure.
    EXPECT_EQ(panel.text, "Выигрыш: 7" + std::string(8, ' ') + "  Проигрыш: 3");
    EXPECT_EQ(panel.faces.left, FaceHappy);

    session.gameNumber = kSpider;
    session.gameVariant = 1;
    session.scoreInPlay = 17;
    Tally(kSpider, 500, 350, 500);
    panel = MakeStatisticsPanel(session, language);
    // Spider shows the score in play and the record, which comes from the losses slot (350).
    EXPECT_EQ(panel.text, "Результат:  17" + std::string(18, ' ') + "Рекорд:  350");
    EXPECT_FALSE(panel.facesShown);

    session.settings.Set(StatisticsPerGame, 0);  // summed over the games below Spider
    session.gameNumber = kSapper;
    panel = MakeStatisticsPanel(session, language);
    // Summing covers games below Spider: game 2 (1 win, 2 losses) plus game 40 (7 and 3) gives 8
    // and 5, and Spider's own tally is left out.
    EXPECT_EQ(panel.text, "Выигрыш: 8" + std::string(8, ' ') + "  Проигрыш: 5");
    EXPECT_TRUE(panel.facesShown);

    session.netRole = NetClient;  // a connection shows its own tallies
    session.networkTallies = {2, 2, 0};
    panel = MakeStatisticsPanel(session, language);
    EXPECT_EQ(panel.text, "Выигрыш: 2" + std::string(8, ' ') + "  Проигрыш: 2");
    // A connection's even 2 to 2 tally shows the even face on both sides.
    EXPECT_EQ(panel.faces.left, FaceEven);
    EXPECT_EQ(panel.faces.right, FaceEven);
}

TEST_F(StatisticsDisplay, ThePanelWidensForLongFigures)
{
    session.settings.Set(StatisticsPerGame, 1);
    session.gameNumber = 0;
    Tally(0, 100, 1000, 99);
    // Figures of 100, 1000 and 99 widen the panel by 6 + 12 in Russian, but only by 3 + 6 in
    // German.
    EXPECT_EQ(MakeStatisticsPanel(session, language).width, 254 + 6 + 12);
    session.settings.Set(InterfaceLanguage, LanguageGerman);
    EXPECT_EQ(MakeStatisticsPanel(session, language).width, 254 + 3 + 6);
}

TEST_F(StatisticsDisplay, FiguresAbove9999StartAfreshButKeepTheRecords)
{
    Tally(kSpider, 120, 130, 140);
    Tally(kMemory, 40, 50, 60);
    Tally(3, 9999, 0, 0);
    Tally(4, 0, 5, 0);
    session.gameNumber = 4;
    EXPECT_FALSE(ResetStatisticsAbove9999(session)) << "9999 itself stays";

    Tally(3, 10000, 0, 0);
    // One figure above 9999 resets the ordinary tallies in both the session and the stored
    // statistics. Spider and Memory keep their records.
    EXPECT_TRUE(ResetStatisticsAbove9999(session));
    GameStatistics stored{};
    ASSERT_EQ(store.LoadStatistics(stored), StoreStatus::Ok);
    for (const GameStatistics* statistics : {&session.statistics, &stored}) {
        EXPECT_EQ((*statistics)[3][Victories], 0);
        EXPECT_EQ((*statistics)[4][Losses], 0);
        EXPECT_EQ((*statistics)[kSpider], (std::array<std::int16_t, 3>{120, 130, 140}));
        EXPECT_EQ((*statistics)[kMemory], (std::array<std::int16_t, 3>{40, 50, 60}));
    }
    EXPECT_EQ(StatisticsValues(session), (std::array<int, 3>{0, 0, 0}));
}

TEST(IqDisplay, PanelAndRank)
{
    // The IQ is truncated and right-aligned to three places, so 5.9 shows as "  5".
    EXPECT_EQ(IqPanelText(5.9), "IQ   5");
    EXPECT_EQ(IqPanelText(42.0), "IQ  42");
    EXPECT_EQ(IqPanelText(100.0), "IQ 100");
    EXPECT_EQ(IqPanelText(999.0), "IQ 999");
    // Rank entries by IQ: 190 and above gives 1029, 150 to 189.9 gives 1030, 130.5 gives 1031 and
    // 100 gives 1032. 70 to 89 gives 1033, 50 gives 1034, 49.9 gives 1035, and 24.9 and below
    // gives 1036.
    const std::pair<double, int> ranks[] = {{999.0, 1029}, {190.0, 1029}, {189.9, 1030}, {150.0, 1030},
                                            {130.5, 1031}, {100.0, 1032}, {89.0, 1033},  {70.0, 1033},
                                            {50.0, 1034},  {49.9, 1035},  {24.9, 1036},  {0.0, 1036}};
    for (const auto& [iq, entry] : ranks) EXPECT_EQ(IqRankEntry(iq), entry) << iq;
}

TEST_F(StatisticsDisplay, EndDialogModesFiguresAndButtons)
{
    session.gameNumber = 10;
    session.settings.Set(StatisticsPerGame, 1);
    Tally(10, 4, 6, 1);

    EndDialogSetup setup = MakeEndDialogSetup(session, 7, true);
    EXPECT_FALSE(setup.gameEndMode) << "messages never show the game-end buttons";
    setup = MakeEndDialogSetup(session, 5, false);
    EXPECT_FALSE(setup.gameEndMode);

    // Only end code 4 with the third argument true opens the game-end mode; codes 7 and 5 do not.
    setup = MakeEndDialogSetup(session, 4, true);
    EXPECT_TRUE(setup.gameEndMode);
    EXPECT_FALSE(setup.uncounted);
    EXPECT_EQ(setup.firstLabel, 801);
    EXPECT_EQ(setup.firstFigure, 4);
    EXPECT_EQ(setup.secondFigure, 6);
    EXPECT_EQ(setup.enabled, (std::array<bool, kEndButtons>{true, true, true, true, true}));
    EXPECT_FALSE(setup.themed);

    // gameCounts 0 marks the game as uncounted. As server, buttons 1 and 2 are disabled; as
    // client, button 0 is disabled too. The figures come from the network tallies.
    session.gameCounts = 0;
    session.settings.Set(ColourTheme, 3);
    session.netRole = NetServer;
    session.networkTallies = {1, 0, 0};
    setup = MakeEndDialogSetup(session, 4, true);
    EXPECT_TRUE(setup.uncounted);
    EXPECT_TRUE(setup.themed);
    EXPECT_EQ(setup.firstFigure, 1);
    EXPECT_EQ(setup.enabled, (std::array<bool, kEndButtons>{true, false, false, true, true}));
    session.netRole = NetClient;
    EXPECT_EQ(MakeEndDialogSetup(session, 4, true).enabled,
              (std::array<bool, kEndButtons>{false, false, false, true, true}));

    session.netRole = NetNone;
    session.gameNumber = kMemory;
    session.gameVariant = 1;
    session.scoreInPlay = 1234;
    Tally(kMemory, 900, 1500, 0);
    // Memory shows labels 501 and 502, with the score in play and the record from the losses slot.
    setup = MakeEndDialogSetup(session, EndMemoryFinished, true);
    EXPECT_EQ(setup.firstLabel, 501);
    EXPECT_EQ(setup.secondLabel, 502);
    EXPECT_EQ(setup.firstFigure, 1234);
    EXPECT_EQ(setup.secondFigure, 1500);
}

TEST_F(StatisticsDisplay, ShownOnlyWhenAskedForAndNotForFortunes)
{
    session.settings.Set(ShowStatistics, 1);
    session.gameNumber = 91;
    // Game 91 shows statistics only when asked, game 92 never, and nothing shows while
    // ShowStatistics is 0.
    EXPECT_TRUE(ShowsStatistics(session, true));
    EXPECT_FALSE(ShowsStatistics(session, false));
    session.gameNumber = 92;
    EXPECT_FALSE(ShowsStatistics(session, true));
    session.gameNumber = 0;
    session.settings.Set(ShowStatistics, 0);
    EXPECT_FALSE(ShowsStatistics(session, true));
}

}  // namespace
}  // namespace tamlo
