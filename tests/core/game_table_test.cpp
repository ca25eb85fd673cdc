/*
 * Holds the game table to the answers the program gave for each game number before the table
 * existed. For every number below kGameNumberLimit, the row's family, layout, module, players,
 * control rows, end codes, hand ranks and traits, flags, title, opponent panel and menu placement
 * are compared with range lists and small Expected functions written separately from the table.
 * The catalogue's questions are checked against the same expectations, so they must read the row.
 * Numbers outside the table must give a row with no family, module, flags or deck.
 */
#include "game_table.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "catalogue.h"
#include "control_placement.h"
#include "game_outcome.h"

namespace tamlo {
namespace {

using Ranges = std::vector<std::pair<int, int>>;

// True when game falls inside any inclusive first-to-last pair; an empty list matches nothing.
bool In(int game, Ranges ranges)
{
    for (const auto& [first, last] : ranges)
        if (game >= first && game <= last)
            return true;
    return false;
}

// What the program answered for each game number before the table existed, one range list a
// question, so that the table is held to the same answers.
struct FlagCase {
    GameFlag flag;
    Ranges games;
    // Printed beside a failing comparison so that the report names the question.
    const char* name;
};
// One entry per flag: a flag must be set on exactly the games its ranges cover, so changing a
// range here changes what the row must hold.
const std::vector<FlagCase> kFlagCases = {
    {GameFlag::KeyboardPlay, {{0, 26}}, "keyboard play"},
    {GameFlag::PointerFollowsKeys, {{0, 26}}, "pointer follows the keys"},
    {GameFlag::PressActs, {{61, 97}}, "press acts"},
    {GameFlag::FollowsSuit, {{24, 25}}, "follows suit"},
    {GameFlag::StatusLine, {{0, 60}, {92, 97}}, "status line"},
    {GameFlag::StockCount, {{0, 41}}, "stock count"},
    {GameFlag::Statistics, {{0, 91}}, "statistics"},
    {GameFlag::StatisticsFaces, {{0, 88}, {91, 91}}, "statistics faces"},
    {GameFlag::DrawsColumn, {{0, 23}}, "draws column"},
    {GameFlag::KeepsRecords, {{89, 90}}, "keeps records"},
    {GameFlag::Network, {{0, 42}}, "network"},
    {GameFlag::DealsLikeDurak, {{0, 32}, {34, 37}}, "deals like Durak"},
    {GameFlag::RecountsAfterDeal, {{61, 97}}, "recounts after the deal"},
    {GameFlag::StyledSpeech, {{0, 24}}, "styled speech"},
    {GameFlag::CaptionColour, {{0, 45}, {92, 97}}, "caption colour"},
    {GameFlag::SidewaysStock, {{0, 24}, {30, 36}}, "sideways stock"},
    {GameFlag::StockShownAtDeal, {{0, 20}, {30, 32}, {34, 36}}, "stock shown at the deal"},
    {GameFlag::MarksClearedAtMatch, {{42, 45}}, "marks cleared at a match"},
    {GameFlag::EndsOnFirstEmptyHand, {{24, 26}}, "ends on the first empty hand"},
    {GameFlag::EndsBeforeStockRunsOut, {{24, 24}, {26, 26}}, "ends before the stock runs out"},
    {GameFlag::RaisedComment, {{28, 28}}, "raised comment"},
    {GameFlag::TopHandRow, {{30, 32}}, "top hand row"},
    {GameFlag::OwnHandPlaces, {{35, 36}, {96, 96}}, "own hand places"},
    {GameFlag::SeatsAndHeldBack, {{0, 23}}, "seats and held back"},
};

struct HandCase {
    HandTrait trait;
    Ranges games;
};
// Each trait must hold on exactly the listed games, for example OthersBySuit on 25 and on 42 to 45
// only.
const std::vector<HandCase> kHandCases = {
    {HandTrait::Resorted, {{0, 26}, {41, 41}}},      {HandTrait::OthersUngroupedTrumps, {{25, 25}, {29, 29}, {41, 45}}},
    {HandTrait::OthersBySuit, {{25, 25}, {42, 45}}}, {HandTrait::KeepsSlots, {{42, 45}}},
    {HandTrait::TwoHandsOnly, {{26, 26}}},      {HandTrait::ClosedCardsLead, {{6, 6}}},
};

HandRanks ExpectedRanks(int game)
{
    // Checked in this order; a game that matches none of the ranges has Natural ranks.
    if (In(game, {{30, 31}}))
        return HandRanks::JackNineTrumps;
    if (game == 32)
        return HandRanks::AceTenSevenTrumps;
    if (In(game, {{33, 33}, {35, 36}, {45, 45}}))
        return HandRanks::AceTen;
    return HandRanks::Natural;
}

// Numbers 47 to 60 fall through to None, the same gap that IsKnownGame reports as unknown.
GameFamily ExpectedFamily(int game)
{
    if (In(game, {{0, 23}}))
        return GameFamily::Durak;
    if (game == 24)
        return GameFamily::Czech;
    if (In(game, {{25, 46}}))
        return GameFamily::Cards;
    if (In(game, {{61, 88}}))
        return GameFamily::Patience;
    if (game == 89)
        return GameFamily::Spider;
    if (game == 90)
        return GameFamily::Memory;
    if (game == 91)
        return GameFamily::MineSweeper;
    if (In(game, {{92, 97}}))
        return GameFamily::Fortune;
    return GameFamily::None;
}

LayoutShape ExpectedLayout(int game)
{
    if (In(game, {{0, 32}, {34, 38}, {96, 96}}))
        return LayoutShape::Frame;
    if (game == 33 || game == 46)
        return LayoutShape::Thousand;
    if (In(game, {{39, 40}}))
        return LayoutShape::TwoHeaps;
    if (game == 41)
        return LayoutShape::TwoLongRows;
    if (In(game, {{42, 45}}))
        return LayoutShape::FourHands;
    if (game == 61)
        return LayoutShape::Kosynka;
    if (In(game, {{62, 88}}))
        return LayoutShape::Patience;
    if (game == 89)
        return LayoutShape::Spider;
    if (game == 90)
        return LayoutShape::Memory;
    if (game == 91)
        return LayoutShape::NineByFour;
    if (In(game, {{92, 95}, {97, 97}}))
        return LayoutShape::Fortune;
    return LayoutShape::None;
}

// Order matters: 27 is Ochko, and 25, 26 and 29 become Shedding before the wider 25 to 45 range
// claims the rest as Cards; 46 has no module although its family is Cards, and 89 uses Patience's
// module.
ModuleId ExpectedModule(int game)
{
    if (In(game, {{0, 23}}))
        return ModuleId::Durak;
    if (game == 24)
        return ModuleId::Czech;
    if (game == 27)
        return ModuleId::Ochko;
    if (In(game, {{25, 26}}) || game == 29)
        return ModuleId::Shedding;
    if (In(game, {{25, 45}}))
        return ModuleId::Cards;
    if (In(game, {{61, 89}}))
        return ModuleId::Patience;
    if (In(game, {{90, 91}}))
        return ModuleId::Memory;
    if (In(game, {{92, 97}}))
        return ModuleId::Fortune;
    return ModuleId::None;
}

ControlRows ExpectedControls(int game)
{
    // Starts from placement -1 and visibility 15, which numbers in no range, such as 41 or 46,
    // keep. Games 24 to 37 use row game - 23 for both, so 30 gives 7 and 7; 38 to 40 and 61 to 92
    // change only the placement, to 15, and 42 to 45 and 93 to 97 change it to 16.
    ControlRows rows{-1, 15};
    if (In(game, {{0, 23}}))
        rows = {0, 0};
    else if (In(game, {{24, 37}}))
        rows = {static_cast<std::int8_t>(game - 23), static_cast<std::int8_t>(game - 23)};
    else if (In(game, {{38, 40}, {61, 92}}))
        rows.placement = 15;
    else if (In(game, {{42, 45}, {93, 97}}))
        rows.placement = 16;
    return rows;
}

// The dialog codes the games outside Durak may end with.
struct EndCase {
    int first, last;
    // Up to four codes in order, padded with -1 where a game has fewer.
    std::array<std::int8_t, 4> codes;
};
const std::vector<EndCase> kEndCases = {
    {27, 27, {EndWon, EndLost, EndNoWinner, -1}},
    {28, 28, {EndWon, EndLost, -1, -1}},
    {29, 29, {EndWon, EndLost, EndNoWinner, -1}},
    {30, 32, {EndDealOver, EndWon, EndLost, -1}},
    {33, 33, {EndDealOver, EndWon, EndLost, EndNoWinner}},
    {34, 34, {EndWon, EndLost, -1, -1}},
    {35, 36, {EndWon, EndLost, EndNoWinner, -1}},
    {37, 37, {EndWon, EndLost, -1, -1}},
    {38, 38, {EndWon, EndLost, EndNoWinner, -1}},
    {39, 39, {EndLost, EndWon, -1, -1}},
    {40, 42, {EndWon, EndLost, -1, -1}},
    {43, 43, {EndWon, EndLost, EndDrawn, -1}},
    {44, 45, {EndWon, EndLost, -1, -1}},
    {61, 88, {EndWon, -1, -1, -1}},
    {89, 89, {EndMemoryFinished, -1, -1, -1}},  // Spider ends with its count of moves
    {90, 90, {EndMemoryFinished, -1, -1, -1}},
    {91, 91, {EndWon, EndLost, -1, -1}},
};

// The first range that holds the game wins; a game in none of them, Durak's among them, gets four
// -1s and so no codes at all.
std::array<std::int8_t, 4> ExpectedEnds(int game)
{
    for (const EndCase& c : kEndCases)
        if (game >= c.first && game <= c.last)
            return c.codes;
    return {-1, -1, -1, -1};
}

// Cards in play with a Durak deck of 36 and an Ochko deck of 32; Memory by its variant.
constexpr std::array<int, kGameNumberLimit> kExpectedDeck = {
    36, 36, 36, 36, 36, 36, 36, 36, 36, 36, 36, 36, 36, 36, 36, 36, 36, 36, 36, 36,  //  0 … 19
    36, 36, 36, 36, 36, 36, 36, 32, 52, 52, 32, 32, 32, 24, 52, 36, 36, 36, 52, 36,  // 20 … 39
    36, 36, 52, 32, 52, 32, 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,   // 40 … 59
    0,  52, 52, 52, 36, 52, 52, 36, 52, 52, 52, 34, 36, 36, 52, 52, 52, 52, 52, 52,  // 60 … 79
    52, 52, 52, 52, 52, 48, 52, 52, 52, 52, 36, 36, 32, 36, 36, 36, 52, 36,          // 80 … 97
};

// Order matters: 33 gets three players before the 24 to 41 range would give it two; numbers in no
// range have 0.
int ExpectedPlayers(int game)
{
    if (In(game, {{0, 23}}))
        return kDurakPlayers;
    if (In(game, {{33, 33}, {46, 46}}))
        return 3;
    if (In(game, {{42, 45}}))
        return 4;
    if (In(game, {{24, 41}}))
        return 2;
    if (In(game, {{61, 97}}))
        return 1;
    return 0;
}

// The words after the name in the window's title, and the menu entries checked with the game's.
TitleWords ExpectedTitle(int game)
{
    // 15 is tested before the 0 to 23 range, so among those numbers only 15 gets
    // TitleWords::Durak.
    if (game == 15)
        return TitleWords::Durak;
    if (game == 24)
        return TitleWords::CzechVariant;
    if (In(game, {{0, 23}}))
        return TitleWords::DurakVariant;
    if (game == 89)
        return TitleWords::SpiderVariant;
    if (game == 90)
        return TitleWords::MemoryVariant;
    return TitleWords::None;
}

// Only 23, 89 and 90 sit under a named parent menu; every other game yields the empty string,
// which the test compares with a null parent.
std::string ExpectedMenuParent(int game)
{
    switch (game) {
        case 23: return "MMRoad";
        case 89: return "MMSpider";
        case 90: return "MMMemory";
        default: return "";
    }
}

// The status bar's opponent panel: the Durak seats, King's deals, and the computer professional
// with the setting of its level where the game has one.
OpponentColumn ExpectedOpponent(int game)
{
    if (In(game, {{0, 24}}))
        return {OpponentShown::DurakSeats, -1};
    if (game == 43)
        return {OpponentShown::DealName, -1};
    // Each game number is paired with the setting that holds the professional's level, or with -1
    // where the game has none, as for 33 and 45.
    constexpr std::array<std::pair<int, int>, 8> kProfessional = {
        {{27, 157}, {28, 111}, {33, -1}, {35, 143}, {36, 144}, {42, 163}, {44, 154}, {45, -1}}};
    for (const auto& [number, level] : kProfessional)
        if (number == game)
            return {OpponentShown::Professional, static_cast<std::int16_t>(level)};
    return {};
}

TEST(GameTable, EveryNumberAnswersAsTheProgramDid)
{
    for (int game = 0; game < kGameNumberLimit; ++game) {
        SCOPED_TRACE(game);
        const GameRow& row = GameRowFor(game);
        // GameRowFor must return a reference into kGames itself, not a copy.
        EXPECT_EQ(&row, &kGames[game]);
        // Name entries run on from 239, so game 5 names entry 244.
        EXPECT_EQ(row.nameEntry, 239 + game);
        EXPECT_EQ(row.family, ExpectedFamily(game));
        EXPECT_EQ(row.layout, ExpectedLayout(game));
        EXPECT_EQ(row.module, ExpectedModule(game));
        EXPECT_EQ(row.players, ExpectedPlayers(game));
        EXPECT_EQ(row.controls.placement, ExpectedControls(game).placement);
        EXPECT_EQ(row.controls.visibility, ExpectedControls(game).visibility);
        EXPECT_EQ(row.ends.codes, ExpectedEnds(game));
        EXPECT_EQ(row.hand.ranks, ExpectedRanks(game));
        for (const HandCase& c : kHandCases)
            EXPECT_EQ(row.hand.Has(c.trait), In(game, c.games)) << "hand trait " << static_cast<int>(c.trait);
        for (const FlagCase& c : kFlagCases) EXPECT_EQ(row.Has(c.flag), In(game, c.games)) << c.name;
        EXPECT_EQ(row.title, ExpectedTitle(game));
        EXPECT_EQ(row.opponent.shown, ExpectedOpponent(game).shown);
        EXPECT_EQ(row.opponent.levelSetting, ExpectedOpponent(game).levelSetting);
        EXPECT_EQ(row.menu.header, In(game, {{0, 14}, {16, 22}, {24, 24}}));
        EXPECT_EQ(row.menu.parent ? std::string(row.menu.parent) : std::string(), ExpectedMenuParent(game));

        // The catalogue's questions read the row.
        EXPECT_EQ(IsDurak(game), In(game, {{0, 24}}));
        EXPECT_EQ(IsFortune(game), In(game, {{92, 97}}));
        EXPECT_EQ(IsKnownGame(game), In(game, {{0, 46}, {61, 97}}));
        // The Durak deck of 36 and the Ochko deck of 32 are passed in with variant 0, so 27's
        // entry reads 32 and Memory's reads 36.
        EXPECT_EQ(DeckSizeFor(game, 0, 36, 32), kExpectedDeck[game]);
        EXPECT_EQ(PlacementRowFor(game), ExpectedControls(game).placement);
        EXPECT_EQ(VisibilityRowFor(game), ExpectedControls(game).visibility);
        const GameEndCodes* ends = EndCodesOf(game);
        // A game has an EndCodesOf entry exactly when its first expected code is real.
        EXPECT_EQ(ends != nullptr, ExpectedEnds(game)[0] >= 0);
    }
    // Memory's deck follows its variant: variant 1 gives 52 where variant 0 gave 36.
    EXPECT_EQ(DeckSizeFor(kMemory, 1, 36, 32), 52);
}

TEST(GameTable, NumbersOutsideTheTableHaveAnEmptyRow)
{
    // -1, the first number past the table and 127 all map to the empty row.
    for (const int game : {-1, kGameNumberLimit, 127}) {
        const GameRow& row = GameRowFor(game);
        EXPECT_EQ(row.family, GameFamily::None) << game;
        EXPECT_EQ(row.module, ModuleId::None) << game;
        EXPECT_EQ(static_cast<std::uint32_t>(row.flags), 0u) << game;
        EXPECT_FALSE(IsKnownGame(game)) << game;
        EXPECT_EQ(DeckSizeFor(game, 0, 36, 32), 0) << game;
        EXPECT_EQ(PlacementRowFor(game), -1) << game;
        EXPECT_EQ(VisibilityRowFor(game), 15) << game;
    }
}

}  // namespace
}  // namespace tamlo
