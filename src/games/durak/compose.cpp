/*
 * Builds the frame input for a Durak table. DurakFrameOptions turns a kind into drawing switches
 * taken from its traits. DurakFrameInput gathers the session's table, layout, settings and the
 * game's rules and state, and Compose passes the result to ComposeFrame.
 */
#include "compose.h"

#include <algorithm>

#include "durak_module.h"
#include "kind_traits.h"
#include "session.h"

namespace tamlo {

FrameOptions DurakFrameOptions(int kind)
{
    const KindTraits& traits = TraitsOf(kind);
    FrameOptions options;
    // KindReversed shows the opponents' cards face up and hides the human's own.
    options.opponentsFaceUp = kind == KindReversed;
    options.ownHandHidden = kind == KindReversed;
    options.closedCardsMarked = traits.closedCards;
    options.markedCardsAsBacks = !traits.exchangeWithStock;  // chosen for the exchange, still in sight
    options.markedCardsTinted = traits.exchangeWithStock;
    options.pairsAlongTable = kind == KindRoad;
    options.trumpShown = IsDurakKind(kind) && !traits.noTrump;
    options.openCardAsBack = kind == KindInvisible;
    options.secondTrumpShown = traits.twoTrumps;
    options.firstStockBack = traits.twoTrumps ? 2 : 1;
    return options;
}

FrameInput DurakFrameInput(const Session& session, const DurakRules& rules, const DurakState& state)
{
    FrameInput in;
    // The table and layout are held by pointer, so the input is valid only while the session
    // lives.
    in.table = &session.table;
    in.layout = &session.layout;
    in.game = session.gameNumber;
    // The player count is clamped to 2 through kMaxPlayers.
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
    in.chosenSlot = session.keySelection;
    // The options follow the session's game number rather than rules.kind.
    in.options = DurakFrameOptions(in.game);
    return in;
}

void DurakModule::Compose(const Session& session, TableScene& scene) const
{
    ComposeFrame(DurakFrameInput(session, rules, state), scene);
}

}  // namespace tamlo
