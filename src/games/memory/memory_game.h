#pragma once

#include <array>
#include <cstdint>

#include "cards.h"
#include "game_module.h"

namespace tamlo {

// Memory: the cards lie face down in one grid (pile 0) and are turned two at a time; two of one
// rank stay open. Variant 0 plays 36 cards (six to ace) in four rows of nine, variant 1 all 52 in
// rows of ten.
constexpr int kMemoryGrid = 0;
constexpr int kMemoryMatchPoints = 6;
constexpr int kMemoryMissPoints = 2;

// The cards of a variant: 36 or 52.
int MemoryCardCount(int variant);

struct MemoryState {
    int score = 0;                  // never below 0
    int turned = 0;                 // cards turned in the current attempt, 0 … 2
    std::array<int, 2> picked{-1, -1};  // the first and second card of the attempt
    bool over = false;              // every card is open: presses do nothing more
};

// What one press did, in order: a mismatched pair turned back first, then the card turned.
struct MemoryPress {
    bool turnedBack = false;
    std::array<int, 2> hidden{-1, -1};
    int slot = -1;
    bool matched = false;  // the card completed a pair of one rank
};

// Lays the shuffled deck of the variant into the grid, all face down.
void DealMemory(CardTable& table, int variant);
// Whether a press on slot `slot` turns a card: a face-down card of the grid, the game not over.
bool MayTurnMemory(const CardTable& table, const MemoryState& state, int slot);
// The press on a face-down card (MayTurnMemory holds): a mismatched pair of the last attempt
// turned back (− 2, never below 0), then the card turned up; a second card of the first's rank
// adds 6.
MemoryPress PressMemory(CardTable& table, MemoryState& state, int slot);
// Every card of the grid is face up.
bool MemoryFinished(const CardTable& table);

// The computer player: it remembers every card it has seen and turns a known pair when it has
// one, else a card it has not seen.
class MemoryPlayer {
public:
    void Start() { seen_.fill(-1); }
    // Remembers what the grid shows now.
    void Look(const CardTable& table);
    // The slot to press next, or −1 when no card can be turned.
    int Next(const CardTable& table, const MemoryState& state) const;

private:
    std::array<int, kSlotCount> seen_{};  // the card code seen at each slot, −1 none
};

// What tamlo-sim writes of a game as it goes.
class MemoryObserver {
public:
    virtual ~MemoryObserver() = default;
    virtual void Pressed(const MemoryPress&, int /*card*/, int /*score*/) {}
    virtual void Ended(int /*score*/) {}
};

class MemoryModule : public GameModule {
public:
    void Deal(Session& session) override;
    void PlayDeal(Session& session) override;
    TableLayout Layout(const LayoutInput& input) const override;
    void Compose(const Session& session, TableScene& scene) const override;
    int HitTest(const Session& session, int x, int y, PointerTarget& target) const override;
    void PointerUp(Session& session, int button) override;
    GameStatusFacts StatusFacts(const Session& session) const override;

    void SaveState(const Session& session, SnapshotBytes& bytes) const override;
    bool CheckState(const Session& session, const SnapshotBytes& bytes) const override;
    void LoadState(Session& session, const SnapshotBytes& bytes) override;
    void Restored(Session& session) override;

    // The press on grid slot `slot`, as the release of the mouse and tamlo-sim make it. False:
    // nothing happened.
    bool Press(Session& session, int slot);

    MemoryState state;
    MemoryObserver* observer = nullptr;

private:
    void JudgeEnd(Session& session);
};

}  // namespace tamlo
