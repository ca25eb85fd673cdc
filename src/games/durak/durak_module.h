#pragma once

#include <memory>

#include "endgame_solver.h"
#include "game_end.h"
#include "rules.h"
#include "seats.h"
#include "session.h"
#include "turnflow.h"

namespace tamlo {

// The Durak kinds 0 … 24 as the table sees them: the state of the game in play and the rules it
// was dealt with. One object serves every kind; it also answers the end judge's questions.
class DurakModule : public GameModule, public SeatKeeper {
public:
    void Deal(Session& session) override;
    void PlayDeal(Session& session) override;
    TableLayout Layout(const LayoutInput& input) const override;
    void Compose(const Session& session, TableScene& scene) const override;
    int HitTest(const Session& session, int x, int y, PointerTarget& target) const override;
    void PointerUp(Session& session, int button) override;
    void MoveButtonClick(Session& session) override;
    void KeyPlayCard(Session& session, int slot, bool severalCards) override;
    bool MoveMenuEnabled(const Session& session, MoveMenuItem item) const override;
    void MoveMenuClick(Session& session, MoveMenuItem item) override;
    void ControlKey(Session& session) override;
    void Resort(Session& session) override;
    GameControlSet Controls(const Session& session) const override;
    GameStatusFacts StatusFacts(const Session& session) const override;
    int Seats(const Session& session) const override;
    std::array<std::int32_t, kMaxPlayers> SeatTrumps(const Session&) const override { return state.trumps; }
    // The Durak map of the snapshot is the table in durak_snapshot.cpp.
    void SaveState(const Session& session, SnapshotBytes& bytes) const override;
    bool CheckState(const Session& session, const SnapshotBytes& bytes) const override;
    void LoadState(Session& session, const SnapshotBytes& bytes) override;
    void Restored(Session& session) override;

    // Network play (partner.cpp).
    bool PartnerKindKnown(int game, int kind) const override;
    int CopiesInDeck(int game, int variant, int deckSize, int code) const override;
    int CardsOnPiles(int game, int variant, int deckSize) const override;
    void FillFrameFacts(const Session& session, PartnerFacts& facts) const override;
    void SettleNetworkDeal(Session& session) override;
    void RebuildDeal(Session& session, const PartnerFacts& facts) override;
    // The part of a rebuilt deal kind 24 shares: the rules, the seats and trumps, the hands.
    void AdoptDeal(Session& session, const PartnerFacts& facts);
    bool PartnerActionLawful(const Session& session, const PartnerFacts& facts) const override;
    void ApplyPartnerAction(Session& session, const PartnerFacts& facts) override;
    void PartnerGone(Session& session) override;

    std::array<std::int32_t, kMaxPlayers> Points(const Session& session) const override;
    bool PositionRepeated(const Session& session) const override;
    void SharperCheckStart(Session& session) override;
    std::unique_ptr<EndgameQuestion> AskEndgame(const Session& session) override;

    // The frame's seats are Durak's: the card games dealt on the frame share them.
    TableSeats& FrameSeats() override { return state; }
    int FramePlayers() const override { return rules.players; }
    int& FrameDealStyle() override { return dealStyle; }
    void NewFrameGame() override { ResetForNewGame(state); }
    void StopCheck() override { state.sharperCheckRunning = false; }

    DurakState state;
    DurakRules rules;
    DurakFlow flow;
    PositionMemory positions;  // the positions the bouts of this game left (the repetition rule)
    int dealStyle = 0;  // the animation of the next deal, 0 … 9, for the whole run

    // The exact ending's solver, made when first asked; its table of values is kept for the run
    // (a value belongs to a position, whichever game reached it).
    EndgameSolver& Endgame()
    {
        if (!endgame)
            endgame = std::make_shared<EndgameSolver>();
        return *endgame;
    }
    std::shared_ptr<EndgameSolver> endgame;
    // The window's questions run on another thread, one at a time, with a solver of their own.
    std::shared_ptr<EndgameSolver> adviser;
};

}  // namespace tamlo
