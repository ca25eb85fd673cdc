#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "password_check.h"
#include "settings_catalogue.h"

namespace tamlo {

class LiveSettings;

constexpr int kPlayerSlots = 10;
constexpr int kRecordCount = 11;  // ten players and the template record
constexpr int kTemplateRecord = 10;
constexpr int kGameStatisticsGames = 100;
constexpr int kPartnerCount = 10;
constexpr int kSnapshotSize = 7188;
constexpr int kDefaultPartnerPort = 21000;
constexpr std::int64_t kHeaderSize = 256;
constexpr std::int64_t kRecordSize = 15748;
constexpr std::int64_t kStoreFileSize = kHeaderSize + kRecordCount * kRecordSize;  // 173484

// Byte offsets inside the header and a player record.
namespace layout {
constexpr int kSlotInUse = 0;
constexpr int kPlayerNames = 10;
constexpr int kPasswordDigests = 110;
constexpr int kPasswordScheme = 170;  // then the five bytes of the salt
constexpr int kPasswordSalt = 171;
constexpr int kIq = 176;
constexpr int kNameWidth = 10;
constexpr int kDigestWidth = 6;
constexpr int kSettings = 0;
constexpr int kStatistics = 480;
constexpr int kPartnerNames = 1080;
constexpr int kPartnerAddresses = 1180;
constexpr int kAddressWidth = 15;
constexpr int kPartnerPorts = 1332;
constexpr int kUndoSlot = 1372;
constexpr int kRestartSlot = 8560;
}  // namespace layout

enum StatisticsColumn : int { Victories = 0, Losses = 1, Draws = 2 };

// Per game number: victories, losses, draws (for Spider and Memory the record scores).
using GameStatistics = std::array<std::array<std::int16_t, 3>, kGameStatisticsGames>;

// What the header says about the ten player slots. Names are UTF-8 in memory and Windows-1251
// in the file.
struct PlayerDirectory {
    std::array<bool, kPlayerSlots> inUse{};
    std::array<std::string, kPlayerSlots> names{};
    std::array<std::array<std::uint8_t, layout::kDigestWidth>, kPlayerSlots> passwordDigests{};
    std::array<double, kPlayerSlots> iq{};
    // The password block: read from the file, never written by WriteHeader (only a new file and
    // MigratePasswords write it).
    std::uint8_t passwordScheme = 0;
    PasswordSalt passwordSalt{};
};

struct PartnerList {
    std::array<std::string, kPartnerCount> names{};
    std::array<std::string, kPartnerCount> addresses{};
    std::array<std::int32_t, kPartnerCount> ports{};
};

using SnapshotBytes = std::array<std::uint8_t, kSnapshotSize>;

// Result of an operation that touches the file. A failure is a message code for the user
// (7: the file cannot be written, 9: it cannot be read).
enum class StoreStatus { Ok, CannotWrite, CannotRead };

// One line per thing the store had to put right on its own (a damaged file kept aside, a value
// repaired); the program shows or logs them.
struct RepairReport {
    int mistakes = 0;
    std::vector<std::string> notes;
};

// properties.dat: a 256-byte header and eleven 15748-byte records. The store keeps no state
// between calls apart from the folder and the current player: every operation opens the file,
// checks its length, does its work and closes it. Whole-file writes go to a temporary file that
// is renamed over the old one.
class SettingsStore {
public:
    explicit SettingsStore(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path FilePath() const;
    std::filesystem::path LogPath() const;

    int CurrentPlayer() const { return currentPlayer_; }
    void SetCurrentPlayer(int slot) { currentPlayer_ = slot; }

    // Creates the file when it is missing; a file of the wrong length is kept as
    // properties.dat.bad and replaced by a fresh one (noted in `report`).
    StoreStatus EnsureFile(RepairReport* report = nullptr);

    StoreStatus ReadHeader(PlayerDirectory& players);
    StoreStatus WriteHeader(const PlayerDirectory& players);

    // The low 16 bits of `value` as setting n: for setting 22 into all eleven records, else into
    // the current player's record only. A number outside 0 … 239 is refused (CannotWrite).
    StoreStatus WriteSetting(int n, int value);
    // Several settings at once, as WriteSetting writes each: all of them or, when one number is
    // out of range or the file cannot be written, none (the file is replaced in one piece).
    StoreStatus WriteSettings(const std::vector<std::pair<int, int>>& values);
    StoreStatus LoadSettings(LiveSettings& live);

    // Checks every setting of every record against the catalogue; out-of-range values go back
    // to their defaults and are listed in properties.log (which is written only when there were
    // any). The number of mistakes goes to report.mistakes, one note per value to report.notes.
    StoreStatus RepairSettings(int liveVersion, RepairReport& report);
    // The start-up check: RepairSettings plus values that are in range but unusable (a back
    // picture below 364, a suit order that is not a permutation, a current player whose slot
    // is free), an IQ that is not a number or outside 0 … 999. The log lists settings only;
    // header repairs are counted in report.mistakes and noted.
    StoreStatus SanitizeAtStartup(RepairReport& report);
    // The version migration of every record older than 711.
    StoreStatus MigrateVersions();

    StoreStatus ResetStatistics();
    StoreStatus SaveStatistics(const GameStatistics& statistics);
    StoreStatus LoadStatistics(GameStatistics& statistics);
    StoreStatus ResetGameStatistics(int gameNumber, GameStatistics& statistics);
    StoreStatus CompactPlayers(PlayerDirectory& players);
    // Gives the slot's record a fresh start as a copy of the template record (settings,
    // statistics, partners, empty undo and restart slots).
    StoreStatus StartPlayerRecord(int slot);
    // Brings a file written before the password block existed to scheme 1 in one write: a
    // salt drawn, passwords held in the clear replaced by their check values, any other old
    // value made "no password" (each noted, naming the player). Nothing to do for a file
    // already on scheme 1.
    StoreStatus MigratePasswords(RepairReport& report);

    StoreStatus LoadPartners(PartnerList& partners);
    StoreStatus SavePartners(const PartnerList& partners);

    // 0 the undo slot, 1 the restart slot of the current player's record.
    StoreStatus ReadSnapshotSlot(int slot, SnapshotBytes& bytes);
    StoreStatus WriteSnapshotSlot(int slot, const SnapshotBytes& bytes);

private:
    std::filesystem::path folder_;
    int currentPlayer_ = 0;
};

}  // namespace tamlo
