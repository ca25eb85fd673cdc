// libFuzzer's entry to the snapshot loader; scripts/fuzz-snapshot.sh builds and runs it.
#include <cstdlib>
#include <fstream>
#include <string>

#include "snapshot_fuzz.h"

namespace {

tamlo::sim::SnapshotFuzzer& Fuzzer()
{
    static tamlo::sim::SnapshotFuzzer fuzzer;
    return fuzzer;
}

}  // namespace

// With TAMLO_FUZZ_SEEDS set, the snapshots of real games go into that folder first, as the
// corpus to start from.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* folder = std::getenv("TAMLO_FUZZ_SEEDS"); folder && *folder) {
        int n = 0;
        for (const tamlo::SnapshotBytes& seed : Fuzzer().Seeds())
            std::ofstream(std::string(folder) + "/seed-" + std::to_string(n++) + ".sav", std::ios::binary)
                .write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Fuzzer().OneInput(data, size);
    return 0;
}
