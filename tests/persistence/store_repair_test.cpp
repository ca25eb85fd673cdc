/*
 * Checks the settings store's repair paths on planted files: RepairSettings puts out-of-range
 * values back, SanitizeAtStartup also catches values that pass the range check but cannot be used,
 * and MigrateVersions upgrades old records. Each test edits the raw file, runs one store call,
 * then reads values back with I16 and SettingAt and compares the log. VersionLine and MistakeLine
 * build the log's lines byte for byte in Windows-1251. A log is written only when some setting was
 * wrong. IQ repairs are counted and noted but not logged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "store_fixture.h"

namespace tamlo {
namespace {

// The words of properties.log in Windows-1251.
const std::string kVersion = "\xC2\xE5\xF0\xF1\xE8\xFF";          // Версия
const std::string kPlayer = "\xE8\xE3\xF0\xEE\xEA";               // игрок
const std::string kSetting = "\xEF\xE0\xF0\xE0\xEC\xE5\xF2\xF0";  // параметр
const std::string kValue = "\xE7\xED\xE0\xF7\xE5\xED\xE8\xE5";    // значение

// Builds the log's first line from the version word, a space, the number and a newline.
std::string VersionLine(int version)
{
    return kVersion + " " + std::to_string(version) + "\n";
}
// Builds one line per repaired setting from record r, setting number n and the value found before
// repair, each placed after its word; MistakeLine(4, 41, 10001) ends in " 41 ", the value word and
// " 10001\n".
std::string MistakeLine(int r, int n, int value)
{
    return kPlayer + " " + std::to_string(r) + " " + kSetting + " " + std::to_string(n) + " " + kValue + " " +
           std::to_string(value) + "\n";
}

class Repair : public StoreTest {
protected:
    // Reads the log into a string with no conversion, so it compares directly with the
    // Windows-1251 text built above.
    std::string Log() const
    {
        const std::vector<std::uint8_t> bytes = ReadFile(store.LogPath());
        return std::string(bytes.begin(), bytes.end());
    }
    // Lets a test show that a clean run writes no log at all, rather than an empty one.
    bool HasLog() const { return std::filesystem::exists(store.LogPath()); }
};

TEST_F(Repair, OutOfRangeValuesGoBackToDefaultsAndAreLogged)
{
    // Five values are planted and four are out of range; record 1's 10000 is the top of the range
    // and must be left alone, so the count is 4.
    Plant([](std::vector<std::uint8_t>& raw) {
        PutI16(raw, SettingAt(0, CardAnimation), -1);
        PutI16(raw, SettingAt(4, 54), 7);  // unused: maximum 0
        PutI16(raw, SettingAt(4, ShufflePasses), 10001);
        PutI16(raw, SettingAt(10, InterfaceLanguage), 3);  // past German
        PutI16(raw, SettingAt(1, ShufflePasses), 10000);   // the maximum itself is fine
    });
    RepairReport report;
    // The 715 passed in comes back as the log's version line.
    ASSERT_EQ(store.RepairSettings(715, report), StoreStatus::Ok);
    EXPECT_EQ(report.mistakes, 4);

    const std::vector<std::uint8_t> bytes = Bytes();
    EXPECT_EQ(I16(bytes, SettingAt(0, CardAnimation)), 1);
    EXPECT_EQ(I16(bytes, SettingAt(4, 54)), 0);
    EXPECT_EQ(I16(bytes, SettingAt(4, ShufflePasses)), 600);
    EXPECT_EQ(I16(bytes, SettingAt(10, InterfaceLanguage)), 0);
    EXPECT_EQ(I16(bytes, SettingAt(1, ShufflePasses)), 10000);
    // Mistakes are listed by record and then by setting number, not in planting order: in record
    // 4, setting 41 (ShufflePasses) comes before 54, though 54 was planted first.
    EXPECT_EQ(Log(), VersionLine(715) + MistakeLine(0, 2, -1) + MistakeLine(4, 41, 10001) + MistakeLine(4, 54, 7) +
                         MistakeLine(10, 29, 3));
}

TEST_F(Repair, ACleanFileWritesNoLogAndIsLeftAlone)
{
    ASSERT_EQ(store.EnsureFile(), StoreStatus::Ok);
    const std::vector<std::uint8_t> before = Bytes();
    RepairReport report;
    // Starting from a nonzero count shows that RepairSettings sets the count rather than only
    // adding to it.
    report.mistakes = 99;
    ASSERT_EQ(store.RepairSettings(720, report), StoreStatus::Ok);
    EXPECT_EQ(report.mistakes, 0);
    EXPECT_FALSE(HasLog());
    ASSERT_EQ(store.SanitizeAtStartup(report), StoreStatus::Ok);
    EXPECT_EQ(report.mistakes, 0);
    EXPECT_FALSE(HasLog());
    // Neither call rewrote the file: its bytes match those read before.
    EXPECT_EQ(Bytes(), before);
}

TEST_F(Repair, ALogThatCannotBeWrittenIsReportedAndLeavesNoTemporaryFile)
{
    Plant([](std::vector<std::uint8_t>& raw) { PutI16(raw, SettingAt(0, CardAnimation), -1); });
    // A folder inside the log path makes that path a directory, so the log cannot be written there
    // as a file.
    std::filesystem::create_directories(store.LogPath() / "in-the-way");
    RepairReport report;
    EXPECT_EQ(store.RepairSettings(720, report), StoreStatus::CannotWrite);
    EXPECT_EQ(report.mistakes, 1);
    EXPECT_EQ(I16(Bytes(), SettingAt(0, CardAnimation)), 1) << "the repaired block is written first";
    int entries = 0;
    // Only the settings file and the log path may remain in the folder, so a failed log write must
    // not leave a temporary file behind.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        ++entries;
        EXPECT_TRUE(entry.path() == store.FilePath() || entry.path() == store.LogPath()) << entry.path();
    }
    EXPECT_EQ(entries, 2);
}

TEST_F(Repair, StartUpCheckCatchesUsableLookingValues)
{
    struct Planted {
        int setting;
        int value;
    };
    struct Case {
        const char* what;
        std::vector<Planted> planted;
        std::vector<Planted> expected;
        std::string logLines;  // after the version line; empty: no log at all
    };
    // 363 is logged and becomes 371, while 364 passes. A suit order in settings 170–173 must be a
    // permutation of 0–3. A duplicate resets all four to 0, 1, 2, 3, and only the three that
    // changed are logged, because 171 already held 1.
    const std::vector<Case> cases = {
        {"card back below the first back picture",
         {{CardBackImage, 363}},
         {{CardBackImage, 371}},
         MistakeLine(0, 4, 363)},
        {"card back at the first back picture", {{CardBackImage, 364}}, {{CardBackImage, 364}}, ""},
        {"suit order with a suit twice",
         {{170, 3}, {171, 1}, {172, 3}, {173, 0}},
         {{170, 0}, {171, 1}, {172, 2}, {173, 3}},
         MistakeLine(0, 170, 3) + MistakeLine(0, 172, 3) + MistakeLine(0, 173, 0)},
        {"suit order out of range that the range repair completes", {{173, 9}}, {{173, 3}}, MistakeLine(0, 173, 9)},
        {"another permutation of the suits is kept",
         {{170, 3}, {171, 2}, {172, 1}, {173, 0}},
         {{170, 3}, {171, 2}, {172, 1}, {173, 0}},
         ""},
        {"current player in a free slot",
         {{CurrentPlayerSetting, 4}},
         {{CurrentPlayerSetting, 0}},
         MistakeLine(0, 22, 4)},
        {"German is kept", {{InterfaceLanguage, 2}}, {{InterfaceLanguage, 2}}, ""},
        {"a language past German", {{InterfaceLanguage, 3}}, {{InterfaceLanguage, 0}}, MistakeLine(0, 29, 3)},
        {"plain range repair as well", {{CardAnimation, -1}}, {{CardAnimation, 1}}, MistakeLine(0, 2, -1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own folder and store, so a log or repair from one case cannot show up
        // in the next.
        testing::TempFolder own;
        SettingsStore caseStore(own.path());
        ASSERT_EQ(caseStore.EnsureFile(), StoreStatus::Ok);
        std::vector<std::uint8_t> bytes = ReadFile(caseStore.FilePath());
        for (const Planted& p : c.planted) PutI16(bytes, SettingAt(0, p.setting), p.value);
        WriteFile(caseStore.FilePath(), bytes);

        RepairReport report;
        ASSERT_EQ(caseStore.SanitizeAtStartup(report), StoreStatus::Ok);
        bytes = ReadFile(caseStore.FilePath());
        for (const Planted& p : c.expected) EXPECT_EQ(I16(bytes, SettingAt(0, p.setting)), p.value) << p.setting;
        if (c.logLines.empty()) {
            EXPECT_EQ(report.mistakes, 0);
            EXPECT_FALSE(std::filesystem::exists(caseStore.LogPath()));
        } else {
            const std::vector<std::uint8_t> log = ReadFile(caseStore.LogPath());
            // The start-up check heads its log with 720, although no version is passed to it.
            EXPECT_EQ(std::string(log.begin(), log.end()), VersionLine(720) + c.logLines);
            EXPECT_GT(report.mistakes, 0);
        }
    }
}

TEST_F(Repair, StartUpCheckMakesAFreeSlotZeroThePlayerItNowNames)
{
    // The header edits leave slot 0 free with a blank name, and all 11 records name player 6 as
    // current.
    Plant([](std::vector<std::uint8_t>& raw) {
        raw[0] = 0;
        std::fill(raw.begin() + 10, raw.begin() + 20, ' ');
        for (int r = 0; r < 11; ++r) PutI16(raw, SettingAt(r, CurrentPlayerSetting), 6);
    });
    RepairReport report;
    ASSERT_EQ(store.SanitizeAtStartup(report), StoreStatus::Ok);
    // One mistake for each record's current player plus one for the slot: 11 + 1 = 12.
    EXPECT_EQ(report.mistakes, 11 + 1);
    const std::vector<std::uint8_t> bytes = Bytes();
    for (int r = 0; r < 11; ++r) EXPECT_EQ(I16(bytes, SettingAt(r, CurrentPlayerSetting)), 0) << r;
    PlayerDirectory players;
    ASSERT_EQ(store.ReadHeader(players), StoreStatus::Ok);
    EXPECT_TRUE(players.inUse[0]);
    // The slot the records now point to is marked in use and named, so it is usable.
    EXPECT_EQ(players.names[0], "Player");
}

TEST_F(Repair, StartUpCheckResetsAnIqThatIsNotAUsableNumber)
{
    // Each player's IQ is a double at 176 + 8 * slot. Slots 0–3 get values that are not finite or
    // lie outside 0–999. Slots 4 and 5 get the two ends of that range, which must be kept.
    Plant([](std::vector<std::uint8_t>& raw) {
        PutF64(raw, 176 + 8 * 0, std::numeric_limits<double>::quiet_NaN());
        PutF64(raw, 176 + 8 * 1, std::numeric_limits<double>::infinity());
        PutF64(raw, 176 + 8 * 2, -0.5);
        PutF64(raw, 176 + 8 * 3, 999.5);
        PutF64(raw, 176 + 8 * 4, 999.0);
        PutF64(raw, 176 + 8 * 5, 0.0);
    });
    RepairReport report;
    ASSERT_EQ(store.SanitizeAtStartup(report), StoreStatus::Ok);
    EXPECT_EQ(report.mistakes, 4);
    EXPECT_EQ(report.notes.size(), 4u);
    EXPECT_FALSE(HasLog()) << "the log lists settings only";
    PlayerDirectory players;
    ASSERT_EQ(store.ReadHeader(players), StoreStatus::Ok);
    // Each of the four bad values goes back to 100.
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(players.iq[slot], 100.0) << slot;
    EXPECT_EQ(players.iq[4], 999.0);
    EXPECT_EQ(players.iq[5], 0.0);
}

TEST_F(Repair, MigrationReachesEveryOldRecordAndNoOther)
{
    // Records 0, 5 and 10 are set to version 700, with 149 and 163 set to 3. Record 2 also gets
    // 149 = 3, but at version 715, which must not migrate.
    Plant([](std::vector<std::uint8_t>& raw) {
        for (const int r : {0, 5, 10}) {
            PutI16(raw, SettingAt(r, SettingsVersion), 700);
            PutI16(raw, SettingAt(r, 149), 3);
            PutI16(raw, SettingAt(r, 163), 3);
        }
        PutI16(raw, SettingAt(2, SettingsVersion), 715);
        PutI16(raw, SettingAt(2, 149), 3);
    });
    ASSERT_EQ(store.MigrateVersions(), StoreStatus::Ok);
    const std::vector<std::uint8_t> bytes = Bytes();
    for (const int r : {0, 5, 10}) {
        SCOPED_TRACE(r);
        // Each old record ends at 711, with ShufflePasses at 100, settings 161–163 at 1 and 149 at
        // 0, so the planted 3 in 163 is overwritten.
        EXPECT_EQ(I16(bytes, SettingAt(r, SettingsVersion)), 711);
        EXPECT_EQ(I16(bytes, SettingAt(r, ShufflePasses)), 100);
        EXPECT_EQ(I16(bytes, SettingAt(r, 161)), 1);
        EXPECT_EQ(I16(bytes, SettingAt(r, 162)), 1);
        EXPECT_EQ(I16(bytes, SettingAt(r, 163)), 1);
        EXPECT_EQ(I16(bytes, SettingAt(r, 149)), 0);
    }
    // Record 2 keeps its values, and record 1, never planted, still reads 720.
    EXPECT_EQ(I16(bytes, SettingAt(2, SettingsVersion)), 715);
    EXPECT_EQ(I16(bytes, SettingAt(2, ShufflePasses)), 600);
    EXPECT_EQ(I16(bytes, SettingAt(2, 149)), 3);
    EXPECT_EQ(I16(bytes, SettingAt(1, SettingsVersion)), 720);
}

}  // namespace
}  // namespace tamlo
