#pragma once

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>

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

}  // namespace tamlo::search
