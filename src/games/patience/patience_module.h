#pragma once

#include "card_mover.h"
#include "game_module.h"
#include "patience_engine.h"
#include "patience_rules.h"

namespace tamlo {

// Who made an action: the pointer carried cards, clicked, double-clicked, or the game (or the
// computer player) took a step by itself.
enum class MoveBy : std::uint8_t { Drag, Click, Double, Auto };

// Hears what a patience game does, for the move log.
class PatienceObserver {
public:
    virtual ~PatienceObserver() = default;
    // `before` is the table as it lay just before the action.
    virtual void Played(const CardTable& /*before*/, const PatienceMove& /*move*/, MoveBy /*by*/) {}
    // What the game did by itself right after that action.
    virtual void Settled(const AutoSteps& /*steps*/) {}
    // The game was won, with the end dialog's code.
    virtual void Won(const CardTable& /*table*/) {}
};

// Kosynka, the patience games, Spider, Memory and the mine-sweeper (61 … 91). The games whose
// piles are tabled (patience_rules) are played here; the others are only laid out yet.
class PatienceModule : public GameModule {
public:
    TableLayout Layout(const LayoutInput& input) const override;

    void Deal(Session& session) override;
    void PlayDeal(Session& session) override;
    void Compose(const Session& session, TableScene& scene) const override;
    int HitTest(const Session& session, int x, int y, PointerTarget& target) const override;
    void PointerDown(Session& session, int button) override;
    void PointerMove(Session& session) override;
    void PointerUp(Session& session, int button) override;
    void PointerLost(Session& session) override;
    void DoubleClick(Session& session) override;
    GameStatusFacts StatusFacts(const Session& session) const override;
    int Seats(const Session&) const override { return 1; }

    void SaveState(const Session& session, SnapshotBytes& bytes) const override;
    bool CheckState(const Session& session, const SnapshotBytes& bytes) const override;
    void LoadState(Session& session, const SnapshotBytes& bytes) override;
    void Restored(Session& session) override;

    std::unique_ptr<SolveJob> SolvePosition(const Session& session) const override;
    void Hint(Session& session) override;

    // Plays one action as the player's own: the undo point before it, the cards moved, the
    // sound, the table shown, the end judged. False when the action is not lawful now.
    bool Play(Session& session, const PatienceMove& move, MoveBy by);
    // Cards being carried go back to the slots they were picked up from (nothing is redrawn).
    void PutBackCarried(Session& session);

    PatienceState state;
    PatienceObserver* observer = nullptr;

private:
    const PatienceRules* RulesOf(const Session& session) const;
    void Drop(Session& session);
    void JudgeEnd(Session& session);
    // Shows the cards a press on a dealing stock sends out and the completed runs leaving, from
    // the table before the action; the table is left as the action made it.
    void ShowSteps(Session& session, const PatienceRules& rules, const CardTable& before, const PatienceMove& move,
                   const AutoSteps& steps);
};

// Where the cards of a tabled patience game lie on the screen: slot `slot` of `pile` as drawn
// now (the waste's fanned cards included), the tableau's fan, and the card whose visible part
// holds (x, y).
Point PatienceCardPlace(const Session& session, const PatienceRules& rules, const PatienceState& state, int pile,
                            int slot);
constexpr int kWasteFanX = 14;
constexpr int kWasteFanY = 2;

}  // namespace tamlo
