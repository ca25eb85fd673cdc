#include "solver.h"

#include <cstdlib>
#include <ctime>
#include <optional>

#include "patience_games.h"
#include "solver_search.h"

namespace tamlo {

namespace {

using namespace search;

// The search works on a small copy of a Kosynka position. The stock and the waste are one
// sequence, the talon, in the order its cards leave the stock, with a mark after the last card
// turned: the waste is the talon before the mark and its top card the one just before it. A press
// moves the mark on by the cards per press, or back to the start when the stock is empty, so the
// cards a run of presses can reach are known without pressing, and one move of the search takes
// such a card wherever it goes.
constexpr int kColumns = 7;
constexpr int kTallest = 6 + 13;  // face-down cards under a column's king and its whole run
constexpr int kTalonSize = 24;
// Deeper than this the search gives up with "unknown" rather than run out of stack.
constexpr int kDeepest = 4000;
// The narrow search has all but one part in this many of the budget, the whole search the rest.
constexpr int kNarrowShare = 4;

struct Position {
    std::array<std::array<std::uint8_t, kTallest + 1>, kColumns> column{};
    std::array<std::uint8_t, kColumns> length{};
    std::array<std::uint8_t, kColumns> down{};    // face-down cards at the bottom
    std::array<std::uint8_t, kSuitCount> home{};  // cards of each suit on its foundation
    std::array<std::uint8_t, kTalonSize> talon{};
    std::uint8_t talonLength = 0;
    std::uint8_t mark = 0;
};

inline int SuitOf(int code)
{
    return code / kRankCount;
}
inline int RankOf(int code)
{
    return code % kRankCount;
}
// A card's place in its suit's foundation: the ace 1, the two 2 … the king 13.
constexpr int HeightOf(int code)
{
    return code % kRankCount == Ace ? 1 : code % kRankCount + 2;
}

// Which card may lie on which in a column, worked out once.
struct ColumnFits {
    std::array<std::array<bool, kDeckSize>, kDeckSize> on{};
    std::array<std::uint8_t, kDeckSize> height{};
    constexpr ColumnFits()
    {
        for (int card = 0; card < kDeckSize; ++card) {
            height[card] = static_cast<std::uint8_t>(HeightOf(card));
            for (int top = 0; top < kDeckSize; ++top) {
                const bool redCard = card / kRankCount >= Diamonds, redTop = top / kRankCount >= Diamonds;
                on[card][top] =
                    card % kRankCount + 1 == top % kRankCount && top % kRankCount != Ace && redCard != redTop;
            }
        }
    }
};
constexpr ColumnFits kFits;

inline int Height(int code)
{
    return kFits.height[code];
}
inline bool OnColumnCard(int card, int top)
{
    return kFits.on[card][top];
}

enum class Step : std::uint8_t { ColumnHome, TalonHome, ColumnToColumn, TalonToColumn, HomeToColumn };

struct SearchMove {
    Step step = Step::ColumnHome;
    std::int8_t from = 0;   // column, talon mark position (the card before it), or suit
    std::int8_t index = 0;  // the first card moved of a column
    std::int8_t to = 0;     // column
};

// Random words for a card at a height of a column (Zobrist's scheme), for the talon's cards by
// place and for the rest of a position.
struct Keys {
    std::array<std::array<std::uint64_t, kDeckSize>, kTallest + 1> column{};
    std::array<std::array<std::uint64_t, kDeckSize>, kTalonSize> talon{};
    Keys()
    {
        std::uint64_t seed = 0x5eed;
        for (auto& row : column)
            for (std::uint64_t& key : row) key = Mix(seed++);
        for (auto& row : talon)
            for (std::uint64_t& key : row) key = Mix(seed++);
    }
};
const Keys kKeys;

// The columns are added, so two positions that differ only in the order of their columns are
// one position to the search.
std::uint64_t KeyOf(const Position& p)
{
    std::uint64_t key = 0;
    for (int c = 0; c < kColumns; ++c) {
        std::uint64_t h = p.down[c] + 0x100ull * p.length[c];
        for (int k = 0; k < p.length[c]; ++k) h += kKeys.column[k][p.column[c][k]];
        key += Mix(h);
    }
    std::uint64_t rest = p.home[0] | p.home[1] << 4 | p.home[2] << 8 | p.home[3] << 12 | p.mark << 16 |
                         static_cast<std::uint64_t>(p.talonLength) << 24;
    for (int k = 0; k < p.talonLength; ++k) rest += kKeys.talon[k][p.talon[k]];
    key ^= Mix(rest) * 0x2545f4914f6cdd1dull;
    return key == 0 ? 1 : key;
}

class Search {
public:
    Search(int perPress, bool narrow, const SolverBudget& budget, const std::atomic<bool>* cancelled)
        : perPress_(perPress),
          narrow_(narrow),
          limits_(budget, cancelled),
          seen_(budget.memoryBytes)
    {
    }

