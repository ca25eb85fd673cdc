#pragma once

#include <atomic>
#include <cstdint>

namespace tamlo {

// Whether the position in play can still be won, as a game's solver answers it.
enum class SolveAnswer : std::uint8_t { Unknown, Winnable, Unwinnable };

// Language entries of the solver's words: the "Подсказка" command, and what the status bar says
// of the position in play while and after the search.
constexpr int kHintCaptionEntry = 1303;
constexpr int kWinnableEntry = 1304;
constexpr int kUnwinnableEntry = 1305;
constexpr int kUnsolvedEntry = 1306;
constexpr int kSolvingEntry = 1307;

constexpr int SolverStatusEntry(SolveAnswer answer)
{
    return answer == SolveAnswer::Winnable     ? kWinnableEntry
           : answer == SolveAnswer::Unwinnable ? kUnwinnableEntry
                                               : kUnsolvedEntry;
}

// A search on a copy of the position, which the window runs away from the table's thread. It
// reads nothing of the session, so the table may go on while it runs; `cancelled` going true
// asks it to stop soon with Unknown.
class SolveJob {
public:
    virtual ~SolveJob() = default;
    virtual SolveAnswer Run(const std::atomic<bool>& cancelled) = 0;
    // Equal for equal positions: a position already asked about is not searched again.
    virtual std::uint64_t PositionKey() const = 0;
};

}  // namespace tamlo
