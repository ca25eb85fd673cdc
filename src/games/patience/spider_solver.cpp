#include <algorithm>
#include <memory>
#include <optional>

#include "patience_games.h"
#include "solver.h"
#include "solver_search.h"

namespace tamlo {

namespace {

using namespace search;

// The search works on a small copy of a Spider position: the ten columns as card codes with their
// face-down cards at the bottom, the deals of ten the stock has left (known, as the whole deal
// is), and the runs completed. It follows the game exactly: the uncovered card turns by itself,
// a completed run leaves its column after the move or the deal that completed it.
constexpr int kColumns = kSpiderColumns;
constexpr int kDeals = 5;
constexpr int kDeepest = 1500;
constexpr int kNarrowShare = 8;  // the narrow search has all but one part in this many

struct Position {
    std::array<std::array<std::uint8_t, kSlotCount>, kColumns> column{};
    std::array<std::uint8_t, kColumns> length{};
    std::array<std::uint8_t, kColumns> down{};
    std::uint8_t dealsLeft = 0;
    std::uint8_t completed = 0;
};

// A card's height in its run: the ace 1, the two 2 … the king 13.
constexpr int HeightOf(int code)
{
    return code % kRankCount == Ace ? 1 : code % kRankCount + 2;
}
inline int SuitOf(int code)
{
    return code / kRankCount;
}
// Whether `card` lies on `under` as a carried run does: one lower, the same suit.
inline bool SuitFollows(int under, int card)
{
    return SuitOf(under) == SuitOf(card) && HeightOf(under) == HeightOf(card) + 1;
}

struct SearchMove {
    std::int8_t from = -1;  // −1: a deal from the stock
    std::int8_t index = 0;
    std::int8_t to = 0;
    std::int8_t order = 0;  // of moves as good, lower is tried first
    std::int32_t worth = 0;  // the position it leads to: higher is tried first
};

struct Keys {
    std::array<std::array<std::array<std::uint64_t, kDeckSize>, kSlotCount>, kColumns> card{};
    Keys()
    {
        std::uint64_t seed = 0x5b1de7;
        for (auto& column : card)
            for (auto& slot : column)
                for (std::uint64_t& key : slot) key = Mix(seed++);
    }
};
const Keys& SpiderKeys()
{
    static const Keys keys;
    return keys;
}

std::uint64_t KeyOf(const Position& p)
{
    const Keys& keys = SpiderKeys();
    std::uint64_t key = Mix(p.dealsLeft | p.completed << 4);
    for (int c = 0; c < kColumns; ++c) {
        key += Mix(p.down[c] + 0x100ull * p.length[c] + 0x10000ull * c);
        for (int k = 0; k < p.length[c]; ++k) key ^= keys.card[c][k][p.column[c][k]];
    }
    return key == 0 ? 1 : key;
}

// The first slot of the run by suit on top of column c.
int RunStart(const Position& p, int c)
{
    int start = p.length[c] - 1;
    while (start > p.down[c] && SuitFollows(p.column[c][start - 1], p.column[c][start])) --start;
    return start;
}

void TurnTop(Position& p, int c)
{
    if (p.length[c] > 0 && p.down[c] >= p.length[c])
        p.down[c] = static_cast<std::uint8_t>(p.length[c] - 1);
}

void RemoveCompleted(Position& p, int c)
{
    const int length = p.length[c];
    if (length < kRunLength || length - kRunLength < p.down[c])
        return;
    const int bottom = length - kRunLength;
    if (HeightOf(p.column[c][bottom]) != kRunLength)
        return;
    for (int k = bottom + 1; k < length; ++k)
        if (!SuitFollows(p.column[c][k - 1], p.column[c][k]))
            return;
    p.length[c] = static_cast<std::uint8_t>(bottom);
    ++p.completed;
    TurnTop(p, c);
}

// How promising a position looks: runs completed, cards lying on their own suit (and less, on
// another suit), empty columns; face-down cards count against it.
int Worth(const Position& p)
{
    int worth = p.completed * 1000;
    for (int c = 0; c < kColumns; ++c) {
        if (p.length[c] == 0) {
            worth += 30;
            continue;
        }
        worth -= 40 * p.down[c];
        for (int k = p.down[c] + 1; k < p.length[c]; ++k) {
            const int under = p.column[c][k - 1], card = p.column[c][k];
            worth += SuitFollows(under, card) ? 20 : HeightOf(under) == HeightOf(card) + 1 ? 5 : 0;
        }
    }
    return worth;
}

class Search {
public:
    Search(const std::array<std::array<std::uint8_t, kColumns>, kDeals>& stock, bool narrow,
           const SolverBudget& budget, const std::atomic<bool>* cancelled)
        : stock_(stock),
          narrow_(narrow),
          limits_(budget, cancelled),
          memoryBytes_(budget.memoryBytes),
          seen_(std::make_unique<SeenTable>(budget.memoryBytes))
    {
    }

