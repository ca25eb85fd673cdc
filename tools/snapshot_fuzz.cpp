/*
 * Fuzzes the saved-game loader. A private Table holds a session wired to a fixed clock, an empty
 * view and a settings store in a temporary folder. Seeds deals real games and records snapshots of
 * them part-way. OneInput loads one input either directly or through a file, plays on from it and
 * aborts if a pile count leaves the grid. RunSnapshotMutations mutates those seeds for a set time
 * and feeds each one to OneInput, with the counts gathered in the tally.
 */
#include "snapshot_fuzz.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "clock.h"
#include "game_modules.h"
#include "game_outcome.h"
#include "game_snapshot.h"
#include "game_start.h"
#include "session.h"
#include "sim_play.h"
#include "table_view.h"

namespace tamlo::sim {

namespace {

constexpr int kActionsAfterLoad = 25;
constexpr int kSeedKindStep = 3;
constexpr int kSeedMoves = 12;
constexpr std::uint8_t kEdges[] = {0, 1, 2, 3, 4, 5, 6, 12, 13, 51, 52, 53, 100, 127, 128, 246, 254, 255};

}  // namespace

// Members are constructed in declaration order, so `folder` exists before `store` uses it, and the
// clock, view and store exist before `session` takes them.
struct SnapshotFuzzer::Table {
    Table()
        : folder(std::filesystem::temp_directory_path() / ("tamlo-fuzz-" + std::to_string(::getpid()))),
          store(folder),
          session(clock, view, store)
    {
        std::filesystem::create_directories(folder);
        InstallGameModules(session, modules);
        session.settings.Set(CardAnimation, 0);
        store.SetCurrentPlayer(-1);  // nothing is written when a game ends
    }
    ~Table()
    {
        // The error code stops the destructor from throwing if the folder is already gone or
        // cannot be removed.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
    FixedClock clock{1700000000};
    NullTableView view;
    SettingsStore store;
    Session session;
    GameModules modules;
};

SnapshotFuzzer::SnapshotFuzzer() : table_(std::make_unique<Table>()) {}
SnapshotFuzzer::~SnapshotFuzzer() = default;

void SnapshotFuzzer::OneInput(const std::uint8_t* data, std::size_t size)
{
    Session& session = table_->session;
    ++tally_.inputs;
    LoadResult result = LoadResult::Refused;
    // Inputs of exactly the snapshot size go straight to PutSnapshot. Any other length is written
    // to disk and read back through LoadSnapshot, so that the file path's length checks are
    // exercised too.
    if (size == static_cast<std::size_t>(kSnapshotSize)) {
        SnapshotBytes bytes;
        std::copy(data, data + size, bytes.begin());
        result = PutSnapshot(session, SourceFile, bytes);
    } else {
        const std::filesystem::path file = table_->folder / "input.sav";
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        result = LoadSnapshot(session, SourceFile, file);
    }
    if (result != LoadResult::Loaded) {
        ++tally_.refused;
        return;
    }
    ++tally_.loaded;
    DurakModule& durak = table_->modules.durak;
    // Play is capped at 25 actions and stops early when the game ends or a sharper check is
    // running. The second argument is true only from action 13 on, because 25 / 2 is 12.
    for (int action = 0; action < kActionsAfterLoad && !durak.flow.over && !durak.state.sharperCheckRunning; ++action)
        if (!PlaySeatZero(session, durak, action > kActionsAfterLoad / 2))
            break;
    // Pile counts are checked after the next deal has been taken. std::abort turns a count outside
    // 0 … kSlotCount into a crash that the fuzzer records.
    TakeNextDeal(session);
    for (int pile = 0; pile < kPileCount; ++pile)
        if (session.table.pileCount[pile] < 0 || session.table.pileCount[pile] > kSlotCount)
            std::abort();
}

std::vector<SnapshotBytes> SnapshotFuzzer::Seeds()
{
    Session& session = table_->session;
    DurakModule& durak = table_->modules.durak;
    std::vector<SnapshotBytes> seeds;
    // Takes every third kind up to KindRoad, with 2, 3 and 6 players each. The clock is shifted
    // per pair so that each deal differs and is still repeatable: kind 3 with 6 players adds 36
    // seconds.
    for (int kind = 0; kind <= KindRoad; kind += kSeedKindStep) {
        for (const int players : {2, 3, 6}) {
            session.gameNumber = kind;
            session.gameVariant = FindCatalogueEntry(VariantTransfer, kind) >= 0 ? VariantTransfer : VariantSimple;
            session.settings.Set(DurakPlayersMinusTwo, players - 2);
            table_->clock.SetSeconds(1700000000 + kind * 10 + players);
            TakeNextDeal(session);
            StartGame(session);
            // Each snapshot is built before the move, so the first one from every game is the
            // fresh deal. At most 12 are kept per game.
            for (int move = 0; move < kSeedMoves && !durak.flow.over; ++move) {
                SnapshotBytes bytes;
                BuildSnapshot(session, bytes);
                seeds.push_back(bytes);
                if (!PlaySeatZero(session, durak))
                    break;
            }
        }
    }
    // Leaves the session on a new deal rather than mid-game before the fuzzing starts.
    TakeNextDeal(session);
    return seeds;
}

FuzzTally RunSnapshotMutations(std::uint32_t seed, double seconds)
{
    SnapshotFuzzer fuzzer;
    const std::vector<SnapshotBytes> seeds = fuzzer.Seeds();
    // A fixed seed gives the same sequence of mutations, so a failing run can be repeated.
    std::mt19937 draw(seed);
    const auto below = [&draw](std::size_t n) { return static_cast<int>(draw() % n); };
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::vector<std::uint8_t> input;
    while (std::chrono::steady_clock::now() < end) {
        const SnapshotBytes& from = seeds[static_cast<std::size_t>(below(seeds.size()))];
        input.assign(from.begin(), from.end());
        const int changes = 1 + below(4);
        for (int c = 0; c < changes; ++c) {
            switch (below(6)) {
            case 0:  // a value of the frame or the game's bytes, at an edge
                // The index lies below snapshot::kMarks, so only bytes before the marks area are
                // set to one of the edge values.
                input[static_cast<std::size_t>(below(snapshot::kMarks))] = kEdges[below(std::size(kEdges))];
                break;
            case 1:  // any byte, any value
                input[static_cast<std::size_t>(below(input.size()))] = static_cast<std::uint8_t>(draw());
                break;
            // Each grid slot is 3 bytes from snapshot::kGrid, and its third byte is 1 when it
            // holds a card. For example, pile 1, slot 2 starts at kGrid + (kSlotCount + 2) * 3.
            // The move happens only from a full slot into an empty one.
            case 2: {  // a card moved to another pile, the counts put right
                const int fromPile = below(kPileCount);
                const int fromSlot = below(kSlotCount);
                const int toPile = below(kPileCount);
                const int toSlot = below(kSlotCount);
                const auto at = [](int pile, int slot) {
                    return static_cast<std::size_t>(snapshot::kGrid + (pile * kSlotCount + slot) * 3);
                };
                if (input[at(fromPile, fromSlot) + 2] != 1 || input[at(toPile, toSlot) + 2] != 0)
                    break;
                std::copy_n(input.begin() + static_cast<std::ptrdiff_t>(at(fromPile, fromSlot)), 3,
                            input.begin() + static_cast<std::ptrdiff_t>(at(toPile, toSlot)));
                input[at(fromPile, fromSlot) + 2] = 0;
                --input[static_cast<std::size_t>(snapshot::kPileCounts + fromPile)];
                ++input[static_cast<std::size_t>(snapshot::kPileCounts + toPile)];
                break;
            }
            case 3:  // a slot mark
                input[static_cast<std::size_t>(snapshot::kMarks + below(kPileCount * kSlotCount))] ^= 1;
                break;
            case 4:  // another game pair
                // The range runs to kGameNumberLimit + 1 and variants to 4, so pairs just past the
                // known values are fed as well.
                input[snapshot::kGameNumber] = static_cast<std::uint8_t>(below(kGameNumberLimit + 2));
                input[snapshot::kGameVariant] = static_cast<std::uint8_t>(below(5));
                break;
            default:  // another length now and then
                // The resize happens on about one pass in eight of this case and gives 0 …
                // kSnapshotSize + 63 bytes. Any length other than kSnapshotSize then takes
                // OneInput's file path.
                if (below(8) == 0)
                    input.resize(static_cast<std::size_t>(below(kSnapshotSize + 64)));
                break;
            }
        }
        fuzzer.OneInput(input.data(), input.size());
    }
    return fuzzer.tally();
}

double FuzzSecondsFromEnvironment(double fallback)
{
    const char* text = std::getenv("TAMLO_FUZZ_SECONDS");
    if (!text || !*text)
        return fallback;
    char* end = nullptr;
    const double seconds = std::strtod(text, &end);
    // The whole text must parse and be positive: "2.5" gives 2.5, while "5s", "0" or "-1" give
    // `fallback`.
    return end && *end == '\0' && seconds > 0 ? seconds : fallback;
}

}  // namespace tamlo::sim
