#include <array>

#include "shedding.h"

namespace tamlo {

namespace {

constexpr int kHuman = 0;
constexpr int kComputer = 1;
constexpr int kLowestRank = Six;  // 36 cards: six … ace

bool Holds(const CardTable& table, int player, int suit, int rank)
{
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (table.IsPresent(player, slot) && table.SuitAt(player, slot) == suit && table.RankAt(player, slot) == rank)
            return true;
    return false;
}

int SlotOf(const CardTable& table, int player, int suit, int rank)
{
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (table.IsPresent(player, slot) && table.SuitAt(player, slot) == suit && table.RankAt(player, slot) == rank)
            return slot;
    return -1;
}

bool RowHas(const CardTable& table, int suit, int slot)
{
    return slot >= 0 && slot < kNineRowSlots && table.IsPresent(kNineFirstRow + suit, slot);
}

}  // namespace

bool EightsMayLay(Card card, Card top, int suit)
{
    if (!card.present)
        return false;
    if (!top.present)
        return true;
    return card.rank == Eight || card.suit == suit || card.rank == top.rank;
}

Card EightsTop(const CardTable& table)
{
    const int count = table.pileCount[kSheddingHeap];
    return count > 0 && count <= kSlotCount ? table.grid[kSheddingHeap][count - 1] : Card{};
}

int EightsComputerSlot(const CardTable& table, int suit)
{
    const Card top = EightsTop(table);
    const int count = table.pileCount[kComputer];
    if (!top.present)
        return count > 0 ? count - 1 : -1;  // it opens with its last card
    for (int slot = count - 1; slot >= 0; --slot) {
        const Card card = table.grid[kComputer][slot];
        if (card.present && card.rank != Eight && (card.suit == suit || card.rank == top.rank))
            return slot;
    }
    for (int slot = 0; slot < count; ++slot)
        if (table.IsPresent(kComputer, slot) && table.RankAt(kComputer, slot) == Eight)
            return slot;
    return -1;
}

int EightsComputerOrder(const CardTable& table)
{
    std::array<bool, kSuitCount> held{};
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (table.IsPresent(kHuman, slot))
            held[table.SuitAt(kHuman, slot)] = true;
    for (int suit = 0; suit < kSuitCount; ++suit)
        if (!held[suit])
            return suit;
    return -1;
}

// A nine goes to its row's middle: the nine of diamonds opens, the others follow it. Any other
// card needs its row's neighbour one rank nearer the nine, and an empty place of its own.
bool NineTarget(const CardTable& table, bool started, int player, int slot, NinePlace& place)
{
    if (player < 0 || player > 1 || slot < 0 || slot >= kSlotCount || !table.IsPresent(player, slot))
        return false;
    const Card card = table.grid[player][slot];
    const int at = card.rank - kLowestRank;
    if (at < 0 || at >= kNineRowSlots || RowHas(table, card.suit, at))
        return false;
    if (card.rank == Nine) {
        if (started == (card.suit == Diamonds))
            return false;
    } else if (!RowHas(table, card.suit, at < kNineSlot ? at + 1 : at - 1)) {
        return false;
    }
    place = NinePlace{kNineFirstRow + card.suit, at};
    return true;
}

bool NineAnyTarget(const CardTable& table, bool started, int player)
{
    NinePlace place;
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (NineTarget(table, started, player, slot, place))
            return true;
    return false;
}

int NineComputerSlot(const CardTable& table, bool started, NinePlace& place)
{
    const int count = table.pileCount[kComputer];
    // 1. A six or an ace with a place.
    for (int slot = 0; slot < count; ++slot) {
        const int rank = table.RankAt(kComputer, slot);
        if ((rank == Six || rank == Ace) && NineTarget(table, started, kComputer, slot, place))
            return slot;
    }
    // 2. Downwards: the seven under a lying eight, when the six that follows it is held too.
    for (int suit = 0; suit < kSuitCount; ++suit) {
        if (!RowHas(table, suit, kNineSlot) || !RowHas(table, suit, Eight - kLowestRank) ||
            RowHas(table, suit, Seven - kLowestRank) || !Holds(table, kComputer, suit, Six))
            continue;
        const int slot = SlotOf(table, kComputer, suit, Seven);
        if (slot >= 0 && NineTarget(table, started, kComputer, slot, place))
            return slot;
    }
    // 3. Upwards: the next card of a row when at least two of its cards up to the ace are held.
    for (int suit = 0; suit < kSuitCount; ++suit) {
        if (!RowHas(table, suit, kNineSlot))
            continue;
        int empty = kNineSlot + 1;
        while (empty < kNineRowSlots && RowHas(table, suit, empty)) ++empty;
        if (empty == kNineRowSlots)
            continue;
        int held = 0;
        for (int at = empty; at < kNineRowSlots; ++at) held += Holds(table, kComputer, suit, at + kLowestRank) ? 1 : 0;
        const int slot = SlotOf(table, kComputer, suit, empty + kLowestRank);
        if (held >= 2 && slot >= 0 && NineTarget(table, started, kComputer, slot, place))
            return slot;
    }
    // 4. The first nine with a place; 5. the first other card with one.
    for (const bool nines : {true, false})
        for (int slot = 0; slot < count; ++slot)
            if ((table.RankAt(kComputer, slot) == Nine) == nines && NineTarget(table, started, kComputer, slot, place))
                return slot;
    return -1;
}

}  // namespace tamlo
