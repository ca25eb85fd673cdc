#pragma once

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include "solver.h"

// What the searches of the patience solvers share: a mixing function for their keys, the table of
// positions seen and the clock of a search. Only the solvers include this.
namespace tamlo::search {

inline std::uint64_t Mix(std::uint64_t x)
{
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

constexpr std::size_t kLargePage = 2u << 20;
inline void* AlignUp(void* p)
{
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    return reinterpret_cast<void*>((at + kLargePage - 1) & ~(kLargePage - 1));
}

class SeenTable {
public:
    explicit SeenTable(std::int64_t bytes)
    {
        std::int64_t slots = 1;
        while (slots * 2 * static_cast<std::int64_t>(sizeof(std::uint64_t)) <= bytes) slots *= 2;
        mask_ = static_cast<std::uint64_t>(slots - 1);
        limit_ = slots / 4 * 3;
        // calloc leaves the pages to the system until they are touched; large pages spare the
        // faults and the address cache of a table read at random.
        keys_.reset(static_cast<std::uint64_t*>(std::calloc(static_cast<std::size_t>(slots), sizeof(std::uint64_t))));
        if (keys_)
            madvise(AlignUp(keys_.get()), static_cast<std::size_t>(slots) * sizeof(std::uint64_t) - kLargePage,
                    MADV_HUGEPAGE);
    }
    enum class Insert { New, Seen, Full };
    Insert Add(std::uint64_t key)
    {
        if (!keys_ || used_ >= limit_)
            return Insert::Full;
        for (std::uint64_t at = key & mask_;; at = (at + 1) & mask_) {
            if (keys_[at] == key)
                return Insert::Seen;
            if (keys_[at] == 0) {
                keys_[at] = key;
                ++used_;
                return Insert::New;
            }
        }
    }

private:
    struct Free {
        void operator()(std::uint64_t* p) const { std::free(p); }
    };
    std::unique_ptr<std::uint64_t[], Free> keys_;
    std::uint64_t mask_ = 0;
    std::int64_t limit_ = 0;
    std::int64_t used_ = 0;
};

// The time of a search is the processor time of its own thread, in nanoseconds: a second of
// search is a second of one core's work however busy the machine is.
inline std::int64_t SearchClock()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000ll + now.tv_nsec;
}

// The limits of one search: its positions, its clock (looked at every 1024 positions) and the
// window's cancel flag.
class SearchLimits {
public:
    SearchLimits(const SolverBudget& budget, const std::atomic<bool>* cancelled)
        : mostPositions_(budget.positions),
          cancelled_(cancelled),
          deadline_(SearchClock() + budget.milliseconds * 1'000'000ll)
    {
    }
    bool Reached(std::int64_t positions) const
    {
        if (mostPositions_ > 0 && positions > mostPositions_)
            return true;
        return (positions & 1023) == 0 &&
               ((cancelled_ && cancelled_->load(std::memory_order_relaxed)) || SearchClock() > deadline_);
    }

private:
    std::int64_t mostPositions_;
    const std::atomic<bool>* cancelled_;
    std::int64_t deadline_;  // of SearchClock
};

// Whether every column of a search's position is empty.
template <class Position>
bool ColumnsCleared(const Position& p)
{
    for (const auto length : p.length)
        if (length != 0)
            return false;
    return true;
}

// Plays a search's line through the game's own rules on a copy of the position, keeping each
// action the rules take.
class LinePlayer {
public:
    LinePlayer(const CardTable& start, const PatienceState& startState, const PatienceRules& rules,
               std::vector<PatienceMove>& line)
        : table(start), state(startState), rules_(rules), line_(line)
    {
        state.drag = DragState{};
    }
    bool Play(const PatienceMove& move)
    {
        if (!IsLawful(table, rules_, move))
            return false;
        ApplyMove(table, state, rules_, move);
        line_.push_back(move);
        return true;
    }
    bool Won() const { return PatienceWon(table, rules_); }

    CardTable table;
    PatienceState state;

private:
    const PatienceRules& rules_;
    std::vector<PatienceMove>& line_;
};

// A search in two parts: the narrow one has all but one part in `shares` of the budget (half the
// memory); the whole one what is left of the time and positions once the narrow one has run.
inline SolverBudget NarrowPart(const SolverBudget& budget, int shares)
{
    SolverBudget narrow = budget;
    narrow.milliseconds = budget.milliseconds * (shares - 1) / shares;
    narrow.positions = budget.positions * (shares - 1) / shares;
    narrow.memoryBytes = budget.memoryBytes / 2;
    return narrow;
}
inline SolverBudget WholePart(const SolverBudget& budget, std::int64_t startedAt, std::int64_t narrowPositions)
{
    SolverBudget rest = budget;
    rest.milliseconds =
        std::max<int>(0, budget.milliseconds - static_cast<int>((SearchClock() - startedAt) / 1'000'000));
    rest.positions = budget.positions > 0 ? std::max<std::int64_t>(1, budget.positions - narrowPositions) : 0;
    return rest;
}

// The answer of a two-part search: a win when `toLine` (which plays the search's line through the
// game's rules into the line it is given) says the rules take it, a loss when it was proved.
template <class ToLine>
void Conclude(SolveResult& result, bool won, bool lossProved, std::int64_t positions, std::int64_t startedAt,
              ToLine toLine)
{
    result.positions = positions;
    result.seconds = static_cast<double>(SearchClock() - startedAt) / 1e9;
    if (won) {
        if (toLine(result.line))
            result.answer = SolveAnswer::Winnable;
        else
            result.line.clear();
    } else if (lossProved) {
        result.answer = SolveAnswer::Unwinnable;
    }
}

}  // namespace tamlo::search
