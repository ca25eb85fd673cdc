#include "game_module.h"

#include "session.h"
#include "table_scene.h"

namespace tamlo {

TableLayout GameModule::Layout(const LayoutInput& input) const
{
    return StartLayout(MeasureTable(input));
}

// A game without its own composition shows every present card of the grid face up at its
// place: enough to see a layout before the game's drawing exists.
void GameModule::Compose(const Session& session, TableScene& scene) const
{
    const int design = session.settings.Get(DeckFaceSet);
    for (int pile = 0; pile < kPileCount; ++pile)
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (session.table.IsPresent(pile, slot))
                scene.AddCard(CardPicture{static_cast<std::int16_t>(FaceImage(session.table.CardCodeAt(pile, slot), design))},
                              session.layout.SlotX[pile][slot], session.layout.SlotY[pile][slot]);
}

GameControlSet GameModule::Controls(const Session& session) const
{
    return {VisibleControlsFor(session.gameNumber), 0};
}

ControlPlacement GameModule::PlaceControls(const Session& session, const ControlContext& context) const
{
    return PlaceGameControls(session.layout, context);
}

GameStatusFacts GameModule::StatusFacts(const Session&) const
{
    return {};
}

}  // namespace tamlo
