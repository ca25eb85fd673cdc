#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "cards.h"
#include "settings_store.h"

namespace tamlo {

struct Session;

// The 7188-byte record of a game in progress, little-endian, as the undo and restart slots of
// properties.dat and a .sav file hold it. The frame below (game pair, chosen card, undo flag,
// pile counts, marks and grid) is read and written here; every other byte belongs to the game
// module, which maps its own state through a table of SnapshotField rows. docs/snapshot.md
// lists both.
namespace snapshot {
constexpr int kGameNumber = 0;
constexpr int kGameVariant = 1;
constexpr int kInitiative = 2;   // Durak: the attacker
constexpr int kPhase = 3;
constexpr int kPlayers = 4;      // Durak: players − 2
constexpr int kSeveralCards = 5;
constexpr int kSecondTurn = 6;
constexpr int kKeySelection = 7;
constexpr int kFirstBout = 8;
constexpr int kStatusCode = 9;
constexpr int kStatusMode = 10;
constexpr int kGameValues = 11;  // three bytes
constexpr int kUndoFlag = 14;
constexpr int kGameFlag = 15;
constexpr int kTrumps = 16;      // six bytes
constexpr int kDefender = 22;
constexpr int kPileCounts = 25;  // 22 bytes
constexpr int kPerGame = 47;     // 144 bytes: 18 × 2 × 4
constexpr int kPerGameSize = 144;
constexpr int kMarks = 191;      // 22 × 52 bytes
constexpr int kPoints = 1336;    // 6 × int16
constexpr int kStakes = 1348;    // 4 × int16
constexpr int kScoreSheet = 1356;  // 200 × 6 × int16
constexpr int kScoreRows = 200;
constexpr int kScoreColumns = 6;
constexpr int kGrid = 3756;      // 22 × 52 × (suit, rank, present)
constexpr int kSize = kGrid + kPileCount * kSlotCount * 3;

static_assert(kPerGame + kPerGameSize == kMarks);
static_assert(kMarks + kPileCount * kSlotCount + 1 == kPoints);
static_assert(kScoreSheet + kScoreRows * kScoreColumns * 2 == kGrid);
static_assert(kSize == kSnapshotSize);

// The byte of per-game entry (a, b, c), a < 18, b < 2, c < 4.
constexpr int PerGame(int a, int b, int c) { return kPerGame + a * 8 + b * 4 + c; }
}  // namespace snapshot

// Signed little-endian integers of 1, 2 or 4 bytes; a wider value keeps its low bytes.
int ReadSnapshotInt(const SnapshotBytes& bytes, int offset, int width);
void WriteSnapshotInt(SnapshotBytes& bytes, int offset, int width, int value);

// One value of a game's state in the snapshot: `count` consecutive values of `width` bytes from
// `offset`, each refused on load outside low … high. The game's table of these rows is the map
// of its state; get and set reach the live value.
template <class Context>
struct SnapshotField {
    const char* name;
    int offset;
    int width;
    int count;
    int low;
    int high;
    int (*get)(const Context&, int index);
    void (*set)(Context&, int index, int value);
};

template <class Context>
void WriteFields(std::span<const SnapshotField<Context>> fields, const Context& context, SnapshotBytes& bytes)
{
    for (const SnapshotField<Context>& field : fields)
        for (int i = 0; i < field.count; ++i)
            WriteSnapshotInt(bytes, field.offset + i * field.width, field.width, field.get(context, i));
}

template <class Context>
bool FieldsInRange(std::span<const SnapshotField<Context>> fields, const SnapshotBytes& bytes)
{
    for (const SnapshotField<Context>& field : fields)
        for (int i = 0; i < field.count; ++i) {
            const int value = ReadSnapshotInt(bytes, field.offset + i * field.width, field.width);
            if (value < field.low || value > field.high)
                return false;
        }
    return true;
}

// In table order, which is the order of restoring.
template <class Context>
void ReadFields(std::span<const SnapshotField<Context>> fields, Context& context, const SnapshotBytes& bytes)
{
    for (const SnapshotField<Context>& field : fields)
        for (int i = 0; i < field.count; ++i)
            field.set(context, i, ReadSnapshotInt(bytes, field.offset + i * field.width, field.width));
}

// Where a snapshot is taken to or from.
enum SnapshotSource : int {
    SourceUndo = 0,
    SourceRestart = 1,
    SourceFile = 2,     // the file chosen in the open or save dialog
    SourceExit = 3,     // "exit_" + player name + ".sav"
    SourceNetwork = 4,  // "net_" + player name + ".sav"
};

enum class SnapshotCheck {
    Ok,
    Empty,    // an all-zero record: a slot that never held a snapshot
    Refused,  // not a game this program can put on the table
};

// The frame's checks, then the game module's: nothing is changed. The pile counts must be those
// of the grid.
SnapshotCheck CheckSnapshot(const Session& session, const SnapshotBytes& bytes);
// The live game as a snapshot; the pile counts are counted from the grid.
void BuildSnapshot(const Session& session, SnapshotBytes& bytes);

// Whether the undo or restart slot holds a game that could be put on the table.
bool SlotHoldsGame(Session& session, int source);

// Takes the game in play to a source. Sources 2 … 4 go to a temporary file renamed over the
// target, so a failed save (message 7) leaves an earlier file whole. `file` names the file of
// source 2. False after a failure, which has been shown.
bool SaveSnapshot(Session& session, int source, const std::filesystem::path& file = {});

enum class LoadResult {
    Loaded,
    Nothing,  // the slot holds no snapshot: nothing to undo or restart
    Refused,  // message 9 has been shown; the game in play is unchanged
};
// Puts a snapshot on the table (sources 0, 1 and 2) in the order of restoring, lays the table
// out, shows it and lets the game go on. A restart plays the deal again.
LoadResult LoadSnapshot(Session& session, int source, const std::filesystem::path& file = {});
// The same for a record already read from `source`.
LoadResult PutSnapshot(Session& session, int source, const SnapshotBytes& bytes);

// A proposed file name (a game's name): no path separator, no "..", no control character.
std::string SafeFileNamePart(std::string_view name);
// The automatic file of source 3 or 4 in the data folder.
std::filesystem::path AutomaticSavePath(const Session& session, int source);

// Reads a .sav: refused unless it is exactly one snapshot long. The settings file's length is
// not a game either.
bool ReadSnapshotFile(const std::filesystem::path& file, SnapshotBytes& bytes);
// Writes `bytes` to a temporary file beside `file` and renames it over `file`.
bool WriteFileWhole(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

}  // namespace tamlo
