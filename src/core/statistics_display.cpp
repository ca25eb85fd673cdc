/*
 * Works out what the statistics panel, the IQ panel and the end-of-game dialog show for the
 * session. StatisticsValues chooses the three figures: network tallies in a network game, one
 * game's counters when per-game statistics are set, otherwise the summed counters.
 * MakeStatisticsPanel, ResetStatisticsAbove9999 and MakeEndDialogSetup all read those figures,
 * while games that keep records show the score in play and the variant's record instead. Percent
 * figures are rounded by PercentToOneDecimal and printed by StatisticValueText.
 */
#include "statistics_display.h"

#include <cmath>
#include <cstdio>

#include "catalogue.h"
#include "game_outcome.h"
#include "language.h"
#include "session.h"
#include "statistics.h"
#include "table_view.h"

namespace tamlo {

namespace {

// Entry kLabelBase + i labels figure i of StatisticsValues, so the labels follow the figures'
// order.
constexpr int kLabelBase = 373;  // the labels before victories, losses, draws
constexpr int kScoreLabel = 501;
constexpr int kRecordLabel = 502;
constexpr int kVictoryLabel = 801;
constexpr int kLossLabel = 802;
constexpr int kFirstRankEntry = 1029;
constexpr int kPercentExtraWidth = 50;
constexpr int kDesktopTheme = 17;

// The IQ a rank starts at, from the highest rank down.
constexpr std::array<int, 8> kRankThresholds = {190, 150, 130, 90, 70, 50, 25, 0};
// A figure reaching one of these needs a wider panel.
constexpr std::array<int, 3> kWiderFrom = {100, 1000, 10000};

bool KeepsRecords(int game) { return GameHas(game, GameFlag::KeepsRecords); }

std::string Blanks(int n)
{
    return std::string(static_cast<std::size_t>(n), ' ');
}

// The record is read from the game's statistics row at the variant's index; a variant outside 0 …
// 2 reads index 0.
int RecordOfVariant(const Session& session)
{
    const int variant = session.gameVariant >= 0 && session.gameVariant < 3 ? session.gameVariant : 0;
    return session.statistics[session.gameNumber][variant];
}

// Percent panels get a fixed extra width. Otherwise each figure adds one step for each of 100,
// 1000 and 10000 it reaches: in Russian, figures 150, 2000 and 5 add 1 + 2 + 0 steps of 6, so 18.
int PanelWidth(const std::array<int, 3>& values, bool percent, int language)
{
    if (percent)
        return kStatisticsPanelWidth + kPercentExtraWidth;
    const int step = language == LanguageRussian ? 6 : 3;
    int width = kStatisticsPanelWidth;
    for (const int value : values)
        for (const int from : kWiderFrom)
            if (value >= from)
                width += step;
    return width;
}

}  // namespace

std::array<int, 3> StatisticsValues(const Session& session)
{
    // A network game shows its tallies whatever the per-game setting says.
    if (session.netRole != NetNone)
        return {session.networkTallies[0], session.networkTallies[1], session.networkTallies[2]};
    const int game = session.gameNumber;
    // A game number outside the statistics table falls through to the sums even when per-game is
    // set.
    if (session.settings.Get(StatisticsPerGame) == 1 && game >= 0 && game < kGameStatisticsGames)
        return {session.statistics[game][0], session.statistics[game][1], session.statistics[game][2]};
    return SummedCounters(session.statistics);
}

bool ResetStatisticsAbove9999(Session& session)
{
    if (KeepsRecords(session.gameNumber))
        return false;  // their panel shows a score and a record, not these figures
    const std::array<int, 3> values = StatisticsValues(session);
    // Nothing is reset unless at least one figure exceeds kStatisticsResetAbove.
    if (values[0] <= kStatisticsResetAbove && values[1] <= kStatisticsResetAbove && values[2] <= kStatisticsResetAbove)
        return false;
    // Network tallies are zeroed in memory only; the store is not touched.
    if (session.netRole != NetNone) {
        session.networkTallies = {};
        return true;
    }
    // A failed write shows the cannot-write message but still returns true.
    if (ResetStatisticsKeepingRecords(*session.store, session.statistics) != StoreStatus::Ok)
        session.view->ShowMessage(EndCannotWrite);
    return true;
}

// d holds the fraction in thousandths; each pass drops a digit, adding one when that digit is
// above 5 (exactly 5 stays). For 2 of 3: 66.667 gives d = 666.67, then 67.667, then 7.7667,
// truncated to 7, so 66.7. A zero sum gives 0.
double PercentToOneDecimal(int value, int sum)
{
    if (sum == 0)
        return 0.0;
    const double percent = 100.0 * value / sum;
    const double whole = std::trunc(percent);
    double d = 1000.0 * (percent - whole);
    for (int pass = 0; pass < 2; ++pass) {
        const bool roundUp = std::fmod(d, 10.0) > 5.0;
        d = d / 10.0 + (roundUp ? 1.0 : 0.0);
    }
    return whole + 0.1 * std::trunc(d);
}

std::string StatisticValueText(double value)
{
    // Fifteen digits: the sum of a whole and a tenth must not show its binary remainder.
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

FacePair ChooseFaces(int victories, int losses)
{
    if (victories > losses)
        return {FaceHappy, FaceSad};
    if (losses > victories)
        return {FaceSad, FaceHappy};
    return {FaceEven, FaceEven};
}

bool ShowsStatistics(const Session& session, bool gameDealt)
{
    // All three must hold: the ShowStatistics flag, a dealt game and a game with the Statistics
    // flag.
    return session.settings.Flag(ShowStatistics) && gameDealt && GameHas(session.gameNumber, GameFlag::Statistics);
}

StatisticsPanel MakeStatisticsPanel(const Session& session, const LanguageTable& language)
{
    const int game = session.gameNumber;
    const std::array<int, 3> values = StatisticsValues(session);
    const bool percent = session.settings.Get(StatisticsAsPercent) == 1;

    StatisticsPanel panel;
    panel.width = PanelWidth(values, percent, session.settings.Get(InterfaceLanguage));
    panel.facesShown = GameHas(game, GameFlag::StatisticsFaces);
    panel.faces = ChooseFaces(values[0], values[1]);

    // Record games return here with score and record; the faces above are still set from the first
    // two figures.
    if (KeepsRecords(game)) {
        panel.text = language.Text(kScoreLabel) + Blanks(2) + std::to_string(session.scoreInPlay) + Blanks(18) +
                     language.Text(kRecordLabel) + Blanks(2) + std::to_string(RecordOfVariant(session));
        return panel;
    }
    const int sum = values[0] + values[1] + values[2];
    std::array<std::string, 3> shown;
    for (int i = 0; i < 3; ++i) {
        shown[i] = language.Text(kLabelBase + i);
        // Percentages are taken of all three figures together, draws included, even when the draws
        // are not shown.
        shown[i] += percent ? StatisticValueText(PercentToOneDecimal(values[i], sum)) + "%" : std::to_string(values[i]);
    }
    if (GameHas(game, GameFlag::DrawsColumn))
        panel.text = shown[Victories] + shown[Draws] + shown[Losses];
    else
        panel.text = shown[Victories] + Blanks(8) + shown[Losses];
    return panel;
}

std::string IqPanelText(double iq)
{
    const int whole = static_cast<int>(iq);
    return "IQ " + Blanks(whole < 10 ? 2 : whole < 100 ? 1 : 0) + std::to_string(whole);
}

int IqRankEntry(double iq)
{
    const int whole = static_cast<int>(iq);
    // Returns the first threshold reached from the top: IQ 95 reaches 90 at index 3, giving entry
    // 1032.
    for (int i = 0; i < static_cast<int>(kRankThresholds.size()); ++i)
        if (whole >= kRankThresholds[i])
            return kFirstRankEntry + i;
    return kFirstRankEntry + static_cast<int>(kRankThresholds.size()) - 1;
}

EndDialogSetup MakeEndDialogSetup(const Session& session, int code, bool gameEnd)
{
    EndDialogSetup setup;
    setup.code = code;
    // Message codes and non-end calls return at once with only code and themed set.
    setup.gameEndMode = gameEnd && code < kFirstMessageCode;
    setup.themed = session.settings.Get(ColourTheme) != kDesktopTheme;
    if (!setup.gameEndMode)
        return setup;
    // uncounted is set when gameCounts is 0.
    setup.uncounted = session.gameCounts == 0;
    const int game = session.gameNumber;
    if (KeepsRecords(game)) {
        setup.firstLabel = kScoreLabel;
        setup.secondLabel = kRecordLabel;
        setup.firstFigure = session.scoreInPlay;
        setup.secondFigure = RecordOfVariant(session);
    } else {
        const std::array<int, 3> values = StatisticsValues(session);
        setup.firstLabel = kVictoryLabel;
        setup.secondLabel = kLossLabel;
        setup.firstFigure = values[Victories];
        setup.secondFigure = values[Losses];
    }
    // A client may not start a new game; in any network role the restart and open buttons are
    // disabled as well.
    if (session.netRole == NetClient)
        setup.enabled[EndButtonNew] = false;
    if (session.netRole != NetNone) {
        setup.enabled[EndButtonRestart] = false;
        setup.enabled[EndButtonOpen] = false;
    }
    return setup;
}

}  // namespace tamlo
