/*
 * Saves and restores a game position as a fixed-size byte block. BuildSnapshot writes the game
 * pair, the key selection, the undo flag and every table slot at the offsets in snapshot, and the
 * current game module adds its own state. The block goes to one of the store's two slots (undo,
 * restart), a user file, or an automatic exit or network file in the store's folder. Loading reads
 * it back, and CheckSnapshot refuses it unless the frame fields are in range and the game's module
 * accepts its part; only then does Restore overwrite the session before the view is refreshed.
 * Files are written to a temporary and renamed, so a failed write leaves the target untouched.
 */
#include "game_snapshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <system_error>

#include "catalogue.h"
#include "player_table.h"
#include "session.h"
#include "table_view.h"

namespace tamlo {

namespace {

constexpr int kMessageCannotWrite = 7;
constexpr int kMessageCannotRead = 9;
// Each slot takes three bytes: suit, rank and present.
constexpr int kCardBytes = 3;

// Slots are laid out pile after pile, e.g. pile 1, slot 2, rank: kGrid + (kSlotCount + 2) * 3 + 1.
int GridByte(int pile, int slot, int part) { return snapshot::kGrid + (pile * kSlotCount + slot) * kCardBytes + part; }
int MarkByte(int pile, int slot) { return snapshot::kMarks + pile * kSlotCount + slot; }

bool FrameInRange(const SnapshotBytes& bytes)
{
    const int game = ReadSnapshotInt(bytes, snapshot::kGameNumber, 1);
    const int variant = ReadSnapshotInt(bytes, snapshot::kGameVariant, 1);
    // The pair must name a catalogue entry, so a number and variant that are each in range but
    // don't belong together are refused.
    if (game < 0 || game >= kGameNumberLimit || FindCatalogueEntry(variant, game) < 0)
        return false;
    const int selection = ReadSnapshotInt(bytes, snapshot::kKeySelection, 1);
    // −1 is accepted besides 0..kSlotCount−1.
    if (selection < -1 || selection >= kSlotCount)
        return false;
    if (bytes[snapshot::kUndoFlag] > 1)
        return false;
    for (int pile = 0; pile < kPileCount; ++pile) {
        int present = 0;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            const std::uint8_t suit = bytes[GridByte(pile, slot, 0)];
            const std::uint8_t rank = bytes[GridByte(pile, slot, 1)];
            const std::uint8_t here = bytes[GridByte(pile, slot, 2)];
            // Suit and rank are checked even on empty slots; BuildSnapshot writes 0 there, so its
            // own blocks pass.
            if (suit >= kSuitCount || rank >= kRankCount || here > 1 || bytes[MarkByte(pile, slot)] > 1)
                return false;
            present += here;
        }
        // The count is the grid's, never the file's word for it.
        if (bytes[snapshot::kPileCounts + pile] != present)
            return false;
    }
    return true;
}

void ShowMessage(Session& session, int code) { session.view->ShowMessage(code); }

// Exit and network sources have no case here, so loading from them fails and LoadSnapshot reports
// it as unreadable.
bool ReadSource(Session& session, int source, const std::filesystem::path& file, SnapshotBytes& bytes)
{
    switch (source) {
    case SourceUndo:
    case SourceRestart: return session.store->ReadSnapshotSlot(source, bytes) == StoreStatus::Ok;
    case SourceFile: return ReadSnapshotFile(file, bytes);
    default: return false;
    }
}

void Restore(Session& session, const SnapshotBytes& bytes)
{
    // A restored game never counts toward statistics or IQ, and the undo step is cleared.
    session.gameCounts = 0;
    session.matchCounts = 0;
    session.undoStepExists = false;
    session.gameNumber = ReadSnapshotInt(bytes, snapshot::kGameNumber, 1);
    session.gameVariant = ReadSnapshotInt(bytes, snapshot::kGameVariant, 1);
    // The key selection is read only when one is already active; otherwise it stays −1.
    if (session.keySelection != -1)
        session.keySelection = ReadSnapshotInt(bytes, snapshot::kKeySelection, 1);
    GameModule* game = session.CurrentGame();
    // The module loads its own part before the grid is copied into the table.
    game->LoadState(session, bytes);

    CardTable& table = session.table;
    for (int pile = 0; pile < kPileCount; ++pile)
        for (int slot = 0; slot < kSlotCount; ++slot) {
            table.grid[pile][slot] = Card{bytes[GridByte(pile, slot, 0)], bytes[GridByte(pile, slot, 1)],
                                          bytes[GridByte(pile, slot, 2)]};
            table.marks[pile][slot] = bytes[MarkByte(pile, slot)];
        }
    // Recount derives the table's counts from the grid, matching the pile-count check in
    // FrameInRange.
    table.Recount();

    session.restartPointExists = true;
    session.savePossible = true;
    session.menuMarksValid = true;
    session.endDisplayOn = false;
    session.nextDeal = NextDeal::None;
    session.dealView = DealView::Position;
    session.pointer.Reset();
    // The deck size is not stored; it is worked out again from the pair and the current settings.
    session.cardsInPlay = DeckSizeFor(session.gameNumber, session.gameVariant, session.settings.Get(DurakDeckSize),
                                      session.settings.Get(OchkoDeckSize));
}

}  // namespace