    // The whole search: one depth-first pass over every lawful move.
    bool Run(const Position& p) { return Visit(p); }

    // The narrow search goes deal by deal: from a position it reaches (or the start) it looks at
    // the positions the moves without a deal lead to, best-looking first, up to a reach; of those
    // the stock may deal onto, the best six are dealt onto in turn and searched the same way;
    // after the last deal it looks for clear columns. When that finds nothing, again with three
    // times the reach, until the budget ends.
    bool RunByDeals(const Position& p)
    {
        for (std::size_t reach = kFirstStageReach; !stopped && reach < (std::size_t{1} << 30); reach *= 3) {
            stageReach_ = reach;
            seen_ = std::make_unique<SeenTable>(memoryBytes_);
            std::vector<SearchMove> line;
            if (Stage(p, line))
                return true;
        }
        return false;
    }

    bool stopped = false;
    bool cutOff = false;
    std::int64_t positions = 0;
    std::vector<SearchMove> path;

private:
    static constexpr std::size_t kStageWidth = 6;
    static constexpr std::size_t kFirstStageReach = 1000;
    std::size_t stageReach_ = kFirstStageReach;

    struct StageNode {
        Position position;
        std::int32_t parent = -1;
        SearchMove move{};
        std::int32_t worth = 0;
    };

    bool Stage(const Position& root, std::vector<SearchMove>& line)
    {
        std::vector<StageNode> nodes;
        nodes.push_back({root, -1, {}, Worth(root)});
        // Best first among the positions found, each expanded once.
        std::vector<std::pair<std::int32_t, std::int32_t>> open{{nodes[0].worth, 0}};
        std::vector<std::int32_t> dealable;
        std::vector<SearchMove> moves;
        int won = Won(root) ? 0 : -1;
        while (!open.empty() && won < 0 && nodes.size() < stageReach_ && !OutOfBudget()) {
            std::pop_heap(open.begin(), open.end());
            const std::int32_t at = open.back().second;
            open.pop_back();
            const Position here = nodes[at].position;
            bool anyEmpty = false;
            for (int c = 0; c < kColumns; ++c) anyEmpty = anyEmpty || here.length[c] == 0;
            if (here.dealsLeft > 0 && !anyEmpty)
                dealable.push_back(at);
            moves.clear();
            Generate(here, moves);
            for (const SearchMove& m : moves) {
                if (m.from < 0)
                    continue;
                Position next = here;
                Apply(next, m);
                if (seen_->Add(KeyOf(next)) != SeenTable::Insert::New)
                    continue;
                ++positions;
                nodes.push_back({next, at, m, Worth(next)});
                const auto index = static_cast<std::int32_t>(nodes.size() - 1);
                if (Won(next)) {
                    won = index;
                    break;
                }
                open.emplace_back(nodes.back().worth, index);
                std::push_heap(open.begin(), open.end());
            }
        }
        const auto lineTo = [&](std::int32_t index) {
            std::vector<SearchMove> tail;
            for (; nodes[index].parent >= 0; index = nodes[index].parent) tail.push_back(nodes[index].move);
            return std::vector<SearchMove>(tail.rbegin(), tail.rend());
        };
        if (won >= 0) {
            for (const SearchMove& m : lineTo(won)) line.push_back(m);
            path = line;
            return true;
        }
        std::sort(dealable.begin(), dealable.end(),
                  [&](std::int32_t a, std::int32_t b) { return nodes[a].worth > nodes[b].worth; });
        for (std::size_t k = 0; k < dealable.size() && k < kStageWidth && !stopped; ++k) {
            Position next = nodes[dealable[k]].position;
            const SearchMove deal{-1, 0, 0, 9};
            Apply(next, deal);
            if (seen_->Add(KeyOf(next)) != SeenTable::Insert::New)
                continue;
            const std::size_t before = line.size();
            for (const SearchMove& m : lineTo(dealable[k])) line.push_back(m);
            line.push_back(deal);
            if (Stage(next, line))
                return true;
            line.resize(before);
        }
        return false;
    }