    bool Run(Position& p) { return Visit(p); }
    bool stopped = false;
    std::int64_t positions = 0;
    std::vector<SearchMove> path;

private:
    // What the search does without asking: face-down tops are turned (a turned card only adds
    // choices) and column cards go home while nothing could want to lie on them.
    void Settle(Position& p)
    {
        for (bool moved = true; moved;) {
            moved = false;
            for (int c = 0; c < kColumns; ++c) {
                if (p.length[c] > 0 && p.down[c] == p.length[c])
                    --p.down[c];
                if (p.length[c] == 0)
                    continue;
                const int top = p.column[c][p.length[c] - 1];
                std::array<int, kSuitCount> home{p.home[0], p.home[1], p.home[2], p.home[3]};
                if (p.home[SuitOf(top)] + 1 == Height(top) &&
                    (SafeToFoundation(home, SuitOf(top), RankOf(top)) || (narrow_ && LikelyHome(p, top)))) {
                    ++p.home[SuitOf(top)];
                    --p.length[c];
                    path.push_back({Step::ColumnHome, static_cast<std::int8_t>(c), 0, 0});
                    moved = true;
                }
            }
        }
    }

    // The narrow search sends a card home also when the cards of the other colour are at most
    // one rank behind it, as a player would.
    static bool LikelyHome(const Position& p, int card)
    {
        const bool red = SuitOf(card) >= Diamonds;
        for (int s = 0; s < kSuitCount; ++s)
            if ((s >= Diamonds) != red && p.home[s] + 2 < Height(card))
                return false;
        return true;
    }

    // A column emptied is worth it only while a king can still come to it.
    static bool KingToCome(const Position& p)
    {
        for (int c = 0; c < kColumns; ++c)
            for (int k = 1; k < p.length[c]; ++k)
                if (RankOf(p.column[c][k]) == King)
                    return true;
        for (int k = 0; k < p.talonLength; ++k)
            if (RankOf(p.talon[k]) == King)
                return true;
        return false;
    }

    // A card that can never leave its column keeps that column from being cleared: the card
    // before it in its suit lies under it, and so do both cards it could be laid on (a card
    // of the other colour one rank higher; one at home could come back, so it must lie under
    // it too). Kings and aces always have a way out, and a face-up card above the lowest one
    // may leave with the run it lies in, so only face-down cards and the lowest face-up card
    // are judged.
    static bool Stuck(const Position& p)
    {
        std::array<std::int8_t, kDeckSize> column;
        std::array<std::int8_t, kDeckSize> depth;
        column.fill(-1);
        for (int c = 0; c < kColumns; ++c)
            for (int k = 0; k < p.length[c]; ++k) {
                column[p.column[c][k]] = static_cast<std::int8_t>(c);
                depth[p.column[c][k]] = static_cast<std::int8_t>(k);
            }
        const auto under = [&](int card, int c, int k) { return column[card] == c && depth[card] < k; };
        for (int c = 0; c < kColumns; ++c)
            for (int k = 1; k < p.length[c] && k <= p.down[c]; ++k) {
                const int card = p.column[c][k];
                const int rank = RankOf(card);
                if (rank == King || rank == Ace)
                    continue;
                const int suit = SuitOf(card);
                const int before = rank == Two ? suit * kRankCount + Ace : card - 1;
                if (!under(before, c, k))
                    continue;
                const int otherColour = suit >= Diamonds ? Clubs : Diamonds;
                if (under(otherColour * kRankCount + rank + 1, c, k) &&
                    under((otherColour + 1) * kRankCount + rank + 1, c, k))
                    return true;
            }
        return false;
    }

