#pragma once

#include <vector>

#include "patience_engine.h"
#include "patience_rules.h"

namespace tamlo {

// The greedy player's choice: a card turned, a safe move home, a run moved off face-down cards,
// the waste's top card played, any move home, the stock. False when none is lawful.
bool GreedyMove(const CardTable& table, const PatienceState& state, const PatienceRules& rules, PatienceMove& move);

// The computer player of a patience game: the solver's winning line when it found one, else the
// greedy player, until the presses on the stock have gone round the whole waste without any
// other action between them.
class PatiencePlayer {
public:
    void Start(std::vector<PatienceMove> line);
    // The next action, or false when no action would change the game any more.
    bool Next(const CardTable& table, const PatienceState& state, const PatienceRules& rules, PatienceMove& move);
    // The action Next chose was played.
    void Played(const PatienceMove& move);

private:
    std::vector<PatienceMove> line_;
    std::size_t next_ = 0;
    int idlePresses_ = 0;
};

}  // namespace tamlo
