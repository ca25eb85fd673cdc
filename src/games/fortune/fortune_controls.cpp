/*
 * Chooses which question edit a fortune game shows and where it sits. Controls adds one extras
 * flag by game number: game 95 gets its own edit, game 97 a rich edit, game 96 none, and any other
 * game the Piramidka edit. PlaceControls then sets the edit's left and top from the table layout's
 * slot positions.
 */
#include "fortune_module.h"

#include "session.h"

namespace tamlo {

namespace {

constexpr int kPyramid = kPiramidka;
constexpr int kRowsOfNine = kDuzhina;
constexpr int kRowAndFans = kMarriage;

}  // namespace

GameControlSet FortuneModule::Controls(const Session& session) const
{
    GameControlSet controls = GameModule::Controls(session);
    const int game = session.gameNumber;
    if (game == kNewFriend)
        controls.extras |= ExtraEditNewFriend;
    else if (game == kDestiny)
        controls.extras |= ExtraRichEditDestiny;
    else if (game != kRowAndFans)
        controls.extras |= ExtraEditPiramidka;
    return controls;
}

// The question edit sits under the fortune's cards.
ControlPlacement FortuneModule::PlaceControls(const Session& session, const ControlContext& context) const
{
    ControlPlacement placement = GameModule::PlaceControls(session, context);
    auto& c = placement.cells;
    const TableLayout& layout = session.layout;
    const int game = context.game;
    const int W = layout.OuterWidth;
    if (game == kPyramid) {
        // Game 92 places the edit right of pyramid slot [2][2], sharing out the table's remaining
        // width.
        c[FortuneEditLeft] = layout.SlotX[2][2] + 71 + (W - layout.SlotX[2][2] - 200) / 2;
        c[FortuneEditTop] = layout.SlotY[2][1] + 25;
        return placement;
    }
    const int y = game == kRowsOfNine ? layout.SlotY[1][30] : layout.SlotY[0][0];
    const int k = game == kRowsOfNine ? 86 : game == kNewFriend ? 153 : 126;
    c[FortuneEditLeft] = (W - 126) / 2;
    // Other games are centred horizontally. Vertically, the edit sits halfway down the height
    // below the reference row, lowered by a per-game offset k.
    c[FortuneEditTop] = (layout.ClientHeight - y - 117) / 2 + y + k;
    return placement;
}

}  // namespace tamlo
