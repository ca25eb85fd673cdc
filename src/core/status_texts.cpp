/*
 * Builds the window's status texts from the session and the language table: the comment line's
 * message, the window title, the opponent panel, the panel widths, the run clock and the ticking
 * faces. A message text is found in two steps: SpeakingStyle picks whose words speak, then
 * StatusTextEntry indexes that style's block of entries. The title and the opponent panel read the
 * current game's catalogue row to decide which words appear. TickFaces alone draws random numbers.
 */
#include "status_texts.h"

#include <algorithm>
#include <cstdio>

#include "catalogue.h"
#include "language.h"
#include "random.h"
#include "session.h"

namespace tamlo {

namespace {

// The title part used wherever the game's row adds no word, so WindowTitle can join all parts
// without branching.
constexpr int kBlankPart = 22;
constexpr int kDurakWord = 345;
constexpr int kDurakVariantBase = 346;
constexpr int kCzechVariantShift = 4;  // the Czech kind's own variants follow the four common ones
constexpr int kSpiderVariantBase = 358;
constexpr int kMemoryVariantBase = 361;
constexpr int kPlayerSeparator = 503;
constexpr int kNetworkMarker = 504;
constexpr int kRankSeparator = 1028;

constexpr int kOpponentLabel = 376;
constexpr int kStyleNameBase = 363;
constexpr int kLevelNameBase = 369;
constexpr int kOpponentsLabel = 1020;
constexpr int kMixedStyles = 1021;
constexpr int kStylePluralBase = 1022;
constexpr int kKingDealBase = 27;
constexpr int kKingLastNamedDeal = 13;
constexpr int kKingPraiseDeal = 1185;  // "Хваленка", the deals after the thirteen named ones

constexpr int kFirstPointsCode = 14;
constexpr int kLastPointsCode = 21;
constexpr int kSeats = 6;  // of a Durak table, the human's included

constexpr int kPanelMargins = 69;  // besides the clock panel, the bar's borders and grip
constexpr int kSecondsPerDay = 86400;
constexpr int kHappyFaces = 6;  // pictures 0 … 5
constexpr int kSadFaces = 5;    // pictures 6 … 10

int Clamped(int value, int low, int high)
{
    return std::clamp(value, low, high);
}

// Only trailing spaces go; an empty name or one of spaces alone gives an empty string.
std::string TrimmedRight(const std::string& text)
{
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// Seat 1 reads DurakStyleFirst, seat 2 the setting after it, and so on; a stored value outside 0 …
// kComputerStyleCount − 1 is clamped into that range.
int SeatStyle(const LiveSettings& settings, int seat)
{
    return Clamped(settings.Get(DurakStyleFirst + seat - 1), 0, kComputerStyleCount - 1);
}

// Only the professional names a level, and only for a level of 0 or more; levels clamp to 0 … 3,
// so level 7 reads kLevelNameBase + 3.
std::string StyleAndLevel(const LanguageTable& language, int style, int level)
{
    std::string text = language.Text(kOpponentLabel) + language.Text(kStyleNameBase + style);
    if (style == StyleProfessional && level >= 0)
        text += language.Text(kLevelNameBase + Clamped(level, 0, 3));
    return text;
}

}  // namespace

int SpeakingStyle(int game, bool network, int code, int seatStyle)
{
    // The plain styles word only the first nine codes; beyond them their blocks would run into
    // the next style's, so every later code is the professional's.
    if (!GameHas(game, GameFlag::StyledSpeech) || network || code >= kPlainStyleCodes)
        return StyleProfessional;
    // Example: a styled local game at code 5 with seat style 2 speaks in style 2; the same game at
    // code 9 speaks as the professional.
    return Clamped(seatStyle, 0, kComputerStyleCount - 1);
}

int StatusTextEntry(int code, int style, bool longWording)
{
    const int s = Clamped(style, 0, kComputerStyleCount - 1);
    // Example: style 1, code 3 gives 59 + 3 = 62 short and 59 + 9 + 3 = 71 long; the
    // professional's long wording reads 185 + 3 = 188 instead of its block.
    if (s == StyleProfessional && longWording)
        return kProLongWording + code;
    return kStyleTextBlocks[s] + (longWording ? kPlainStyleCodes : 0) + code;
}

std::string CommentLineText(const LanguageTable& language, const CommentLineInput& input)
{
    if (input.code == kStatusNone)
        return {};
    // The chat line is shown as it is, with no language entry.
    if (input.code == kStatusChat)
        return std::string(input.chatLine);
    std::string text;
    // Only a network game puts the partner's name before the waiting message.
    if (input.code == kStatusWaitingForPeer && input.network)
        text = input.partnerName;
    text += language.Text(StatusTextEntry(input.code, input.style, input.longWording));
    // Codes 14 … 21 end in two spaces and the second seat's points, e.g. 40 points gives "  40".
    if (input.code >= kFirstPointsCode && input.code <= kLastPointsCode)
        text += "  " + std::to_string(input.secondSeatPoints);
    return text;
}

std::string WindowTitle(const Session& session, const LanguageTable& language, bool gameDealt)
{
    const int game = session.gameNumber;
    if (!gameDealt || !IsKnownGame(game))
        return {};
    const int variant = session.gameVariant;
    // Every part starts blank; the switch replaces only those the game's title row asks for.
    int a = kBlankPart;
    int b = kBlankPart;
    const int c = session.netRole == NetNone ? kBlankPart : kNetworkMarker;
    switch (GameRowFor(game).title) {
        case TitleWords::None: break;
        case TitleWords::Durak: a = kDurakWord; break;
        case TitleWords::DurakVariant:
            a = kDurakWord;
            b = kDurakVariantBase + variant;
            break;
        case TitleWords::CzechVariant:
            a = kDurakWord;
            // Variant 2 gives 346 + 2 + 4 = 352.
            b = kDurakVariantBase + variant + kCzechVariantShift;
            break;
        case TitleWords::SpiderVariant: a = kSpiderVariantBase + variant; break;
        case TitleWords::MemoryVariant: a = kMemoryVariantBase + variant; break;
    }
    const int player = session.store->CurrentPlayer();
    // A slot outside the player table gives an empty name and IQ 0, which still takes a rank word.
    const bool known = player >= 0 && player < kPlayerSlots;
    const std::string name = known ? TrimmedRight(session.players.names[player]) : std::string();
    const double iq = known ? session.players.iq[player] : 0.0;
    return language.Text(GameRowFor(game).nameEntry) + language.Text(a) + language.Text(b) + language.Text(c) +
           language.Text(kPlayerSeparator) + name + language.Text(kRankSeparator) + language.Text(IqRankEntry(iq));
}

std::string OpponentPanelText(const Session& session, const LanguageTable& language, int durakPlayers, int kingDeal)
{
    const int game = session.gameNumber;
    const LiveSettings& settings = session.settings;
    const OpponentColumn& opponent = GameRowFor(game).opponent;
    if (opponent.shown == OpponentShown::DurakSeats) {
        // With four players seats 2 and 3 are compared with seat 1; the loop never passes seat 5.
        if (durakPlayers > 2) {
            const int first = SeatStyle(settings, 1);
            bool same = true;
            for (int seat = 2; seat < std::min(durakPlayers, kSeats); ++seat)
                same = same && SeatStyle(settings, seat) == first;
            return language.Text(kOpponentsLabel) + language.Text(same ? kStylePluralBase + first : kMixedStyles);
        }
        return StyleAndLevel(language, SeatStyle(settings, 1), settings.Get(DurakLevelFirst));
    }
    if (opponent.shown == OpponentShown::DealName) {
        if (kingDeal < 0)
            return {};
        // Deals 0 … 13 have names at 27 + deal; every later deal shows the praise deal's name.
        return language.Text(kingDeal > kKingLastNamedDeal ? kKingPraiseDeal : kKingDealBase + kingDeal);
    }
    if (opponent.shown == OpponentShown::Professional)
        return StyleAndLevel(language, StyleProfessional,
                             opponent.levelSetting < 0 ? -1 : settings.Get(opponent.levelSetting));
    return {};
}

StatusPanelWidths StatusPanelWidthsFor(int barWidth, int statisticsWidth)
{
    StatusPanelWidths widths;
    widths.statistics = statisticsWidth;
    // Example: a 600-pixel bar leaves 600 − 254 − 46 − 69 = 231; a bar too narrow gives 0.
    widths.opponent = std::max(0, barWidth - widths.statistics - widths.iq - kPanelMargins);
    return widths;
}

std::string RunClockText(int startSecond, int nowSecond)
{
    const int start = Clamped(startSecond, 0, kSecondsPerDay - 1);
    const int now = Clamped(nowSecond, 0, kSecondsPerDay - 1);
    // Past midnight: start 86390, now 5 gives (86399 − 86390) + 1 + 5 = 15 seconds, "00:00:15".
    // The clamps keep the hours below 24, so the text fits the buffer.
    const int elapsed = now >= start ? now - start : (kSecondsPerDay - 1 - start) + 1 + now;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", elapsed / 3600, elapsed / 60 % 60, elapsed % 60);
    return text;
}

FacePair TickFaces(FacePair chosen, bool animated, CosmeticRandom& random)
{
    // Without animation the random stream is left untouched.
    if (!animated)
        return chosen;
    // Pass the faces ChooseFaces gave, not the last tick's: a face ticked to 3 matches neither
    // FaceHappy nor FaceSad and comes back unchanged.
    const auto tick = [&random](int face) {
        if (face == FaceHappy)
            return FaceHappy + random.Below(kHappyFaces);
        if (face == FaceSad)
            return FaceSad + random.Below(kSadFaces);
        return face;
    };
    chosen.left = tick(chosen.left);
    chosen.right = tick(chosen.right);
    return chosen;
}

}  // namespace tamlo
