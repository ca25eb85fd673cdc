/*
 * Builds the session's deck and first layout, and lays the table out from window size, game,
 * variant, players, network role and pile count.
 */
#include "session.h"


namespace tamlo {

Session::Session(const Clock& clock, TableView& view, SettingsStore& store)
    : Services(clock, view, store)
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
    // The stored setting counts players beyond two, so 0 lays out two.
    input.players = settings.Get(DurakPlayersMinusTwo) + 2;
    input.netRole = netRole;
    input.pileCount = table.pileCount;
    layout = Game().Layout(input);
}

GameModule& Session::Game() const
{
    static GameModule none;
    GameModule* game = CurrentGame();
    return game ? *game : none;
}

}  // namespace tamlo
