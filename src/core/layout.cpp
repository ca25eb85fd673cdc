#include "layout.h"

#include <algorithm>
#include <utility>

#include "catalogue.h"
#include "random.h"
#include "session.h"

namespace tamlo {

namespace {

// RowStart[n] = 10 W / start, RowStep[n] = 10 W / step.
struct RowDivisors {
    std::int16_t start;
    std::int16_t step;
};

// clang-format off
constexpr std::array<RowDivisors, kRowTableSize> kRowDivisors = {{
    { 23,  75}, { 23,  75}, { 27,  75}, { 33,  75}, { 42,  75}, { 54,  80}, { 83,  80}, {171,  80},  //  0 …  7
    {700,  85}, {700, 100}, {700, 110}, {700, 125}, {700, 135}, {700, 150}, {700, 160}, {700, 170},  //  8 … 15
    {700, 185}, {800, 200}, {800, 210}, {800, 220}, {800, 240}, {800, 250}, {800, 260}, {800, 270},  // 16 … 23
    {800, 280}, {800, 290}, {800, 310}, {800, 320}, {800, 320}, {800, 340}, {800, 340}, {800, 360},  // 24 … 31
    {600, 376}, {600, 380}, {600, 408}, {600, 408}, {600, 430}, {600, 440}, {600, 460}, {600, 470},  // 32 … 39
    {600, 480}, {600, 490}, {600, 500}, {600, 510}, {600, 530}, {600, 530}, {600, 530}, {600, 540},  // 40 … 47
    {600, 580}, {600, 590}, {600, 590}, {600, 600}, {600, 600},                                      // 48 … 52
}};
// clang-format on

// Up to six attacks the table steps are fixed; from the seventh on 10 W / divisor.
constexpr int kUnsqueezedAttacks = 7;
constexpr std::array<std::int16_t, kTableStepSize - kUnsqueezedAttacks> kTableStepDivisors = {
    95, 110, 125, 140, 155, 173, 187, 200, 219, 236, 254, 269, 280, 290, 310, 320, 340, 360, 370, 380};
constexpr std::array<std::int16_t, kTableStepSize - kUnsqueezedAttacks> kRoadStepDivisors = {
    180, 210, 230, 260, 290, 320, 350, 380, 400, 430, 460, 480, 500, 530, 550, 580, 610, 650, 680, 700};

// The clock patience (70): piles 1 … 12 around the centre like the hours.
constexpr std::array<PixelOffset, 12> kClockHours = {{{81, -106}, {162, -53}, {243, 0}, {162, 53}, {81, 106},
    {0, 152}, {-81, 106}, {-162, 53}, {-243, 0}, {-162, -53}, {-81, -106}, {0, -152}}};

// The four-handed trick games: each player's trick card relative to slot 0 of his hand, with
// 52 cards (42, 44) and with 32 (43, 45).
constexpr std::array<PixelOffset, 4> kTrickShift = {{{124, -102}, {178, 96}, {124, 102}, {-172, 96}}};
constexpr std::array<PixelOffset, 4> kTrickShiftShortDeck = {{{96, -102}, {178, 96}, {96, 102}, {-172, 96}}};

// Targets beyond the table edges toward which taken tricks fly.
constexpr int kOffTable = 400;

constexpr int kTwoTrumps = 8;  // the Durak kind whose players have trumps of their own
constexpr int kStockDrift = 30;  // the sideways stock grows by one pixel a card up to this

struct Frame {
    int W, H, CW, CH;
    int game, variant, players, netRole;
    std::array<std::int32_t, kPileCount> count;
    const ScatterOffsets* scatter;
};

int ClampCount(int n) { return std::clamp(n, 0, kSlotCount); }

void Put(TableLayout& t, int pile, int slot, int x, int y)
{
    t.SlotX[pile][slot] = x;
    t.SlotY[pile][slot] = y;
}

// Slot k of the first `count` at (x, y) moved by (dx, dy) for every completed group of `per`
// slots before it; slots past `count` lie on the last of them, so a pile that outgrows its
// place stays where it ends.
void Fan(TableLayout& t, int pile, int x, int y, int dx, int dy, int per = 1, int count = kSlotCount)
{
    for (int k = 0; k < kSlotCount; ++k) {
        const int groups = std::min(k, count - 1) / per;
        Put(t, pile, k, x + groups * dx, y + groups * dy);
    }
}

void PutPile(TableLayout& t, int pile, int x, int y) { Fan(t, pile, x, y, 0, 0); }

// Slot 0 unshifted, then d more after slot 0 and after every slot numbered a multiple of `every`.
int StepAfterMultiples(int k, int every, int d) { return k == 0 ? 0 : ((k - 1) / every + 1) * d; }

// Game 78's stock, also used by 80 and 95.
void TenStepStack(TableLayout& t, int pile, int x, int y)
{
    for (int k = 0; k < kSlotCount; ++k) {
        const int shift = StepAfterMultiples(k, 10, 2);
        Put(t, pile, k, x + shift, y + shift);
    }
}

void LayRowTables(TableLayout& t, int W)
{
    for (int n = 0; n < kRowTableSize; ++n) {
        t.RowStart[n] = 10 * W / kRowDivisors[n].start;
        t.RowStep[n] = 10 * W / kRowDivisors[n].step;
    }
    for (int k = 0; k < kTableStepSize; ++k) {
        if (k < kUnsqueezedAttacks) {
            t.TableStep[k] = W / 8;
            t.RoadStep[k] = t.RowStep[13];
        } else {
            t.TableStep[k] = 10 * W / kTableStepDivisors[k - kUnsqueezedAttacks];
            t.RoadStep[k] = 10 * W / kRoadStepDivisors[k - kUnsqueezedAttacks];
        }
    }
}

void LayFrameRows(TableLayout& t, const Frame& f)
{
    const int W = f.W, H = f.H;
    t.TableX = W < 800 ? W / 60 : W < 1024 ? W / 40 : W < 1152 ? W / 30 : W / 25;
    const int a = 100 * H / 428;
    const int b = 100 * H / 162;
    t.TopRowY = (a - 96) / 2;
    t.BottomRowY = (f.CH - b - 115) / 3 + b + (H < 600 ? 2 : 0);
    t.MiddleY = (b - a - 144) / 4 + a;
}

void LayStock(TableLayout& t, const Frame& f)
{
    const int game = f.game;
    const bool heapGame = game == kDurakCzech || game == 25;
    const bool openAtBase = heapGame || (game >= 27 && game <= 29);
    int s = 10000 * f.W / 12711;
    int top = f.H >= 600 ? 10 * f.H / 30 : 10 * f.H / 31;
    if (heapGame) {
        s = t.RowStart[4] + 2 * t.RowStep[4] + 13;
        top = t.MiddleY;
    }
    if (game >= 27 && game <= 29)
        top = t.MiddleY;

    Put(t, 8, 0, openAtBase ? s : s + 13, t.MiddleY);
    for (int k = 1; k < kSlotCount; ++k) {
        const int drift = k >= kStockDrift ? kStockDrift : k - 1 + (k % 2 == 0 ? 1 : 0);
        Put(t, 8, k, s + drift, game == kTwoTrumps ? top - 1 : top + drift);
    }
    if (game == kTwoTrumps)
        Put(t, 8, 1, t.SlotX[8][0], t.SlotY[8][2] + 9);

    t.TrumpIconX[0] = t.TrumpIconX[1] = t.SlotX[8][2] + 31;
    t.TrumpIconY[0] = t.SlotY[8][2] - 27;
    t.TrumpIconY[1] = t.SlotY[8][2] + 68;
    // Each side sees its own trump in the same place.
    if (game == kTwoTrumps && f.netRole == NetClient) {
        std::swap(t.SlotY[8][0], t.SlotY[8][1]);
        std::swap(t.TrumpIconY[0], t.TrumpIconY[1]);
    }
}

void LaySeatsAndHeldBack(TableLayout& t, const Frame& f)
{
    const int players = f.players;
    if (players > 2) {
        const int seats = players - 1;
        for (int p = 1; p < players; ++p) {
            const int x = t.RowStart[seats] + (p - 1) * t.RowStep[seats];
            for (int s = 0; s < kSlotCount; ++s)
                Put(t, p, s, x, t.TopRowY + 8 - 2 * std::min(s, 5));
        }
    }
    // The held-back cards peep in from the right edge, or hang above the seats.
    for (int k = 0; k < 3; ++k) {
        Put(t, 9, k, f.W - 30 + 5 * k, t.BottomRowY);
        if (players == 2)
            Put(t, 9, 3 + k, f.W - 30 + 5 * k, t.TopRowY);
        else
            Put(t, 9, 3 + k, t.SlotX[1][0], t.SlotY[1][6] - 101 - 5 * k);
    }
    for (int p = 2; p < players; ++p)
        for (int k = 0; k < 3; ++k)
            Put(t, 9, 3 * p + k, t.SlotX[p][0], t.SlotY[9][3 + k]);
}

// Nine (26): four suit rows between the hands, and the hands pushed to the edges.
void LaySuitRows(TableLayout& t, const Frame& f)
{
    const int g = t.BottomRowY - t.TopRowY - 96;
    int first = t.TopRowY + 101;
    int gap = (g - 106) / 3;
    if (g - 10 > 390) {
        first = t.TopRowY + 96 + (g - 378) / 2;
        gap = 98;
    }
    constexpr std::array<int, 9> kSlotShift = {-161, -126, -91, 0, 91, 126, 161, 196, 231};
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < kSlotCount; ++k)
            Put(t, 2 + r, k, t.RowStart[3] + kSlotShift[std::min<int>(k, kSlotShift.size() - 1)], first + r * gap);
    t.TopRowY = 5;
    t.BottomRowY = f.CH - 121;
}

void LayFrameVariation(TableLayout& t, const Frame& f)
{
    switch (f.game) {
        case kDurakCzech:
        case 25:  // the squared heap
            for (int k = 0; k < kSlotCount; ++k)
                Put(t, 6, k, t.RowStart[4] + t.RowStep[4] - 13 + 2 * (k / 2), t.MiddleY);
            break;
        case 26:
            LaySuitRows(t, f);
            break;
        case 29:
            for (int k = 0; k < kSlotCount; ++k) {
                const int dx = f.scatter ? f.scatter->dx[k] : 0;
                const int dy = f.scatter ? f.scatter->dy[k] : 0;
                Put(t, 9, k, t.RowStart[1] + dx, t.MiddleY + 20 + dy);
            }
            break;
        case 30:
        case 31:
        case 32:
        case 34: {
            const int g = (t.BottomRowY - t.TopRowY - 288) / 3;
            Fan(t, 6, t.RowStart[3], t.TopRowY + g + 96, 32, 0, 1, 8);
            Fan(t, 7, t.RowStart[3], t.BottomRowY - g - 96, 32, 0, 1, 8);
            Fan(t, 9, t.RowStart[2] + 20, f.H / 3 - 15, 56, 0, 1, 2);
            break;
        }
        case 35:
        case 36: {
            const int x = f.game == 35 ? t.RowStart[3] : t.RowStart[4];
            const int step = t.RowStep[4];
            Fan(t, 0, x, t.BottomRowY, step, 0, 1, 4);
            Fan(t, 1, x, t.TopRowY, step, 0, 1, 4);
            Fan(t, 6, x + 2, t.SlotY[8][0], step, 0, 1, 4);
            Fan(t, 7, x + 12, t.SlotY[8][0] + 48, step, 0, 1, 4);
            break;
        }
        case 37:
            t.TableX = 12 * t.RowStep[12] / 2 + t.RowStart[12] - 36;
            t.MiddleY = (t.BottomRowY - t.TopRowY - 96) / 2 + t.TopRowY + 32;
            break;
        case 38:
        case 96: {
            const int y = t.TopRowY + 96 + (t.BottomRowY - t.TopRowY - 116 - 96) / 2;
            Fan(t, 2, (f.W - 580) / 2, y, 26, 0, 1, 20);
            if (f.game == 96) {
                Fan(t, 0, (f.W - 384) / 2, y, 96, 0, 1, 4);
                Fan(t, 3, (f.W - 455) / 2, y, 92, 0, 4, 20);
            }
            break;
        }
        default:
            break;
    }
}

// 1000 (33) and the hidden three-handed entry 46.
void LayThousand(TableLayout& t, const Frame& f)
{
    const int c = (f.CW - 562) / 3;
    const int step = f.game == 46 ? 25 : 30;
    const std::array<PixelOffset, 3> origin = {{{(f.CW - 296) / 2, f.CH - 124}, {c, 10}, {2 * c + 281, 10}}};
    for (int h = 0; h < 3; ++h) {
        Fan(t, h, origin[h].dx, origin[h].dy, step, 0, 1, 12);
        Fan(t, 13 + h, origin[h].dx, origin[h].dy, 11, 0, 1, 32);  // taken cards
        PutPile(t, 16 + h, t.SlotX[h][3], h == 0 ? f.H + 200 : -200);
    }

    // The talon between the opponents' hands and the human player's.
    const int x1 = t.SlotX[0][1];
    const int hand0Y = t.SlotY[0][0];
    const int hand1Bottom = t.SlotY[1][0] + 96;
    const int g = hand0Y - hand1Bottom;
    const int talonY = g < 193 ? t.SlotY[1][0] + 97 : hand1Bottom + (g - 192) / 2;
    const int space = hand0Y - (talonY + 96);
    const int openY = space < 97 ? hand0Y - 96 : talonY + 96 + std::min(10, (space - 96) / 2);
    Put(t, 6, 0, x1 + 56, openY);
    Put(t, 6, 1, x1 + 14, talonY);
    Put(t, 6, 2, x1 + 96, talonY);
    // Pile 7 holds the places of the score labels.
    Put(t, 7, 0, t.SlotX[6][2] + 75, t.SlotY[6][0] + 67);
    Put(t, 7, 1, t.SlotX[6][1] - 53, t.SlotY[6][1]);
    Put(t, 7, 2, t.SlotX[6][2] + 75, t.SlotY[6][2]);
}

// Drunkard and Propushchenka (39, 40): two squared heaps.
void LayTwoHeaps(TableLayout& t, const Frame& f)
{
    const int x = f.W / 2 - 46;
    Fan(t, 1, x, (10 * f.H / 42 - 96) / 2, 2, 2, 4);
    Fan(t, 0, x, (f.CH - 10 * f.H / 16 - 115) / 3 + 10 * f.H / 16, 2, 2, 4);
    PutPile(t, 6, x - 31, f.H / 3);
    PutPile(t, 7, x + 30, f.H / 3);
}

// Donkey (41): two long rows.
void LayTwoLongRows(TableLayout& t, const Frame& f)
{
    const int x = (f.W - 530) / 2;
    const int y1 = (1000 * f.H / 4284 - 76) / 2;
    const int y0 = (f.CH - 1000 * f.H / 1200 - 115) / 3 + 1000 * f.H / 1624 + 20;
    Fan(t, 1, x, y1, 27, 0, 1, 19);
    Fan(t, 0, x, y0, 27, 0, 1, 19);
    PutPile(t, 6, t.SlotX[1][8], y0 + 96 + (y1 - y0 - 192) / 2);
}

// The four-handed games: Hearts (42), King (43), Tuzatu (44) and Belka (45).
void LayFourHands(TableLayout& t, const Frame& f)
{
    const bool eightCards = f.game == 43 || f.game == 45;
    const int x = (f.CW - 568) / 2;
    const int y = (f.CH - 384) / 2 - 15;
    const int o = eightCards ? 155 : 128;
    const int s = eightCards ? 26 : 20;
    Fan(t, 0, x + o, y + 303, s, 0, 1, 14);
    Fan(t, 1, x, y + 34, 0, s, 1, 14);
    Fan(t, 2, x + o, y, s, 0, 1, 14);
    Fan(t, 3, x + 497, y + 34, 0, s, 1, 14);

    const auto& trick = eightCards ? kTrickShiftShortDeck : kTrickShift;
    for (int j = 0; j < 4; ++j)
        Put(t, 4, j, t.SlotX[j][0] + trick[j].dx, t.SlotY[j][0] + trick[j].dy);

    const int heapX = t.SlotX[0][8];
    const int heapY = t.SlotY[2][0] + 96 + (t.SlotY[0][0] - t.SlotY[2][0] - 192) / 2;
    for (int k = 0; k < kSlotCount; ++k) {
        const int shift = 1 + StepAfterMultiples(std::min(k, 31), 3, 2);
        Put(t, 9, k, heapX + shift, heapY + shift);
    }

    // Off-table targets in client coordinates, so they stay off the table wherever the window is.
    PutPile(t, 5, t.SlotX[4][0], f.H + kOffTable);
    PutPile(t, 6, -kOffTable, t.SlotY[4][1]);
    PutPile(t, 7, t.SlotX[4][2], -kOffTable);
    PutPile(t, 8, f.W + kOffTable, t.SlotY[4][3]);

    const int y0 = t.SlotY[0][0], y2 = t.SlotY[2][0];
    switch (f.game) {
        case 42:
            t.TrumpIconX[0] = t.TrumpIconY[0] = -100;  // no trump to show
            break;
        case 43:
            t.TrumpIconX[0] = t.SlotX[2][8] + 75;
            t.TrumpIconY[0] = y2 + 34;
            break;
        case 44:
            t.TrumpIconX[0] = t.SlotX[2][12] + 85;
            t.TrumpIconY[0] = y2 + 34;
            break;
        default: {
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

void LayKosynka(TableLayout& t, const Frame& f)
{
    const int g = (f.W - 497) / 8 - 1;
    const auto column = [g](int k) { return g + k * (g + 71); };
    for (int k = 0; k < kSlotCount; ++k) {
        const int lift = 2 * ((k + 1) / 4);
        Put(t, 0, k, g + lift, 10 + lift);
    }
    for (int p = 1; p <= 6; ++p)
        PutPile(t, p, column(p), 10);
    for (int p = 7; p <= 13; ++p)
        PutPile(t, p, column(p - 7), 122);
}

void LaySpider(TableLayout& t, const Frame& f)
{
    int c = f.W / 10;
    int gap = 0;
    if (c > 71) {
        c = 71;
        gap = (f.W - 710) / 11;
    }
    for (int p = 0; p <= 9; ++p)
        PutPile(t, p, gap + p * (gap + c), 10);
    for (int k = 0; k < kSlotCount; ++k) {
        Put(t, 11, k, t.SlotX[8][0] + 11 * (k / 10), f.H - 170);  // one stack per deal of ten
        Put(t, 12, k, t.SlotX[0][0] + 11 * k, f.H - 170);          // the completed runs
    }
}

// Memory of 36 cards (90 variant 0) and the mine-sweeper (91).
void LayNineByFour(TableLayout& t, const Frame& f)
{
    const int y0 = (f.H - 384) / 8;
    const int x0 = (f.W - 639) / 3;
    const int dx = x0 / 8 + (f.W < 660 ? 69 : 71);
    const int left = x0 < 0 ? 2 : x0;
    for (int k = 0; k < kSlotCount; ++k) {
        const int place = std::min(k, 35);
        Put(t, 0, k, left + (place % 9) * dx, y0 + (place / 9) * (y0 / 3 + 96));
    }
}

void LayMemoryOfFiftyTwo(TableLayout& t, const Frame& f)
{
    int y0 = (f.CH - 576) / 8, dy = (f.CH - 576) / 16 + 96;
    if (f.H < 660) {
        y0 = 5;
        dy = 96;
    }
    int x0 = (f.W - 710) / 3, dx = x0 / 9 + 71;
    if (f.W < 735) {
        x0 = 5;
        dx = 71;
    }
    for (int k = 0; k < kSlotCount; ++k)
        Put(t, 0, k, x0 + (k % 10) * dx, y0 + (k / 10) * dy);
}

// Seven rows of a pyramid, r + 1 cards in row r, in slots 0 … 27.
void Pyramid(TableLayout& t, int pile, int apexX, int y, int dx, int dy, int spread)
{
    int slot = 0;
    for (int r = 0; r < 7; ++r)
        for (int i = 0; i <= r; ++i)
            Put(t, pile, slot++, apexX - dx * r + spread * i, y + dy * r);
    for (; slot < kSlotCount; ++slot)
        Put(t, pile, slot, t.SlotX[pile][27], t.SlotY[pile][27]);
}

// Game 78's grid of twenty places, rows of five.
PixelOffset GridOfFive(int x0, int y0, int k) { return {x0 + 102 + 72 * (k % 5), y0 + 97 * (k / 5)}; }

void LayPatience(TableLayout& t, const Frame& f)
{
    const int W = f.W, H = f.H, CH = f.CH;
    // Most of the games stand in columns of a card and a gap c wide.
    const auto columns = [&t](int first, int last, int u, int step, int y) {
        for (int p = first; p <= last; ++p)
            PutPile(t, p, u + (p - first) * step, y);
    };
    switch (f.game) {
        case 62: {
            const int c = (W - 568) / 9, u = c - 1;
            for (int p = 5; p <= 12; ++p)
                Fan(t, p, u + (p - 5) * (c + 70), 118, 0, 18);
            Fan(t, 0, u + (t.SlotX[8][0] - u - 217) / 2, 10, 72, 0, 1, 4);
            for (int p = 1; p <= 4; ++p)
                PutPile(t, p, t.SlotX[p + 8][0], 10);
            break;
        }
        case 63: {
            const int x0 = std::max(0, (W - 710) / 2);
            for (int p = 0; p <= 9; ++p)
                Fan(t, p, x0 + 71 * p, (H - 336) / 7, 0, 48, 1, 6);
            break;
        }
        case 64: {
            const int x0 = (W - 273) / 2, y0 = (CH - 338) / 3;
            for (int p = 0; p <= 8; ++p)
                Fan(t, p, x0 + 96 * (p % 3), y0 + 121 * (p / 3), 2, 0, 1, 4);
            break;
        }
        case 65: {
            const int x0 = std::max(0, (W - 710) / 2);
            const int y0 = (H - 432) / 10, dy = std::min(CH / 7, 96);
            for (int k = 0; k < kSlotCount; ++k)
                Put(t, 0, k, x0 + 71 * (k % 10), y0 + dy * (k / 10));
            break;
        }
        case 66: {
            const int c = (W - 497) / 8, u = c - 1;
            for (int k = 0; k < kSlotCount; ++k) {
                const int e = k <= 8 ? 0 : k <= 16 ? 2 : 4;
                Put(t, 0, k, u + e, u + e);
            }
            PutPile(t, 1, u / 2 + u + 71, u);
            Pyramid(t, 3, W / 2 - 45, u, 35, 48, 80);
            break;
        }
        case 67: {
            const int x0 = (W - 384) / 2, y0 = (H - 338) / 5;
            for (int p = 0; p <= 3; ++p)
                Fan(t, p, x0 + 96 * p, y0, 2, 2, 10, 36);
            columns(4, 8, x0 - 50, 96, y0 + 136);
            columns(9, 12, x0, 96, y0 + 254);
            break;
        }
        case 68: {
            const int x0 = (W - 455) / 2;
            for (int p = 0; p <= 4; ++p)
                Fan(t, p, p == 0 ? x0 : x0 + 106 + 92 * (p - 1), H / 3 - 66, 2, 2, 12);
            break;
        }
        case 69: {
            const int x0 = (W - 384) / 2, y0 = H / 3 - 126;
            for (int p = 0; p <= 3; ++p)
                Fan(t, p, x0 + 96 * p, y0, p == 1 ? 0 : 2, p == 1 ? 0 : 2, 10);
            for (int p = 4; p <= 7; ++p)
                Fan(t, p, x0 + 96 * (p - 4), y0 + 121, 2, 2, 1, 5);
            break;
        }
        case 70: {
            const int xc = W / 2 - 38, yc = H / 3 - 4;
            Fan(t, 0, xc, yc, 2, 2, 1, 5);
            for (int p = 1; p <= 12; ++p)
                Fan(t, p, xc + kClockHours[p - 1].dx, yc + kClockHours[p - 1].dy, 2, 2, 1, 5);
            break;
        }
        case 71: {
            const int c = (W - 497) / 8, u = c - 1;
            for (int p = 0; p <= 3; ++p)
                PutPile(t, p, 2 * u + 71 + p * (c + 70), 10);
            for (int p = 4; p <= 11; ++p)
                Fan(t, p, u + (p - 4) * (c + 70), 115, 0, 15, 1, 14);
            Put(t, 11, 0, t.SlotX[11][0] - (c + 70), t.SlotY[11][0] + 101);
            break;
        }
        case 72:
        case 73: {
            const int n = f.game == 72 ? 10 : 9;
            const int v = (H - 384) / 8;
            const int g = W < 710 ? 0 : (W - 710) / 24;
            const int x0 = W < 710 ? 0 : (W - (71 * n + 9 * g)) / 2;
            for (int p = 0; p <= 4; ++p)
                Fan(t, p, x0, v + p * (v / 3 + 96), g + 71, 0, 1, n);
            const int b = t.SlotX[4][4];
            for (int k = 0; k < kSlotCount; ++k)
                t.SlotX[4][k] = b + 20 * k;
            break;
        }
        case 74:
        case 75: {
            const int x0 = (W - 455) / 2;
            for (int p = 1; p <= 3; ++p)
                PutPile(t, p, x0 + 116 + 106 * (p - 1), H / 3);
            PutPile(t, 4, t.SlotX[2][0], H / 3 - 124);
            PutPile(t, 5, t.SlotX[2][0], H / 3 + 124);
            if (f.game == 74)
                Fan(t, 0, x0, H / 3, 2, 2, 16);
            else
                Fan(t, 0, x0 - 10, t.SlotY[4][0], 2, 2, 16);
            PutPile(t, 6, t.SlotX[0][0], t.SlotY[1][0]);
            break;
        }
        case 76: {
            const int xc = W / 2 - 36, y0 = (H - 434) / 4 - 2;
            for (int p = 0; p <= 3; ++p)
                PutPile(t, p, xc, y0 + 101 * p);
            for (int i = 0; i < 4; ++i) {
                Fan(t, 4 + 2 * i, xc - 275, y0 + 101 * i, 14, 0, 1, 26);
                Fan(t, 5 + 2 * i, xc + 120, y0 + 101 * i, 14, 0, 1, 26);
            }
            break;
        }
        case 77: {
            const int x0 = (W - 384) / 2, y0 = (H - 434) / 4 - 2;
            Fan(t, 0, x0, y0, 2, 2, 6, 26);
            PutPile(t, 1, x0 + 133, y0);
            // Each tree: eleven rows, alternately one card in the middle and two at the sides.
            for (int tree = 0; tree < 2; ++tree) {
                const int pile = 2 + tree, x = x0 + 190 * tree;
                int slot = 0;
                for (int row = 0; row < 11; ++row) {
                    const int y = y0 + 110 + 24 * row;
                    if (row % 2 == 0) {
                        Put(t, pile, slot++, x + 41, y);
                    } else {
                        Put(t, pile, slot++, x, y);
                        Put(t, pile, slot++, x + 76, y);
                    }
                }
                for (; slot < kSlotCount; ++slot)
                    Put(t, pile, slot, t.SlotX[pile][15], t.SlotY[pile][15]);
            }
            break;
        }
        case 78: {
            const int x0 = (W - 560) / 2, y0 = (CH - 412) / 3;
            TenStepStack(t, 0, x0, y0 + 144);
            for (int k = 0; k < kSlotCount; ++k) {
                const PixelOffset at = GridOfFive(x0, y0, std::min(k, 19));
                Put(t, 1, k, at.dx, at.dy);
            }
            break;
        }
        case 79: {
            const int x0 = (W - 620) / 2, y = (CH - 292) / 3;
            Fan(t, 0, x0, y, 77, 0, 1, 8);
            for (int p = 1; p <= 8; ++p) {
                Fan(t, p, t.SlotX[0][p - 1], y + 100, 2, 2, 3, 12);
                Fan(t, p + 8, t.SlotX[p][0], y + 100 + 114, 2, 2, 4);
            }
            break;
        }
        case 80: {
            const int x0 = (W - 450) / 2, y0 = (CH - 384) / 3;
            for (int p = 3; p <= 6; ++p) {
                PutPile(t, p, x0 + 86 * (p - 3), y0);
                Fan(t, p + 4, x0 + 86 * (p - 3), y0 + 104, 0, 14);
            }
            TenStepStack(t, 1, t.SlotX[6][0] + 106, y0);
            break;
        }
        case 81: {
            const int x0 = (W - 170) / 2, y0 = (CH - 411) / 3;
            for (int p = 0; p <= 7; ++p)
                PutPile(t, p, p < 4 ? x0 : x0 + 91, y0 + 105 * (p % 4));
            for (int p = 8; p <= 15; ++p)
                for (int k = 0; k < kSlotCount; ++k)
                    Put(t, p, k, (p < 12 ? x0 - 170 : x0 + 224) + 36 * (k % 2), y0 + 105 * (p % 4));
            break;
        }
        case 82: {
            const int c = (W - 426) / 8, u = c - 1;
            for (int p = 0; p <= 17; ++p)
                Fan(t, p, u + (p % 6) * (c + 75), 126 + 106 * (p / 6), 15, 0, 1, 3);
            for (int p = 18; p <= 21; ++p)
                PutPile(t, p, t.SlotX[p - 17][0], 10);
            break;
        }
        case 83: {
            const int c = (W - 497) / 8, u = c - 1;
            for (int p = 7; p <= 13; ++p)
                Fan(t, p, u + (p - 7) * (c + 70), 125, 0, 30, 1, 5);
            Fan(t, 0, t.SlotX[9][0] + 36, 10, 2, 2, 4);
            Fan(t, 1, t.SlotX[10][0] + 36, 10, 2, 2, 4);
            break;
        }
        case 84:
        case 87: {
            const int c = (W - 497) / 8, u = c - 1;
            const int tableauY = f.game == 84 ? 125 : 115;
            Fan(t, 0, u, 10, 2, 2, f.game == 84 ? 10 : 8);
            for (int p = 0; p <= 6; ++p) {
                if (p > 0)
                    PutPile(t, p, u + p * (c + 70), 10);
                Fan(t, p + 7, u + p * (c + 70), tableauY, 0, f.game == 84 ? 0 : 15);
            }
            if (f.game == 84) {
                t.SlotX[1] = t.SlotX[0];
                t.SlotY[1] = t.SlotY[0];
            }
            break;
        }
        case 85: {
            const int x0 = std::max(0, (W - 639) / 2), y0 = (CH - 384) / 3;
            for (int k = 0; k < kSlotCount; ++k) {
                const int place = std::min(k, 23);
                Put(t, 2, k, x0 + 72 * (place % 8), y0 + 96 * (place / 8));
            }
            columns(5, 12, x0, 72, y0 + 288);
            Fan(t, 0, t.SlotX[12][0] + 72, t.SlotY[12][0], 2, 0, 10);
            break;
        }
        case 86: {
            const int c = (W - 639) / 10, u = c - 1;
            for (int p = 2; p <= 9; ++p) {
                PutPile(t, p, u + (p - 2) * (c + 70), 15);
                Fan(t, p + 8, u + (p - 2) * (c + 70), 125, 0, 15);
            }
            const int x = 2 * t.SlotX[9][0] - t.SlotX[8][0];
            Fan(t, 0, x, 15, 2, 2, 5);
            PutPile(t, 1, x, 125);
            break;
        }
        case 88: {
            const int c = (W - 426) / 7, u = c - 1;
            for (int p = 7; p <= 12; ++p)
                Fan(t, p, u + (p - 7) * (c + 70), 115, 0, 15);
            Fan(t, 1, t.SlotX[7][0], 10, 2, 2, 5, 16);
            for (int p = 3; p <= 6; ++p)
                PutPile(t, p, t.SlotX[p + 6][0], 10);
            break;
        }
        default:
            break;
    }
}

void LayFortune(TableLayout& t, const Frame& f)
{
    const int W = f.W, H = f.H;
    switch (f.game) {
        case 92: {
            Pyramid(t, 2, W / 2 - 45, (W - 497) / 8 - 1, 38, 48, 79);
            for (int k = 0; k < 5; ++k)
                Put(t, 1, k, t.SlotX[2][10 + k] - 6, t.SlotY[2][10 + k]);
            for (int k = 5; k < kSlotCount; ++k)
                Put(t, 1, k, t.SlotX[1][4], t.SlotY[1][4]);
            Fan(t, 0, t.SlotX[2][0], t.SlotY[2][0], 0, 2, 8, 27);
            break;
        }
        case 93:
        case 94:
        case 95: {
            const int x = (W - 71) / 2, y = H / 5;
            PutPile(t, 0, x, y);
            if (f.game == 93) {
                const int x0 = (W - 495) / 3;
                const int left = x0 < 0 ? 2 : x0;
                const int dx = x0 / 8 + 55;
                const int y0 = (H - 272) / 8;
                for (int k = 0; k < kSlotCount; ++k) {
                    const int place = std::min(k, 35), row = place / 9;
                    Put(t, 1, k, left + (row % 2 == 0 ? -18 : 18) + (place % 9) * dx, y0 + 68 * row);
                }
            } else if (f.game == 94) {
                const int x0 = (W - 639) / 3;
                const int dx = x0 / 8 + (W < 660 ? 69 : 71);
                const int left = x0 < 0 ? 2 : x0;
                for (int p = 1; p <= 9; ++p)
                    Fan(t, p, left + (p - 1) * dx, y, 2, 2, 1, 4);
                PutPile(t, 10, t.SlotX[9][0], t.SlotY[9][0] + 126);
            } else {
                // Game 78's table, its grid one pile a place.
                const int x0 = (W - 560) / 2, y0 = (f.CH - 412) / 3;
                TenStepStack(t, 1, x0, y0 + 144);
                for (int p = 2; p <= 18; ++p) {
                    const PixelOffset at = GridOfFive(x0, y0, p - 2);
                    PutPile(t, p, at.dx, at.dy);
                }
            }
            break;
        }
        case 97: {
            const int x0 = (W - 546) / 2, y0 = (f.CH - 338) / 3;
            for (int k = 0; k < 12; ++k)
                Put(t, 1, k, x0 + 96 * (k % 4), y0 + 121 * (k / 4));
            for (int k = 12; k < kSlotCount; ++k)
                Put(t, 1, k, t.SlotX[1][5] + 50, t.SlotY[1][5]);
            PutPile(t, 0, t.SlotX[1][5], t.SlotY[1][5]);
            break;
        }
        default:
            break;
    }
}

}  // namespace

TableLayout LayoutTable(const LayoutInput& input)
{
    Frame f{};
    f.CW = std::clamp(input.clientWidth, 0, kMaxClientSide);
    f.CH = std::clamp(input.clientHeight, 0, kMaxClientSide);
    f.W = f.CW + kFrameWidth;
    f.H = f.CH + kFrameHeight;
    f.game = input.game;
    f.variant = input.variant;
    f.players = std::clamp(input.players, 2, 6);
    f.netRole = input.netRole;
    for (int p = 0; p < kPileCount; ++p)
        f.count[p] = ClampCount(input.pileCount[p]);
    f.scatter = input.scatter;

    TableLayout t;
    t.OuterWidth = f.W;
    t.OuterHeight = f.H;
    t.ClientWidth = f.CW;
    t.ClientHeight = f.CH;
    LayRowTables(t, f.W);
    LayFrameRows(t, f);

    const GameRow& row = GameRowFor(f.game);
    switch (row.layout) {
        case LayoutShape::Frame:
            LayStock(t, f);
            if (row.Has(GameFlag::SeatsAndHeldBack))
                LaySeatsAndHeldBack(t, f);
            LayFrameVariation(t, f);
            if (!row.Has(GameFlag::OwnHandPlaces))
                SyncHandSlots(t, f.game, f.players, f.count[0], f.count[1]);
            break;
        case LayoutShape::Thousand: LayThousand(t, f); break;
        case LayoutShape::TwoHeaps: LayTwoHeaps(t, f); break;
        case LayoutShape::TwoLongRows: LayTwoLongRows(t, f); break;
        case LayoutShape::FourHands: LayFourHands(t, f); break;
        case LayoutShape::Kosynka: LayKosynka(t, f); break;
        case LayoutShape::Patience: LayPatience(t, f); break;
        case LayoutShape::Spider: LaySpider(t, f); break;
        case LayoutShape::Memory:
            if (f.variant == 1)
                LayMemoryOfFiftyTwo(t, f);
            else
                LayNineByFour(t, f);
            break;
        case LayoutShape::NineByFour: LayNineByFour(t, f); break;
        case LayoutShape::Fortune: LayFortune(t, f); break;
        case LayoutShape::None: break;
    }
    return t;
}

void SyncHandSlots(TableLayout& layout, int game, int players, int handCount0, int handCount1)
{
    const int n0 = ClampCount(handCount0);
    for (int i = 0; i < n0; ++i)
        Put(layout, 0, i, layout.RowStart[n0] + i * layout.RowStep[n0], layout.BottomRowY);
    if (players == 2 || GameHas(game, GameFlag::TopHandRow)) {
        const int n1 = ClampCount(handCount1);
        for (int j = 0; j < n1; ++j)
            Put(layout, 1, j, layout.RowStart[n1] + j * layout.RowStep[n1], layout.TopRowY);
    }
}

ScatterOffsets DrawScatterOffsets(CosmeticRandom& random)
{
    ScatterOffsets offsets;
    for (int k = 0; k < kSlotCount; ++k) {
        offsets.dx[k] = static_cast<std::int8_t>(random.Below(19) - 9);
        offsets.dy[k] = static_cast<std::int8_t>(random.Below(19) - 9);
    }
    return offsets;
}

int RowX(const TableLayout& layout, int count, int index)
{
    const int n = ClampCount(count);
    return layout.RowStart[n] + index * layout.RowStep[n];
}

int TableStepFor(const TableLayout& layout, int attacks)
{
    return layout.TableStep[std::clamp(attacks, 0, kTableStepSize - 1)];
}

int RoadStepFor(const TableLayout& layout, int attacks)
{
    return layout.RoadStep[std::clamp(attacks, 0, kTableStepSize - 1)];
}

}  // namespace tamlo