int ReadSnapshotInt(const SnapshotBytes& bytes, int offset, int width)
{
    std::uint32_t value = 0;
    // Little-endian: the byte at offset is the lowest.
    for (int i = width - 1; i >= 0; --i) value = (value << 8) | bytes[offset + i];
    switch (width) {
    // Values are sign-extended, so a byte 0xff reads as −1 and −1 round-trips through one byte.
    case 1: return static_cast<std::int8_t>(value);
    case 2: return static_cast<std::int16_t>(value);
    default: return static_cast<std::int32_t>(value);
    }
}

void WriteSnapshotInt(SnapshotBytes& bytes, int offset, int width, int value)
{
    auto bits = static_cast<std::uint32_t>(value);
    // Only the low width bytes are written: −1 at width 1 becomes 0xff.
    for (int i = 0; i < width; ++i, bits >>= 8) bytes[offset + i] = static_cast<std::uint8_t>(bits & 0xff);
}

SnapshotCheck CheckSnapshot(const Session& session, const SnapshotBytes& bytes)
{
    // An all-zero block is reported as Empty rather than refused, so callers can treat it as
    // "nothing saved".
    if (std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; }))
        return SnapshotCheck::Empty;
    if (!FrameInRange(bytes))
        return SnapshotCheck::Refused;
    // FrameInRange has already held the number below kGameNumberLimit before it indexes games.
    const GameModule* game = session.games[ReadSnapshotInt(bytes, snapshot::kGameNumber, 1)];
    if (!game || !game->CheckState(session, bytes))
        return SnapshotCheck::Refused;
    return SnapshotCheck::Ok;
}

void BuildSnapshot(const Session& session, SnapshotBytes& bytes)
{
    // Zero fill means any byte neither the frame nor the module writes stays 0.
    bytes.fill(0);
    WriteSnapshotInt(bytes, snapshot::kGameNumber, 1, session.gameNumber);
    WriteSnapshotInt(bytes, snapshot::kGameVariant, 1, session.gameVariant);
    WriteSnapshotInt(bytes, snapshot::kKeySelection, 1, session.keySelection);
    bytes[snapshot::kUndoFlag] = session.undoStepExists ? 1 : 0;
    const CardTable& table = session.table;
    for (int pile = 0; pile < kPileCount; ++pile) {
        int present = 0;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            const Card& card = table.grid[pile][slot];
            const bool here = card.present != 0;
            // An empty slot keeps a stale card; only a valid one is written.
            bytes[GridByte(pile, slot, 0)] = card.suit < kSuitCount ? card.suit : 0;
            bytes[GridByte(pile, slot, 1)] = card.rank < kRankCount ? card.rank : 0;
            bytes[GridByte(pile, slot, 2)] = here ? 1 : 0;
            bytes[MarkByte(pile, slot)] = table.marks[pile][slot] != 0 ? 1 : 0;
            present += here ? 1 : 0;
        }
        bytes[snapshot::kPileCounts + pile] = static_cast<std::uint8_t>(present);
    }
    // With no module, only the frame is saved.
    if (const GameModule* game = session.CurrentGame())
        game->SaveState(session, bytes);
}

bool SlotHoldsGame(Session& session, int source)
{
    SnapshotBytes bytes;
    // The slot must be readable and pass the whole check; an empty slot gives false.
    return session.store->ReadSnapshotSlot(source, bytes) == StoreStatus::Ok &&
           CheckSnapshot(session, bytes) == SnapshotCheck::Ok;
}

