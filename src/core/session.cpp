#include "session.h"

#include "table_scene.h"

namespace tamlo {

Session::Session(const Clock& clock, TableView& view, SettingsStore& store)
    : clock(&clock), view(&view), store(&store), random(clock)
{
    BuildDeck(table.deck);
    Relayout();
}

void Session::Relayout()
{
    LayoutInput input;
    input.clientWidth = clientWidth;
    input.clientHeight = clientHeight;
    input.game = gameNumber;
    input.variant = gameVariant;
    input.players = settings.Get(DurakPlayersMinusTwo) + 2;
    input.netRole = netRole;
    input.pileCount = table.pileCount;
    layout = LayoutTable(input);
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

}  // namespace tamlo
