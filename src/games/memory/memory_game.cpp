/*
 * Rules of Memory on the card table, plus a computer player. A slot's mark of 0 means face down
 * and any other value means face up. PressMemory resolves the previous attempt before turning the
 * new card, so a mismatched pair stays visible until the next press. MemoryPlayer remembers card
 * codes it has seen via Look and picks its next slot from them.
 */
#include "memory_game.h"

#include <algorithm>

namespace tamlo {

namespace {

bool FaceDown(const CardTable& table, int slot)
{
    return table.IsPresent(kMemoryGrid, slot) && table.marks[kMemoryGrid][slot] == 0;
}

}  // namespace

int MemoryCardCount(int variant)
{
    return variant == 1 ? kDeckSize : 36;
}

void DealMemory(CardTable& table, int variant)
{
    // Strips (kDeckSize − count) / 4 ranks: 16 / 4 = 4 for variant 0, leaving six to ace, and 0
    // for variant 1.
    StripRanksBelow(table.deck, (kDeckSize - MemoryCardCount(variant)) / 4);
    for (int slot = 0; slot < MemoryCardCount(variant); ++slot) {
        table.DealToSlot(kMemoryGrid, slot);
        table.marks[kMemoryGrid][slot] = 0;
    }
    table.Recount();
}

bool MayTurnMemory(const CardTable& table, const MemoryState& state, int slot)
{
    return !state.over && slot >= 0 && slot < kSlotCount && FaceDown(table, slot);
}

// A matched pair leaves turned at 2 until the next press. That press then finds equal ranks, turns
// nothing back and simply starts a new attempt.
MemoryPress PressMemory(CardTable& table, MemoryState& state, int slot)
{
    MemoryPress press;
    press.slot = slot;
    auto& marks = table.marks[kMemoryGrid];
    if (state.turned == 2) {
        const int a = state.picked[0], b = state.picked[1];
        if (table.RankAt(kMemoryGrid, a) != table.RankAt(kMemoryGrid, b)) {
            marks[a] = 0;
            marks[b] = 0;
            press.turnedBack = true;
            press.hidden = {a, b};
            // The penalty is floored at 0. For example, a score of 1 minus 2 gives 0.
            state.score = std::max(0, state.score - kMemoryMissPoints);
        }
        state.turned = 0;
        state.picked = {-1, -1};
    }
    marks[slot] = 1;
    state.picked[state.turned] = slot;
    ++state.turned;
    // Only the second card of an attempt can score, and only when its rank equals the first's.
    // That adds kMemoryMatchPoints.
    if (state.turned == 2 && state.picked[0] != slot &&
        table.RankAt(kMemoryGrid, state.picked[0]) == table.RankAt(kMemoryGrid, slot)) {
        press.matched = true;
        state.score += kMemoryMatchPoints;
    }
    return press;
}

bool MemoryFinished(const CardTable& table)
{
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (FaceDown(table, slot))
            return false;
    return true;
}

// Entries for cards since turned back are kept, which is how the player remembers hidden cards.
void MemoryPlayer::Look(const CardTable& table)
{
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (table.IsPresent(kMemoryGrid, slot) && table.marks[kMemoryGrid][slot] != 0)
            seen_[slot] = table.CardCodeAt(kMemoryGrid, slot);
}

int MemoryPlayer::Next(const CardTable& table, const MemoryState& state) const
{
    // Card codes are suit × kRankCount + rank. An unseen first card holds −1 here, whose remainder
    // is −1, so it matches no known card.
    const auto rankOf = [this](int slot) { return seen_[slot] % kRankCount; };
    // The rank to complete: the first card of an open attempt; else any known pair lying face down.
    if (state.turned == 1) {
        const int first = state.picked[0];
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (slot != first && FaceDown(table, slot) && seen_[slot] >= 0 && rankOf(slot) == rankOf(first))
                return slot;
    } else {
        // The lower slot of a known face-down pair is returned. Its partner is found by the branch
        // above on the next call, once the first card is open.
        for (int a = 0; a < kSlotCount; ++a) {
            if (!FaceDown(table, a) || seen_[a] < 0)
                continue;
            for (int b = a + 1; b < kSlotCount; ++b)
                if (FaceDown(table, b) && seen_[b] >= 0 && rankOf(a) == rankOf(b))
                    return a;
        }
    }
    // Falls back to the first unseen face-down card, then to the first known one, and returns −1
    // when no card lies face down.
    int known = -1;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!FaceDown(table, slot))
            continue;
        if (seen_[slot] < 0)
            return slot;
        if (known < 0)
            known = slot;
    }
    return known;
}

}  // namespace tamlo
