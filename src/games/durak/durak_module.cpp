/*
 * These are the lighter hooks of DurakModule: layout, the move menu, the control key, resorting,
 * the control set, the status-bar facts and the seat count. Most pass the module itself to shared
 * helpers, which read its rules and state from it. ControlKey is the only one here that changes
 * the module's state, setting the transfer lock; the others only read the trumps, the attacker and
 * the card sharp check.
 */
#include "durak_module.h"

#include <algorithm>

#include "kind_traits.h"
#include "settings_catalogue.h"
#include "table_shapes.h"

namespace tamlo {

TableLayout DurakModule::Layout(const LayoutInput& input) const
{
    return LayoutSharedShape(input);
}

bool DurakModule::MoveMenuEnabled(const Session& session, MoveMenuItem item) const
{
    // Any item other than Choose is treated as Change.
    return item == MoveMenuChoose ? ChooseEnabled(session, *this) : ChangeEnabled(session, *this);
}

void DurakModule::MoveMenuClick(Session& session, MoveMenuItem item)
{
    if (item == MoveMenuChoose)
        ChooseClick(session, *this);
    else
        ChangeClick(session, *this);
}

void DurakModule::ControlKey(Session&)
{
    state.transferLock = true;
}

void DurakModule::Resort(Session& session)
{
    // The order is rebuilt on each call from the game number, the trumps now in state, the card
    // sharp flag and the session's settings.
    SortAllHands(session.table, HandOrder{session.gameNumber, state.trumps, state.sharperCheckRunning,
                                          HandOrderSettingsFrom(session.settings)});
}

GameControlSet DurakModule::Controls(const Session& session) const
{
    GameControlSet controls = GameModule::Controls(session);
    // "Выбрать" covers face down or chooses the cards that "Менять" exchanges.
    const KindTraits& traits = TraitsOf(session.gameNumber);
    if (traits.faceDownCover || traits.exchangeWithStock)
        controls.extras |= ExtraMoveMenu;
    return controls;
}

GameStatusFacts DurakModule::StatusFacts(const Session& session) const
{
    GameStatusFacts facts;
    // The seat after the attacker speaks; when that is the human, the last seat does.
    int seat = NextPlayerWithCards(session.table, rules, state.firstMover);
    // Seat 0 (the human) or any out-of-range answer falls back to the last seat. With 4 players,
    // seat 0 becomes 3; max keeps the result at least 1.
    if (seat <= 0 || seat >= rules.players)
        seat = std::max(1, rules.players - 1);
    // Styles are stored per seat from DurakStyleFirst, with seat 1 at offset 0, so seat 3 reads
    // DurakStyleFirst + 2.
    facts.speakerStyle = session.settings.Get(DurakStyleFirst + seat - 1);
    facts.stockPile = DurakStock;
    facts.stockCount = session.table.pileCount[DurakStock];
    // The reserve count is filled only for two-deck kinds; otherwise it keeps its default.
    if (TraitsOf(session.gameNumber).twoDecks)
        facts.reserveCount = session.table.pileCount[DurakReserve];
    return facts;
}

int DurakModule::Seats(const Session&) const
{
    return rules.players;
}

}  // namespace tamlo
