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

// Whether `card` lies on `under` as a run by suit does (the ace low).
bool ContinuesBySuit(Card under, Card card)
{
    return under.suit == card.suit && (card.rank == Ace ? under.rank == Two : under.rank != Ace && card.rank + 1 == under.rank);
}

// Runs by suit (Spider): a run put onto its own suit where it did not lie on its own suit
// before; a run into an empty column so that the stock may deal again.
int SuitRunPreference(const CardTable& table, const PatienceRules& rules, const PatienceMove& m)
{
    const Card card = table.grid[m.from][m.slot];
    const bool onItsOwn = m.slot > 0 && table.marks[m.from][m.slot - 1] != 0 &&
                          ContinuesBySuit(table.grid[m.from][m.slot - 1], card);
    const int targetCount = table.pileCount[m.to];
    if (targetCount > 0 && !onItsOwn && table.grid[m.to][targetCount - 1].suit == card.suit)
        return 1;
    if (m.slot > 0 && table.marks[m.from][m.slot - 1] == 0)
        return 2;  // frees a face-down card
    if (targetCount == 0 && m.slot > 0 && !onItsOwn && rules.stock.pile >= 0 &&
        table.pileCount[rules.stock.pile] > 0)
        return 6;
    return kNever;
}

int Preference(const CardTable& table, const PatienceRules& rules, const std::array<int, kSuitCount>& heights,
               const PatienceMove& m)
{
    if (m.kind == MoveKind::Flip)
        return 0;
    if (m.kind == MoveKind::Stock)
        return 7;
    const PileRole from = rules.piles[m.from].role;
    if (from == PileRole::Tableau && rules.piles[m.from].run == RunKind::SameSuit &&
        rules.piles[m.to].role == PileRole::Tableau)
        return SuitRunPreference(table, rules, m);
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
    if (rules.stock.waste < 0)
        return true;  // a stock that deals onto the piles runs out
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
