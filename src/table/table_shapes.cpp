/*
 * Computes the pixel layout of the table shapes that the game rows share. LayoutSharedShape
 * measures the window, starts a layout and branches on the row's layout shape. The frame path lays
 * the stock, then the seats and held-back cards if the row asks for them, then the row's
 * arrangement, and finally syncs the hand slots unless the row places its own. Later steps read
 * positions that earlier ones wrote (stock slots, seat slots, row starts), so the order of these
 * calls matters. Some arrangements also move TopRowY and BottomRowY for the steps after them.
 */
#include "table_shapes.h"

#include <algorithm>
#include <utility>

#include "game_table.h"
#include "layout_kit.h"
#include "session.h"

namespace tamlo {

namespace {

// The four-handed trick games: each player's trick card relative to slot 0 of his hand, with
// a deck of 52 cards and with one of 32.
constexpr std::array<PixelOffset, 4> kTrickShift = {{{124, -102}, {178, 96}, {124, 102}, {-172, 96}}};
// Only players 0 and 2 differ between the decks: their hands start 27 pixels further right with 32
// cards (o 155 against 128), and the shift is 28 smaller, so the trick card lands at nearly the
// same x: 128 + 124 = 252 and 155 + 96 = 251.
constexpr std::array<PixelOffset, 4> kTrickShiftShortDeck = {{{96, -102}, {178, 96}, {96, 102}, {-172, 96}}};

// Targets beyond the table edges toward which taken tricks fly.
constexpr int kOffTable = 400;

using A = TableArrangement;

constexpr int kStockDrift = 30;  // the sideways stock grows by one pixel a card up to this

void LayStock(TableLayout& t, const TableMeasures& f, A arrangement)
{
    const bool heapGame = arrangement == A::SquaredHeap;
    const bool inTheMiddle = arrangement == A::OpenStock || arrangement == A::Boneyard;
    const bool openAtBase = heapGame || inTheMiddle;
    const bool twoTrumps = arrangement == A::TwoTrumps;
    // The stock's x is scaled from the width: a width of 800 gives 8000000 / 12711 = 629.
    int s = 10000 * f.W / 12711;
    // The divisor changes at a height of 600: 600 gives 200, while 599 gives 5990 / 31 = 193.
    int top = f.H >= 600 ? 10 * f.H / 30 : 10 * f.H / 31;
    if (heapGame) {
        // In the heap game the stock sits 13 pixels right of the third place of the four-place
        // row, on the middle line.
        s = t.RowStart[4] + 2 * t.RowStep[4] + 13;
        top = t.MiddleY;
    }
    if (inTheMiddle)
        top = t.MiddleY;

    // Slot 0, the open trump, sits 13 pixels right of the stack unless the stock is open at its
    // base, and it always lies on the middle line.
    Put(t, 8, 0, openAtBase ? s : s + 13, t.MiddleY);
    for (int k = 1; k < kSlotCount; ++k) {
        // Even slots get one more pixel, so the drift grows by two every second card: slot 1
        // drifts 0, slots 2 and 3 drift 2, slots 4 and 5 drift 4, and from slot 30 on every slot
        // drifts 30.
        const int drift = k >= kStockDrift ? kStockDrift : k - 1 + (k % 2 == 0 ? 1 : 0);
        // With two trumps the stack spreads only sideways, one pixel above top.
        Put(t, 8, k, s + drift, twoTrumps ? top - 1 : top + drift);
    }
    if (twoTrumps)
        Put(t, 8, 1, t.SlotX[8][0], t.SlotY[8][2] + 9);

    // Slot 2 anchors the icons because slot 1 may have been moved just above; both icons share an
    // x 31 right of it.
    t.TrumpIconX[0] = t.TrumpIconX[1] = t.SlotX[8][2] + 31;
    t.TrumpIconY[0] = t.SlotY[8][2] - 27;
    t.TrumpIconY[1] = t.SlotY[8][2] + 68;
    // Each side sees its own trump in the same place.
    if (twoTrumps && f.netRole == NetClient) {
        // Only the y values swap, so the client sees the same two places with the trumps
        // exchanged.
        std::swap(t.SlotY[8][0], t.SlotY[8][1]);
        std::swap(t.TrumpIconY[0], t.TrumpIconY[1]);
    }
}

void LaySeatsAndHeldBack(TableLayout& t, const TableMeasures& f)
{
    const int players = f.players;
    if (players > 2) {
        // Seats exist only with more than two players: players 1 … players - 1 take consecutive
        // places of the row sized for that many seats.
        const int seats = players - 1;
        for (int p = 1; p < players; ++p) {
            const int x = t.RowStart[seats] + (p - 1) * t.RowStep[seats];
            for (int s = 0; s < kSlotCount; ++s)
                Put(t, p, s, x, t.TopRowY + 8 - 2 * std::min(s, 5));
        }
    }
    // The held-back cards peep in from the right edge, or hang above the seats.
    for (int k = 0; k < 3; ++k) {
        // Player 0's three held-back cards lie 5 pixels apart at the right edge, on the bottom
        // row.
        Put(t, 9, k, f.W - 30 + 5 * k, t.BottomRowY);
        if (players == 2)
            Put(t, 9, 3 + k, f.W - 30 + 5 * k, t.TopRowY);
        else
            Put(t, 9, 3 + k, t.SlotX[1][0], t.SlotY[1][6] - 101 - 5 * k);
    }
    // Players 2 and up reuse player 1's three heights (slots 3 … 5 of pile 9) over their own
    // seat's x.
    for (int p = 2; p < players; ++p)
        for (int k = 0; k < 3; ++k)
            Put(t, 9, 3 * p + k, t.SlotX[p][0], t.SlotY[9][3 + k]);
}

// Four suit rows between the hands, and the hands pushed to the edges.
void LaySuitRows(TableLayout& t, const TableMeasures& f)
{
    // g is the free height between the two rows of hands, less one card.
    const int g = t.BottomRowY - t.TopRowY - 96;
    int first = t.TopRowY + 101;
    int gap = (g - 106) / 3;
    // A small gap spreads the four rows evenly: g 300 gives first at TopRowY + 101 and rows 64
    // apart, while g 500 gives first at TopRowY + 157 and rows 98 apart.
    if (g - 10 > 390) {
        first = t.TopRowY + 96 + (g - 378) / 2;
        gap = 98;
    }
    // Slot 3 lies at the row start; the lower slots step left and the higher ones right, and every
    // slot from 8 on lies on slot 8.
    constexpr std::array<int, 9> kSlotShift = {-161, -126, -91, 0, 91, 126, 161, 196, 231};
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < kSlotCount; ++k)
            Put(t, 2 + r, k, t.RowStart[3] + kSlotShift[std::min<int>(k, kSlotShift.size() - 1)], first + r * gap);
    // The hands move to the edges only after the suit rows have been placed from the old TopRowY;
    // the steps after this read the new values.
    t.TopRowY = 5;
    t.BottomRowY = f.CH - 121;
}

void LayFrameArrangement(TableLayout& t, const TableMeasures& f, A arrangement)
{
    switch (arrangement) {
        case A::SquaredHeap:
            for (int k = 0; k < kSlotCount; ++k)
                Put(t, 6, k, t.RowStart[4] + t.RowStep[4] - 13 + 2 * (k / 2), t.MiddleY);
            break;
        case A::SuitRows:
            LaySuitRows(t, f);
            break;
        case A::Boneyard:
            for (int k = 0; k < kSlotCount; ++k) {
                // Without a scatter table every boneyard slot lies on the same spot.
                const int dx = f.scatter ? f.scatter->dx[k] : 0;
                const int dy = f.scatter ? f.scatter->dy[k] : 0;
                Put(t, 9, k, t.RowStart[1] + dx, t.MiddleY + 20 + dy);
            }
            break;
        case A::TrickRows: {
            // The height left after three card heights (288) is split into thirds; the two rows of
            // eight lie one third inside the hands, and their slots past 7 stack on slot 7.
            const int g = (t.BottomRowY - t.TopRowY - 288) / 3;
            Fan(t, 6, t.RowStart[3], t.TopRowY + g + 96, 32, 0, 1, 8);
            Fan(t, 7, t.RowStart[3], t.BottomRowY - g - 96, 32, 0, 1, 8);
            Fan(t, 9, t.RowStart[2] + 20, f.H / 3 - 15, 56, 0, 1, 2);
            break;
        }
        case A::FourCardRowsFromThird:
        case A::FourCardRowsFromFourth: {
            const int x = arrangement == A::FourCardRowsFromThird ? t.RowStart[3] : t.RowStart[4];
            const int step = t.RowStep[4];
            // Piles 6 and 7 take the height of the stock's slot 0, so LayStock must already have
            // run, as it does in LayoutSharedShape.
            Fan(t, 0, x, t.BottomRowY, step, 0, 1, 4);
            Fan(t, 1, x, t.TopRowY, step, 0, 1, 4);
            Fan(t, 6, x + 2, t.SlotY[8][0], step, 0, 1, 4);
            Fan(t, 7, x + 12, t.SlotY[8][0] + 48, step, 0, 1, 4);
            break;
        }
        case A::WideTable:
            // TableX is the middle of the twelve-place row, less 36, about half of a 71-pixel
            // card.
            t.TableX = 12 * t.RowStep[12] / 2 + t.RowStart[12] - 36;
            t.MiddleY = (t.BottomRowY - t.TopRowY - 96) / 2 + t.TopRowY + 32;
            break;
        case A::RowOfTwenty:
            // The row's top that LayRowOfTwenty answers is not needed here.
            LayRowOfTwenty(t, f);
            break;
        default:
            break;
    }
}

// Three hands and the talon.
void LayThousand(TableLayout& t, const TableMeasures& f, A arrangement)
{
    // The width left over after two opponents' hands of 281 pixels is split into three equal gaps:
    // CW 1000 gives c = 146, so hand 1 starts at 146, hand 2 at 573 and ends at 854, leaving 146
    // on the right.
    const int c = (f.CW - 562) / 3;
    const int step = arrangement == A::NarrowHands ? 25 : 30;
    const std::array<PixelOffset, 3> origin = {{{(f.CW - 296) / 2, f.CH - 124}, {c, 10}, {2 * c + 281, 10}}};
    for (int h = 0; h < 3; ++h) {
        Fan(t, h, origin[h].dx, origin[h].dy, step, 0, 1, 12);
        // The taken cards of piles 13 … 15 fan 11 pixels apart from the hand's own origin.
        Fan(t, 13 + h, origin[h].dx, origin[h].dy, 11, 0, 1, 32);  // taken cards
        // Piles 16 … 18 lie off the table, player 0's below the window and the others' above it.
        PutPile(t, 16 + h, t.SlotX[h][3], h == 0 ? f.H + 200 : -200);
    }

    // The talon between the opponents' hands and the human player's.
    const int x1 = t.SlotX[0][1];
    const int hand0Y = t.SlotY[0][0];
    const int hand1Bottom = t.SlotY[1][0] + 96;
    const int g = hand0Y - hand1Bottom;
    // With room for two cards the talon and open card are centred in the gap; otherwise the talon
    // sits just below hand 1. For example g 300 gives talonY = hand1Bottom + 54.
    const int talonY = g < 193 ? t.SlotY[1][0] + 97 : hand1Bottom + (g - 192) / 2;
    const int space = hand0Y - (talonY + 96);
    // The open card sits right above hand 0 when less than a card's height is left; otherwise it
    // goes below the talon with a gap of at most 10.
    const int openY = space < 97 ? hand0Y - 96 : talonY + 96 + std::min(10, (space - 96) / 2);
    Put(t, 6, 0, x1 + 56, openY);
    Put(t, 6, 1, x1 + 14, talonY);
    Put(t, 6, 2, x1 + 96, talonY);
    // Pile 7 holds the places of the score labels.
    Put(t, 7, 0, t.SlotX[6][2] + 75, t.SlotY[6][0] + 67);
    Put(t, 7, 1, t.SlotX[6][1] - 53, t.SlotY[6][1]);
    Put(t, 7, 2, t.SlotX[6][2] + 75, t.SlotY[6][2]);
}

// Two squared heaps.
void LayTwoHeaps(TableLayout& t, const TableMeasures& f)
{
    const int x = f.W / 2 - 46;
    // Each heap moves 2 pixels down and right for every four cards: pile 1 lies near the top, pile
    // 0 near the bottom.
    Fan(t, 1, x, (10 * f.H / 42 - 96) / 2, 2, 2, 4);
    Fan(t, 0, x, (f.CH - 10 * f.H / 16 - 115) / 3 + 10 * f.H / 16, 2, 2, 4);
    // The two played piles lie 61 pixels apart on either side of the heaps' x, a third of the way
    // down.
    PutPile(t, 6, x - 31, f.H / 3);
    PutPile(t, 7, x + 30, f.H / 3);
}

// Two long rows.
void LayTwoLongRows(TableLayout& t, const TableMeasures& f)
{
    const int x = (f.W - 530) / 2;
    const int y1 = (1000 * f.H / 4284 - 76) / 2;
    const int y0 = (f.CH - 1000 * f.H / 1200 - 115) / 3 + 1000 * f.H / 1624 + 20;
    Fan(t, 1, x, y1, 27, 0, 1, 19);
    Fan(t, 0, x, y0, 27, 0, 1, 19);
    // The arithmetic reduces to the midpoint of the two rows' tops: y0 400 and y1 100 give 400 +
    // 96 - 246 = 250.
    PutPile(t, 6, t.SlotX[1][8], y0 + 96 + (y1 - y0 - 192) / 2);
}

// The four-handed games; hands of eight cards with a deck of 32.
void LayFourHands(TableLayout& t, const TableMeasures& f, const GameRow& row)
{
    const bool eightCards = row.deck.cards == 32;
    const int x = (f.CW - 568) / 2;
    const int y = (f.CH - 384) / 2 - 15;
    const int o = eightCards ? 155 : 128;
    const int s = eightCards ? 26 : 20;
    // Hands 0 and 2 fan across the bottom and the top, hands 1 and 3 fan down the left and right
    // sides; slots past 13 stack on slot 13.
    Fan(t, 0, x + o, y + 303, s, 0, 1, 14);
    Fan(t, 1, x, y + 34, 0, s, 1, 14);
    Fan(t, 2, x + o, y, s, 0, 1, 14);
    Fan(t, 3, x + 497, y + 34, 0, s, 1, 14);

    const auto& trick = eightCards ? kTrickShiftShortDeck : kTrickShift;
    // Pile 4 holds the trick, slot j for player j's card.
    for (int j = 0; j < 4; ++j)
        Put(t, 4, j, t.SlotX[j][0] + trick[j].dx, t.SlotY[j][0] + trick[j].dy);

    const int heapX = t.SlotX[0][8];
    // As in LayTwoLongRows, this works out to the midpoint between hand 2's top and hand 0's top.
    const int heapY = t.SlotY[2][0] + 96 + (t.SlotY[0][0] - t.SlotY[2][0] - 192) / 2;
    for (int k = 0; k < kSlotCount; ++k) {
        // The heap moves 2 pixels after every third card: slot 0 moves 1, slots 1 … 3 move 3, and
        // slots from 31 on stay at 1 + 22 = 23.
        const int shift = 1 + StepAfterMultiples(std::min(k, 31), 3, 2);
        Put(t, 9, k, heapX + shift, heapY + shift);
    }

    // Off-table targets in client coordinates, so they stay off the table wherever the window is.
    PutPile(t, 5, t.SlotX[4][0], f.H + kOffTable);
    // The other three targets lie off the left, top and right edges, each in line with that seat's
    // trick card.
    PutPile(t, 6, -kOffTable, t.SlotY[4][1]);
    PutPile(t, 7, t.SlotX[4][2], -kOffTable);
    PutPile(t, 8, f.W + kOffTable, t.SlotY[4][3]);

    const int y0 = t.SlotY[0][0], y2 = t.SlotY[2][0];
    switch (row.table) {
        case A::NoTrumpIcon:
            // A position of -100 keeps the icon off the table.
            t.TrumpIconX[0] = t.TrumpIconY[0] = -100;  // no trump to show
            break;
        case A::TrumpAfterEighth:
            t.TrumpIconX[0] = t.SlotX[2][8] + 75;
            t.TrumpIconY[0] = y2 + 34;
            break;
        case A::TrumpAfterTwelfth:
            t.TrumpIconX[0] = t.SlotX[2][12] + 85;
            t.TrumpIconY[0] = y2 + 34;
            break;
        default: {
            // Without a fixed place, each of the four seats gets its own icon next to its hand.
            const std::array<PixelOffset, 4> seat = {{{t.SlotX[1][0] + 98, y0 + 34},
                {t.SlotX[1][0] + 98, y2 + 34}, {t.SlotX[2][8] + 75, y2 + 34}, {t.SlotX[3][0] + 22, y0 + 34}}};
            for (int p = 0; p < 4; ++p) {
                t.TrumpIconX[p] = seat[p].dx;
                t.TrumpIconY[p] = seat[p].dy;
            }
            break;
        }
    }
}

}  // namespace