    static bool Won(const Position& p) { return ColumnsCleared(p); }

    void Apply(Position& p, const SearchMove& m) const
    {
        if (m.from < 0) {
            const int deal = kDeals - p.dealsLeft;
            for (int c = 0; c < kColumns; ++c) p.column[c][p.length[c]++] = stock_[deal][c];
            --p.dealsLeft;
            for (int c = 0; c < kColumns; ++c) RemoveCompleted(p, c);
            return;
        }
        for (int k = m.index; k < p.length[m.from]; ++k) p.column[m.to][p.length[m.to]++] = p.column[m.from][k];
        p.length[m.from] = static_cast<std::uint8_t>(m.index);
        TurnTop(p, m.from);
        RemoveCompleted(p, m.to);
    }

    // Every lawful move, or (the narrow search) those a player would think of: a run onto its
    // own suit off a card it does not follow by suit, a whole run that uncovers a card or empties
    // its column, a whole run into the first empty column when it uncovers a card or the stock
    // must deal again.
    void Generate(const Position& p, std::vector<SearchMove>& moves) const
    {
        const std::size_t first = moves.size();
        bool anyEmpty = false;
        int firstEmpty = -1;
        for (int c = 0; c < kColumns; ++c)
            if (p.length[c] == 0) {
                anyEmpty = true;
                if (firstEmpty < 0)
                    firstEmpty = c;
            }
        for (int c = 0; c < kColumns; ++c) {
            if (p.length[c] == 0)
                continue;
            const int start = RunStart(p, c);
            for (int i = start; i < p.length[c]; ++i) {
                const int card = p.column[c][i];
                const bool whole = i == start;
                const bool uncovers = whole && i > 0 && i == p.down[c];
                const bool empties = i == 0;
                for (int d = 0; d < kColumns; ++d) {
                    if (d == c)
                        continue;
                    int order = 0;
                    if (p.length[d] == 0) {
                        if (narrow_ && (empties || d != firstEmpty))
                            continue;
                        if (narrow_ && !uncovers && (!whole || p.dealsLeft == 0))
                            continue;
                        order = uncovers ? 3 : 6;
                    } else {
                        const int top = p.column[d][p.length[d] - 1];
                        if (HeightOf(top) != HeightOf(card) + 1)
                            continue;
                        const bool joins = SuitOf(top) == SuitOf(card);
                        const bool brokeRun = !whole;
                        if (narrow_ && !joins && !(whole && (uncovers || empties)))
                            continue;
                        if (joins && brokeRun && SuitFollows(p.column[c][i - 1], card)) {
                            if (narrow_)
                                continue;
                            order = 7;  // one same-suit place for another
                        }
                        else
                            order = joins ? (uncovers || empties ? 0 : 1) : (uncovers ? 2 : empties ? 4 : 8);
                    }
                    moves.push_back({static_cast<std::int8_t>(c), static_cast<std::int8_t>(i),
                                     static_cast<std::int8_t>(d), static_cast<std::int8_t>(order)});
                }
            }
        }
        for (std::size_t k = first; k < moves.size(); ++k) {
            Position next = p;
            Apply(next, moves[k]);
            moves[k].worth = Worth(next);
        }
        // The stock deals only when the moves before it have been tried.
        if (p.dealsLeft > 0 && !anyEmpty)
            moves.push_back({-1, 0, 0, 9, -1'000'000});
        std::stable_sort(moves.begin() + static_cast<std::ptrdiff_t>(first), moves.end(),
                         [](const SearchMove& a, const SearchMove& b) {
                             return a.worth != b.worth ? a.worth > b.worth : a.order < b.order;
                         });
    }

    bool OutOfBudget()
    {
        stopped = stopped || limits_.Reached(positions);
        return stopped;
    }

