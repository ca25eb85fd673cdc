#include "compose.h"

#include <algorithm>

#include "control_placement.h"
#include "durak_module.h"
#include "session.h"

namespace tamlo {

namespace {

// The suit-order panel of the main window, where kind 24 shows the named suit.
constexpr int kTrumpPanelWidth = 125;
constexpr int kTrumpPanelHeight = 60;
constexpr int kSuitPicture = 30;

}  // namespace

FrameInput DurakFrameInput(const Session& session, const DurakRules& rules, const DurakState& state)
{
    FrameInput in;
    in.table = &session.table;
    in.layout = &session.layout;
    in.game = session.gameNumber;
    in.players = std::clamp<int>(rules.players, 2, kMaxPlayers);
    in.netRole = session.netRole;
    in.design = session.settings.Get(DeckFaceSet);
    in.back = session.settings.CardBackPicture();
    in.heldBack = session.settings.Get(DurakHeldBack) > 0;
    in.trumps = state.trumps;
    in.attacker = state.firstMover;
    in.defender = state.defender;
    in.endDisplayOn = session.endDisplayOn;
    in.sharperCheck = state.sharperCheckRunning;
    if (in.game == kDurakCzech) {
        ControlContext context;
        context.game = in.game;
        const ControlPlacement placement = PlaceGameControls(session.layout, context);
        in.namedSuitX = placement.cells[TrumpLeft] + (kTrumpPanelWidth - kSuitPicture) / 2;
        in.namedSuitY = placement.cells[TrumpTop] + (kTrumpPanelHeight - kSuitPicture) / 2;
    }
    return in;
}

void DurakModule::Compose(const Session& session, TableScene& scene) const
{
    ComposeFrame(DurakFrameInput(session, rules, state), scene);
}

}  // namespace tamlo