int LayRowOfTwenty(TableLayout& t, const TableMeasures& f)
{
    // The row is centred in the height left between the hands, less 116 more: TopRowY 10 and
    // BottomRowY 500 give 106 + 139 = 245.
    const int y = t.TopRowY + 96 + (t.BottomRowY - t.TopRowY - 116 - 96) / 2;
    Fan(t, 2, (f.W - 580) / 2, y, 26, 0, 1, 20);
    return y;
}

TableLayout LayoutSharedShape(const LayoutInput& input)
{
    // The measures decide everything below; StartLayout supplies the rows every table has, which
    // the shape code reads and overwrites.
    const TableMeasures f = MeasureTable(input);
    TableLayout t = StartLayout(f);
    const GameRow& row = GameRowFor(f.game);
    // A shape without a case keeps StartLayout's layout unchanged.
    switch (row.layout) {
        case LayoutShape::Frame:
            LayStock(t, f, row.table);
            if (row.Has(GameFlag::SeatsAndHeldBack))
                LaySeatsAndHeldBack(t, f);
            LayFrameArrangement(t, f, row.table);
            if (!row.Has(GameFlag::OwnHandPlaces))
                SyncHandSlots(t, f.game, f.players, f.count[0], f.count[1]);
            break;
        case LayoutShape::Thousand: LayThousand(t, f, row.table); break;
        case LayoutShape::TwoHeaps: LayTwoHeaps(t, f); break;
        case LayoutShape::TwoLongRows: LayTwoLongRows(t, f); break;
        case LayoutShape::FourHands: LayFourHands(t, f, row); break;
        default: break;
    }
    return t;
}

}  // namespace tamlo
