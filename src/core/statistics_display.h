#pragma once

#include <array>
#include <string>

namespace tamlo {

class LanguageTable;
struct Session;

constexpr int kStatisticsPanelWidth = 254;
constexpr int kIqPanelWidth = 46;
constexpr int kStatisticsResetAbove = 9999;

// Pictures of the status bar's face list: the happy face, the sad face and the even one.
enum StatisticsFace : int { FaceHappy = 0, FaceSad = 6, FaceEven = 11 };
struct FacePair {
    int left = FaceEven;
    int right = FaceEven;
};

struct StatisticsPanel {
    std::string text;
    int width = kStatisticsPanelWidth;
    bool facesShown = false;
    FacePair faces;
};

// Victories, losses and draws as the status bar and the end dialog count them: the connection's
// tallies in a network game, else the current game's counters (per-game statistics) or the sums
// over every game below Spider.
std::array<int, 3> StatisticsValues(const Session& session);
// A figure above 9999 starts the player's statistics afresh (Spider's and Memory's records stay);
// in a network game the connection's tallies start afresh instead. True when it did so.
bool ResetStatisticsAbove9999(Session& session);

// `value` as a percentage of `sum` kept to one decimal by the program's own rounding; 0 for an
// empty sum.
double PercentToOneDecimal(int value, int sum);
// A figure as the status bar writes it: no trailing zeros, no exponent.
std::string StatisticValueText(double value);
FacePair ChooseFaces(int victories, int losses);

// Whether the status bar shows the IQ and statistics panels for the current game.
bool ShowsStatistics(const Session& session, bool gameDealt);
// Panel 2 of the status bar for the current game. Pure: the caller runs
// ResetStatisticsAbove9999 first.
StatisticsPanel MakeStatisticsPanel(const Session& session, const LanguageTable& language);
// Panel 1: "IQ " and the whole IQ right-aligned in three places.
std::string IqPanelText(double iq);
// The language entry of the IQ's rank word in the window title, 1029 (the highest) … 1036.
int IqRankEntry(double iq);

// What the message and end-of-game dialog shows besides its text.
enum EndButton : int { EndButtonNew, EndButtonRestart, EndButtonOpen, EndButtonHelp, EndButtonExit, kEndButtons };
struct EndDialogSetup {
    int code = 0;
    bool gameEndMode = false;  // the five buttons and the two figures; else the text and OK alone
    bool uncounted = false;    // this game did not count: ImageStatistica shows it
    int firstLabel = 801;      // language entries of the figures' labels
    int secondLabel = 802;
    int firstFigure = 0;
    int secondFigure = 0;
    std::array<bool, kEndButtons> enabled{true, true, true, true, true};
    bool themed = false;  // a colour theme other than the plain one: 8 pixels wider and 2 higher
};
EndDialogSetup MakeEndDialogSetup(const Session& session, int code, bool gameEnd);

}  // namespace tamlo
