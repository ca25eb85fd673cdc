/*
 * Tests SettingsStore against the byte layout of its file: a 256-byte header of ten player slots,
 * then eleven fixed-size records, with ten player records and a template record at index 10. Tests
 * either act through the store's API and then inspect the raw bytes with the StoreTest helpers, or
 * plant raw bytes first and read them back through the API. Every operation returns a StoreStatus.
 * A rejected write leaves the file byte-for-byte unchanged, and a file of the wrong length is set
 * aside as ".bad" and rebuilt.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "live_settings.h"
#include "store_fixture.h"

namespace tamlo {
namespace {

using Store = StoreTest;

TEST_F(Store, NewFileHoldsTheFirstPlayerAndDefaultRecords)
{
    // The file size is 173484 = 256 + 11 × 15748. Header offsets are: in-use flags at 0–9, names
    // at 10–109 (ten bytes each), password digests at 110–169 (six bytes each), the password block
    // from 170, and IQs at 176–255 as eight-byte doubles.
    ASSERT_EQ(store.EnsureFile(), StoreStatus::Ok);
    const std::vector<std::uint8_t> bytes = Bytes();
    ASSERT_EQ(bytes.size(), 173484u);

    EXPECT_EQ(bytes[0], 1);
    for (int slot = 1; slot < 10; ++slot) EXPECT_EQ(bytes[slot], 0) << slot;
    // The first name is written over a blank field: six letters, a NUL, then three blanks left
    // untouched.
    EXPECT_EQ(Text(bytes, 10, 10), std::string("Player\0   ", 10));
    EXPECT_EQ(Text(bytes, 20, 90), std::string(90, ' '));
    EXPECT_EQ(Text(bytes, 110, 60), std::string(60, ' '));
    EXPECT_EQ(bytes[170], 1);  // the password block: scheme 1 and a drawn salt
    for (int slot = 0; slot < 10; ++slot) EXPECT_EQ(F64(bytes, 176 + 8 * slot), 100.0);

    // Every setting in record 0 holds its catalogue default.
    for (int n = 0; n < kSettingCount; ++n) EXPECT_EQ(I16(bytes, SettingAt(0, n)), kSettingsCatalogue[n].defaultValue);
    EXPECT_EQ(I16(bytes, SettingAt(0, 0)), 720);
    EXPECT_EQ(I16(bytes, SettingAt(0, 4)), 371);
    for (int game = 0; game < 100; ++game) {
        for (int column = 0; column < 3; ++column) {
            // Counters take three int16 columns per game. All are zero except game 89, which
            // starts at 500 in each column.
            EXPECT_EQ(I16(bytes, CounterAt(0, game, column)), game == 89 ? 500 : 0) << game;
        }
    }
    // Record layout after the counters: partner names at 1080 (ten × 10) and addresses at 1180
    // (ten × 15), 250 blank bytes in all. Then two NULs at 1330, ten four-byte ports from 1332,
    // and two 7188-byte snapshots from 1372. 1372 + 2 × 7188 = 15748, the record size.
    EXPECT_EQ(Text(bytes, RecordAt(0) + 1080, 250), std::string(250, ' '));
    EXPECT_EQ(Text(bytes, RecordAt(0) + 1330, 2), std::string(2, '\0'));
    for (int p = 0; p < 10; ++p) {
        const std::size_t at = RecordAt(0) + 1332 + 4 * p;
        // The four bytes are assembled little-endian; each default port is 21000.
        EXPECT_EQ(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24, 21000);
    }
    EXPECT_EQ(Text(bytes, RecordAt(0) + 1372, 2 * 7188), std::string(2 * 7188, '\0'));
    // In a fresh file all eleven records are identical, the template record 10 included.
    for (int r = 1; r < 11; ++r) {
        EXPECT_TRUE(std::equal(bytes.begin() + RecordAt(0), bytes.begin() + RecordAt(1), bytes.begin() + RecordAt(r)))
            << "record " << r;
    }
}

TEST_F(Store, HeaderFieldsRoundTripAtTheirOffsets)
{
    PlayerDirectory players;
    // No EnsureFile is called before this, so ReadHeader must create the missing file itself.
    ASSERT_EQ(store.ReadHeader(players), StoreStatus::Ok);
    EXPECT_TRUE(players.inUse[0]);
    EXPECT_EQ(players.names[0], "Player");
    EXPECT_EQ(players.names[1], std::string(10, ' '));  // a fresh file's free slots hold blanks

    players.inUse[3] = true;
    players.names[1] = "Abcdefghij";  // the full width: no NUL
    players.names[2] = "Abcdefghij";
    players.names[3] = "Иван";
    players.passwordDigests[3] = {1, 2, 3, 0xFE, 0, 0x20};
    players.iq[3] = 123.25;
    ASSERT_EQ(store.WriteHeader(players), StoreStatus::Ok);
    players.names[2] = "Ab";  // a shorter name ends with a NUL and leaves the rest of the field
    ASSERT_EQ(store.WriteHeader(players), StoreStatus::Ok);

    const std::vector<std::uint8_t> bytes = Bytes();
    EXPECT_EQ(bytes[3], 1);
    EXPECT_EQ(Text(bytes, 20, 10), "Abcdefghij");
    // The second write stores only "Ab" and a NUL, so the "defghij" from the first write stays in
    // the field.
    EXPECT_EQ(Text(bytes, 30, 10), std::string("Ab\0defghij", 10));
    // The four-letter name takes one byte per letter, then a NUL.
    EXPECT_EQ(Text(bytes, 40, 5), std::string("\xC8\xE2\xE0\xED\0", 5));  // Windows-1251
    // Slot 3's digest starts at 110 + 3 × 6 = 128.
    EXPECT_EQ(Text(bytes, 110 + 18, 6), std::string("\x01\x02\x03\xFE\x00\x20", 6));
    // Slot 3's IQ starts at 176 + 3 × 8 = 200.
    EXPECT_EQ(F64(bytes, 176 + 24), 123.25);

    PlayerDirectory back;
    ASSERT_EQ(store.ReadHeader(back), StoreStatus::Ok);
    EXPECT_TRUE(back.inUse[3]);
    EXPECT_FALSE(back.inUse[4]);
    // Reading a name stops at a NUL or at the full ten-byte width, whichever comes first.
    EXPECT_EQ(back.names[1], "Abcdefghij");
    EXPECT_EQ(back.names[2], "Ab");
    EXPECT_EQ(back.names[3], "Иван");
    EXPECT_EQ(back.passwordDigests[3], players.passwordDigests[3]);
    EXPECT_EQ(back.iq[3], 123.25);

    // This raw edit sets slot 5's flag byte to 7.
    Plant([](std::vector<std::uint8_t>& raw) { raw[5] = 7; });
    ASSERT_EQ(store.ReadHeader(back), StoreStatus::Ok);
    EXPECT_TRUE(back.inUse[5]) << "any nonzero flag means in use";
}

TEST_F(Store, WriteSettingStoresTheLow16BitsInThePlayersRecordOnly)
{
    store.SetCurrentPlayer(3);
    // WriteSetting writes into the record of the player chosen by SetCurrentPlayer.
    ASSERT_EQ(store.WriteSetting(DurakChangeTrump, 70000), StoreStatus::Ok);
    ASSERT_EQ(store.WriteSetting(WindowLeft, -1), StoreStatus::Ok);
    std::vector<std::uint8_t> bytes = Bytes();
    // 70000 is 0x11170; its low 16 bits are 0x1170 = 4464.
    EXPECT_EQ(I16(bytes, SettingAt(3, 5)), 4464);
    // -1 is stored as 0xFF 0xFF, and I16 sign-extends it back to -1.
    EXPECT_EQ(I16(bytes, SettingAt(3, 8)), -1);
    for (int r = 0; r < 11; ++r) {
        if (r != 3) {
            EXPECT_EQ(I16(bytes, SettingAt(r, 5)), 0) << r;
        }
    }

    ASSERT_EQ(store.WriteSetting(CurrentPlayerSetting, 3), StoreStatus::Ok);
    bytes = Bytes();
    // CurrentPlayerSetting goes into all eleven records, the template included. The literal 256 +
    // 15748 × r + 44 pins the header size, the record size and this setting's offset independently
    // of the fixture's constants.
    for (int r = 0; r < 11; ++r) EXPECT_EQ(I16(bytes, 256 + 15748 * r + 44), 3) << r;

    // Indices outside the settings catalogue are refused, and the check below shows the file is
    // untouched.
    EXPECT_EQ(store.WriteSetting(240, 1), StoreStatus::CannotWrite);
    EXPECT_EQ(store.WriteSetting(-1, 1), StoreStatus::CannotWrite);
    EXPECT_EQ(Bytes(), bytes);
}

TEST_F(Store, WriteSettingsStoresAllOrNothing)
{
    store.SetCurrentPlayer(2);
    ASSERT_EQ(store.WriteSettings({{DurakChangeTrump, 3}, {WindowLeft, -1}, {CurrentPlayerSetting, 2}}), StoreStatus::Ok);
    std::vector<std::uint8_t> bytes = Bytes();
    EXPECT_EQ(I16(bytes, SettingAt(2, 5)), 3);
    EXPECT_EQ(I16(bytes, SettingAt(2, 8)), -1);
    EXPECT_EQ(I16(bytes, SettingAt(1, 5)), 0);
    for (int r = 0; r < 11; ++r) EXPECT_EQ(I16(bytes, SettingAt(r, CurrentPlayerSetting)), 2) << r;

    // One bad index rejects the whole batch, so even the valid first entry is not written.
    EXPECT_EQ(store.WriteSettings({{DurakChangeTrump, 1}, {240, 1}}), StoreStatus::CannotWrite);
    EXPECT_EQ(Bytes(), bytes);
}

TEST_F(Store, LoadSettingsReadsThePlayersRecordWithFlagsAsZeroOrOne)
{
    // The raw values go into record 2 only; other records keep the fresh file's values.
    Plant([](std::vector<std::uint8_t>& raw) {
        PutI16(raw, SettingAt(2, CardAnimation), 0);
        PutI16(raw, SettingAt(2, AnimatedSmiley), 5);
        PutI16(raw, SettingAt(2, WindowLeft), -3);
        PutI16(raw, SettingAt(2, CardBackImage), 366);
        PutI16(raw, SettingAt(2, LastGameNumber), 89);
    });
    store.SetCurrentPlayer(2);
    LiveSettings live;
    ASSERT_EQ(store.LoadSettings(live), StoreStatus::Ok);
    EXPECT_EQ(live.Get(CardAnimation), 0);
    // A flag setting reads as 0 or 1, so the stored 5 comes back as 1.
    EXPECT_EQ(live.Get(AnimatedSmiley), 1);
    EXPECT_EQ(live.Get(WindowLeft), -3);
    // LiveSettings derives the picture number from the stored value: 366 gives 2.
    EXPECT_EQ(live.CardBackPicture(), 2);
    EXPECT_EQ(live.Get(LastGameNumber), 89);
    // WindowWidth was not planted, so it keeps the value the fresh file wrote into record 2.
    EXPECT_EQ(live.Get(WindowWidth), 635);

    live.Set(CardAnimation, 9);
    // Set also squeezes flag settings to 0 or 1. ShufflePasses is not a flag and keeps 9.
    EXPECT_EQ(live.Get(CardAnimation), 1);
    live.Set(ShufflePasses, 9);
    EXPECT_EQ(live.Get(ShufflePasses), 9);
}

TEST_F(Store, StatisticsPartnersAndSnapshotsRoundTripInThePlayersRecord)
{
    store.SetCurrentPlayer(4);
    GameStatistics statistics{};
    statistics[0] = {1, 2, 3};
    // Extreme int16 values, -7 and 32767, are checked to round-trip exactly.
    statistics[42] = {-7, 32767, 1000};
    statistics[99] = {9, 8, 7};
    ASSERT_EQ(store.SaveStatistics(statistics), StoreStatus::Ok);

    PartnerList partners;
    partners.names.fill("");
    partners.addresses.fill("");
    partners.ports.fill(21000);
    partners.names[0] = "Петя";
    // This name is longer than the ten-byte field, so only "LongerThan" is stored.
    partners.names[9] = "LongerThanTen";
    partners.addresses[0] = "192.168.1.20";
    partners.addresses[9] = "255.255.255.255";
    partners.ports[9] = 65535;
    // A negative port is stored as a four-byte two's complement: -2 becomes FE FF FF FF.
    partners.ports[1] = -2;
    ASSERT_EQ(store.SavePartners(partners), StoreStatus::Ok);

    SnapshotBytes undo{};
    SnapshotBytes restart{};
    for (int i = 0; i < kSnapshotSize; ++i) {
        undo[i] = static_cast<std::uint8_t>(i * 7);
        restart[i] = static_cast<std::uint8_t>(255 - i);
    }
    ASSERT_EQ(store.WriteSnapshotSlot(0, undo), StoreStatus::Ok);
    ASSERT_EQ(store.WriteSnapshotSlot(1, restart), StoreStatus::Ok);
    // Only snapshot slots 0 and 1 exist.
    EXPECT_EQ(store.WriteSnapshotSlot(2, undo), StoreStatus::CannotWrite);

    const std::vector<std::uint8_t> bytes = Bytes();
    const std::size_t record = RecordAt(4);
    EXPECT_EQ(I16(bytes, CounterAt(4, 42, Victories)), -7);
    EXPECT_EQ(I16(bytes, CounterAt(4, 42, Losses)), 32767);
    EXPECT_EQ(I16(bytes, CounterAt(4, 99, Draws)), 7);
    EXPECT_EQ(I16(bytes, CounterAt(4, 89, Victories)), 0);
    // Game 89 still reads 500 in record 0 while record 4 was rewritten.
    EXPECT_EQ(I16(bytes, CounterAt(0, 89, Victories)), 500) << "other records untouched";
    EXPECT_EQ(Text(bytes, record + 1080, 10), std::string("\xCF\xE5\xF2\xFF\0     ", 10));
    // Slot 9's name starts at 1080 + 9 × 10.
    EXPECT_EQ(Text(bytes, record + 1080 + 90, 10), "LongerThan");
    // The twelve characters are followed by a NUL and two blanks left from the fresh file.
    EXPECT_EQ(Text(bytes, record + 1180, 15), std::string("192.168.1.20\0  ", 15));
    // Slot 9's address starts at 1180 + 9 × 15 = 1315 and fills all fifteen bytes with no NUL.
    EXPECT_EQ(Text(bytes, record + 1180 + 135, 15), "255.255.255.255");
    // Port 65535 in slot 9, at 1332 + 9 × 4, keeps its two high bytes zero.
    EXPECT_EQ(Text(bytes, record + 1332 + 36, 4), std::string("\xFF\xFF\0\0", 4));
    EXPECT_EQ(Text(bytes, record + 1332 + 4, 4), std::string("\xFE\xFF\xFF\xFF", 4));
    EXPECT_TRUE(std::equal(undo.begin(), undo.end(), bytes.begin() + static_cast<std::ptrdiff_t>(record + 1372)));
    // The restart slot starts at 1372 + 7188 = 8560.
    EXPECT_TRUE(std::equal(restart.begin(), restart.end(), bytes.begin() + static_cast<std::ptrdiff_t>(record + 8560)));

    GameStatistics statisticsBack{};
    PartnerList partnersBack;
    SnapshotBytes undoBack{};
    SnapshotBytes restartBack{};
    ASSERT_EQ(store.LoadStatistics(statisticsBack), StoreStatus::Ok);
    ASSERT_EQ(store.LoadPartners(partnersBack), StoreStatus::Ok);
    ASSERT_EQ(store.ReadSnapshotSlot(0, undoBack), StoreStatus::Ok);
    ASSERT_EQ(store.ReadSnapshotSlot(1, restartBack), StoreStatus::Ok);
    EXPECT_EQ(statisticsBack, statistics);
    EXPECT_EQ(partnersBack.names[0], "Петя");
    EXPECT_EQ(partnersBack.names[9], "LongerThan");
    // An empty name written as a NUL reads back as an empty string.
    EXPECT_EQ(partnersBack.names[5], std::string());
    EXPECT_EQ(partnersBack.addresses[0], "192.168.1.20");
    EXPECT_EQ(partnersBack.addresses[9], "255.255.255.255");
    EXPECT_EQ(partnersBack.ports, partners.ports);
    EXPECT_EQ(undoBack, undo);
    EXPECT_EQ(restartBack, restart);
}

TEST_F(Store, ResetStatisticsCopiesTheTemplatesCounters)
{
    store.SetCurrentPlayer(1);
    GameStatistics statistics{};
    for (auto& game : statistics) game = {4, 5, 6};
    ASSERT_EQ(store.SaveStatistics(statistics), StoreStatus::Ok);
    // The counters return to the template record's values: 500 for game 89 and 0 elsewhere.
    ASSERT_EQ(store.ResetStatistics(), StoreStatus::Ok);

    ASSERT_EQ(store.LoadStatistics(statistics), StoreStatus::Ok);
    for (int game = 0; game < 100; ++game) {
        const std::int16_t expected = game == 89 ? 500 : 0;
        EXPECT_EQ(statistics[game], (std::array<std::int16_t, 3>{expected, expected, expected})) << game;
    }
}

TEST_F(Store, ResetGameStatisticsZeroesOneGameInMemoryAndFile)
{
    GameStatistics statistics{};
    for (auto& game : statistics) game = {4, 5, 6};
    ASSERT_EQ(store.SaveStatistics(statistics), StoreStatus::Ok);

    // The game's counters are zeroed both in the passed array and in the file; the other games are
    // left alone.
    ASSERT_EQ(store.ResetGameStatistics(30, statistics), StoreStatus::Ok);
    EXPECT_EQ(statistics[30], (std::array<std::int16_t, 3>{0, 0, 0}));
    GameStatistics stored{};
    ASSERT_EQ(store.LoadStatistics(stored), StoreStatus::Ok);
    EXPECT_EQ(stored, statistics);
    EXPECT_EQ(stored[31], (std::array<std::int16_t, 3>{4, 5, 6}));

    // Only games 0 to 99 are valid; both outside values are refused.
    for (const int bad : {-1, 100}) {
        EXPECT_EQ(store.ResetGameStatistics(bad, statistics), StoreStatus::CannotWrite) << bad;
    }
    // A refused reset leaves the in-memory array as it was.
    EXPECT_EQ(statistics[0], (std::array<std::int16_t, 3>{4, 5, 6}));
}

TEST_F(Store, CompactPlayersPacksEveryGapAndRefreshesTheFreedSlots)
{
    // Slots 0, 2, 5, 6 and 9 in use; each record marked by its own window width.
    Plant([](std::vector<std::uint8_t>& raw) {
        // Each record is marked by its own window width, 1000 + r, so moved records can be traced.
        for (int r = 0; r < 10; ++r) PutI16(raw, SettingAt(r, WindowWidth), 1000 + r);
    });
    PlayerDirectory players;
    ASSERT_EQ(store.ReadHeader(players), StoreStatus::Ok);
    const std::vector<int> used = {0, 2, 5, 6, 9};
    for (const int slot : used) {
        players.inUse[slot] = true;
        players.names[slot] = "P" + std::to_string(slot);
        players.passwordDigests[slot].fill(static_cast<std::uint8_t>(slot + 1));
        players.iq[slot] = 50.0 + slot;
    }
    ASSERT_EQ(store.WriteHeader(players), StoreStatus::Ok);
    const std::vector<std::uint8_t> written = Bytes();
    // A copy of the header bytes before compaction, to show later that CompactPlayers does not
    // write them.
    const std::vector<std::uint8_t> headerBefore(written.begin(), written.begin() + 256);

    // In-use slots move down in order: 0, 2, 5, 6, 9 become 0 to 4. Each record moves with its
    // slot, so slot 9's record lands in record 4.
    ASSERT_EQ(store.CompactPlayers(players), StoreStatus::Ok);
    const std::vector<std::uint8_t> bytes = Bytes();
    for (int i = 0; i < 5; ++i) {
        const int from = used[i];
        EXPECT_TRUE(players.inUse[i]);
        EXPECT_EQ(players.names[i], "P" + std::to_string(from));
        EXPECT_EQ(players.passwordDigests[i][0], from + 1);
        EXPECT_EQ(players.iq[i], 50.0 + from);
        EXPECT_EQ(I16(bytes, SettingAt(i, WindowWidth)), 1000 + from) << "record of slot " << from;
    }
    // Freed slots 5 to 9 get an empty name, a zero digest and IQ 100 in memory, and a copy of
    // template record 10 on disk.
    for (int slot = 5; slot < 10; ++slot) {
        EXPECT_FALSE(players.inUse[slot]);
        EXPECT_EQ(players.names[slot], "");
        EXPECT_EQ(players.passwordDigests[slot], (std::array<std::uint8_t, 6>{}));
        EXPECT_EQ(players.iq[slot], 100.0);
        EXPECT_TRUE(
            std::equal(bytes.begin() + RecordAt(10), bytes.begin() + RecordAt(11), bytes.begin() + RecordAt(slot)))
            << "slot " << slot << " holds the template record";
    }
    EXPECT_TRUE(std::equal(headerBefore.begin(), headerBefore.end(), bytes.begin())) << "the caller writes the header";
}

TEST_F(Store, AFileOfTheWrongLengthIsKeptAsBadAndReplaced)
{
    // Dropping the last byte leaves 173483 bytes, and the changed name byte shows whether the
    // damaged content survives.
    ASSERT_EQ(store.EnsureFile(), StoreStatus::Ok);
    std::vector<std::uint8_t> damaged = Bytes();
    damaged.pop_back();
    damaged[10] = 'Q';
    SetBytes(damaged);
    const std::filesystem::path bad = store.FilePath().string() + ".bad";
    // This is a stale ".bad" from an earlier repair.
    WriteFile(bad, {1, 2, 3});  // an older one is replaced

    RepairReport report;
    // The damaged file replaces the old ".bad" as is, a fresh file is written, and one note names
    // the wrong length, 173483.
    ASSERT_EQ(store.EnsureFile(&report), StoreStatus::Ok);
    EXPECT_EQ(Bytes().size(), 173484u);
    EXPECT_EQ(ReadFile(bad), damaged);
    ASSERT_EQ(report.notes.size(), 1u);
    EXPECT_NE(report.notes[0].find("173483"), std::string::npos) << report.notes[0];

    PlayerDirectory players;
    ASSERT_EQ(store.ReadHeader(players), StoreStatus::Ok);
    // The rebuilt file holds fresh defaults, so the 'Q' edit is gone.
    EXPECT_EQ(players.names[0], "Player");
    EXPECT_EQ(players.iq[0], 100.0);

    // Any operation notices the damage, not only EnsureFile.
    WriteFile(store.FilePath(), {0});
    // A one-byte file is rebuilt during WriteSetting, and the setting then lands in the fresh
    // file.
    ASSERT_EQ(store.WriteSetting(DurakChangeTrump, 2), StoreStatus::Ok);
    EXPECT_EQ(Bytes().size(), 173484u);
    EXPECT_EQ(I16(Bytes(), SettingAt(0, DurakChangeTrump)), 2);
    EXPECT_EQ(ReadFile(bad), std::vector<std::uint8_t>{0});
}

TEST_F(Store, EveryOperationReportsAFolderThatCannotBeCreated)
{
    // Tests may run as root, for whom permission bits do not stop writes; a folder below a
    // regular file cannot exist for anyone.
    WriteFile(folder.path() / "plain", {1});
    // The store's folder lies below a regular file, so it can never be created.
    SettingsStore blocked(folder.path() / "plain" / "sub");
    PlayerDirectory players;
    LiveSettings live;
    GameStatistics statistics{};
    PartnerList partners;
    SnapshotBytes snapshot{};
    RepairReport report;
    // Reading operations such as ReadHeader and LoadStatistics are expected to report CannotWrite
    // here too, not CannotRead.
    const std::vector<std::pair<const char*, std::function<StoreStatus()>>> operations = {
        {"EnsureFile", [&] { return blocked.EnsureFile(); }},
        {"ReadHeader", [&] { return blocked.ReadHeader(players); }},
        {"WriteHeader", [&] { return blocked.WriteHeader(players); }},
        {"WriteSetting", [&] { return blocked.WriteSetting(5, 1); }},
        {"LoadSettings", [&] { return blocked.LoadSettings(live); }},
        {"RepairSettings", [&] { return blocked.RepairSettings(720, report); }},
        {"SanitizeAtStartup", [&] { return blocked.SanitizeAtStartup(report); }},
        {"MigrateVersions", [&] { return blocked.MigrateVersions(); }},
        {"SaveStatistics", [&] { return blocked.SaveStatistics(statistics); }},
        {"LoadStatistics", [&] { return blocked.LoadStatistics(statistics); }},
        {"CompactPlayers", [&] { return blocked.CompactPlayers(players); }},
        {"SavePartners", [&] { return blocked.SavePartners(partners); }},
        {"ReadSnapshotSlot", [&] { return blocked.ReadSnapshotSlot(0, snapshot); }},
        {"WriteSnapshotSlot", [&] { return blocked.WriteSnapshotSlot(0, snapshot); }},
    };
    for (const auto& [name, operation] : operations) EXPECT_EQ(operation(), StoreStatus::CannotWrite) << name;
}

TEST_F(Store, SomethingElseInThePlaceOfTheFileIsNeitherReadNorReplaced)
{
    // A directory occupies the file's path.
    std::filesystem::create_directories(store.FilePath());
    PlayerDirectory players;
    EXPECT_EQ(store.ReadHeader(players), StoreStatus::CannotRead);
    EXPECT_EQ(store.WriteSetting(5, 1), StoreStatus::CannotWrite);
    // Unlike a file of the wrong length, the directory is neither moved aside nor removed.
    EXPECT_TRUE(std::filesystem::is_directory(store.FilePath()));
}

}  // namespace
}  // namespace tamlo