    static bool Won(const Position& p) { return ColumnsCleared(p); }

    // The talon marks a run of presses can reach, the current one first.
    int ReachableMarks(const Position& p, std::array<std::uint8_t, kTalonSize + 1>& marks) const
    {
        int count = 0;
        std::array<bool, kTalonSize + 1> seen{};
        for (int mark = p.mark; !seen[mark];) {
            seen[mark] = true;
            if (mark > 0)
                marks[count++] = static_cast<std::uint8_t>(mark);
            mark = mark == p.talonLength ? 0 : std::min<int>(mark + perPress_, p.talonLength);
        }
        return count;
    }

    void Generate(const Position& p, std::vector<SearchMove>& moves) const
    {
        std::array<std::uint8_t, kTalonSize + 1> marks{};
        const int reachable = ReachableMarks(p, marks);
        int firstEmpty = -1;
        for (int c = 0; c < kColumns && firstEmpty < 0; ++c)
            if (p.length[c] == 0)
                firstEmpty = c;
        const auto fitsColumn = [&p, firstEmpty](int card, int c) {
            if (p.length[c] == 0)
                return c == firstEmpty && RankOf(card) == King;
            return OnColumnCard(card, p.column[c][p.length[c] - 1]);
        };
        // Home first.
        for (int c = 0; c < kColumns; ++c)
            if (p.length[c] > p.down[c]) {
                const int top = p.column[c][p.length[c] - 1];
                if (p.home[SuitOf(top)] + 1 == Height(top))
                    moves.push_back({Step::ColumnHome, static_cast<std::int8_t>(c), 0, 0});
            }
        for (int k = 0; k < reachable; ++k) {
            const int card = p.talon[marks[k] - 1];
            if (p.home[SuitOf(card)] + 1 == Height(card))
                moves.push_back({Step::TalonHome, static_cast<std::int8_t>(marks[k]), 0, 0});
        }
        // Then the runs that uncover a face-down card, the talon's cards, the runs that empty a
        // column, the other runs, and cards back from home. The narrow search moves part of a run
        // only when the card it uncovers goes home, and takes nothing back from home.
        const auto runs = [&](int kind) {
            for (int c = 0; c < kColumns; ++c)
                for (int i = p.down[c]; i < p.length[c]; ++i) {
                    const int runKind = i > p.down[c] ? 2 : p.down[c] > 0 ? 0 : 1;
                    if (runKind != kind)
                        continue;
                    if (kind == 2 && narrow_) {
                        const int uncovered = p.column[c][i - 1];
                        if (p.home[SuitOf(uncovered)] + 1 != Height(uncovered))
                            continue;
                    }
                    const int card = p.column[c][i];
                    for (int d = 0; d < kColumns; ++d) {
                        if (d == c || (i == 0 && p.length[d] == 0))
                            continue;  // a whole column onto an empty one changes nothing
                        if (fitsColumn(card, d))
                            moves.push_back({Step::ColumnToColumn, static_cast<std::int8_t>(c),
                                             static_cast<std::int8_t>(i), static_cast<std::int8_t>(d)});
                    }
                }
        };
        runs(0);
        for (int k = 0; k < reachable; ++k) {
            const int card = p.talon[marks[k] - 1];
            for (int d = 0; d < kColumns; ++d)
                if (fitsColumn(card, d))
                    moves.push_back(
                        {Step::TalonToColumn, static_cast<std::int8_t>(marks[k]), 0, static_cast<std::int8_t>(d)});
        }
        if (!narrow_ || KingToCome(p))
            runs(1);
        runs(2);
        if (narrow_)
            return;
        for (int s = 0; s < kSuitCount; ++s) {
            if (p.home[s] < 2)
                continue;  // an ace never lies in a column but at its bottom
            const int card = s * kRankCount + (p.home[s] - 2);
            for (int d = 0; d < kColumns; ++d)
                if (fitsColumn(card, d))
                    moves.push_back({Step::HomeToColumn, static_cast<std::int8_t>(s), 0, static_cast<std::int8_t>(d)});
        }
    }