    bool Visit(const Position& p)
    {
        if (Won(p))
            return true;
        const SeenTable::Insert seen = seen_->Add(KeyOf(p));
        if (seen != SeenTable::Insert::New) {
            stopped = stopped || seen == SeenTable::Insert::Full;
            return false;
        }
        ++positions;
        if (OutOfBudget())
            return false;
        if (depth_ >= kDeepest) {
            cutOff = true;  // this line goes on too long; the others may not
            return false;
        }
        const std::size_t first = moves_.size();
        Generate(p, moves_);
        const std::size_t last = moves_.size();
        bool won = false;
        for (std::size_t k = first; k < last && !won && !stopped; ++k) {
            const SearchMove m = moves_[k];
            Position next = p;
            Apply(next, m);
            path.push_back(m);
            ++depth_;
            won = Visit(next);
            --depth_;
            if (!won)
                path.pop_back();
        }
        moves_.resize(first);
        return won;
    }

    const std::array<std::array<std::uint8_t, kColumns>, kDeals>& stock_;
    bool narrow_;
    SearchLimits limits_;
    int depth_ = 0;
    std::int64_t memoryBytes_;
    std::unique_ptr<SeenTable> seen_;
    std::vector<SearchMove> moves_;
};

Position FromTable(const CardTable& table, const PatienceRules& rules, const PatienceState& state,
                   std::array<std::array<std::uint8_t, kColumns>, kDeals>& stock)
{
    Position p;
    for (int c = 0; c < kColumns; ++c) {
        const int pile = rules.dealOrder[c];
        p.length[c] = static_cast<std::uint8_t>(table.pileCount[pile]);
        for (int k = 0; k < p.length[c]; ++k) {
            p.column[c][k] = static_cast<std::uint8_t>(table.CardCodeAt(pile, k));
            if (table.marks[pile][k] == 0 && p.down[c] == k)
                ++p.down[c];
        }
    }
    const int count = table.pileCount[rules.stock.pile];
    p.dealsLeft = static_cast<std::uint8_t>(std::min(count / kColumns, kDeals));
    for (int d = 0; d < p.dealsLeft; ++d)
        for (int c = 0; c < kColumns; ++c)
            stock[d + kDeals - p.dealsLeft][c] =
                static_cast<std::uint8_t>(table.CardCodeAt(rules.stock.pile, count - kColumns * (d + 1) + c));
    p.completed = static_cast<std::uint8_t>(state.completedRuns);
    return p;
}

bool ToActions(const CardTable& start, const PatienceState& startState, const PatienceRules& rules,
               const std::vector<SearchMove>& path, std::vector<PatienceMove>& line)
{
    LinePlayer player(start, startState, rules, line);
    for (const SearchMove& m : path) {
        const PatienceMove move =
            m.from < 0 ? PatienceMove{MoveKind::Stock, rules.stock.pile, -1, rules.stock.waste}
                       : PatienceMove{MoveKind::Cards, rules.dealOrder[m.from], m.index, rules.dealOrder[m.to]};
        if (!player.Play(move))
            return false;
    }
    return player.Won();
}

}  // namespace

SolveResult SolveSpider(const CardTable& table, const PatienceState& state, const PatienceRules& rules,
                        const SolverBudget& budget, const std::atomic<bool>* cancelled)
{
    SolveResult result;
    const std::int64_t start = SearchClock();
    std::array<std::array<std::uint8_t, kColumns>, kDeals> stock{};
    const Position p = FromTable(table, rules, state, stock);
    // The narrow search first, which finds most wins; then the whole search, the only one that
    // may call a position lost.
    Search narrow(stock, true, NarrowPart(budget, kNarrowShare), cancelled);
    bool won = narrow.RunByDeals(p);
    std::optional<Search> whole;
    if (!won && !(cancelled && cancelled->load())) {
        SolverBudget rest = WholePart(budget, start, narrow.positions);
        rest.memoryBytes = budget.memoryBytes / 2;  // the narrow search still holds the other half
        whole.emplace(stock, false, rest, cancelled);
        won = whole->Run(p);
    }
    const Search& search = whole ? *whole : narrow;
    Conclude(result, won, whole && !whole->stopped && !whole->cutOff, narrow.positions + (whole ? whole->positions : 0),
             start, [&](std::vector<PatienceMove>& line) { return ToActions(table, state, rules, search.path, line); });
    return result;
}

}  // namespace tamlo
