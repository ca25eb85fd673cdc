#include "session.h"

namespace tamlo {

Session::Session(const Clock& clock, TableView& view, SettingsStore& store)
    : clock(&clock), view(&view), store(&store), random(clock)
{
    BuildDeck(table.deck);
}

}  // namespace tamlo