    static int TakeFromTalon(Position& p, int mark)
    {
        const int card = p.talon[mark - 1];
        for (int k = mark; k < p.talonLength; ++k) p.talon[k - 1] = p.talon[k];
        --p.talonLength;
        p.mark = static_cast<std::uint8_t>(mark - 1);
        return card;
    }

    static void Apply(Position& p, const SearchMove& m)
    {
        switch (m.step) {
            case Step::ColumnHome: {
                const int top = p.column[m.from][--p.length[m.from]];
                ++p.home[SuitOf(top)];
                break;
            }
            case Step::TalonHome: ++p.home[SuitOf(TakeFromTalon(p, m.from))]; break;
            case Step::ColumnToColumn:
                for (int k = m.index; k < p.length[m.from]; ++k) p.column[m.to][p.length[m.to]++] = p.column[m.from][k];
                p.length[m.from] = static_cast<std::uint8_t>(m.index);
                break;
            case Step::TalonToColumn:
                p.column[m.to][p.length[m.to]++] = static_cast<std::uint8_t>(TakeFromTalon(p, m.from));
                break;
            case Step::HomeToColumn:
                --p.home[m.from];
                p.column[m.to][p.length[m.to]++] = static_cast<std::uint8_t>(m.from * kRankCount + p.home[m.from] - 1);
                break;
        }
    }

    bool OutOfBudget()
    {
        stopped = stopped || limits_.Reached(positions);
        return stopped;
    }

    bool Visit(Position& p)
    {
        const std::size_t pathBefore = path.size();
        Settle(p);
        if (Won(p))
            return true;
        if (Stuck(p)) {
            path.resize(pathBefore);
            return false;
        }
        const SeenTable::Insert seen = seen_.Add(KeyOf(p));
        if (seen != SeenTable::Insert::New) {
            stopped = stopped || seen == SeenTable::Insert::Full;
            path.resize(pathBefore);
            return false;
        }
        ++positions;
        if (OutOfBudget() || depth_ >= kDeepest) {
            stopped = true;
            path.resize(pathBefore);
            return false;
        }
        // The moves of every level share one stack, which stops growing once the search is deep.
        const std::size_t first = moves_.size();
        Generate(p, moves_);
        const std::size_t last = moves_.size();
        for (std::size_t k = first; k < last; ++k) {
            const SearchMove m = moves_[k];
            Position next = p;
            Apply(next, m);
            path.push_back(m);
            ++depth_;
            const bool won = Visit(next);
            --depth_;
            if (won)
                return true;
            path.pop_back();
            if (stopped)
                break;
        }
        moves_.resize(first);
        path.resize(pathBefore);
        return false;
    }

