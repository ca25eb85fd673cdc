/*
 * Checks saving and loading of Durak game snapshots, starting with the byte layout that
 * BuildSnapshot writes and the checks LoadSnapshot makes before it changes anything. It covers the
 * undo, restart, exit and network slots and the escaping of player names in file names. Long
 * seeded self-play runs restore at random moments and check that cards, match totals and
 * repetition counts survive. The Snapshots fixture is a headless table whose settings store lives
 * in a fresh folder, so the undo and restart slots are real files. The last tests also drive the
 * simulator's load command and the seeded mutation run of the loader.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <vector>

#include "catalogue.h"
#include "clock.h"
#include "durak_invariants.h"
#include "durak_module.h"
#include "game_modules.h"
#include "game_outcome.h"
#include "game_snapshot.h"
#include "game_start.h"
#include "headless_table.h"
#include "player_table.h"
#include "session.h"
#include "sim_play.h"
#include "sim_run.h"
#include "snapshot_fuzz.h"
#include "table_view.h"

namespace tamlo::sim {
namespace {

using namespace snapshot;

// Message numbers the table view receives when a snapshot cannot be written (7) or read (9); the
// tests compare view.lastMessage with them.
constexpr int kMessageCannotWrite = 7;
constexpr int kMessageCannotRead = 9;

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates first, so a shorter write leaves no tail of an earlier file behind.
void WriteBytes(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Offset of one byte of a grid card, three bytes per slot: part 0 is the suit, 1 the rank and 2
// the present flag; for example pile 1, slot 2 gives kGrid + (kSlotCount + 2) * 3 + part.
int GridAt(int pile, int slot, int part)
{
    return kGrid + (pile * kSlotCount + slot) * 3 + part;
}

// A table whose undo and restart snapshots go to a settings file in a fresh folder.
class Snapshots : public ::testing::Test, protected testing::HeadlessTable {
protected:
    // Card animation is off and snapshots are kept; EnsureFile must create the settings file so
    // that the undo and restart slots can be written. Seat 0 is named Player, which the exit file
    // name uses.
    Snapshots()
    {
        session.settings.Set(CardAnimation, 0);
        session.snapshotsKept = true;
        EXPECT_EQ(store.EnsureFile(), StoreStatus::Ok);
        session.players.names[0] = "Player";
    }

    // The settings hold the player count as players minus two. TakeNextDeal runs before StartGame,
    // and tests set the clock before calling this to get a different deal.
    void Deal(int kind, int variant, int players)
    {
        session.gameNumber = kind;
        session.gameVariant = variant;
        session.settings.Set(DurakPlayersMinusTwo, players - 2);
        TakeNextDeal(session);
        StartGame(session);
    }

    std::filesystem::path File(const char* name) const { return folder.path() / name; }

    // A reference into the fixture's modules, so it sees every change a load makes.
    DurakModule& durak = modules.durak;
};

TEST_F(Snapshots, RoundTripIsByteExactAtTheDocumentedOffsets)
{
    Deal(KindBelieve, VariantTransfer, 4);
    DurakState& state = durak.state;
    // Each field set here has a byte of its own in the list below, so a field that BuildSnapshot
    // skips or moves shows up as a wrong byte.
    state.firstMover = 2;
    state.defender = 3;
    state.batchPending = true;
    state.transferLock = false;
    state.firstBoutDone = 1;
    state.believeMode = kBelieveExchanged;
    state.faceDown[50] = true;
    state.revealed[3] = true;
    state.trumps = {0, 1, 2, 3, kNoSuit, 2};
    durak.flow.phase = PhaseMustTake;
    durak.flow.statusCode = 7;
    durak.flow.statusMode = 2;
    durak.flow.points = {1, 2, 3, 4, 5, 40};
    durak.flow.restockCounter = 3;
    durak.state.previousGameHadLoser = true;
    session.keySelection = 4;
    session.undoStepExists = true;
    session.table.marks[DurakDefence][5] = 1;

    SnapshotBytes bytes;
    BuildSnapshot(session, bytes);
    const CardTable& table = session.table;
    // Four players are stored as 2 and kNoSuit as 0xff. The sixth point value, 40, lies at kPoints
    // + 10 with a zero after it, two bytes a value. The grid bytes repeat whatever the deal laid
    // there, with present flag 1.
    const std::vector<std::pair<int, int>> expected = {
        {kGameNumber, KindBelieve},
        {kGameVariant, VariantTransfer},
        {kInitiative, 2},
        {kPhase, PhaseMustTake},
        {kPlayers, 2},
        {kSeveralCards, 1},
        {kSecondTurn, 0},
        {kKeySelection, 4},
        {kFirstBout, 1},
        {kStatusCode, 7},
        {kStatusMode, 2},
        {kGameValues, 0xf6},
        {kGameValues + 1, 1},
        {kUndoFlag, 1},
        {kGameFlag, 1},
        {kTrumps, 0},
        {kTrumps + 3, 3},
        {kTrumps + 4, 0xff},
        {kDefender, 3},
        {kPileCounts + 0, table.pileCount[0]},
        {kPileCounts + DurakStock, table.pileCount[DurakStock]},
        {PerGame(0, 0, 0), 36},
        {PerGame(1, 0, 6), 0x04},
        {PerGame(2, 0, 0), 0x08},
        {kMarks + DurakDefence * kSlotCount + 5, 1},
        {kPoints + 10, 40},
        {kPoints + 11, 0},
        {GridAt(0, 0, 0), table.grid[0][0].suit},
        {GridAt(0, 0, 1), table.grid[0][0].rank},
        {GridAt(0, 0, 2), 1},
        {GridAt(DurakStock, 0, 1), table.grid[DurakStock][0].rank},
    };
    for (const auto& [offset, value] : expected) EXPECT_EQ(bytes[offset], value) << "byte " << offset;

    const std::filesystem::path file = File("round.sav");
    // The saved file holds exactly the built bytes, nothing before or after them.
    ASSERT_TRUE(SaveSnapshot(session, SourceFile, file));
    EXPECT_EQ(FileBytes(file), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));

    NullTableView otherView;
    // A second session over the same clock and store, with keySelection 0, shows that the load
    // itself sets every field checked below.
    Session other(clock, otherView, store);
    GameModules otherModules;
    InstallGameModules(other, otherModules);
    other.keySelection = 0;
    ASSERT_EQ(LoadSnapshot(other, SourceFile, file), LoadResult::Loaded);
    EXPECT_EQ(otherModules.durak.state, state);
    EXPECT_EQ(otherModules.durak.flow.points, durak.flow.points);
    EXPECT_EQ(otherModules.durak.flow.statusMode, 2);
    EXPECT_EQ(otherModules.durak.rules.players, 4);
    EXPECT_EQ(other.table.grid, table.grid);
    EXPECT_EQ(other.table.pileCount, table.pileCount);
    EXPECT_EQ(other.table.marks, table.marks);
    EXPECT_EQ(other.keySelection, 4);
    // The load brings back keySelection but not gameCounts, and leaves no undo step.
    EXPECT_EQ(other.gameCounts, 0);
    EXPECT_FALSE(other.undoStepExists);
    // The load also pushes the saved status code and mode to the view.
    EXPECT_EQ(otherView.lastStatus, 7);
    EXPECT_EQ(otherView.lastMode, 2);

    SnapshotBytes again;
    BuildSnapshot(other, again);
    bytes[kUndoFlag] = 0;  // a loaded game has nothing to undo yet
    // Apart from the undo flag, rebuilding the loaded game gives the same bytes.
    EXPECT_EQ(again, bytes);
}

TEST_F(Snapshots, FilesThatAreNoGameOfOursAreRefusedAndChangeNothing)
{
    // The good snapshot is of a two-player deal; the three-player deal after it is the position
    // that every refused load must leave alone.
    Deal(KindSimple, VariantThrowIn, 2);
    SnapshotBytes good;
    BuildSnapshot(session, good);
    Deal(KindSimple, VariantThrowIn, 3);  // another position, to see that it stays
    const CardTable before = session.table;
    const DurakState stateBefore = durak.state;

    // A present card of the stock, and the first card of the human's hand.
    const int stockCard = GridAt(DurakStock, 1, 0);
    const int handCard = GridAt(0, 0, 0);
    struct Case {
        const char* name;
        std::function<void(SnapshotBytes&)> spoil;
    };
    // Each case spoils one byte or a few bytes of the good snapshot, and all must be refused with
    // message 9. Some values are out of range (suit 4, rank 13, flag 2, phase 5), others disagree
    // with the rest of the file, such as a pile count one above its grid cards or a two in a
    // 36-card deck.
    const std::vector<Case> cases = {
        {"game number beyond the catalogue", [](SnapshotBytes& b) { b[kGameNumber] = 99; }},
        {"a game that keeps no snapshot", [](SnapshotBytes& b) { b[kGameNumber] = 30; }},
        {"variant of no menu", [](SnapshotBytes& b) { b[kGameVariant] = 7; }},
        {"pile count above 52", [](SnapshotBytes& b) { b[kPileCounts] = 53; }},
        {"pile count against the grid", [](SnapshotBytes& b) { ++b[kPileCounts + DurakStock]; }},
        {"suit 4", [=](SnapshotBytes& b) { b[stockCard] = 4; }},
        {"rank 13", [=](SnapshotBytes& b) { b[stockCard + 1] = 13; }},
        {"present flag 2", [=](SnapshotBytes& b) { b[stockCard + 2] = 2; }},
        {"slot mark 2", [](SnapshotBytes& b) { b[kMarks + 3] = 2; }},
        {"trump suit 4", [](SnapshotBytes& b) { b[kTrumps + 1] = 4; }},
        {"defender without a seat", [](SnapshotBytes& b) { b[kDefender] = 2; }},
        {"attacker 6", [](SnapshotBytes& b) { b[kInitiative] = 6; }},
        {"status code", [](SnapshotBytes& b) { b[kStatusCode] = 101; }},
        {"Move-button mode", [](SnapshotBytes& b) { b[kStatusMode] = 10; }},
        {"believe mode 0", [](SnapshotBytes& b) { b[kGameValues] = 0; }},
        {"phase 5", [](SnapshotBytes& b) { b[kPhase] = 5; }},
        {"seven players", [](SnapshotBytes& b) { b[kPlayers] = 5; }},
        {"deck of 22 cards", [](SnapshotBytes& b) { b[PerGame(0, 0, 0)] = 22; }},
        {"undo flag 2", [](SnapshotBytes& b) { b[kUndoFlag] = 2; }},
        {"a two in a deck of 36", [=](SnapshotBytes& b) { b[handCard + 1] = Two; }},
        {"one card twice",
         [=](SnapshotBytes& b) {
             // Puts a copy of the human's first card into pile 21 and counts it, so each byte is
             // in range but one card lies twice.
             const int copy = GridAt(21, 0, 0);
             b[copy] = b[handCard];
             b[copy + 1] = b[handCard + 1];
             b[copy + 2] = 1;
             b[kPileCounts + 21] = 1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh copy of the good bytes, so spoils never add up.
        SnapshotBytes spoilt = good;
        c.spoil(spoilt);
        const std::filesystem::path file = File("spoilt.sav");
        WriteBytes(file, spoilt.data(), spoilt.size());
        // Reset to -1 so that a 9 left by the previous case cannot pass.
        view.lastMessage = -1;
        EXPECT_EQ(LoadSnapshot(session, SourceFile, file), LoadResult::Refused);
        EXPECT_EQ(view.lastMessage, kMessageCannotRead);
    }
    // Lengths: short, long, the settings file, nothing at all.
    std::vector<std::uint8_t> longer(good.begin(), good.end());
    // The good bytes padded with zeros up to the settings-file size, so each length cut below
    // still starts with real snapshot bytes.
    longer.resize(static_cast<std::size_t>(kStoreFileSize));
    for (const std::size_t size :
         {std::size_t{7000}, std::size_t{7189}, static_cast<std::size_t>(kStoreFileSize), std::size_t{0}}) {
        SCOPED_TRACE(size);
        const std::filesystem::path file = File("length.sav");
        WriteBytes(file, longer.data(), size);
        view.lastMessage = -1;
        EXPECT_EQ(LoadSnapshot(session, SourceFile, file), LoadResult::Refused);
        EXPECT_EQ(view.lastMessage, kMessageCannotRead);
    }
    // A missing file and a folder are refused too, and after every refusal the grid, the Durak
    // state and the player count still belong to the three-player deal.
    EXPECT_EQ(LoadSnapshot(session, SourceFile, File("missing.sav")), LoadResult::Refused);
    EXPECT_EQ(LoadSnapshot(session, SourceFile, folder.path()), LoadResult::Refused);
    EXPECT_EQ(session.table.grid, before.grid);
    EXPECT_EQ(durak.state, stateBefore);
    EXPECT_EQ(durak.rules.players, 3);

    WriteBytes(File("good.sav"), good.data(), good.size());
    // The unspoilt bytes then load and the player count turns to 2, which shows that the loader
    // does accept a good file.
    EXPECT_EQ(LoadSnapshot(session, SourceFile, File("good.sav")), LoadResult::Loaded);
    EXPECT_EQ(durak.rules.players, 2);
}

TEST_F(Snapshots, AnAllZeroSlotIsNothingToUndoOrRestart)
{
    const CardTable before = session.table;
    // A fresh settings file holds zeros in both slots; loading them gives Nothing and shows no
    // message at all.
    EXPECT_EQ(LoadSnapshot(session, SourceUndo), LoadResult::Nothing);
    EXPECT_EQ(LoadSnapshot(session, SourceRestart), LoadResult::Nothing);
    EXPECT_EQ(view.messages, 0);
    EXPECT_EQ(session.table.grid, before.grid);
    // A file of zeros is no game either, and says so.
    const SnapshotBytes zeros{};
    WriteBytes(File("zeros.sav"), zeros.data(), zeros.size());
    EXPECT_EQ(LoadSnapshot(session, SourceFile, File("zeros.sav")), LoadResult::Refused);
    EXPECT_EQ(view.lastMessage, kMessageCannotRead);
}

TEST_F(Snapshots, AFailedSaveShowsMessageSevenAndLeavesThePreviousFileWhole)
{
    Deal(KindSimple, VariantThrowIn, 2);
    const std::filesystem::path file = File("game.sav");
    ASSERT_TRUE(SaveSnapshot(session, SourceFile, file));
    const std::vector<std::uint8_t> previous = FileBytes(file);
    // Deals again after the save, so that an overwrite that got through would change the file.
    Deal(KindSimple, VariantThrowIn, 2);

    // The temporary file cannot be made.
    std::filesystem::create_directory(file.string() + ".tmp");
    // The folder at the .tmp name makes the save fail with message 7 while the earlier file stays
    // byte for byte.
    EXPECT_FALSE(SaveSnapshot(session, SourceFile, file));
    EXPECT_EQ(view.lastMessage, kMessageCannotWrite);
    EXPECT_EQ(FileBytes(file), previous);
    // A folder that is not one, and a folder the user may not write to.
    std::ofstream(File("plain")) << "x";
    view.lastMessage = -1;
    // A regular file used as the parent folder fails the same way.
    EXPECT_FALSE(SaveSnapshot(session, SourceFile, File("plain") / "game.sav"));
    EXPECT_EQ(view.lastMessage, kMessageCannotWrite);
    const std::filesystem::path locked = File("locked");
    std::filesystem::create_directory(locked);
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (::access(locked.c_str(), W_OK) != 0) {  // root writes anywhere
        view.lastMessage = -1;
        EXPECT_FALSE(SaveSnapshot(session, SourceFile, locked / "game.sav"));
        EXPECT_EQ(view.lastMessage, kMessageCannotWrite);
    }
    // Write permission comes back so that the temporary folder can be removed.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    // The game goes on untouched.
    EXPECT_FALSE(durak.flow.over);

    // The undo and restart slots of a settings file that cannot be written fail without a message
    // at every move.
    std::filesystem::remove(store.FilePath());
    // A folder in place of the settings file makes both slot saves fail; the -1 that remains shows
    // that neither shows a message.
    std::filesystem::create_directory(store.FilePath());
    view.lastMessage = -1;
    EXPECT_FALSE(SaveSnapshot(session, SourceUndo));
    EXPECT_FALSE(SaveSnapshot(session, SourceRestart));
    EXPECT_EQ(view.lastMessage, -1);
}

TEST_F(Snapshots, TheExitFileKeepsAPlayersNameInsideTheDataFolder)
{
    Deal(KindSimple, VariantThrowIn, 2);
    ASSERT_TRUE(SaveSnapshot(session, SourceExit));
    // The exit file goes into the data folder under the player's name and is exactly one snapshot
    // long.
    EXPECT_EQ(std::filesystem::file_size(File("exit_Player.sav")), static_cast<std::uintmax_t>(kSnapshotSize));

    // Two different names never share a file: every character but a letter, a digit, a blank,
    // '-', '_' and '.' is written as %XX of its UTF-8 bytes, '%' included.
    const std::pair<const char*, const char*> names[] = {
        {"../../etc/x", "..%2F..%2Fetc%2Fx"}, {"..", ".."}, {"a/b\\c", "a%2Fb%5Cc"}, {"a_b_c", "a_b_c"},
        {"a%2Fb", "a%252Fb"}, {"", ""}, {"Игрок Ёж-1", "Игрок Ёж-1"}, {"x\x01\x7f\u20ac", "x%01%7F%E2%82%AC"},
        {"a:b*?\"<>|", "a%3Ab%2A%3F%22%3C%3E%7C"},
    };
    // PlayerFileNamePart alone and the network save path must agree; the path stays directly in
    // the folder even for .. or an empty name, which gives net_.sav.
    for (const auto& [name, safe] : names) {
        session.players.names[0] = name;
        EXPECT_EQ(PlayerFileNamePart(name), safe);
        const std::filesystem::path path = AutomaticSavePath(session, SourceNetwork);
        EXPECT_EQ(path.parent_path(), folder.path()) << name;
        EXPECT_EQ(path.filename().string(), std::string("net_") + safe + ".sav");
    }
}

// Plays the human's seat until it has laid a card, so that the undo slot holds a move.
bool PlayUntilUndoable(Session& session, DurakModule& durak)
{
    // At most 200 actions. Returns true as soon as an action leaves an undo step, and false when
    // seat 0 cannot play or the game ends first without one.
    for (int actions = 0; actions < 200 && !durak.flow.over; ++actions) {
        if (session.undoStepExists)
            return true;
        if (!PlaySeatZero(session, durak))
            return false;
    }
    return session.undoStepExists;
}

TEST_F(Snapshots, UndoAfterRestartBringsBackTheMoveBeforeIt)
{
    Deal(KindSimple, VariantThrowIn, 2);
    SnapshotBytes dealt;
    // The deal itself writes the restart slot, so it can be read before any move.
    ASSERT_EQ(store.ReadSnapshotSlot(SourceRestart, dealt), StoreStatus::Ok);
    ASSERT_TRUE(PlayUntilUndoable(session, durak));
    SnapshotBytes beforeMove;
    ASSERT_EQ(store.ReadSnapshotSlot(SourceUndo, beforeMove), StoreStatus::Ok);
    // The undo slot holds the position before the move, with its own undo flag set to 1.
    EXPECT_EQ(beforeMove[kUndoFlag], 1);

    // Loading the restart clears the undo step but leaves the undo slot as it was, so Undo still
    // reaches the move made before the restart.
    ASSERT_EQ(LoadSnapshot(session, SourceRestart), LoadResult::Loaded);
    EXPECT_FALSE(session.undoStepExists);
    SnapshotBytes slot;
    ASSERT_EQ(store.ReadSnapshotSlot(SourceUndo, slot), StoreStatus::Ok);
    EXPECT_EQ(slot, beforeMove);  // a restart writes no undo snapshot

    ASSERT_EQ(LoadSnapshot(session, SourceUndo), LoadResult::Loaded);
    SnapshotBytes now;
    BuildSnapshot(session, now);
    // From kPileCounts to the end the position matches the one before the move; the bytes before
    // kPileCounts are not compared.
    EXPECT_TRUE(std::equal(now.begin() + kPileCounts, now.end(), beforeMove.begin() + kPileCounts));
}

// A move taken back and made again is not the position coming round: the repetition count
// starts again with the restored game.
TEST_F(Snapshots, ARestoredGameCountsItsPositionsAfresh)
{
    Deal(KindSimple, VariantThrowIn, 2);
    ASSERT_TRUE(PlayUntilUndoable(session, durak));
    // Enough quiet bouts are noted for the memory to start watching; 42, 43, 42 then brings
    // position 42 round again.
    for (int bout = 0; bout < PositionMemory::kBoutsBeforeWatching; ++bout) durak.positions.NoteQuietBout();
    durak.positions.Note(42);
    durak.positions.Note(43);
    durak.positions.Note(42);

    // The undo resets the bout count, so noting 42 once more is no repetition of the notes made
    // before it.
    ASSERT_EQ(LoadSnapshot(session, SourceUndo), LoadResult::Loaded);
    EXPECT_EQ(durak.positions.bouts, 0);
    durak.positions.Note(42);
    EXPECT_FALSE(durak.positions.repeated);
}

TEST_F(Snapshots, UndoAfterTheLastMoveOfAFinishedGameGoesOnWithoutCounting)
{
    Inspector inspector(session, durak);
    // The inspector watches the flow while seat 0 plays, and it is detached at the end so that it
    // does not outlive the test.
    durak.flow.observer = &inspector;
    Deal(KindSimple, VariantThrowIn, 2);
    // Plays seat 0 for at most 2000 actions, each of which must succeed, until the game is over.
    for (int actions = 0; actions < 2000 && !durak.flow.over; ++actions) ASSERT_TRUE(PlaySeatZero(session, durak));
    ASSERT_TRUE(durak.flow.over);
    // The statistics of the finished game, kept to compare once the game is taken back and
    // finished again.
    const GameStatistics counted = session.statistics;

    ASSERT_EQ(LoadSnapshot(session, SourceUndo), LoadResult::Loaded);
    EXPECT_FALSE(durak.flow.over);
    // After the undo no next deal is pending, and the inspector finds the restored position at
    // rest.
    EXPECT_EQ(session.nextDeal, NextDeal::None);
    inspector.CheckAtRest();
    for (int actions = 0; actions < 2000 && !durak.flow.over; ++actions) ASSERT_TRUE(PlaySeatZero(session, durak));
    EXPECT_TRUE(durak.flow.over);
    EXPECT_EQ(session.statistics, counted);  // a game taken back counts no more
    durak.flow.observer = nullptr;
}

// Self-play of every Durak kind with Undo, Restart and a save and load at random moments; the
// cards are counted after each and the game must go on from the restored position.
TEST_F(Snapshots, EveryKindKeepsItsCardsThroughUndoRestartAndLoad)
{
    // A fixed seed makes the random restore moments the same on every run.
    std::mt19937 draw(20261215);
    const std::filesystem::path file = File("midgame.sav");
    int restores = 0;
    for (int kind = 0; kind <= KindRoad; ++kind) {
        for (const int players : {2, 4}) {
            // A variant that depends on kind and players, moved on until the catalogue lists it
            // for this kind.
            int variant = (kind + players) % 4;
            while (FindCatalogueEntry(variant, kind) < 0) variant = (variant + 1) % 4;
            SCOPED_TRACE(::testing::Message()
                         << "kind " << kind << " variant " << variant << ", " << players << " players");
            Inspector inspector(session, durak);
            // Order checking is off here; Restored tells the inspector each time a position was
            // loaded.
            inspector.orderChecked = false;
            durak.flow.observer = &inspector;
            for (int game = 0; game < 3; ++game) {
                // The clock second changes with kind, players and game, so that each deal differs.
                clock.SetSeconds(1750000000 + 31 * kind + 7 * players + game);
                Deal(kind, variant, players);
                for (int actions = 0; actions < 1500 && !durak.flow.over && !durak.state.sharperCheckRunning; ++actions) {
                    // Roughly one action in 24 tries Undo when an undo step exists, one in 96 a
                    // Restart, and one in 24 a save and load through the file.
                    const unsigned roll = draw() % 24;
                    LoadResult restored = LoadResult::Nothing;
                    if (roll == 0 && session.undoStepExists) {
                        restored = LoadSnapshot(session, SourceUndo);
                    } else if (roll == 1 && draw() % 4 == 0) {
                        restored = LoadSnapshot(session, SourceRestart);
                    } else if (roll == 2) {
                        SnapshotBytes saved;
                        BuildSnapshot(session, saved);
                        ASSERT_TRUE(SaveSnapshot(session, SourceFile, file));
                        restored = LoadSnapshot(session, SourceFile, file);
                        SnapshotBytes loaded;
                        BuildSnapshot(session, loaded);
                        // A loaded game has no undo step, so only that byte may differ between the
                        // built and the loaded bytes.
                        saved[kUndoFlag] = 0;
                        EXPECT_EQ(loaded, saved);
                    }
                    if (restored != LoadResult::Nothing) {
                        ASSERT_EQ(restored, LoadResult::Loaded);
                        ++restores;
                        inspector.Restored();
                        if (durak.flow.over)
                            break;  // a restart whose computer opening ended the game at once
                    }
                    // A failed play ends this game early; HasFailure stops the whole test at the
                    // first failed expectation instead of repeating it in every later game.
                    if (!PlaySeatZero(session, durak, actions > 600))
                        break;
                    if (HasFailure())
                        return;
                }
            }
            durak.flow.observer = nullptr;
        }
    }
    // More than 100 restores shows that the random branches were really taken.
    EXPECT_GT(restores, 100);
}

// Kind 24 through Undo, Restart and a save and load at random moments of a match: the cards of
// the deal stay whole (its record of played cards is a copy) and the match totals, the suit to
// follow and an order due come back as they were saved.
TEST_F(Snapshots, KindTwentyFourKeepsItsCardsAndItsMatchThroughUndoRestartAndLoad)
{
    // Counts the cards of the deal by KindCzech rules, wherever they lie on the table.
    const auto tally = [this] { return CardsInPlay(session.table, KindCzech); };
    std::mt19937 draw(20261216);
    const std::filesystem::path file = File("czech.sav");
    int restores = 0;
    int ordersRestored = 0;
    for (int variant = 0; variant < 8; ++variant) {
        SCOPED_TRACE(::testing::Message() << "variant " << variant);
        for (int deal = 0; deal < 4; ++deal) {
            clock.SetSeconds(1760000000 + 13 * variant + deal);
            Deal(KindCzech, variant, 2);
            const CardTally dealt = tally();
            for (int actions = 0; actions < 400 && !durak.flow.over; ++actions) {
                const unsigned roll = draw() % 16;
                LoadResult restored = LoadResult::Nothing;
                // The match state before this action, compared after a load of the file just
                // saved.
                const CzechState before = modules.czech.czech;
                if (roll == 0 && session.undoStepExists) {
                    restored = LoadSnapshot(session, SourceUndo);
                } else if (roll == 1) {
                    restored = LoadSnapshot(session, SourceRestart);
                } else if (roll == 2) {
                    // The file load must bring back the match state and the trump suits exactly;
                    // loads that had an order due are counted.
                    ASSERT_TRUE(SaveSnapshot(session, SourceFile, file));
                    const TrumpSuits suit = durak.state.trumps;
                    restored = LoadSnapshot(session, SourceFile, file);
                    EXPECT_EQ(modules.czech.czech, before);
                    EXPECT_EQ(durak.state.trumps, suit);
                    ordersRestored += before.orderDue ? 1 : 0;
                }
                if (restored != LoadResult::Nothing) {
                    ASSERT_EQ(restored, LoadResult::Loaded);
                    ++restores;
                    // After every restore, Undo and Restart included, the deal's cards add up as
                    // dealt and the match totals are those from before it.
                    EXPECT_EQ(tally(), dealt);
                    EXPECT_EQ(modules.czech.czech.points, before.points) << "the match totals belong to the match";
                }
                if (!PlaySeatZero(session, durak))
                    break;
                if (HasFailure())
                    return;
            }
        }
    }
    EXPECT_GT(restores, 100);
    // At least one load had an order due, so that path was exercised.
    EXPECT_GT(ordersRestored, 0);
}

// The seeded mutation run of the loader: what the fuzz target does, for a few seconds.
TEST(SnapshotFuzz, HostileSnapshotsNeverCrashTheLoaderOrTheGame)
{
    // The run length is taken through FuzzSecondsFromEnvironment with 2.0 as its argument; the
    // fixed seed makes the mutations repeatable.
    const double seconds = FuzzSecondsFromEnvironment(2.0);
    const FuzzTally tally = RunSnapshotMutations(20261215u, seconds);
    // More than 50 inputs, with some loaded and some refused, shows that the mutations reach both
    // sides of the loader's checks.
    EXPECT_GT(tally.inputs, 50);
    EXPECT_GT(tally.loaded, 0);
    EXPECT_GT(tally.refused, 0);
}

}  // namespace
}  // namespace tamlo::sim

namespace tamlo::sim {
namespace {

// Notes the first transfer of the human's seat.
class TransferWatch final : public DurakObserver {
public:
    // Only a transfer by seat 0 sets the flag, and once set it stays; the second argument is not
    // used.
    void Transferred(int player, int) override { seen = seen || player == 0; }
    bool seen = false;
};

// A transfer turns the roles round before its card is laid; Undo must turn them back too.
TEST_F(Snapshots, UndoOfATransferMakesTheHumanTheDefenderAgain)
{
    TransferWatch watch;
    durak.flow.observer = &watch;
    // Up to 40 deals, each with its own clock second, until seat 0 has transferred once.
    for (int game = 0; game < 40 && !watch.seen; ++game) {
        clock.SetSeconds(1760000000 + game);
        Deal(KindSimple, VariantTransfer, 3);
        SnapshotBytes before;
        for (int actions = 0; actions < 300 && !durak.flow.over && !watch.seen; ++actions) {
            // Built before every action, so when the watch fires it holds the position from just
            // before the transfer.
            BuildSnapshot(session, before);
            if (!PlaySeatZero(session, durak))
                break;
        }
        if (!watch.seen)
            continue;
        // Undo must put seat 0 back as defender, with another seat as first mover.
        ASSERT_EQ(LoadSnapshot(session, SourceUndo), LoadResult::Loaded);
        EXPECT_EQ(durak.state.defender, 0);
        EXPECT_NE(durak.state.firstMover, 0);
        SnapshotBytes undone;
        BuildSnapshot(session, undone);
        // A loaded game has no undo step, so that flag is cleared before the comparison.
        before[kUndoFlag] = 0;
        // The simulator clears the transfer lock itself before it plays, as a click would.
        before[kSecondTurn] = undone[kSecondTurn];
        EXPECT_EQ(undone, before);
    }
    EXPECT_TRUE(watch.seen);
    durak.flow.observer = nullptr;
}

// Kind 19: after exchanging one, two or three cards the game still saves, exits and undoes into
// files that load; and a file that kept the old count in the phase byte loads as phase 0.
TEST_F(Snapshots, KindNineteenLoadsAfterAnExchangeOfAnyCount)
{
    // The exchange is tried with one, two and three cards in turn.
    for (const int count : {1, 2, 3}) {
        SCOPED_TRACE(::testing::Message() << count << " cards exchanged");
        bool exchanged = false;
        // Up to 20 deals, playing seat 0 until ChooseEnabled offers it an exchange.
        for (int game = 0; game < 20 && !exchanged; ++game) {
            clock.SetSeconds(1770000000 + game);
            Deal(KindPoker, VariantThrowIn, 2);
            for (int actions = 0; actions < 200 && !durak.flow.over; ++actions) {
                if (ChooseEnabled(session, durak)) {
                    exchanged = true;
                    break;
                }
                if (!PlaySeatZero(session, durak))
                    break;
            }
        }
        ASSERT_TRUE(exchanged) << "no deal let the human exchange";
        ChooseClick(session, durak);
        // Clicks the first count present slots of pile 0, resetting the pointer before each hover
        // so that each click picks just that slot.
        for (int slot = 0, chosen = 0; slot < kSlotCount && chosen < count; ++slot) {
            if (!session.table.IsPresent(0, slot))
                continue;
            session.pointer.Reset();
            session.pointer.hoverSlot = slot;
            DurakClick(session, durak, 0);
            ++chosen;
        }
        ChangeClick(session, durak);
        ASSERT_EQ(durak.state.believeMode, kBelieveExchanged);

        // Both a file save and the exit save must load after the exchange.
        ASSERT_TRUE(SaveSnapshot(session, SourceFile, File("exchanged.sav")));
        EXPECT_EQ(LoadSnapshot(session, SourceFile, File("exchanged.sav")), LoadResult::Loaded);
        ASSERT_TRUE(SaveSnapshot(session, SourceExit));
        EXPECT_EQ(LoadSnapshot(session, SourceFile, AutomaticSavePath(session, SourceExit)), LoadResult::Loaded);

        // Clearing the flag makes PlayUntilUndoable play on until a new move fills the undo slot.
        session.undoStepExists = false;
        ASSERT_TRUE(PlayUntilUndoable(session, durak));
        SnapshotBytes undo;
        ASSERT_EQ(store.ReadSnapshotSlot(SourceUndo, undo), StoreStatus::Ok);
        ASSERT_EQ(ReadSnapshotInt(undo, kGameValues, 1), kBelieveExchanged) << "the undo step holds the exchange";
        EXPECT_EQ(LoadSnapshot(session, SourceUndo), LoadResult::Loaded);

        // The phase byte is overwritten with the count; the load gives PhaseTrueAnswer for 2 and
        // PhaseNormal for 1 and 3.
        undo[kPhase] = static_cast<std::uint8_t>(count);
        WriteBytes(File("older.sav"), undo.data(), undo.size());
        ASSERT_EQ(LoadSnapshot(session, SourceFile, File("older.sav")), LoadResult::Loaded);
        EXPECT_EQ(durak.flow.phase, count == 2 ? PhaseTrueAnswer : PhaseNormal);
    }
}

}  // namespace
}  // namespace tamlo::sim

namespace tamlo::sim {
namespace {

TEST_F(Snapshots, SimLoadPrintsTheSavedPositionLikeDealOrTheUsersMessage)
{
    // tamlo-sim deal prints the position before a computer that moves first has attacked; the
    // restart slot holds the same moment.
    const SimRun dealt = Sim({"deal", "--game", "0", "--variant", "1", "--seed", "1700000000"});
    ASSERT_EQ(dealt.code, 0);
    // The tool's deal of game 0, variant 1 with seed 1700000000 must print the same as the restart
    // slot of a two-player KindSimple, VariantThrowIn deal made with the clock at that second.
    clock.SetSeconds(1700000000);
    Deal(KindSimple, VariantThrowIn, 2);
    SnapshotBytes restart;
    ASSERT_EQ(store.ReadSnapshotSlot(SourceRestart, restart), StoreStatus::Ok);
    WriteBytes(File("dealt.sav"), restart.data(), restart.size());
    // The load command reads the file and prints the position in the same form as deal.
    const SimRun loaded = Sim({"load", File("dealt.sav").string()});
    EXPECT_EQ(loaded.code, 0) << loaded.err;
    EXPECT_EQ(loaded.out, dealt.out);

    // A defender byte of 9 is refused, as are a missing file and a folder: code 2, nothing on
    // standard output, and a message on standard error.
    restart[kDefender] = 9;
    WriteBytes(File("bad.sav"), restart.data(), restart.size());
    for (const std::string& file : {File("bad.sav").string(), File("missing.sav").string(), folder.path().string()}) {
        const SimRun refused = Sim({"load", file});
        EXPECT_EQ(refused.code, 2) << file;
        EXPECT_TRUE(refused.out.empty());
        EXPECT_FALSE(refused.err.empty());
    }
}

}  // namespace
}  // namespace tamlo::sim
