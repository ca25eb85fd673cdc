#pragma once

#include <array>
#include <string>
#include <string_view>

#include "computer_style.h"
#include "statistics_display.h"

namespace tamlo {

class CosmeticRandom;
class LanguageTable;
class LiveSettings;
struct Session;

// Status message codes with a meaning of their own to the window.
constexpr int kStatusNone = -1;
constexpr int kStatusWaitingForPeer = 13;  // the partner's name goes before the text
constexpr int kStatusChat = 100;           // the last chat line instead of a text
constexpr int kModeUnchanged = -1;         // a status that leaves the Move button's caption

// Where each style's texts start in the language table, short wording first. The five plain
// styles hold nine codes in each wording; "Профи" speaks for every other code too, and its long
// wording stands apart from the others.
constexpr std::array<int, kComputerStyleCount> kStyleTextBlocks = {41, 59, 77, 95, 113, 131};
constexpr int kPlainStyleCodes = 9;
constexpr int kProLongWording = 185;
// Windows at least this wide (outer width) get the long wording.
constexpr int kLongWordingFrom = 1001;

// The style whose words the comment line uses. `seatStyle` is the style of the computer seat that
// follows the attacker (the last seat when the human follows him).
int SpeakingStyle(int game, bool network, int code, int seatStyle);
// The language entry of message `code` in the wording of `style`.
int StatusTextEntry(int code, int style, bool longWording);

struct CommentLineInput {
    int code = kStatusNone;
    int style = StyleProfessional;
    bool longWording = false;
    bool network = false;
    std::string_view partnerName;  // speaks the waiting message in a network game
    std::string_view chatLine;     // shown for kStatusChat
    int secondSeatPoints = 0;      // follows the texts of codes 14 … 21
};
// The comment line's text; "" for no status.
std::string CommentLineText(const LanguageTable& language, const CommentLineInput& input);

// The window title: the game, its variant, the network marker, the player and his IQ rank;
// "" until a game has been dealt.
std::string WindowTitle(const Session& session, const LanguageTable& language, bool gameDealt);

// Status bar panel 0 outside a network game: the opponent's style and level, the several
// opponents of a larger Durak table, or King's current contract (`kingDeal`, −1 while unknown).
// "" for the games that name no opponent.
std::string OpponentPanelText(const Session& session, const LanguageTable& language, int durakPlayers, int kingDeal);

struct StatusPanelWidths {
    int opponent = 0;
    int iq = kIqPanelWidth;
    int statistics = kStatisticsPanelWidth;
    int clock = 61;
    int verdict = 0;  // the exact ending's verdict; 0 where it is not shown
};
// The four panels of a status bar `barWidth` pixels wide; the opponent's panel takes what the
// others leave.
StatusPanelWidths StatusPanelWidthsFor(int barWidth, int statisticsWidth);

// The status bar clock: the time since `startSecond` at `nowSecond` (both seconds since
// midnight) as "hh:nn:ss". A run that passes midnight counts up to 23:59:59, one second more,
// then the time since midnight.
std::string RunClockText(int startSecond, int nowSecond);

// The faces of one clock tick: with the animated smiley the happy face is any of pictures 0 … 5
// and the sad one any of 6 … 10; the even face stays.
FacePair TickFaces(FacePair chosen, bool animated, CosmeticRandom& random);

}  // namespace tamlo