    std::vector<SearchMove> moves_;
    int perPress_;
    bool narrow_;
    SearchLimits limits_;
    int depth_ = 0;
    SeenTable seen_;
};

Position FromTable(const CardTable& table, const PatienceState& state)
{
    Position p;
    for (int c = 0; c < kColumns; ++c) {
        const int pile = kKosynkaFirstColumn + c;
        const int count = std::min(table.pileCount[pile], kTallest);
        p.length[c] = static_cast<std::uint8_t>(count);
        for (int k = 0; k < count; ++k) {
            p.column[c][k] = static_cast<std::uint8_t>(table.CardCodeAt(pile, k));
            if (table.marks[pile][k] == 0 && p.down[c] == k)
                ++p.down[c];
        }
    }
    for (int f = kKosynkaFirstFoundation; f <= kKosynkaLastFoundation; ++f)
        if (table.pileCount[f] > 0)
            p.home[table.SuitAt(f, 0)] = static_cast<std::uint8_t>(table.pileCount[f]);
    const int waste = std::min(table.pileCount[kKosynkaWaste], kTalonSize);
    for (int k = 0; k < waste; ++k)
        p.talon[p.talonLength++] = static_cast<std::uint8_t>(table.CardCodeAt(kKosynkaWaste, k));
    p.mark = p.talonLength;
    for (int k = table.pileCount[kKosynkaStock] - 1; k >= 0 && p.talonLength < kTalonSize; --k)
        p.talon[p.talonLength++] = static_cast<std::uint8_t>(table.CardCodeAt(kKosynkaStock, k));
    (void)state;
    return p;
}

// The search's moves as the game's own actions, played on a copy of the table to be sure each is
// lawful: presses on the stock until the card is on the waste, the turns of the cards uncovered.
bool ToActions(const CardTable& start, const PatienceState& startState, const PatienceRules& rules,
               const std::vector<SearchMove>& path, std::vector<PatienceMove>& line)
{
    LinePlayer player(start, startState, rules, line);
    CardTable& table = player.table;
    const PatienceState& state = player.state;
    const auto play = [&player](const PatienceMove& move) { return player.Play(move); };
    const auto turnUncovered = [&]() {
        for (int pile = kKosynkaFirstColumn; pile <= kKosynkaLastColumn; ++pile) {
            const int count = table.pileCount[pile];
            if (count > 0 && table.marks[pile][count - 1] == 0 &&
                !play({MoveKind::Flip, static_cast<std::int8_t>(pile), static_cast<std::int8_t>(count - 1), -1}))
                return false;
        }
        return true;
    };
    const auto wasteTop = [&](int code) {
        for (int presses = 0; presses <= 2 * kTalonSize + 2; ++presses) {
            const int count = table.pileCount[kKosynkaWaste];
            if (count > 0 && table.CardCodeAt(kKosynkaWaste, count - 1) == code)
                return true;
            if (!play({MoveKind::Stock, kKosynkaStock, -1, kKosynkaWaste}))
                return false;
        }
        return false;
    };
    const auto toHome = [&](int pile) {
        const int slot = table.pileCount[pile] - 1;
        const int home = FoundationFor(table, rules, pile, slot);
        return home >= 0 && play({MoveKind::Cards, static_cast<std::int8_t>(pile), static_cast<std::int8_t>(slot),
                                  static_cast<std::int8_t>(home)});
    };
    if (!turnUncovered())
        return false;
    // The talon's cards are named by the search as they stood when it chose; follow it on a copy.
    Position mirror = FromTable(table, state);
    for (const SearchMove& m : path) {
        bool ok = true;
        const auto column = [](int c) { return static_cast<std::int8_t>(kKosynkaFirstColumn + c); };
        switch (m.step) {
            case Step::ColumnHome: ok = toHome(column(m.from)); break;
            case Step::TalonHome: ok = wasteTop(mirror.talon[m.from - 1]) && toHome(kKosynkaWaste); break;
            case Step::ColumnToColumn:
                ok = play({MoveKind::Cards, column(m.from), static_cast<std::int8_t>(m.index), column(m.to)});
                break;
            case Step::TalonToColumn:
                ok = wasteTop(mirror.talon[m.from - 1]) &&
                     play({MoveKind::Cards, kKosynkaWaste, static_cast<std::int8_t>(table.pileCount[kKosynkaWaste] - 1),
                           column(m.to)});
                break;
            case Step::HomeToColumn: {
                ok = false;
                for (int f = kKosynkaFirstFoundation; f <= kKosynkaLastFoundation && !ok; ++f)
                    if (table.pileCount[f] > 0 && table.SuitAt(f, 0) == m.from)
                        ok = play({MoveKind::Cards, static_cast<std::int8_t>(f),
                                   static_cast<std::int8_t>(table.pileCount[f] - 1), column(m.to)});
                break;
            }
        }
        if (!ok || !turnUncovered())
            return false;
        mirror = FromTable(table, state);
    }
    return PatienceWon(table, rules);
}

}  // namespace

bool SafeToFoundation(const std::array<int, kSuitCount>& foundationTops, int suit, int rank)
{
    const int height = rank == Ace ? 1 : rank + 2;
    if (height <= 2)
        return true;
    const bool red = suit == Diamonds || suit == Hearts;
    for (int s = 0; s < kSuitCount; ++s) {
        if (s == suit)
            continue;
        const bool sameColour = (s == Diamonds || s == Hearts) == red;
        if (foundationTops[s] < (sameColour ? height - 2 : height - 1))
            return false;
    }
    return true;
}

bool HasSolver(const PatienceRules& rules)
{
    return rules.game == kKosynka || rules.game == kSpider;
}

SolveResult Solve(const CardTable& table, const PatienceState& state, const PatienceRules& rules,
                  const SolverBudget& budget, const std::atomic<bool>* cancelled)
{
    SolveResult result;
    if (!HasSolver(rules))
        return result;
    if (rules.game == kSpider)
        return SolveSpider(table, state, rules, budget, cancelled);
    const std::int64_t start = SearchClock();
    // A narrow search first, which finds most wins quickly; then the whole search, the only one
    // that may call a position lost.
    Search narrow(state.perPress, true, NarrowPart(budget, kNarrowShare), cancelled);
    Position p = FromTable(table, state);
    bool won = narrow.Run(p);
    const SolverBudget rest = WholePart(budget, start, narrow.positions);
    std::optional<Search> whole;
    if (!won) {
        whole.emplace(state.perPress, false, rest, cancelled);
        p = FromTable(table, state);
        won = whole->Run(p);
    }
    const Search& search = whole ? *whole : narrow;
    // The line is played through the game's own rules; a line they refuse is no answer.
    Conclude(result, won, !search.stopped, narrow.positions + (whole ? whole->positions : 0), start,
             [&](std::vector<PatienceMove>& line) { return ToActions(table, state, rules, search.path, line); });
    return result;
}

namespace {

class PatienceJob final : public SolveJob {
public:
    PatienceJob(const CardTable& table, const PatienceState& state, const PatienceRules& rules)
        : table_(table), state_(state), rules_(rules)
    {
    }
    SolveAnswer Run(const std::atomic<bool>& cancelled) override
    {
        return Solve(table_, state_, rules_, SolverBudget{}, &cancelled).answer;
    }
    std::uint64_t PositionKey() const override
    {
        // FNV-1a over the game, the cards per press, the grid and its marks.
        std::uint64_t hash = 0xcbf29ce484222325ull;
        const auto add = [&hash](int byte) {
            hash ^= static_cast<std::uint8_t>(byte);
            hash *= 0x100000001b3ull;
        };
        add(rules_.game);
        add(state_.perPress);
        for (int pile = 0; pile < kPileCount; ++pile)
            for (int slot = 0; slot < kSlotCount; ++slot) {
                add(table_.IsPresent(pile, slot) ? table_.CardCodeAt(pile, slot) : 0xff);
                add(table_.marks[pile][slot]);
            }
        return hash;
    }

private:
    CardTable table_;
    PatienceState state_;
    const PatienceRules& rules_;
};

}  // namespace

std::unique_ptr<SolveJob> MakeSolveJob(const CardTable& table, const PatienceState& state, const PatienceRules& rules)
{
    return std::make_unique<PatienceJob>(table, state, rules);
}

}  // namespace tamlo
