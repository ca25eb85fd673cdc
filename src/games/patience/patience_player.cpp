#include "patience_player.h"

#include "solver.h"

namespace tamlo {

namespace {

std::array<int, kSuitCount> FoundationHeights(const CardTable& table, const PatienceRules& rules)
{
    std::array<int, kSuitCount> heights{};
    for (int f = rules.foundations.first; f <= rules.foundations.last; ++f)
        if (table.pileCount[f] > 0)
            heights[table.SuitAt(f, 0)] = table.pileCount[f];
    return heights;
}

}  // namespace

// Lower is better; kNever for what the greedy player never does (runs between columns that free
// nothing, cards back from home), which would only go back and forth.
constexpr int kNever = 8;

int Preference(const CardTable& table, const PatienceRules& rules, const std::array<int, kSuitCount>& heights,
               const PatienceMove& m)
{
    if (m.kind == MoveKind::Flip)
        return 0;
    if (m.kind == MoveKind::Stock)
        return 7;
    const PileRole from = rules.piles[m.from].role;
    const bool home = rules.piles[m.to].role == PileRole::Foundation;
    const Card card = table.grid[m.from][m.slot];
    if (from == PileRole::Foundation)
        return kNever;
    if (home)
        return SafeToFoundation(heights, card.suit, card.rank) ? 1 : 4;
    if (from == PileRole::Waste)
        return 3;
    if (from == PileRole::Tableau && m.slot > 0 && table.marks[m.from][m.slot - 1] == 0)
        return 2;  // frees a face-down card
    return kNever;
}

bool GreedyMove(const CardTable& table, const PatienceState&, const PatienceRules& rules, PatienceMove& move)
{
    MoveList list;
    LawfulMoves(table, rules, list);
    const std::array<int, kSuitCount> heights = FoundationHeights(table, rules);
    int best = kNever;
    for (const PatienceMove& m : list.View()) {
        const int preference = Preference(table, rules, heights, m);
        if (preference < best) {
            best = preference;
            move = m;
        }
    }
    return best < kNever;
}

void PatiencePlayer::Start(std::vector<PatienceMove> line)
{
    line_ = std::move(line);
    next_ = 0;
    idlePresses_ = 0;
}

bool PatiencePlayer::Next(const CardTable& table, const PatienceState& state, const PatienceRules& rules,
                          PatienceMove& move)
{
    if (next_ < line_.size() && IsLawful(table, rules, line_[next_])) {
        move = line_[next_];
        return true;
    }
    line_.clear();
    if (!GreedyMove(table, state, rules, move))
        return false;
    // Round the whole waste and back without another action: nothing will change any more.
    const int cycle = table.pileCount[rules.stock.pile] + table.pileCount[rules.stock.waste] + 2;
    return move.kind != MoveKind::Stock || idlePresses_ <= cycle;
}

void PatiencePlayer::Played(const PatienceMove& move)
{
    if (next_ < line_.size() && line_[next_] == move)
        ++next_;
    idlePresses_ = move.kind == MoveKind::Stock ? idlePresses_ + 1 : 0;
}

}  // namespace tamlo
