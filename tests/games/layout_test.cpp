#include "layout.h"

#include <gtest/gtest.h>

#include <climits>

#include "game_registry.h"
#include "random.h"
#include "session.h"

namespace tamlo {
namespace {

LayoutInput Table(int game, int clientWidth = kDefaultClientWidth, int clientHeight = kDefaultClientHeight)
{
    LayoutInput in;
    in.game = game;
    in.clientWidth = clientWidth;
    in.clientHeight = clientHeight;
    return in;
}

// Outer 1920 × 1080.
constexpr int kLargeClientWidth = 1920 - kFrameWidth;
constexpr int kLargeClientHeight = 1080 - kFrameHeight;

struct Spot {
    int pile;
    int slot;
    int x;
    int y;
};

void ExpectSpots(const TableLayout& t, std::initializer_list<Spot> spots)
{
    for (const Spot& s : spots) {
        EXPECT_EQ(t.SlotX[s.pile][s.slot], s.x) << "pile " << s.pile << " slot " << s.slot;
        EXPECT_EQ(t.SlotY[s.pile][s.slot], s.y) << "pile " << s.pile << " slot " << s.slot;
    }
}

TEST(Layout, DefaultWindowIsTheOuter635By475)
{
    const TableLayout t = LayoutTable(Table(0));
    EXPECT_EQ(t.OuterWidth, 635);
    EXPECT_EQ(t.OuterHeight, 475);
    EXPECT_EQ(t.ClientWidth, 619);
    EXPECT_EQ(t.ClientHeight, 416);
    // Six cards from 76, 79 apart; seven from 37; three cards 84 apart leave 13-pixel gaps.
    EXPECT_EQ(t.RowStart[6], 76);
    EXPECT_EQ(t.RowStep[6], 79);
    EXPECT_EQ(t.RowStart[7], 37);
    EXPECT_EQ(t.RowStep[3], 84);
}

struct FrameCase {
    int clientWidth, clientHeight;
    int tableX, topRowY, bottomRowY, middleY;
    int rowStart0, rowStep52, tableStep6, tableStep7, tableStep26, roadStep6, roadStep26;
};

TEST(Layout, CommonFrameAtTheDefaultAndALargeWindow)
{
    const FrameCase cases[] = {
        // 635 × 475: A = 110, B = 293, and 2 more on the bottom row below 600 pixels.
        {kDefaultClientWidth, kDefaultClientHeight, 10, 7, 297, 119, 276, 10, 79, 66, 16, 42, 9},
        // 1920 × 1080: A = 252, B = 666.
        {kLargeClientWidth, kLargeClientHeight, 76, 78, 746, 319, 834, 32, 240, 202, 50, 128, 27},
    };
    for (const FrameCase& c : cases) {
        const TableLayout t = LayoutTable(Table(0, c.clientWidth, c.clientHeight));
        SCOPED_TRACE(c.clientWidth);
        EXPECT_EQ(t.TableX, c.tableX);
        EXPECT_EQ(t.TopRowY, c.topRowY);
        EXPECT_EQ(t.BottomRowY, c.bottomRowY);
        EXPECT_EQ(t.MiddleY, c.middleY);
        EXPECT_EQ(t.RowStart[0], c.rowStart0);
        EXPECT_EQ(t.RowStep[52], c.rowStep52);
        EXPECT_EQ(t.TableStep[6], c.tableStep6);
        EXPECT_EQ(t.TableStep[7], c.tableStep7);  // the seventh attack squeezes the table
        EXPECT_EQ(t.TableStep[26], c.tableStep26);
        EXPECT_EQ(t.RoadStep[6], c.roadStep6);  // RowStep[13]
        EXPECT_EQ(t.RoadStep[26], c.roadStep26);
    }
}

TEST(Layout, TableRowStartsByWidthBand)
{
    const struct {
        int outerWidth, tableX;
    } cases[] = {{799, 13}, {800, 20}, {1023, 25}, {1024, 34}, {1151, 38}, {1152, 46}};
    for (const auto& c : cases)
        EXPECT_EQ(LayoutTable(Table(0, c.outerWidth - kFrameWidth)).TableX, c.tableX) << c.outerWidth;
}

TEST(Layout, StockDriftsOnePixelACardUpToThirty)
{
    const TableLayout t = LayoutTable(Table(0));
    // S = 499, T = 153; the open card 13 pixels right at MiddleY.
    ExpectSpots(t, {{8, 0, 512, 119}, {8, 1, 499, 153}, {8, 2, 501, 155}, {8, 3, 501, 155}, {8, 4, 503, 157},
                    {8, 29, 527, 181}, {8, 30, 529, 183}, {8, 31, 529, 183}, {8, 51, 529, 183}});
    EXPECT_EQ(t.TrumpIconX[0], 532);
    EXPECT_EQ(t.TrumpIconY[0], 128);
    EXPECT_EQ(t.TrumpIconY[1], 223);

    const TableLayout large = LayoutTable(Table(0, kLargeClientWidth, kLargeClientHeight));
    ExpectSpots(large, {{8, 0, 1523, 319}, {8, 1, 1510, 360}});  // T = 10H / 30 from 600 on
}

TEST(Layout, TwoTrumpKindSwapsItsOpenCardsOnTheClient)
{
    LayoutInput in = Table(8);
    const TableLayout server = LayoutTable(in);
    // The stock stays at T − 1; the second open card 9 below slot 2.
    ExpectSpots(server, {{8, 0, 512, 119}, {8, 1, 512, 161}, {8, 2, 501, 152}, {8, 40, 529, 152}});
    in.netRole = NetServer;
    EXPECT_EQ(LayoutTable(in).SlotY[8][0], 119);

    in.netRole = NetClient;
    const TableLayout client = LayoutTable(in);
    EXPECT_EQ(client.SlotY[8][0], server.SlotY[8][1]);
    EXPECT_EQ(client.SlotY[8][1], server.SlotY[8][0]);
    EXPECT_EQ(client.TrumpIconY[0], server.TrumpIconY[1]);
    EXPECT_EQ(client.TrumpIconY[1], server.TrumpIconY[0]);

    in.game = 0;  // other kinds ignore the role
    EXPECT_EQ(LayoutTable(in).SlotY[8][0], 119);
}

TEST(Layout, SeatsAndHeldBackCardsOfAFourPlayerTable)
{
    LayoutInput in = Table(0);
    in.players = 4;
    const TableLayout t = LayoutTable(in);
    // Three seats like a row of three cards, each a stack rising 2 pixels a card up to the sixth.
    ExpectSpots(t, {{1, 0, 192, 15}, {1, 5, 192, 5}, {1, 9, 192, 5}, {2, 0, 276, 15}, {3, 3, 360, 9}});
    // Held back: the human's at the right edge, the others' above their seats.
    ExpectSpots(t, {{9, 0, 605, 297}, {9, 2, 615, 297}, {9, 3, 192, -96}, {9, 5, 192, -106}, {9, 6, 276, -96},
                    {9, 11, 360, -106}});

    in.players = 2;
    ExpectSpots(LayoutTable(in), {{9, 3, 605, 7}, {9, 5, 615, 7}});
}

TEST(Layout, HandSlotsFollowTheRowOfTheirCount)
{
    LayoutInput in = Table(0);
    in.pileCount[0] = 6;
    in.pileCount[1] = 7;
    const TableLayout t = LayoutTable(in);
    ExpectSpots(t, {{0, 0, 76, 297}, {0, 5, 471, 297}, {1, 0, 37, 7}, {1, 6, 511, 7}});

    // More than two players: the opponents' slots are their seats, not a row.
    in.players = 3;
    EXPECT_EQ(LayoutTable(in).SlotY[1][0], 15);
    // Bezik keeps the row of hand 1 whatever the Durak table holds.
    in.game = 32;
    EXPECT_EQ(LayoutTable(in).SlotY[1][0], 7);
}

TEST(Layout, PokerStockLiesAtTheTableRow)
{
    LayoutInput in = Table(28);
    in.pileCount[0] = in.pileCount[1] = 5;
    ExpectSpots(LayoutTable(in), {{8, 0, 499, 119}, {8, 2, 501, 121}, {0, 4, 433, 297}, {1, 4, 433, 7}});
    ExpectSpots(LayoutTable(Table(28, kLargeClientWidth, kLargeClientHeight)), {{8, 0, 1510, 319}});
}

TEST(Layout, NineLaysFourSuitRowsAndMovesTheHandsOut)
{
    const TableLayout t = LayoutTable(Table(26));
    ExpectSpots(t, {{2, 3, 192, 108}, {2, 0, 31, 108}, {2, 2, 101, 108}, {2, 8, 423, 108}, {5, 3, 192, 195}});
    EXPECT_EQ(t.TopRowY, 5);
    EXPECT_EQ(t.BottomRowY, 416 - 121);
    // A tall table spaces the rows 98 apart around the middle.
    const TableLayout large = LayoutTable(Table(26, kLargeClientWidth, kLargeClientHeight));
    ExpectSpots(large, {{2, 3, 581, 271}, {3, 3, 581, 369}});
}

TEST(Layout, KosynkaColumnsAndStock)
{
    // g = 16 at 635, 176 at 1920; columns g + k (g + 71).
    ExpectSpots(LayoutTable(Table(61)), {{0, 0, 16, 10}, {0, 2, 16, 10}, {0, 3, 18, 12}, {0, 23, 28, 22},
                                         {1, 0, 103, 10}, {3, 9, 277, 10}, {7, 0, 16, 122}, {13, 5, 538, 122}});
    ExpectSpots(LayoutTable(Table(61, kLargeClientWidth, kLargeClientHeight)), {{6, 0, 1658, 10}, {13, 0, 1658, 122}});
}

TEST(Layout, SpiderColumnsAndStockStacks)
{
    // Narrow: ten columns of W / 10 with no gap; the stock and the completed runs 170 above the bottom.
    ExpectSpots(LayoutTable(Table(kSpider)),
                {{0, 0, 0, 10}, {9, 0, 567, 10}, {11, 0, 504, 305}, {11, 49, 548, 305}, {12, 3, 33, 305}});
    // Wide: 71-pixel columns and a gap of (W − 710) / 11.
    ExpectSpots(LayoutTable(Table(kSpider, kLargeClientWidth, kLargeClientHeight)),
                {{0, 0, 110, 10}, {9, 0, 1739, 10}, {11, 10, 1569, 910}});
}

TEST(Layout, FourHandedTables)
{
    // King: X = 25, Y = 1 in the default window; eight-card hands 26 apart from 155 in.
    const TableLayout king = LayoutTable(Table(43));
    ExpectSpots(king, {{0, 0, 180, 304}, {0, 2, 232, 304}, {1, 1, 25, 61}, {2, 0, 180, 1}, {3, 0, 522, 35}});
    ExpectSpots(king, {{4, 0, 276, 202}, {4, 1, 203, 131}, {4, 2, 276, 103}, {4, 3, 350, 131}});
    // The heap of taken tricks rises 2 pixels after slot 0 and after every third slot.
    ExpectSpots(king, {{9, 0, 389, 153}, {9, 1, 391, 155}, {9, 3, 391, 155}, {9, 4, 393, 157}, {9, 31, 411, 175},
                       {9, 51, 411, 175}});
    EXPECT_EQ(king.TrumpIconX[0], 463);
    EXPECT_EQ(king.TrumpIconY[0], 35);

    const TableLayout hearts = LayoutTable(Table(42));
    ExpectSpots(hearts, {{0, 0, 153, 304}, {0, 1, 173, 304}, {4, 0, 277, 202}});
    EXPECT_EQ(hearts.TrumpIconX[0], -100);  // out of sight

    const TableLayout seats = LayoutTable(Table(45));
    EXPECT_EQ(seats.TrumpIconX[0], 123);
    EXPECT_EQ(seats.TrumpIconY[0], 338);
    EXPECT_EQ(seats.TrumpIconX[3], 544);
    EXPECT_EQ(seats.TrumpIconY[3], 338);

    ExpectSpots(LayoutTable(Table(43, kLargeClientWidth, kLargeClientHeight)), {{0, 0, 823, 606}, {4, 2, 919, 405}});
}

TEST(Layout, TakenTricksFlyOffTheTableOnEverySide)
{
    for (int game = 42; game <= 45; ++game) {
        for (const auto& [w, h] : {std::pair{kDefaultClientWidth, kDefaultClientHeight},
                                   std::pair{kLargeClientWidth, kLargeClientHeight}, std::pair{3824, 2101}}) {
            const TableLayout t = LayoutTable(Table(game, w, h));
            SCOPED_TRACE(testing::Message() << game << " at " << w << " x " << h);
            // Toward players 0 … 3: below, left, above, right, wholly outside the client area.
            EXPECT_GE(t.SlotY[5][0], h);
            EXPECT_LE(t.SlotX[6][0] + 71, 0);
            EXPECT_LE(t.SlotY[7][0] + 96, 0);
            EXPECT_GE(t.SlotX[8][0], w);
            // ... and each along its player's trick line.
            EXPECT_EQ(t.SlotX[5][0], t.SlotX[4][0]);
            EXPECT_EQ(t.SlotY[6][0], t.SlotY[4][1]);
            EXPECT_EQ(t.SlotX[7][0], t.SlotX[4][2]);
            EXPECT_EQ(t.SlotY[8][0], t.SlotY[4][3]);
        }
    }
}

TEST(Layout, ThousandTalonAndScorePlaces)
{
    const TableLayout t = LayoutTable(Table(33));
    ExpectSpots(t, {{0, 0, 161, 292}, {0, 11, 491, 292}, {1, 0, 19, 10}, {2, 0, 319, 10}, {13, 1, 172, 292}});
    // Cramped: the open talon card sits just above hand 0.
    ExpectSpots(t, {{6, 0, 247, 196}, {6, 1, 205, 107}, {6, 2, 287, 107}});
    ExpectSpots(t, {{7, 0, 362, 263}, {7, 1, 152, 107}, {7, 2, 362, 107}});
    ExpectSpots(t, {{16, 0, 251, 675}, {17, 0, 109, -200}, {18, 0, 409, -200}});
    // The hidden twin packs its hands 25 apart.
    EXPECT_EQ(LayoutTable(Table(46)).SlotX[0][1], 186);
}

TEST(Layout, DamagedPileCountsStayInsideTheTables)
{
    LayoutInput in = Table(0);
    in.pileCount[0] = 52;
    in.pileCount[1] = 52;
    const TableLayout full = LayoutTable(in);
    for (int damaged : {53, 1000, INT_MAX}) {
        in.pileCount[0] = damaged;
        in.pileCount[1] = damaged;
        const TableLayout t = LayoutTable(in);
        EXPECT_EQ(t.SlotX, full.SlotX) << damaged;
        EXPECT_EQ(t.SlotY, full.SlotY) << damaged;
    }
    in.pileCount[0] = in.pileCount[1] = INT_MIN;
    const TableLayout empty = LayoutTable(in);
    EXPECT_EQ(empty.SlotX[0][0], 0);

    TableLayout t = full;
    SyncHandSlots(t, 0, 2, 1000, -1);
    EXPECT_EQ(t.SlotX, full.SlotX);
    EXPECT_EQ(RowX(full, 1000, 1), full.RowStart[52] + full.RowStep[52]);
    EXPECT_EQ(TableStepFor(full, 53), full.TableStep[26]);
    EXPECT_EQ(TableStepFor(full, -3), full.TableStep[0]);
    EXPECT_EQ(RoadStepFor(full, 1000), full.RoadStep[26]);
}

TEST(Layout, DominoBoneyardKeepsItsScatter)
{
    CosmeticRandom random(7);
    const ScatterOffsets offsets = DrawScatterOffsets(random);
    bool anyMoved = false;
    for (int k = 0; k < kSlotCount; ++k) {
        EXPECT_GE(offsets.dx[k], -9);
        EXPECT_LE(offsets.dx[k], 9);
        EXPECT_GE(offsets.dy[k], -9);
        EXPECT_LE(offsets.dy[k], 9);
        anyMoved = anyMoved || offsets.dx[k] != 0 || offsets.dy[k] != 0;
    }
    EXPECT_TRUE(anyMoved);

    LayoutInput in = Table(29);
    in.scatter = &offsets;
    for (const auto& [w, h] : {std::pair{kDefaultClientWidth, kDefaultClientHeight},
                               std::pair{kLargeClientWidth, kLargeClientHeight}}) {
        in.clientWidth = w;
        in.clientHeight = h;
        const TableLayout t = LayoutTable(in);
        for (int k = 0; k < kSlotCount; ++k) {
            EXPECT_EQ(t.SlotX[9][k], t.RowStart[1] + offsets.dx[k]);
            EXPECT_EQ(t.SlotY[9][k], t.MiddleY + 20 + offsets.dy[k]);
        }
    }
}

// Every game number, including the unused and unknown ones, at sizes from nothing to beyond 4K:
// the rules stay in 32 bits and every place stays within reach of the window. The longest reach
// is the 52-card fan of game 72, 1020 pixels whatever the width.
TEST(Layout, EveryGameStaysInSaneBoundsAtEverySize)
{
    constexpr int kReach = 1500;
    const std::pair<int, int> sizes[] = {{0, 0},
                                         {632 - kFrameWidth, 471 - kFrameHeight},
                                         {kDefaultClientWidth, kDefaultClientHeight},
                                         {1024, 768},
                                         {kLargeClientWidth, kLargeClientHeight},
                                         {3840, 2160},
                                         {100000, 100000}};
    for (const auto& [w, h] : sizes) {
        for (int game = -1; game <= 99; ++game) {
            for (int players = 2; players <= 6; players += 4) {
                for (int variant = 0; variant <= 1; ++variant) {
                    LayoutInput in = Table(game, w, h);
                    in.players = players;
                    in.variant = variant;
                    in.netRole = NetClient;
                    in.pileCount.fill(52);
                    const TableLayout t = LayoutTable(in);
                    SCOPED_TRACE(testing::Message() << "game " << game << " at " << w << " x " << h);
                    const int W = t.OuterWidth, H = t.OuterHeight;
                    ASSERT_LE(W, kMaxClientSide + kFrameWidth);
                    for (int n = 0; n < kRowTableSize; ++n) {
                        ASSERT_GE(t.RowStart[n], 0);
                        ASSERT_GE(t.RowStep[n], 0);
                    }
                    for (int k = 0; k < kTableStepSize; ++k) {
                        ASSERT_GE(t.TableStep[k], 0);
                        ASSERT_GE(t.RoadStep[k], 0);
                    }
                    for (int p = 0; p < kPileCount; ++p) {
                        for (int s = 0; s < kSlotCount; ++s) {
                            ASSERT_GE(t.SlotX[p][s], -kReach) << p << "/" << s;
                            ASSERT_LE(t.SlotX[p][s], W + kReach) << p << "/" << s;
                            ASSERT_GE(t.SlotY[p][s], -kReach) << p << "/" << s;
                            ASSERT_LE(t.SlotY[p][s], H + kReach) << p << "/" << s;
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace tamlo
