#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "settings_store.h"

namespace tamlo::sim {

struct FuzzTally {
    std::int64_t inputs = 0;
    std::int64_t loaded = 0;
    std::int64_t refused = 0;
};

// The loader's fuzz target: feeds one input to "Открыть..." as a .sav would and, when the game
// is accepted, plays on from it for a few actions of every seat. Anything that crashes, reads
// out of bounds or leaves a pile count beyond the grid is a fault.
class SnapshotFuzzer {
public:
    SnapshotFuzzer();
    ~SnapshotFuzzer();
    void OneInput(const std::uint8_t* data, std::size_t size);
    // Snapshots of real games, dealt and played part-way, to mutate.
    std::vector<SnapshotBytes> Seeds();
    const FuzzTally& tally() const { return tally_; }

private:
    struct Table;
    std::unique_ptr<Table> table_;
    FuzzTally tally_;
};

// The seeded mutation run that ./test.sh uses where no libFuzzer is built: seeds from real
// games, bytes changed at random (out of range, at the edges, cards moved between piles with the
// counts put right) for `seconds`.
FuzzTally RunSnapshotMutations(std::uint32_t seed, double seconds);
// TAMLO_FUZZ_SECONDS when it is set, else `fallback`.
double FuzzSecondsFromEnvironment(double fallback);

}  // namespace tamlo::sim