bool SaveSnapshot(Session& session, int source, const std::filesystem::path& file)
{
    // Set before building, so the undo block itself carries undo flag 1.
    if (source == SourceUndo)
        session.undoStepExists = true;
    SnapshotBytes bytes;
    BuildSnapshot(session, bytes);
    bool written = false;
    switch (source) {
    case SourceUndo:
    case SourceRestart: written = session.store->WriteSnapshotSlot(source, bytes) == StoreStatus::Ok; break;
    // An empty path counts as a failed write and is reported.
    case SourceFile: written = !file.empty() && WriteFileWhole(file, bytes); break;
    case SourceExit:
    case SourceNetwork: {
        std::error_code error;
        // A failure here is not checked; it shows up as a failed write below.
        std::filesystem::create_directories(session.store->Folder(), error);
        written = WriteFileWhole(AutomaticSavePath(session, source), bytes);
        break;
    }
    default: break;
    }
    // A file the user asked for, or the exit and network files, report a failure. The two slots
    // of the settings file do not: a settings file that cannot be written is reported once when
    // the program starts, not again at every card the human lays.
    if (!written && source != SourceUndo && source != SourceRestart)
        ShowMessage(session, kMessageCannotWrite);
    return written;
}

LoadResult LoadSnapshot(Session& session, int source, const std::filesystem::path& file)
{
    SnapshotBytes bytes;
    if (!ReadSource(session, source, file, bytes)) {
        ShowMessage(session, kMessageCannotRead);
        return LoadResult::Refused;
    }
    return PutSnapshot(session, source, bytes);
}

LoadResult PutSnapshot(Session& session, int source, const SnapshotBytes& bytes)
{
    const SnapshotCheck check = CheckSnapshot(session, bytes);
    // An empty slot returns Nothing quietly, but an all-zero user file is refused with message 9.
    if (check == SnapshotCheck::Empty && source != SourceFile)
        return LoadResult::Nothing;
    if (check != SnapshotCheck::Ok) {
        ShowMessage(session, kMessageCannotRead);
        return LoadResult::Refused;
    }

    Restore(session, bytes);
    GameModule* game = session.CurrentGame();
    session.Relayout();
    session.view->RefreshTitleAndStatus();
    session.view->RestoreGameControls();
    // The module hears of the restore only after relayout and the control refresh; an offline
    // restart then replays the deal.
    game->Restored(session);
    if (source == SourceRestart && session.netRole == NetNone)
        game->PlayDeal(session);
    session.view->Redraw();
    return LoadResult::Loaded;
}

std::string SafeFileNamePart(std::string_view name)
{
    // Characters refused by common file systems in names.
    constexpr std::string_view kRefused = "/\\:*?\"<>|";
    std::string safe;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        char out = c;
        if (byte < 0x20 || byte == 0x7f || kRefused.find(c) != std::string_view::npos)
            out = '_';
        else if (c == '.' && !safe.empty() && safe.back() == '.')
            out = '_';
        safe += out;
    }
    // An empty name gives "_" so the file name never loses its player part.
    return safe.empty() ? std::string("_") : safe;
}

std::filesystem::path AutomaticSavePath(const Session& session, int source)
{
    // Clamping maps an out-of-range player to a real slot: −1 uses slot 0.
    const int player = std::clamp(session.store->CurrentPlayer(), 0, kPlayerSlots - 1);
    const char* prefix = source == SourceNetwork ? "net_" : "exit_";
    // The name is "exit_" or "net_", the player's name part, then ".sav".
    return session.store->Folder() / (prefix + PlayerFileNamePart(session.players.names[player]) + ".sav");
}

bool ReadSnapshotFile(const std::filesystem::path& file, SnapshotBytes& bytes)
{
    std::error_code error;
    // The size must match the block exactly; error is tested after both calls so a failed size
    // query also refuses.
    if (!std::filesystem::is_regular_file(file, error) || std::filesystem::file_size(file, error) != bytes.size() ||
        error)
        return false;
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A short read returns false, leaving bytes partly filled.
    return in.gcount() == static_cast<std::streamsize>(bytes.size());
}

bool WriteFileWhole(const std::filesystem::path& file, std::span<const std::uint8_t> bytes)
{
    const std::filesystem::path temporary = file.string() + ".tmp";
    // Any leftover temporary from an earlier attempt is truncated.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A write error or a zero-byte write ends the loop; the count check below then fails.
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    // fsync runs before the rename so the data is on disk before the target is replaced.
    const bool whole = done == bytes.size() && ::fsync(fd) == 0;
    // The descriptor is closed in every case, and a failed close also refuses the rename.
    const bool closed = ::close(fd) == 0;
    std::error_code error;
    if (whole && closed) {
        std::filesystem::rename(temporary, file, error);
        if (!error)
            return true;
    }
    // On any failure the temporary is removed; an error here is ignored.
    std::filesystem::remove(temporary, error);
    return false;
}

}  // namespace tamlo
