#include "sorting.h"

#include <algorithm>

#include "game_table.h"
#include "live_settings.h"
#include "seats.h"

namespace tamlo {

namespace {

constexpr int kStashPile = 9;
constexpr int kExtraHandPile = 10;  // a hand beyond the six seats in some games

// Ranks strongest first.
using RankOrder = std::array<std::uint8_t, kRankCount>;
constexpr RankOrder kNatural{Ace, King, Queen, Jack, Ten, Nine, Eight, Seven, Six, Five, Four, Three, Two};
constexpr RankOrder kAceTen{Ace, Ten, King, Queen, Jack, Nine, Eight, Seven, Six, Five, Four, Three, Two};
constexpr RankOrder kJackNineTrumps{Jack, Nine, Ace, Ten, King, Queen, Eight, Seven, Six, Five, Four, Three, Two};
constexpr RankOrder kAceTenSevenTrumps{Ace, Ten, Seven, King, Queen, Jack, Nine, Eight, Six, Five, Four, Three, Two};

// A game's own strength of the cards: the order of the plain suits and of the trumps.
struct GameRankOrder {
    const RankOrder* plain;
    const RankOrder* trumps;
};

constexpr GameRankOrder RankOrderOf(HandRanks ranks)
{
    switch (ranks) {
        case HandRanks::AceTen: return {&kAceTen, &kAceTen};
        case HandRanks::JackNineTrumps: return {&kAceTen, &kJackNineTrumps};
        case HandRanks::AceTenSevenTrumps: return {&kAceTen, &kAceTenSevenTrumps};
        case HandRanks::Natural: break;
    }
    return {&kNatural, &kNatural};
}

// Place of each rank in a strongest-first order: 0 for the strongest.
using Seniority = std::array<std::uint8_t, kRankCount>;
constexpr Seniority SeniorityOf(const RankOrder& order)
{
    Seniority place{};
    for (int i = 0; i < kRankCount; ++i)
        place[order[i]] = static_cast<std::uint8_t>(i);
    return place;
}

bool IsSuitPermutation(const std::array<std::int32_t, kSuitCount>& order)
{
    std::array<bool, kSuitCount> seen{};
    for (const int suit : order) {
        if (suit < 0 || suit >= kSuitCount || seen[suit])
            return false;
        seen[suit] = true;
    }
    return true;
}

// One pass that moves each gap before the last card up by a slot; cards and marks travel together.
void CloseUpOnce(CardTable& table, int pile)
{
    int last = kSlotCount - 1;
    while (last > 0 && !table.IsPresent(pile, last)) --last;
    for (int slot = 0; slot < last; ++slot)
        if (!table.IsPresent(pile, slot))
            table.SwapSlotsWithMarks(pile, slot, slot + 1);
}

struct HeldCard {
    Card card;
    std::uint8_t mark;
    std::uint8_t place;  // 0 the senior end of the hand
};
// Places: the trump group's ranks, then the other cards' suit and rank.
constexpr int kPlaces = kRankCount + kSuitCount * kRankCount;

}  // namespace

HandOrderSettings HandOrderSettingsFrom(const LiveSettings& settings)
{
    HandOrderSettings order;
    std::array<std::int32_t, kSuitCount> suits{};
    for (int i = 0; i < kSuitCount; ++i)
        suits[i] = settings.Get(SuitOrderFirst + i);
    if (IsSuitPermutation(suits))
        order.suitOrder = suits;
    order.seniorRight = settings.Get(CardOrderSide) == 1;
    order.groupBySuits = settings.Get(SortBySuits) != 0;
    order.sortOrder = settings.Get(SortOrder);
    order.withTrump = settings.Get(SortWithTrump) != 0;
    return order;
}

void SortHand(CardTable& table, int pile, const HandOrder& order)
{
    const int game = order.game;
    const HandColumn& hand = GameRowFor(game).hand;
    if (hand.Has(HandTrait::TwoHandsOnly) && pile > 1)
        return;
    const bool keepsSlots = hand.Has(HandTrait::KeepsSlots);
    if (pile != kStashPile && !keepsSlots)
        CloseUpOnce(table, pile);

    int present = 0;
    int closed = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (table.IsPresent(pile, slot)) {
            ++present;
            closed += table.marks[pile][slot] != 0 ? 1 : 0;
        }
    }
    table.pileCount[pile] = present;
    if (pile >= kMaxPlayers && pile != kExtraHandPile)
        return;
    if (!hand.Has(HandTrait::ClosedCardsLead))
        closed = 0;

    const HandOrderSettings& display = order.display;
    int trumpGroup = kNoSuit;
    bool bySuit = false;
    if (pile == 0) {
        trumpGroup = display.withTrump ? order.trumps[0] : kNoSuit;
        bySuit = display.groupBySuits;
    } else {
        trumpGroup = hand.Has(HandTrait::OthersUngroupedTrumps) ? kNoSuit : order.trumps[1];
        bySuit = hand.Has(HandTrait::OthersBySuit);
    }
    if (order.sharperCheck)
        trumpGroup = kNoSuit;

    Seniority plain = SeniorityOf(kNatural);
    Seniority trumps = plain;
    if (display.sortOrder == SortOrderByGameRank) {
        const GameRankOrder own = RankOrderOf(hand.ranks);
        plain = SeniorityOf(*own.plain);
        trumps = SeniorityOf(*own.trumps);
    }
    std::array<int, kSuitCount> suitPlace{};
    for (int i = 0; i < kSuitCount; ++i)
        suitPlace[display.suitOrder[i]] = i;

    // The hand from its senior end: the trump group, then the rest by rank with ties in suit order,
    // or suit by suit. Equal cards (a game with two decks) keep their slot order.
    std::array<HeldCard, kSlotCount> held{};
    int count = 0;
    for (int slot = closed; slot < kSlotCount; ++slot) {
        if (!table.IsPresent(pile, slot))
            continue;
        const Card card = table.grid[pile][slot];
        int place = 0;
        if (card.suit == trumpGroup)
            place = trumps[card.rank];
        else if (bySuit)
            place = kRankCount + suitPlace[card.suit] * kRankCount + plain[card.rank];
        else
            place = kRankCount + plain[card.rank] * kSuitCount + suitPlace[card.suit];
        held[count] = HeldCard{card, table.marks[pile][slot], static_cast<std::uint8_t>(place)};
        ++count;
    }
    // A counting sort by place, which keeps equal cards in their slot order.
    std::array<std::uint8_t, kPlaces + 1> first{};
    for (int i = 0; i < count; ++i) ++first[held[i].place + 1];
    for (int place = 1; place <= kPlaces; ++place) first[place] += first[place - 1];
    std::array<HeldCard, kSlotCount> ordered{};
    for (int i = 0; i < count; ++i) ordered[first[held[i].place]++] = held[i];

    const bool fromRight = pile == 0 && display.seniorRight;
    for (int i = 0; i < count; ++i) {
        const int slot = fromRight ? closed + count - 1 - i : closed + i;
        table.grid[pile][slot] = ordered[i].card;
        table.marks[pile][slot] = ordered[i].mark;
    }
    // A mark left on an empty slot would pass to the next card moved there.
    for (int slot = closed + count; slot < kSlotCount; ++slot) {
        table.grid[pile][slot].present = 0;
        table.marks[pile][slot] = 0;
    }
}

void SortAllHands(CardTable& table, const HandOrder& order)
{
    for (int pile = 0; pile <= kExtraHandPile; ++pile)
        SortHand(table, pile, order);
}

}  // namespace tamlo
