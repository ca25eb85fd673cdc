/*
 * Defines kGames, a constant table indexed by game number that gives each game its family, deck
 * source, player count, layout, module, control rows, end codes, hand handling, flags, title words
 * and menu marks. Each entry is made by Row, which derives the name's language entry, the
 * assistant column and the Durak opponent column from the number and family, so a row states only
 * what differs; a row that needs more is followed by chained calls on the value Row returns.
 * Numbers without a game are filled by Unused so the array stays dense, and kNoGameRow stands for
 * a number outside it. Compile-time checks at the end refuse a table whose rows stand out of place
 * or whose deck, player and layout columns disagree.
 */
#include "game_table.h"

namespace tamlo {

namespace {

using F = GameFamily;
using L = LayoutShape;
using M = ModuleId;
using enum GameFlag;
using enum HandTrait;
using T = TitleWords;
using A = TableArrangement;
using O = OpponentShown;

// Row sets nameEntry to this base plus the number, so game 0's name is entry 239 and game 97's is
// entry 336; NumbersInOrder depends on that sum.
constexpr int kGameNameBase = 239;  // the language entry of game 0's name

// Used by the unused numbers, game 46 and kNoGameRow; like every deck column, it passes the check
// at the end only if it has a card count above zero exactly when its source is Fixed.
constexpr DeckColumn kNoDeck{};
// These three keep a card count of 0 because the count is not in the row: the Durak and Ochko
// columns name the deck-size settings that StartGame reads for DeckSizeFor, and
// DeckAndPlayersAgree refuses a positive count on any source but Fixed.
constexpr DeckColumn kDurakDeck{DeckFrom::DurakSetting, 0};
constexpr DeckColumn kOchkoDeck{DeckFrom::OchkoSetting, 0};
constexpr DeckColumn kMemoryDeck{DeckFrom::MemoryVariant, 0};
// A deck whose size is in the row itself; the count is narrowed to int8_t, which holds the sizes
// used here, 24 to 52.
constexpr DeckColumn FixedDeck(int cards)
{
    return {DeckFrom::Fixed, static_cast<std::int8_t>(cards)};
}

// For rows with no end codes, such as the Durak kinds and the fortunes.
constexpr GameEndCodes kNoEnds{};
// Packs up to four end codes into the row's four bytes, and unused places stay -1: Ends(EndWon,
// EndLost) gives {EndWon, EndLost, -1, -1}. The order is kept as passed, so Drunkard lists EndLost
// before EndWon.
constexpr GameEndCodes Ends(EndCode a, int b = -1, int c = -1, int d = -1)
{
    return {{static_cast<std::int8_t>(a), static_cast<std::int8_t>(b), static_cast<std::int8_t>(c),
             static_cast<std::int8_t>(d)}};
}

// The kinds of Durak listed under a header of their variants.
constexpr MenuMarks kUnderHeader{true, nullptr};

// The hand column of most games, with default ranks and no traits; kSortedHand asks for natural
// ranks with Resorted, as every Durak kind but 6 and Czech use.
constexpr HandColumn kPlainHand{};
constexpr HandColumn kSortedHand{HandRanks::Natural, static_cast<std::uint8_t>(Resorted)};
// Traits are a HandTrait bit set joined with |, as in Resorted | ClosedCardsLead for kind 6, and
// are stored in one byte, so only their low eight bits are kept.
constexpr HandColumn Hand(HandRanks ranks, HandTrait traits = HandTrait{})
{
    return {ranks, static_cast<std::uint8_t>(traits)};
}

// What every kind of Durak but Czech shares, and what the card games, the games played by pressing
// cards (patience, Spider, Memory, the mine-sweeper) and the fortunes each share.
constexpr GameFlag kDurakKind = KeyboardPlay | PointerFollowsKeys | StatusLine | StockCount | Statistics |
                                StatisticsFaces | DrawsColumn | Network | DealsLikeDurak | StyledSpeech |
                                CaptionColour | SidewaysStock | SeatsAndHeldBack;
// kCardGame carries no KeyboardPlay, StockCount or Network, so rows add these themselves: Eights
// and Nine take keys, and most card games add Network, but King, Tuzatu and Belka do not.
constexpr GameFlag kCardGame = StatusLine | Statistics | StatisticsFaces | CaptionColour;
// kPressed has no StatusLine or CaptionColour. The patience and mine-sweeper rows add
// StatisticsFaces, while Spider and Memory add KeepsRecords instead.
constexpr GameFlag kPressed = PressActs | Statistics | RecountsAfterDeal;
// kFortune keeps the status line but carries no Statistics flag, unlike the other two groups.
constexpr GameFlag kFortune = PressActs | StatusLine | RecountsAfterDeal | CaptionColour;

// The assistant window's column follows from the number: the card games below 46 mark the
// discard, the trumps and the hand; a few games are played with two decks.
constexpr std::array<int, 6> kTwoDeckGames = {14, 32, 79, 81, 85, 89};
// Fortunes whose assistant column marks pile eleven rather than nothing; AssistantFor reaches this
// list only for numbers from 46 up.
constexpr std::array<int, 3> kFortunesMarkingPileEleven = {92, 93, 97};
// The one number that AssistantFor gives two extra cards; its row's deck is FixedDeck(34).
constexpr int kJoker = 71;
// Below 60 but without countsReserve, the single exception AssistantFor makes.
constexpr int kThousand = 33;

// A linear search over any range of int that can run in constant evaluation, so AssistantFor works
// while kGames is initialized at compile time. It stops at the first match, and an empty list
// gives false.
constexpr bool Listed(const auto& numbers, int number)
{
    for (const int n : numbers)
        if (n == number)
            return true;
    return false;
}

// Every assistant field comes from the number alone. Game 14 is below 46 and a two-deck game,
// giving DiscardTrumpsHand, 2 copies, 0 extra cards, 10 counted piles and the reserve counted.
// Game 93 gives PileEleven, 1 copy, 22 piles and no reserve. Game 89 gives Plain, 2 copies, 22
// piles and no reserve.
constexpr AssistantColumn AssistantFor(int number)
{
    // Starts default-built; the five fields below are each set from the number.
    AssistantColumn column;
    // The test for below 46 comes first, so the pile-eleven list matters only from 46 up, and all
    // three listed fortunes lie above it. The unused numbers 47 to 60 get Plain.
    column.marks = number < 46                                     ? AssistantMarks::DiscardTrumpsHand
                   : Listed(kFortunesMarkingPileEleven, number) ? AssistantMarks::PileEleven
                                                                   : AssistantMarks::Plain;
    // Two copies for the numbers in kTwoDeckGames, which holds a Durak kind (14), a card game (32)
    // and patiences (79, 81, 85, 89).
    column.copies = Listed(kTwoDeckGames, number) ? 2 : 1;
    column.extraCards = number == kJoker ? 2 : 0;
    // Both ends are inclusive: 60 and 89 count 22 piles, while 59 and 90 count 10.
    column.countedPiles = number >= 60 && number <= 89 ? 22 : 10;
    // Every number below 60 except 33 counts the reserve, the unused 47 to 59 included; 60 and up
    // never do.
    column.countsReserve = number < 60 && number != kThousand;
    return column;
}

// Builds a row from the columns every game states and fills the rest from the number and family.
// The title and menu default to none and the arrangement starts as Plain, so a row that wants
// another arrangement chains a call on the returned value.
constexpr GameRow Row(int number, GameFamily family, DeckColumn deck, int players, LayoutShape layout, ModuleId module,
                      ControlRows controls, GameEndCodes ends, HandColumn hand, GameFlag flags,
                      TitleWords title = TitleWords::None, MenuMarks menu = {})
{
    // The braced list follows GameRow's member order, and nameEntry is narrowed to int16_t. The
    // last member gives Durak and Czech rows the DurakSeats opponent column with -1, and every
    // other family a default-built column.
    GameRow row{
        static_cast<std::int16_t>(kGameNameBase + number), family, deck, static_cast<std::int8_t>(players), layout,
        module, controls, ends, hand, flags, title, menu, TableArrangement::Plain,
        // A Durak table names the computers in their seats.
        family == F::Durak || family == F::Czech ? OpponentColumn{OpponentShown::DurakSeats, -1} : OpponentColumn{}};
    // The assistant column is not in the braced list but is assigned afterwards from AssistantFor,
    // so no row can state its own.
    row.assistant = AssistantFor(number);
    return row;
}

// A number no game has: the window keeps the status line and the statistics panel as it does for
// the card games below it.
constexpr GameRow Unused(int number)
{
    // Family None goes with layout None, as DeckAndPlayersAgree demands. The controls {-1, 15}
    // match those of Donkey and game 46, and the row has no deck, players or end codes.
    return Row(number, F::None, kNoDeck, 0, L::None, M::None, {-1, 15}, kNoEnds, kPlainHand,
               StatusLine | Statistics | StatisticsFaces);
}

}  // namespace

// Outside the table: nothing at all.
constexpr GameRow kNoGameRow{0, F::None, kNoDeck, 0, L::None, M::None, {-1, 15}, kNoEnds, kPlainHand, GameFlag{}};

// The end codes are those the game's end dialog may show; the conditions behind each code are in
// each game's rules.
constexpr std::array<GameRow, kGameNumberLimit> kGames = {{
    Row(0, F::Durak, kDurakDeck, kDurakPlayers, L::Frame, M::Durak, {0, 0}, kNoEnds, kSortedHand,
        kDurakKind | StockShownAtDeal, T::DurakVariant, kUnderHeader)
        .Playable(),  // kind 0
    Row(1, F::Durak, kDurakDeck, kDurakPlayers, L::Frame, M::Durak, {0, 0}, kNoEnds, kSortedHand,
        kDurakKind | StockShownAtDeal, T::DurakVariant, kUnderHeader)
        .Playable(),  // kind 1
    Row(2, F::Durak, kDurakDeck, kDurakPlayers, L::Frame, M::Durak, {0, 0}, kNoEnds, kSortedHand,
        kDurakKind | StockShownAtDeal, T::DurakVariant, kUnderHeader)
        .Playable(),  // kind 2
    Row(3, F::Durak, kDurakDeck, kDurakPlayers, L::Frame, M::Durak, {0, 0}, kNoEnds, kSortedHand,
        kDurakKind | StockShownAtDeal, T::DurakVariant, kUnderHeader)
        .Playable(),  // kind 3
    Row(4, F::Durak, kDurakDeck, kDurakPlayers, L::Frame, M::Durak, {0, 0}, kNoEnds, kSortedHand,
        kDurakKind | StockShownAtDeal, T::DurakVariant, kUnderHeader)
        .Playable(),  // kind 4
    Row(5, F::Durak, kDurakDeck, kDurakPlayers, L::Frame, M::Durak, {0, 0}, kNoEnds, kSortedHand,
        kDurakKind | StockShownAtDeal, T::DurakVariant, kUnderHeader)
        .Playable(),  // kind 5
    Row(6, F::Durak, kDurakDeck, kDurakPlayers, L::Frame, M::Durak, {0, 0}, kNoEnds,
        Hand(HandRanks::Natural, Resorted | ClosedCardsLead),
        kDurakKind | StockShownAtDeal, T::DurakVariant, kUnderHeader)
        .Playable(),  // kind 6
    Row(7, F::Durak, kDurakDeck, kDurakPlayers, L::Frame, M::Durak, {0, 0}, kNoEnds, kSortedHand,
        kDurakKind | StockShownAtDeal, T::DurakVariant, kUnderHeader)
        .Playable(),  // kind 7
    Row(8, F::Durak, kDurakDeck, kDurakPlayers, L::Frame, M::Durak, {0, 0}, kNoEnds, kSortedHand,
        kDurakKind | StockShownAtDeal, T::DurakVariant, kUnderHeader)
        .Arranged(A::TwoTrumps)
        .Playable(),  // kind 8
    Row(9, F::Durak, kDurakDeck, kDurakPlayers, L::Frame, M::Durak, {0, 0}, kNoEnds, kSortedHand,
        kDurakKind | StockShownAtDeal, T::DurakVariant, kUnderHeader)
        .Playable(),  // kind 9
    Row(10, F::Durak, kDurakDeck, kDurakPlayers, L::Frame, M::Durak, {0, 0}, kNoEnds, kSortedHand,
        kDurakKind | StockShownAtDeal, T::DurakVariant, kUnderHeader)
        .Playable(),  // kind 10
    Row(11, F::Durak, kDurakDeck, kDurakPlayers, L::Frame, M::Durak, {0, 0}, kNoEnds, kSortedHand,
        kDurakKind | StockShownAtDeal, T::DurakVariant, kUnderHeader)
        .Playable(),  // kind 11
    Row(12, F::Durak, kDurakDeck, kDurakPlayers, L::Frame, M::Durak, {0, 0}, kNoEnds, kSortedHand,
        kDurakKind | StockShownAtDeal, T::DurakVariant, kUnderHeader)
        .Playable(),  // kind 12
    Row(13, F::Durak, kDurakDeck, kDurakPlayers, L::Frame, M::Durak, {0, 0}, kNoEnds, kSortedHand,
        kDurakKind | StockShownAtDeal, T::DurakVariant, kUnderHeader)
        .Playable(),  // kind 13
    Row(14, F::Durak, kDurakDeck, kDurakPlayers, L::Frame, M::Durak, {0, 0}, kNoEnds, kSortedHand,
        kDurakKind | StockShownAtDeal, T::DurakVariant, kUnderHeader)
        .Playable(),  // kind 14
    Row(15, F::Durak, kDurakDeck, kDurakPlayers, L::Frame, M::Durak, {0, 0}, kNoEnds, kSortedHand,
        kDurakKind | StockShownAtDeal, T::Durak)
        .Playable(),  // kind 15
    Row(16, F::Durak, kDurakDeck, kDurakPlayers, L::Frame, M::Durak, {0, 0}, kNoEnds, kSortedHand,
        kDurakKind | StockShownAtDeal, T::DurakVariant, kUnderHeader)
        .Playable(),  // kind 16
    Row(17, F::Durak, kDurakDeck, kDurakPlayers, L::Frame, M::Durak, {0, 0}, kNoEnds, kSortedHand,
        kDurakKind | StockShownAtDeal, T::DurakVariant, kUnderHeader)
        .Playable(),  // kind 17
    Row(18, F::Durak, kDurakDeck, kDurakPlayers, L::Frame, M::Durak, {0, 0}, kNoEnds, kSortedHand,
        kDurakKind | StockShownAtDeal, T::DurakVariant, kUnderHeader)
        .Playable(),  // kind 18
    Row(19, F::Durak, kDurakDeck, kDurakPlayers, L::Frame, M::Durak, {0, 0}, kNoEnds, kSortedHand,
        kDurakKind | StockShownAtDeal, T::DurakVariant, kUnderHeader)
        .Playable(),  // kind 19
    Row(20, F::Durak, kDurakDeck, kDurakPlayers, L::Frame, M::Durak, {0, 0}, kNoEnds, kSortedHand,
        kDurakKind | StockShownAtDeal, T::DurakVariant, kUnderHeader)
        .Playable(),  // kind 20
    Row(21, F::Durak, kDurakDeck, kDurakPlayers, L::Frame, M::Durak, {0, 0}, kNoEnds, kSortedHand, kDurakKind,
        T::DurakVariant, kUnderHeader)
        .Playable(),  // kind 21
    Row(22, F::Durak, kDurakDeck, kDurakPlayers, L::Frame, M::Durak, {0, 0}, kNoEnds, kSortedHand, kDurakKind,
        T::DurakVariant, kUnderHeader)
        .Playable(),  // kind 22
    Row(23, F::Durak, kDurakDeck, kDurakPlayers, L::Frame, M::Durak, {0, 0}, kNoEnds, kSortedHand, kDurakKind,
        T::DurakVariant, {false, "MMRoad"})
        .Playable(),  // kind 23
    Row(24, F::Czech, kDurakDeck, 2, L::Frame, M::Czech, {1, 1}, kNoEnds, kSortedHand,
        KeyboardPlay | PointerFollowsKeys | StatusLine | StockCount | Statistics | StatisticsFaces | Network |
            DealsLikeDurak | StyledSpeech | CaptionColour | SidewaysStock | EndsOnFirstEmptyHand |
            EndsBeforeStockRunsOut | FollowsSuit,
        T::CzechVariant, kUnderHeader)
        .Arranged(A::SquaredHeap)
        .Playable(),  // Czech
    Row(25, F::Cards, FixedDeck(36), 2, L::Frame, M::Shedding, {2, 2}, kNoEnds,
        Hand(HandRanks::Natural, Resorted | OthersUngroupedTrumps | OthersBySuit),
        kCardGame | KeyboardPlay | PointerFollowsKeys | StockCount | Network | DealsLikeDurak | EndsOnFirstEmptyHand |
            FollowsSuit)
        .Arranged(A::SquaredHeap)
        .Playable(),  // Eights
    Row(26, F::Cards, FixedDeck(36), 2, L::Frame, M::Shedding, {3, 3}, kNoEnds,
        Hand(HandRanks::Natural, Resorted | TwoHandsOnly),
        kCardGame | KeyboardPlay | PointerFollowsKeys | StockCount | Network | DealsLikeDurak | EndsOnFirstEmptyHand |
            EndsBeforeStockRunsOut)
        .Arranged(A::SuitRows)
        .Playable(),  // Nine
    Row(27, F::Cards, kOchkoDeck, 2, L::Frame, M::Ochko, {4, 4}, Ends(EndWon, EndLost, EndNoWinner), kPlainHand,
        kCardGame | StockCount | Network | DealsLikeDurak)
        .Arranged(A::OpenStock)
        .Facing(O::Professional, 157)
        .Playable(),  // Ochko
    Row(28, F::Cards, FixedDeck(52), 2, L::Frame, M::Cards, {5, 5}, Ends(EndWon, EndLost), kPlainHand,
        kCardGame | StockCount | Network | DealsLikeDurak | RaisedComment)
        .Arranged(A::OpenStock)
        .Facing(O::Professional, 111),  // Poker
    Row(29, F::Cards, FixedDeck(52), 2, L::Frame, M::Shedding, {6, 6}, Ends(EndWon, EndLost, EndNoWinner),
        Hand(HandRanks::Natural, OthersUngroupedTrumps),
        kCardGame | StockCount | Network | DealsLikeDurak)
        .Arranged(A::Boneyard)
        .Playable(),  // Domino
    Row(30, F::Cards, FixedDeck(32), 2, L::Frame, M::Cards, {7, 7}, Ends(EndDealOver, EndWon, EndLost),
        Hand(HandRanks::JackNineTrumps),
        kCardGame | StockCount | Network | DealsLikeDurak | SidewaysStock | StockShownAtDeal | TopHandRow)
        .Arranged(A::TrickRows),  // Terts
    Row(31, F::Cards, FixedDeck(32), 2, L::Frame, M::Cards, {8, 8}, Ends(EndDealOver, EndWon, EndLost),
        Hand(HandRanks::JackNineTrumps),
        kCardGame | StockCount | Network | DealsLikeDurak | SidewaysStock | StockShownAtDeal | TopHandRow)
        .Arranged(A::TrickRows),  // Deberts
    Row(32, F::Cards, FixedDeck(32), 2, L::Frame, M::Cards, {9, 9}, Ends(EndDealOver, EndWon, EndLost),
        Hand(HandRanks::AceTenSevenTrumps),
        kCardGame | StockCount | Network | DealsLikeDurak | SidewaysStock | StockShownAtDeal | TopHandRow)
        .Arranged(A::TrickRows),  // Bezik
    Row(33, F::Cards, FixedDeck(24), 3, L::Thousand, M::Cards, {10, 10},
        Ends(EndDealOver, EndWon, EndLost, EndNoWinner), Hand(HandRanks::AceTen),
        kCardGame | StockCount | Network | SidewaysStock)
        .Facing(O::Professional),  // 1000
    Row(34, F::Cards, FixedDeck(52), 2, L::Frame, M::Cards, {11, 11}, Ends(EndWon, EndLost), kPlainHand,
        kCardGame | StockCount | Network | DealsLikeDurak | SidewaysStock | StockShownAtDeal)
        .Arranged(A::TrickRows),  // Polinyak
    Row(35, F::Cards, FixedDeck(36), 2, L::Frame, M::Cards, {12, 12}, Ends(EndWon, EndLost, EndNoWinner),
        Hand(HandRanks::AceTen),
        kCardGame | StockCount | Network | DealsLikeDurak | SidewaysStock | StockShownAtDeal | OwnHandPlaces)
        .Arranged(A::FourCardRowsFromThird)
        .Facing(O::Professional, 143),  // Bura
    Row(36, F::Cards, FixedDeck(36), 2, L::Frame, M::Cards, {13, 13}, Ends(EndWon, EndLost, EndNoWinner),
        Hand(HandRanks::AceTen),
        kCardGame | StockCount | Network | DealsLikeDurak | SidewaysStock | StockShownAtDeal | OwnHandPlaces)
        .Arranged(A::FourCardRowsFromFourth)
        .Facing(O::Professional, 144),  // Burkozel
    Row(37, F::Cards, FixedDeck(36), 2, L::Frame, M::Cards, {14, 14}, Ends(EndWon, EndLost), kPlainHand,
        kCardGame | StockCount | Network | DealsLikeDurak)
        .Arranged(A::WideTable),  // Loto
    Row(38, F::Cards, FixedDeck(52), 2, L::Frame, M::Cards, {15, 15}, Ends(EndWon, EndLost, EndNoWinner), kPlainHand,
        kCardGame | StockCount | Network)
        .Arranged(A::RowOfTwenty),  // 31
    Row(39, F::Cards, FixedDeck(36), 2, L::TwoHeaps, M::Cards, {15, 15}, Ends(EndLost, EndWon), kPlainHand,
        kCardGame | StockCount | Network),  // Drunkard
    Row(40, F::Cards, FixedDeck(36), 2, L::TwoHeaps, M::Cards, {15, 15}, Ends(EndWon, EndLost), kPlainHand,
        kCardGame | StockCount | Network),  // Propushchenka
    Row(41, F::Cards, FixedDeck(36), 2, L::TwoLongRows, M::Cards, {-1, 15}, Ends(EndWon, EndLost),
        Hand(HandRanks::Natural, Resorted | OthersUngroupedTrumps),
        kCardGame | StockCount | Network),  // Donkey
    Row(42, F::Cards, FixedDeck(52), 4, L::FourHands, M::Cards, {16, 15}, Ends(EndWon, EndLost),
        Hand(HandRanks::Natural, OthersUngroupedTrumps | OthersBySuit | KeepsSlots),
        kCardGame | Network | MarksClearedAtMatch)
        .Arranged(A::NoTrumpIcon)
        .Facing(O::Professional, 163),  // Hearts
    Row(43, F::Cards, FixedDeck(32), 4, L::FourHands, M::Cards, {16, 15}, Ends(EndWon, EndLost, EndDrawn),
        Hand(HandRanks::Natural, OthersUngroupedTrumps | OthersBySuit | KeepsSlots),
        kCardGame | MarksClearedAtMatch)
        .Arranged(A::TrumpAfterEighth)
        .Facing(O::DealName),  // King
    Row(44, F::Cards, FixedDeck(52), 4, L::FourHands, M::Cards, {16, 15}, Ends(EndWon, EndLost),
        Hand(HandRanks::Natural, OthersUngroupedTrumps | OthersBySuit | KeepsSlots), kCardGame | MarksClearedAtMatch)
        .Arranged(A::TrumpAfterTwelfth)
        .Facing(O::Professional, 154),  // Tuzatu
    Row(45, F::Cards, FixedDeck(32), 4, L::FourHands, M::Cards, {16, 15}, Ends(EndWon, EndLost),
        Hand(HandRanks::AceTen, OthersUngroupedTrumps | OthersBySuit | KeepsSlots),
        kCardGame | MarksClearedAtMatch)
        .Facing(O::Professional),  // Belka
    Row(46, F::Cards, kNoDeck, 3, L::Thousand, M::None, {-1, 15}, kNoEnds, kPlainHand,
        StatusLine | Statistics | StatisticsFaces)
        .Arranged(A::NarrowHands),  // 1000 for three
    Unused(47),
    Unused(48),
    Unused(49),
    Unused(50),
    Unused(51),
    Unused(52),
    Unused(53),
    Unused(54),
    Unused(55),
    Unused(56),
    Unused(57),
    Unused(58),
    Unused(59),
    Unused(60),
    Row(61, F::Patience, FixedDeck(52), 1, L::Kosynka, M::Patience, {15, 15}, Ends(EndWon), kPlainHand,
        kPressed | StatisticsFaces)
        .Playable(),  // Kosynka
    Row(62, F::Patience, FixedDeck(52), 1, L::Patience, M::Patience, {15, 15}, Ends(EndWon), kPlainHand,
        kPressed | StatisticsFaces),  // patience
    Row(63, F::Patience, FixedDeck(52), 1, L::Patience, M::Patience, {15, 15}, Ends(EndWon), kPlainHand,
        kPressed | StatisticsFaces),  // patience
    Row(64, F::Patience, FixedDeck(36), 1, L::Patience, M::Patience, {15, 15}, Ends(EndWon), kPlainHand,
        kPressed | StatisticsFaces),  // patience
    Row(65, F::Patience, FixedDeck(52), 1, L::Patience, M::Patience, {15, 15}, Ends(EndWon), kPlainHand,
        kPressed | StatisticsFaces),  // patience
    Row(66, F::Patience, FixedDeck(52), 1, L::Patience, M::Patience, {15, 15}, Ends(EndWon), kPlainHand,
        kPressed | StatisticsFaces),  // patience
    Row(67, F::Patience, FixedDeck(36), 1, L::Patience, M::Patience, {15, 15}, Ends(EndWon), kPlainHand,
        kPressed | StatisticsFaces),  // patience
    Row(68, F::Patience, FixedDeck(52), 1, L::Patience, M::Patience, {15, 15}, Ends(EndWon), kPlainHand,
        kPressed | StatisticsFaces),  // patience
    Row(69, F::Patience, FixedDeck(52), 1, L::Patience, M::Patience, {15, 15}, Ends(EndWon), kPlainHand,
        kPressed | StatisticsFaces),  // patience
    Row(70, F::Patience, FixedDeck(52), 1, L::Patience, M::Patience, {15, 15}, Ends(EndWon), kPlainHand,
        kPressed | StatisticsFaces),  // patience
    Row(71, F::Patience, FixedDeck(34), 1, L::Patience, M::Patience, {15, 15}, Ends(EndWon), kPlainHand,
        kPressed | StatisticsFaces),  // patience
    Row(72, F::Patience, FixedDeck(36), 1, L::Patience, M::Patience, {15, 15}, Ends(EndWon), kPlainHand,
        kPressed | StatisticsFaces),  // patience
    Row(73, F::Patience, FixedDeck(36), 1, L::Patience, M::Patience, {15, 15}, Ends(EndWon), kPlainHand,
        kPressed | StatisticsFaces),  // patience
    Row(74, F::Patience, FixedDeck(52), 1, L::Patience, M::Patience, {15, 15}, Ends(EndWon), kPlainHand,
        kPressed | StatisticsFaces),  // patience
    Row(75, F::Patience, FixedDeck(52), 1, L::Patience, M::Patience, {15, 15}, Ends(EndWon), kPlainHand,
        kPressed | StatisticsFaces),  // patience
    Row(76, F::Patience, FixedDeck(52), 1, L::Patience, M::Patience, {15, 15}, Ends(EndWon), kPlainHand,
        kPressed | StatisticsFaces),  // patience
    Row(77, F::Patience, FixedDeck(52), 1, L::Patience, M::Patience, {15, 15}, Ends(EndWon), kPlainHand,
        kPressed | StatisticsFaces),  // patience
    Row(78, F::Patience, FixedDeck(52), 1, L::Patience, M::Patience, {15, 15}, Ends(EndWon), kPlainHand,
        kPressed | StatisticsFaces),  // patience
    Row(79, F::Patience, FixedDeck(52), 1, L::Patience, M::Patience, {15, 15}, Ends(EndWon), kPlainHand,
        kPressed | StatisticsFaces),  // patience
    Row(80, F::Patience, FixedDeck(52), 1, L::Patience, M::Patience, {15, 15}, Ends(EndWon), kPlainHand,
        kPressed | StatisticsFaces),  // patience
    Row(81, F::Patience, FixedDeck(52), 1, L::Patience, M::Patience, {15, 15}, Ends(EndWon), kPlainHand,
        kPressed | StatisticsFaces),  // patience
    Row(82, F::Patience, FixedDeck(52), 1, L::Patience, M::Patience, {15, 15}, Ends(EndWon), kPlainHand,
        kPressed | StatisticsFaces),  // patience
    Row(83, F::Patience, FixedDeck(52), 1, L::Patience, M::Patience, {15, 15}, Ends(EndWon), kPlainHand,
        kPressed | StatisticsFaces),  // patience
    Row(84, F::Patience, FixedDeck(52), 1, L::Patience, M::Patience, {15, 15}, Ends(EndWon), kPlainHand,
        kPressed | StatisticsFaces),  // patience
    Row(85, F::Patience, FixedDeck(48), 1, L::Patience, M::Patience, {15, 15}, Ends(EndWon), kPlainHand,
        kPressed | StatisticsFaces),  // patience
    Row(86, F::Patience, FixedDeck(52), 1, L::Patience, M::Patience, {15, 15}, Ends(EndWon), kPlainHand,
        kPressed | StatisticsFaces),  // patience
    Row(87, F::Patience, FixedDeck(52), 1, L::Patience, M::Patience, {15, 15}, Ends(EndWon), kPlainHand,
        kPressed | StatisticsFaces),  // patience
    Row(88, F::Patience, FixedDeck(52), 1, L::Patience, M::Patience, {15, 15}, Ends(EndWon), kPlainHand,
        kPressed | StatisticsFaces),  // patience
    Row(89, F::Spider, FixedDeck(52), 1, L::Spider, M::Patience, {15, 15}, Ends(EndMemoryFinished), kPlainHand,
        kPressed | KeepsRecords, T::SpiderVariant, {false, "MMSpider"})
        .Playable(),  // Spider
    Row(90, F::Memory, kMemoryDeck, 1, L::Memory, M::Memory, {15, 15}, Ends(EndMemoryFinished), kPlainHand,
        kPressed | KeepsRecords, T::MemoryVariant, {false, "MMMemory"})
        .Playable(),  // Memory
    Row(91, F::MineSweeper, FixedDeck(36), 1, L::NineByFour, M::Memory, {15, 15}, Ends(EndWon, EndLost), kPlainHand,
        kPressed | StatisticsFaces),  // mine-sweeper
    Row(92, F::Fortune, FixedDeck(32), 1, L::Fortune, M::Fortune, {15, 15}, kNoEnds, kPlainHand,
        kFortune).Playable(),  // fortune
    Row(93, F::Fortune, FixedDeck(36), 1, L::Fortune, M::Fortune, {16, 15}, kNoEnds, kPlainHand,
        kFortune).Playable(),  // fortune
    Row(94, F::Fortune, FixedDeck(36), 1, L::Fortune, M::Fortune, {16, 15}, kNoEnds, kPlainHand,
        kFortune).Playable(),  // fortune
    Row(95, F::Fortune, FixedDeck(36), 1, L::Fortune, M::Fortune, {16, 15}, kNoEnds, kPlainHand,
        kFortune).Playable(),  // fortune
    Row(96, F::Fortune, FixedDeck(52), 1, L::Frame, M::Fortune, {16, 15}, kNoEnds, kPlainHand,
        kFortune | OwnHandPlaces).Playable(),  // fortune
    Row(97, F::Fortune, FixedDeck(36), 1, L::Fortune, M::Fortune, {16, 15}, kNoEnds, kPlainHand,
        kFortune).Playable(),  // fortune
}};

namespace {

// Row stores the base plus the number it was given. A row listed at the wrong index, or a number
// left out of the run of rows and Unused entries, therefore makes that entry and every later one
// disagree, and compilation stops.
constexpr bool NumbersInOrder()
{
    for (int game = 0; game < kGameNumberLimit; ++game)
        if (kGames[game].nameEntry != kGameNameBase + game)
            return false;
    return true;
}
// Checked at compile time, so a misplaced row never reaches a build.
static_assert(NumbersInOrder(), "each row stands at its own game number");

// Two rules hold for each row. First, a deck column has cards above zero exactly when it is Fixed:
// FixedDeck(36) passes, kOchkoDeck with 0 cards passes, and FixedDeck(0) fails. Second, the player
// count kDurakPlayers appears exactly on Durak-family rows, so Czech with 2 players passes, and no
// other family may use that count.
constexpr bool DeckAndPlayersAgree()
{
    for (const GameRow& row : kGames) {
        // Only the Fixed source counts as fixed; the Durak, Ochko and Memory sources all need a
        // card count at or below zero.
        const bool fixedDeck = row.deck.from == DeckFrom::Fixed;
        if (fixedDeck != (row.deck.cards > 0) || (row.players == kDurakPlayers) != (row.family == F::Durak))
            return false;
        // A family of None comes only with layout None, so an Unused entry must not be given a
        // layout, nor may a real game be left without one.
        if ((row.family == F::None) != (row.layout == L::None))
            return false;
    }
    return true;
}
// The rules are checked over all of kGames, the unused entries included; kNoGameRow lies outside
// the array and is not checked.
static_assert(DeckAndPlayersAgree(), "a fixed deck has cards; the Durak setting seats only Durak's players");

}  // namespace
}  // namespace tamlo
