#pragma once

#include <array>
#include <cstdint>

namespace tamlo {

// Game numbers: 0 … 24 the kinds of Durak, 25 … 46 the other card games, 61 … 88 patience,
// 89 Spider, 90 Memory, 91 the mine-sweeper, 92 … 97 fortune-telling; 47 … 60 are unused.
constexpr int kDurakKinds = 25;
constexpr int kGameNumberLimit = 98;
constexpr int kSpider = 89;
constexpr int kMemory = 90;
constexpr int kSapper = 91;
constexpr int kFirstFortune = 92;
constexpr int kLastFortune = 97;
constexpr int kDurakThree = 15;  // a single command, always variant 1
constexpr int kDurakRoad = 23;   // variants 1 and 2 only
constexpr int kDurakCzech = 24;  // eight variants of its own

// Codes of the message and end-of-game dialog; the text of code c is language entry 505 + c.
enum EndCode : int {
    EndSharperCaught = 0,   // the card sharp's check caught him: a win
    EndSharperEscaped = 1,  // he got away: a loss
    EndMemoryFinished = 2,
    EndNoWinner = 3,  // stopped without a winner and without a draw: not counted
    EndWon = 4,
    EndLost = 5,
    EndDrawn = 6,
    EndCannotWrite = 7,
    EndCannotRead = 9,
    EndPartnerNotConnected = 16,
    EndDealOver = 27,  // a deal of a match is over and the match goes on
    EndPokerMatchOver = 28,
};

enum class GameFamily : std::uint8_t { None, Durak, Czech, Cards, Patience, Spider, Memory, MineSweeper, Fortune };

// The arrangement of the table a game is laid out in.
enum class LayoutShape : std::uint8_t {
    None,
    Frame,        // the common frame of Durak and the card games played round it
    Thousand,     // three hands and a talon
    TwoHeaps,     // two squared stacks and what each lays
    TwoLongRows,  // two hands of up to nineteen cards
    FourHands,    // the four-handed trick games
    Kosynka,
    Patience,
    Spider,
    Memory,      // by variant: fifty-two cards, or nine by four
    NineByFour,  // the mine-sweeper's field
    Fortune,
};

// The module that plays a game; None: the row's shared shape is all it has yet.
enum class ModuleId : std::uint8_t { None, Durak, Czech, Cards, Patience, Fortune, Ochko, Shedding, Memory };

// Where the number of cards in play comes from.
enum class DeckFrom : std::uint8_t { None, Fixed, DurakSetting, OchkoSetting, MemoryVariant };
struct DeckColumn {
    DeckFrom from = DeckFrom::None;
    std::int8_t cards = 0;  // with DeckFrom::Fixed
};

constexpr std::int8_t kDurakPlayers = -1;  // the players column: the Durak setting decides

// The rows of the control placement and visibility tables a game uses.
struct ControlRows {
    std::int8_t placement = -1;  // −1: its controls stay out of sight
    std::int8_t visibility = 0;
};

// The dialog codes a game's end may show, judged by its own module; the conditions behind each
// code are in each game's rules. Results without a winner (code 3) count nothing.
struct GameEndCodes {
    std::array<std::int8_t, 4> codes{-1, -1, -1, -1};  // −1 unused; none at all: the game has no such end
};

// How the cards of a hand are ranked when it is sorted by the game's own strength.
enum class HandRanks : std::uint8_t {
    Natural,            // ace, king, queen … two
    AceTen,             // ace, ten, king, queen, jack, nine …
    JackNineTrumps,     // ace-ten, and jack, nine, ace, ten … in trumps
    AceTenSevenTrumps,  // ace-ten, and ace, ten, seven, king … in trumps
};
enum class HandTrait : std::uint8_t {
    Resorted = 1 << 0,               // the hands are re-sorted when the order keys change it
    OthersUngroupedTrumps = 1 << 1,  // the computers hold their trumps among the other cards
    OthersBySuit = 1 << 2,           // the computers' hands are grouped by suit
    KeepsSlots = 1 << 3,             // a hand keeps its slots: sorting never closes gaps
    TwoHandsOnly = 1 << 4,           // only piles 0 and 1 are hands, the others rows on the table
    ClosedCardsLead = 1 << 5,        // a hand's closed cards lead it and stay where they are
};
struct HandColumn {
    HandRanks ranks = HandRanks::Natural;
    std::uint8_t traits = 0;  // HandTrait bits
    constexpr bool Has(HandTrait trait) const { return (traits & static_cast<std::uint8_t>(trait)) != 0; }
};

// The words the window's title adds after the game's name.
enum class TitleWords : std::uint8_t {
    None,
    Durak,          // the word for Durak alone
    DurakVariant,   // that word and the name of the variant played
    CzechVariant,   // that word and the name of a Czech variant
    SpiderVariant,  // the name of the Spider variant played
    MemoryVariant,  // the name of the Memory variant played
};

// The menu entries checked beside the game's own when it is played.
struct MenuMarks {
    bool header = false;           // the header its variants are listed under
    const char* parent = nullptr;  // the named menu entry it is chosen from
};

// How a game's table departs from the plain arrangement of its layout shape.
enum class TableArrangement : std::uint8_t {
    Plain,
    TwoTrumps,               // the stock a pixel higher with the second trump beside it; each side sees its own first
    SquaredHeap,             // the stock beside a squared heap in the middle, its open card at its base
    OpenStock,               // the stock in the middle, its open card at its base
    SuitRows,                // four suit rows between the hands, and the hands pushed to the edges
    Boneyard,                // the stock in the middle and a loosely piled heap beside it
    TrickRows,               // two rows of eight tricks between the hands, and two cards beside them
    FourCardRowsFromThird,   // hands of four and two rows of four, from the third row's start
    FourCardRowsFromFourth,  // the same from the fourth row's start
    WideTable,               // the table's first card further right and its middle lower
    RowOfTwenty,             // a row of twenty cards between the hands
    NarrowHands,             // three hands a little closer together
    NoTrumpIcon,             // four hands and no trump shown
    TrumpAfterEighth,        // four hands, the trump shown after the eighth card of the top hand
    TrumpAfterTwelfth,       // after its twelfth
};

// What the status bar's opponent panel names for the game.
enum class OpponentShown : std::uint8_t {
    Nothing,
    DurakSeats,    // the style of the computer seat, or of the seats round the table
    Professional,  // "Профи", and the level of the setting in `levelSetting` when there is one
    DealName,      // the name of the deal in play
};
struct OpponentColumn {
    OpponentShown shown = OpponentShown::Nothing;
    std::int16_t levelSetting = -1;  // −1: no level shown
};

// What the window and the shared code ask of the game in play.
enum class GameFlag : std::uint32_t {
    KeyboardPlay = 1u << 0,             // the arrow keys choose and play cards of the hand
    PointerFollowsKeys = 1u << 1,       // the pointer moves onto the card chosen from the keyboard
    PressActs = 1u << 2,                // the press of a button acts, not only its release
    StatusLine = 1u << 3,               // the comment line and the Move button's status are shown
    StockCount = 1u << 4,               // the count of the stock may be shown under it
    Statistics = 1u << 5,               // the statistics panel may be shown
    StatisticsFaces = 1u << 6,          // with the faces beside the figures
    DrawsColumn = 1u << 7,              // the panel shows draws between victories and losses
    KeepsRecords = 1u << 8,             // a score and a record instead of victories and losses
    Network = 1u << 9,                  // may be played over the network
    DealsLikeDurak = 1u << 10,          // the deal is shown card by card as in Durak
    RecountsAfterDeal = 1u << 11,       // the piles are counted after the deal, which does not count
    StyledSpeech = 1u << 12,            // the computers speak in their seats' styles
    CaptionColour = 1u << 13,           // the comment line's colour follows the background
    SidewaysStock = 1u << 14,           // the stock lies sideways under the open card
    StockShownAtDeal = 1u << 15,        // the deal ends by showing the stock and its open card
    MarksClearedAtMatch = 1u << 16,     // a new match clears the cards' marks
    EndsOnFirstEmptyHand = 1u << 17,    // the first player out of cards ends the game
    EndsBeforeStockRunsOut = 1u << 18,  // the end is judged while the stock still holds cards
    RaisedComment = 1u << 19,           // the comment line stands higher to leave room for the hand
    TopHandRow = 1u << 20,              // hand 1 lies in the top row whatever the Durak players
    OwnHandPlaces = 1u << 21,           // the layout places the hands itself
    SeatsAndHeldBack = 1u << 22,        // the Durak seats round the top and the held-back cards
    FollowsSuit = 1u << 23,             // each card laid names the suit to follow; the hands are sorted after it
};
// What the assistant window marks for a game: the discard, the trumps and the hand (the card
// games), the cards on pile 11 (three fortunes), or nothing.
enum class AssistantMarks : std::uint8_t { Plain, DiscardTrumpsHand, PileEleven };
struct AssistantColumn {
    AssistantMarks marks = AssistantMarks::Plain;
    std::int8_t copies = 1;         // two for the games played with two decks
    std::int8_t extraCards = 0;     // cards beyond the deck that the window makes room for
    std::int8_t countedPiles = 10;  // the status line counts the cards on piles 0 … n − 1
    bool countsReserve = false;     // and on pile 16
};

constexpr GameFlag operator|(GameFlag a, GameFlag b)
{
    return static_cast<GameFlag>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr HandTrait operator|(HandTrait a, HandTrait b)
{
    return static_cast<HandTrait>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

struct GameRow {
    std::int16_t nameEntry = 0;  // language entry of the game's name
    GameFamily family = GameFamily::None;
    DeckColumn deck{};
    std::int8_t players = 0;  // kDurakPlayers: the Durak setting
    LayoutShape layout = LayoutShape::None;
    ModuleId module = ModuleId::None;
    ControlRows controls{};
    GameEndCodes ends{};
    HandColumn hand{};
    GameFlag flags{};
    TitleWords title = TitleWords::None;
    MenuMarks menu{};
    TableArrangement table = TableArrangement::Plain;
    OpponentColumn opponent{};
    // The game can be played to its end. Until then its menu item says it is coming and a
    // stored choice of it deals the default game instead; each game's work flips its cell.
    bool playable = false;
    // The smallest client area (status bar included) on which the game's table has room to
    // spare; a larger window draws the table larger by the ratio (a table that grows with the
    // window). The layout itself was tuned for 619 × 416; this leaves it some air.
    std::int16_t comfortableWidth = 700;
    std::int16_t comfortableHeight = 470;
    AssistantColumn assistant{};

    // The row with its table arranged so.
    constexpr GameRow Arranged(TableArrangement arrangement) const
    {
        GameRow row = *this;
        row.table = arrangement;
        return row;
    }
    // The row with its opponent panel so.
    constexpr GameRow Facing(OpponentShown shown, int levelSetting = -1) const
    {
        GameRow row = *this;
        row.opponent = {shown, static_cast<std::int16_t>(levelSetting)};
        return row;
    }
    // The row of a game that can be played.
    constexpr GameRow Playable() const
    {
        GameRow row = *this;
        row.playable = true;
        return row;
    }
    constexpr bool Has(GameFlag flag) const
    {
        return (static_cast<std::uint32_t>(flags) & static_cast<std::uint32_t>(flag)) != 0;
    }
};

// One row per game number, the unused ones included.
extern const std::array<GameRow, kGameNumberLimit> kGames;

extern const GameRow kNoGameRow;

// The row of a game number; a number outside the table has a row with nothing in it.
inline const GameRow& GameRowFor(int game)
{
    return game >= 0 && game < kGameNumberLimit ? kGames[game] : kNoGameRow;
}
inline bool GameHas(int game, GameFlag flag)
{
    return GameRowFor(game).Has(flag);
}

}  // namespace tamlo
