/*
 * Works out what the pointer is over at a Durak table and fills PointerTarget for the shared
 * pointer handling. The hand row is tried first. Failing that, kind-specific table areas are
 * tested in turn: the attack and defence rows when beaten cards return, kind Armenian's stock, and
 * kind Believe's last face-down defence card. Each area is placed from the layout's table origin
 * with fixed card sizes and offsets. The first hit returns, and the module's HitTest only forwards
 * here.
 */
#include "durak_pointer.h"

#include <algorithm>

#include "durak_module.h"
#include "hand_row.h"
#include "layout.h"

namespace tamlo {

namespace {

constexpr int kCardWidth = 71;
constexpr int kCardHeight = 96;
// The defence row is drawn shifted right and down from the attack row by these amounts.
constexpr int kDefenceOffsetX = 3;
constexpr int kDefenceOffsetY = 48;

}  // namespace

int DurakHitTest(const Session& session, const DurakModule& durak, int x, int y, PointerTarget& target)
{
    const CardTable& table = session.table;
    const TableLayout& layout = session.layout;
    const DurakRules& rules = durak.rules;
    const DurakState& state = durak.state;

    const int slot = HandRowHitTest(session, x, y, target);
    if (slot >= 0) {
        // In Magadan a card with a nonzero mark is closed; the target is cleared before its hover
        // slot is returned.
        if (rules.kind == KindMagadan && table.marks[0][slot] != 0)
            target.Reset();  // a closed card cannot be taken
        return target.hoverSlot;
    }

    // The beaten cards go back to their owner: a click on the table acts like the Move button.
    if (rules.kind <= 21 && rules.returnBeaten && !rules.network && state.firstMover != 0) {
        const int rows[] = {DurakAttack, DurakDefence};
        for (int pile : rows) {
            // The count is held within 0 … kSlotCount before it sets the step and bounds the scan.
            const int count = std::clamp(table.pileCount[pile], 0, kSlotCount);
            const int step = TableStepFor(layout, count);
            const int left = layout.TableX + (pile == DurakDefence ? kDefenceOffsetX : 0);
            const int top = layout.MiddleY + (pile == DurakDefence ? kDefenceOffsetY : 0);
            // The scan runs from the last card down, so when the step is narrower than a card, the
            // later card wins where two overlap.
            for (int i = count - 1; i >= 0; --i) {
                if (StrictlyInside(left + i * step, top, kCardWidth, kCardHeight, x, y)) {
                    target.targetPile = pile;
                    target.targetSlot = i;
                    target.hoverSlot = i;
                    target.handCursor = true;
                    return target.hoverSlot;
                }
            }
        }
    }

    // Armenian's stock responds only when the attack row is empty and at least two stock cards
    // remain.
    if (rules.kind == KindArmenian && table.pileCount[DurakAttack] == 0 && table.pileCount[DurakStock] > 1) {
        const int stockCards = table.pileCount[DurakStock];
        // The box swaps the card's width and height and grows by one unit per stock card; with 10
        // cards it is 106 wide by 81 high.
        if (StrictlyInside(layout.SlotX[DurakStock][1], layout.SlotY[DurakStock][1], kCardHeight + stockCards,
                           kCardWidth + stockCards, x, y)) {
            target.hoverSlot = kStockHit;
            target.handCursor = true;
            return target.hoverSlot;
        }
    }

    // Only the last defence card can be hit here, and only while it is face down and not yet
    // revealed.
    if (rules.kind == KindBelieve) {
        const int last = table.pileCount[DurakDefence] - 1;
        if (last >= 0 && last < kSlotCount && state.faceDown[last] && !state.revealed[last]) {
            // The step follows the attack row's count, so the box lines up with the attack card it
            // answers.
            const int step = TableStepFor(layout, table.pileCount[DurakAttack]);
            if (StrictlyInside(layout.TableX + kDefenceOffsetX + last * step, layout.MiddleY + kDefenceOffsetY,
                               kCardWidth, kCardHeight, x, y)) {
                target.targetPile = DurakDefence;
                target.targetSlot = last;
                target.hoverSlot = last;
                target.handCursor = true;
            }
        }
    }
    // If no table area matched, the hoverSlot left by the hand-row test is returned.
    return target.hoverSlot;
}

int DurakModule::HitTest(const Session& session, int x, int y, PointerTarget& target) const
{
    return DurakHitTest(session, *this, x, y, target);
}

}  // namespace tamlo
