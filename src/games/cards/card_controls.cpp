/*
 * Places and picks controls for the card games: PlaceCardGameControls starts from the shared
 * placement and changes only Burkozel's and King's cells. CardGameExtras maps a game number to its
 * button mask, and CardGameModule routes Controls and PlaceControls through both.
 */
#include "card_controls.h"

#include "card_deal.h"

namespace tamlo {

namespace {

constexpr int kScoreTableHeight = 260;  // the score table of the four-handed games

}  // namespace

ControlPlacement PlaceCardGameControls(const TableLayout& layout, const ControlContext& context)
{
    ControlPlacement placement = PlaceGameControls(layout, context);
    auto& c = placement.cells;
    if (context.game == GameBurkozel)
        c[PointsLeft] = (layout.SlotX[0][0] - 150) / 2;
    if (context.game == GameKing) {
        // A row of the score table for each contract in play, the table centred between the hands.
        const int y0 = layout.SlotY[0][0];
        const int y2 = layout.SlotY[2][0];
        placement.hktbHeight = 36 + 16 * context.kingContractsEnabled;
        // Centres the table between y2 and y0 + 96, e.g. y2 = 100, y0 = 500, height 116: 100 +
        // (596 − 100 − 116) / 2 = 290.
        c[HKTBTop] = y2 + (y0 + 96 - y2 - placement.hktbHeight) / 2;
        // Height exceeds 260 only from 15 contracts on (36 + 16 × 14 = 260).
        if (context.hktbVisible && placement.hktbHeight > kScoreTableHeight)
            c[MoveTop] += 6 * context.kingLateContractsEnabled;
    }
    return placement;
}

std::uint16_t CardGameExtras(int game)
{
    switch (game) {
    case GameOchko: return ExtraOchkoButtons;
    case GamePoker: return ExtraPokerButtons;
    case GameDeberts: return ExtraDebertsButtons;
    default: return 0;
    }
}

GameControlSet CardGameModule::Controls(const Session& session) const
{
    GameControlSet controls = GameModule::Controls(session);
    // OR keeps the module's shared extras; games outside the switch add 0.
    controls.extras |= CardGameExtras(session.gameNumber);
    return controls;
}

ControlPlacement CardGameModule::PlaceControls(const Session& session, const ControlContext& context) const
{
    return PlaceCardGameControls(session.layout, context);
}

}  // namespace tamlo
