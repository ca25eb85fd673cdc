#include "czech.h"

#include <array>

#include "compose.h"
#include "control_placement.h"
#include "deal.h"
#include "deal_show.h"
#include "game_snapshot.h"
#include "session.h"

namespace tamlo {

namespace {

// A total may go below 0 (variant 5 takes 30 off a winner who went out on a queen), and reaches
// at most a deal's worst penalty above 99 before the match ends.
constexpr int kMostCzechPoints = 9999;

// The suit-order panel of the main window, where the named suit is shown.
constexpr int kTrumpPanelWidth = 125;
constexpr int kTrumpPanelHeight = 60;
constexpr int kSuitPicture = 30;

using Field = SnapshotField<CzechModule>;
using namespace snapshot;

// The match and the turn, after the Durak state of the table (docs/snapshot.md).
constexpr std::array kCzechFields{
    Field{"kind 24: match points", PerGame(9, 0, 0), 2, 2, -kMostCzechPoints, kMostCzechPoints,
          [](const CzechModule& m, int i) { return m.czech.points[i]; },
          [](CzechModule& m, int i, int v) { m.czech.points[i] = v; }},
    Field{"kind 24: suit order due", PerGame(9, 1, 0), 1, 1, 0, 1,
          [](const CzechModule& m, int) { return m.czech.orderDue ? 1 : 0; },
          [](CzechModule& m, int, int v) { m.czech.orderDue = v != 0; }},
    Field{"kind 24: the human drew this turn", PerGame(9, 1, 1), 1, 1, 0, 1,
          [](const CzechModule& m, int) { return m.czech.humanDrew ? 1 : 0; },
          [](CzechModule& m, int, int v) { m.czech.humanDrew = v != 0; }},
    Field{"kind 24: a suit was ordered", PerGame(9, 1, 2), 1, 1, 0, 1,
          [](const CzechModule& m, int) { return m.czech.suitOrdered ? 1 : 0; },
          [](CzechModule& m, int, int v) { m.czech.suitOrdered = v != 0; }},
};

}  // namespace

void CzechModule::ResetMatch(Session&)
{
    czech.points = {};
}

void CzechModule::Deal(Session& session)
{
    durak.Deal(session);
    DurakState& state = durak.state;
    state.firstMover = CzechFirstMover(state.firstMover, state.previousGameHadLoser, session.random);
    state.defender = 1 - state.firstMover;
}

void CzechModule::PlayDeal(Session& session)
{
    DealShowInput input{durak.rules.players, durak.dealStyle};
    input.openCardFromBelow = true;  // its open card only, from below the window
    durak.dealStyle = ShowDeal(session, input);
    CzechStartPlay(session, *this);
}

// Durak's frame with hand 1 always in its row, the played cards as a squared heap under the named
// suit, no trump, and the whole stock as backs.
void CzechModule::Compose(const Session& session, TableScene& scene) const
{
    FrameInput in = DurakFrameInput(session, durak.rules, durak.state);
    in.options = FrameOptions{};
    in.options.opponentInRow = true;
    in.options.heapSquared = true;
    in.options.trumpShown = false;
    in.options.firstStockBack = 0;
    ControlContext context;
    context.game = session.gameNumber;
    const ControlPlacement placement = PlaceGameControls(session.layout, context);
    in.namedSuitX = placement.cells[TrumpLeft] + (kTrumpPanelWidth - kSuitPicture) / 2;
    in.namedSuitY = placement.cells[TrumpTop] + (kTrumpPanelHeight - kSuitPicture) / 2;
    ComposeFrame(in, scene);
}

void CzechModule::PointerUp(Session& session, int)
{
    CzechHumanCard(session, *this, session.pointer.hoverSlot);
}

void CzechModule::MoveButtonClick(Session& session)
{
    CzechMoveButton(session, *this);
}

void CzechModule::KeyPlayCard(Session& session, int slot, bool)
{
    CzechHumanCard(session, *this, slot);
}

GamePanelState CzechModule::Panel(const Session& session) const
{
    GamePanelState panel;
    panel.active = true;
    panel.orderDue = CzechOrderDue(session, *this);
    panel.suit = durak.state.trumps[0];
    panel.points = czech.points;
    return panel;
}

void CzechModule::PanelButton(Session& session, int button)
{
    TrumpButtonClick(session, *this, button);
}

std::array<std::int32_t, kMaxPlayers> CzechModule::Points(const Session&) const
{
    return {czech.points[0], czech.points[1]};
}

bool CzechModule::MatchGoesOn(Session& session, int result)
{
    return CzechMatchGoesOn(session, *this, result);
}

void CzechModule::SaveState(const Session& session, SnapshotBytes& bytes) const
{
    durak.SaveState(session, bytes);
    WriteFields<CzechModule>(kCzechFields, *this, bytes);
}

bool CzechModule::CheckState(const Session& session, const SnapshotBytes& bytes) const
{
    return durak.CheckState(session, bytes) && FieldsInRange<CzechModule>(kCzechFields, bytes);
}

void CzechModule::LoadState(Session& session, const SnapshotBytes& bytes)
{
    durak.LoadState(session, bytes);
    ReadFields<CzechModule>(kCzechFields, *this, bytes);
}

}  // namespace tamlo
