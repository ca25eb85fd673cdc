/*
 * Helpers for a press on the table: taking an undo point, choosing the picture of the pack's back,
 * and finding the laid card under the pointer. The hit test walks the session layout's slot
 * rectangles against the table's pile counts, from the last pile and the last slot backwards, so
 * the card drawn on top wins.
 */
#include "pile_press.h"

#include "game_snapshot.h"
#include "session.h"

namespace tamlo {

void TakeUndoPoint(Session& session)
{
    // The flag is set whether or not a snapshot is actually saved.
    session.undoStepExists = true;
    if (session.snapshotsKept)
        SaveSnapshot(session, SourceUndo);
}

CardPicture PackBack(const Session& session)
{
    // The settings' back picture is an offset from kBackImageBase.
    return CardPicture{static_cast<std::int16_t>(kBackImageBase + session.settings.CardBackPicture())};
}

bool HitLaidCard(const Session& session, int x, int y, std::span<const int> piles, PointerTarget& target)
{
    const TableLayout& layout = session.layout;
    for (auto pile = piles.rbegin(); pile != piles.rend(); ++pile) {
        // Only slots 0 … pileCount - 1 are tested, the highest first, so this expects a pile's
        // cards to fill its lowest slots.
        for (int slot = session.table.pileCount[*pile] - 1; slot >= 0; --slot) {
            const int left = layout.SlotX[*pile][slot], top = layout.SlotY[*pile][slot];
            if (x >= left && x < left + kCardWidth && y >= top && y < top + kCardHeight) {
                target.targetPile = *pile;
                target.targetSlot = slot;
                target.handCursor = true;
                return true;
            }
        }
    }
    return false;
}

}  // namespace tamlo
