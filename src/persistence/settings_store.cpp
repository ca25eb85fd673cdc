/*
 * Reads and writes properties.dat, a file of fixed length: a header with the player slots, names,
 * password check values, IQ values and the password scheme and salt, followed by one record per
 * slot of settings, statistics, partners and two snapshots. Each operation that touches the file
 * opens it anew through OpenStore, which first builds a default file when the file is missing or
 * sets aside one of the wrong length. Reads and single-value writes use positioned I/O on the open
 * file. Changes that span several places load the whole image, edit it in memory and replace the
 * file through a single rename. Per-record methods act on currentPlayer_ and refuse when it is not
 * a valid slot.
 */
#include "settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <utility>

#include "live_settings.h"
#include "text_codec.h"

namespace tamlo {

namespace {

namespace fs = std::filesystem;

constexpr char kFileName[] = "properties.dat";
constexpr char kLogName[] = "properties.log";
// Suffix given to a wrongly sized file that OpenStore moves aside before building a new one.
constexpr char kBadSuffix[] = ".bad";

constexpr std::size_t kFileBytes = static_cast<std::size_t>(kStoreFileSize);
// Three signed 16-bit columns per game, so each game takes 6 bytes. Game 89's columns start at
// byte 534 of the block.
constexpr int kStatisticsBytes = kGameStatisticsGames * 3 * 2;
// The game number whose three statistics columns a new file sets to kSpiderStartRecord instead of
// 0.
constexpr int kSpider = 89;
constexpr std::int16_t kSpiderStartRecord = 500;
// IQ given to new or emptied slots and to any stored IQ that SanitizeAtStartup rejects. kHighestIq
// is the largest IQ it accepts.
constexpr double kNewIq = 100.0;
constexpr double kHighestIq = 999.0;
constexpr char kFirstPlayerName[] = "Player";
// Records older than this version get the newer defaults of the shuffle and of Hearts.
constexpr int kFirstMigratedVersion = 711;
// Setting numbers used by MigrateVersions; they match the Hearts rows 149, 161, 162 and 163 of the
// catalogue.
constexpr int kMigratedShufflePasses = 100;
constexpr int kHeartsCardDelay = 149;
constexpr int kHeartsDynamo = 161;
constexpr int kHeartsQueenValue = 162;
constexpr int kHeartsLevel = 163;
constexpr int kSuits = 4;

using Image = std::vector<std::uint8_t>;

// The header comes first, then the records back to back. Record r therefore begins kHeaderSize + r
// × kRecordSize bytes into the file.
constexpr std::size_t RecordStart(int r)
{
    return static_cast<std::size_t>(kHeaderSize + kRecordSize * r);
}

bool ValidSlot(int slot)
{
    return slot >= 0 && slot < kPlayerSlots;
}

// Little-endian fields.

std::int16_t GetI16(const std::uint8_t* p)
{
    // Joins the low byte and the high byte, then reads the 16 bits as signed. Bytes FF 7F give
    // 32767, and 00 80 give -32768.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

void PutI16(std::uint8_t* p, int value)
{
    // Only the low 16 bits are stored. For example, -1 becomes FF FF, and 70000 becomes 4464
    // because 70000 − 65536 = 4464.
    const auto bits = static_cast<std::uint32_t>(value);
    p[0] = static_cast<std::uint8_t>(bits);
    p[1] = static_cast<std::uint8_t>(bits >> 8);
}

std::int32_t GetI32(const std::uint8_t* p)
{
    const std::uint32_t bits =
        std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
    return static_cast<std::int32_t>(bits);
}

void PutI32(std::uint8_t* p, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

double GetF64(const std::uint8_t* p)
{
    // Any 64-bit pattern comes out as a double, including NaN or infinity. This is why
    // SanitizeAtStartup tests every IQ it reads.
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= std::uint64_t{p[i]} << (8 * i);
    return std::bit_cast<double>(bits);
}

void PutF64(std::uint8_t* p, double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

// A text field ends at its first NUL or at its full width.
std::string GetText(const std::uint8_t* field, int width)
{
    // The NUL search stops at the width, so a field filled to its full width has no terminator and
    // is read whole.
    const std::uint8_t* end = std::find(field, field + width, std::uint8_t{0});
    return Cp1251ToUtf8(std::string_view(reinterpret_cast<const char*>(field), static_cast<std::size_t>(end - field)));
}

// Writes the text's bytes up to the width, a NUL after a shorter one; the rest stays as it was.
void PutText(std::uint8_t* field, int width, std::string_view utf8)
{
    const std::string bytes = Utf8ToCp1251(utf8);
    // The cut is made on the Windows-1251 bytes, one byte per character. When the text is shorter,
    // bytes after the written NUL keep their old contents; GetText never reads past that NUL.
    const std::size_t length = std::min(bytes.size(), static_cast<std::size_t>(width));
    std::memcpy(field, bytes.data(), length);
    if (length < static_cast<std::size_t>(width))
        field[length] = 0;
}

// Owns one file descriptor, where -1 means none. It can be moved but not copied, and it closes the
// descriptor when destroyed, so every early return in this file releases its file.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        if (this != &other) {
            // The descriptor held before the move is closed first so it is not leaked.
            Close();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    ~Descriptor() { Close(); }

    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }

    // False when the system reports that the data may not have reached the file.
    bool Close()
    {
        if (fd_ < 0)
            return true;
        const int fd = std::exchange(fd_, -1);
        // The descriptor is marked closed before the call. An interrupted close counts as success,
        // while any other error is reported as possible loss of data.
        return ::close(fd) == 0 || errno == EINTR;
    }

private:
    int fd_ = -1;
};

bool ReadAt(int fd, std::size_t offset, std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        // pread may return fewer bytes than asked, so the loop continues from where it stopped. An
        // interrupted call is retried. End of file before `size` bytes, or an error, gives false.
        // The file position is neither used nor changed.
        const ssize_t got = ::pread(fd, data, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        data += got;
        offset += static_cast<std::size_t>(got);
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

bool WriteAt(int fd, std::size_t offset, const std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        // Same loop as ReadAt: short writes continue, an interrupted call is retried, and a zero
        // or failed write gives false.
        const ssize_t put = ::pwrite(fd, data, size, static_cast<off_t>(offset));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        data += put;
        offset += static_cast<std::size_t>(put);
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

void SyncFolder(const fs::path& folder)
{
    // An empty parent means the current directory. Syncing the directory makes the rename itself
    // durable. A failure here is ignored, because the data is already in place.
    Descriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.IsOpen())
        ::fsync(dir.Get());
}

// Writes the whole file beside the old one and renames it over it, so that a failed or
// interrupted write leaves the old contents whole.
bool ReplaceFile(const fs::path& path, const std::uint8_t* data, std::size_t size)
{
    // Shared by all calls in the process, so each temporary name gets a new number and two
    // replacements never pick the same file.
    static std::atomic<unsigned> serial{0};
    std::error_code ec;
    fs::path target = path;
    // A symbolic link is followed so that its target is replaced and the link itself stays. If the
    // link cannot be resolved, the link path is used as it is.
    if (fs::is_symlink(target, ec)) {
        fs::path resolved = fs::canonical(target, ec);
        if (!ec)
            target = std::move(resolved);
    }
    struct stat old {};
    // The old file's permission bits are kept so the replacement can copy them.
    const bool hadOld = ::stat(target.c_str(), &old) == 0;

    fs::path temp;
    Descriptor file;
    // O_EXCL never reuses an existing file, such as a leftover properties.dat.tmp1234-0. Only
    // EEXIST leads to a new name, with up to 100 tries; any other open error gives up at once.
    for (int attempt = 0; attempt < 100 && !file.IsOpen(); ++attempt) {
        temp = target;
        temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
        file = Descriptor(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (!file.IsOpen() && errno != EEXIST)
            return false;
    }
    if (!file.IsOpen())
        return false;

    // Without an old file, the new one keeps 0666 reduced by the umask.
    bool ok = !hadOld || ::fchmod(file.Get(), old.st_mode & 07777) == 0;
    // fsync comes before the rename, so the name never points at a file whose data has not been
    // written.
    ok = ok && WriteAt(file.Get(), 0, data, size) && ::fsync(file.Get()) == 0;
    // Close is written first so it always runs, even after a failure, and the descriptor is
    // released before the unlink below.
    ok = file.Close() && ok;
    // rename replaces the target in one step, so any reader sees either the whole old file or the
    // whole new one.
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}

bool ReplaceFile(const fs::path& path, const Image& image)
{
    return ReplaceFile(path, image.data(), image.size());
}

// The contents of a new file: slot 0 "Player", every record the catalogue defaults.
Image NewFileImage()
{
    // The image starts zero-filled, so every slot except slot 0 starts free.
    Image image(kFileBytes, 0);
    std::uint8_t* header = image.data();
    header[layout::kSlotInUse] = 1;
    std::memset(header + layout::kPlayerNames, ' ', kPlayerSlots * layout::kNameWidth);
    // Six blanks in the password fields mean no password.
    std::memset(header + layout::kPasswordDigests, ' ', kPlayerSlots * layout::kDigestWidth);
    PutText(header + layout::kPlayerNames, layout::kNameWidth, kFirstPlayerName);
    // Every slot, free or not, starts with an IQ of 100.
    for (int slot = 0; slot < kPlayerSlots; ++slot) PutF64(header + layout::kIq + 8 * slot, kNewIq);
    // Without the system's random source the block stays unwritten, and the next start-up's
    // migration draws the salt.
    PasswordSalt salt{};
    if (DrawPasswordSalt(salt)) {
        header[layout::kPasswordScheme] = kPasswordScheme;
        std::memcpy(header + layout::kPasswordSalt, salt.data(), salt.size());
    }

    // Record 0 is built first and then copied to every other record, including the template record
    // that later resets are copied from.
    std::uint8_t* record = image.data() + RecordStart(0);
    for (int n = 0; n < kSettingCount; ++n) {
        PutI16(record + layout::kSettings + 2 * n, kSettingsCatalogue[n].defaultValue);
    }
    for (int column = 0; column < 3; ++column) {
        // The game kSpider gets 500 in each of its three columns; every other game starts at zero.
        PutI16(record + layout::kStatistics + 6 * kSpider + 2 * column, kSpiderStartRecord);
    }
    std::memset(record + layout::kPartnerNames, ' ', kPartnerCount * layout::kNameWidth);
    std::memset(record + layout::kPartnerAddresses, ' ', kPartnerCount * layout::kAddressWidth);
    for (int p = 0; p < kPartnerCount; ++p) {
        // Every partner port starts at kDefaultPartnerPort, while names and addresses start as
        // blanks.
        PutI32(record + layout::kPartnerPorts + 4 * p, kDefaultPartnerPort);
    }
    for (int r = 1; r < kRecordCount; ++r) {
        std::memcpy(image.data() + RecordStart(r), record, static_cast<std::size_t>(kRecordSize));
    }
    return image;
}

enum class Access { Read, Write };

// Maps a failed open to the status that matches the kind of access that was asked for.
StoreStatus Failure(Access access)
{
    return access == Access::Read ? StoreStatus::CannotRead : StoreStatus::CannotWrite;
}

// Opens properties.dat, first creating the folder and building a new file when it is missing
// or of the wrong length. A damaged file is renamed to properties.dat.bad, never thrown away.
// Write access is asked for even by operations that write through a replacement file, so that
// a file the user made read-only is left alone.
StoreStatus OpenStore(const fs::path& folder, Access access, Descriptor& out, RepairReport* report)
{
    std::error_code ec;
    // The folder is created even for reads, and a failure here counts as CannotWrite for either
    // kind of access.
    fs::create_directories(folder, ec);
    if (ec)
        return StoreStatus::CannotWrite;
    const fs::path path = folder / kFileName;
    const int flags = (access == Access::Read ? O_RDONLY : O_RDWR) | O_CLOEXEC;

    Descriptor file(::open(path.c_str(), flags));
    if (!file.IsOpen()) {
        // Only a missing file leads to building a new one. Any other open error, such as a
        // permission error, is returned without changing anything.
        if (errno != ENOENT)
            return Failure(access);
    } else {
        struct stat info {};
        // A path that is not a regular file, such as a folder, is refused and not renamed.
        if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode))
            return Failure(access);
        // Only the length is checked here. A file of the right size that holds bad values is left
        // to the repairs.
        if (info.st_size == kStoreFileSize) {
            out = std::move(file);
            return StoreStatus::Ok;
        }
        // The file is closed before it is renamed to .bad. rename replaces any earlier
        // properties.dat.bad.
        file.Close();
        fs::path bad = path;
        bad += kBadSuffix;
        if (::rename(path.c_str(), bad.c_str()) != 0)
            return StoreStatus::CannotWrite;
        if (report != nullptr) {
            report->notes.push_back(std::string(kFileName) + " was " + std::to_string(info.st_size) +
                                    " bytes long instead of " + std::to_string(kStoreFileSize) + "; kept as " +
                                    bad.filename().string() + " and replaced by a new file");
        }
    }
    // A new default file is written through a replacement and then opened again with the access
    // that was asked for.
    if (!ReplaceFile(path, NewFileImage()))
        return StoreStatus::CannotWrite;
    file = Descriptor(::open(path.c_str(), flags));
    if (!file.IsOpen())
        return Failure(access);
    out = std::move(file);
    return StoreStatus::Ok;
}

StoreStatus ReadRange(const fs::path& folder, std::size_t offset, std::uint8_t* data, std::size_t size)
{
    Descriptor file;
    // No report is passed, so a file rebuilt during this read leaves no note.
    if (const StoreStatus status = OpenStore(folder, Access::Read, file, nullptr); status != StoreStatus::Ok) {
        return status;
    }
    return ReadAt(file.Get(), offset, data, size) ? StoreStatus::Ok : StoreStatus::CannotRead;
}

// Positioned writes of the same bytes at each offset, for single values.
StoreStatus WriteRanges(const fs::path& folder, const std::vector<std::size_t>& offsets, const std::uint8_t* data,
                        std::size_t size)
{
    Descriptor file;
    if (const StoreStatus status = OpenStore(folder, Access::Write, file, nullptr); status != StoreStatus::Ok) {
        return status;
    }
    // Writing stops at the first failed offset; offsets written before it keep their new bytes.
    for (const std::size_t offset : offsets) {
        if (!WriteAt(file.Get(), offset, data, size))
            return StoreStatus::CannotWrite;
    }
    // The result of the close is returned, so a failed close is reported as CannotWrite.
    return file.Close() ? StoreStatus::Ok : StoreStatus::CannotWrite;
}

// The whole file, for operations that change it and write it back in one piece.
StoreStatus LoadImage(const fs::path& folder, Image& image, RepairReport* report = nullptr)
{
    Descriptor file;
    if (const StoreStatus status = OpenStore(folder, Access::Write, file, report); status != StoreStatus::Ok) {
        return status;
    }
    // The buffer is sized to the fixed file length; OpenStore has already made sure the file has
    // exactly that length.
    image.assign(kFileBytes, 0);
    return ReadAt(file.Get(), 0, image.data(), image.size()) ? StoreStatus::Ok : StoreStatus::CannotRead;
}

StoreStatus SaveImage(const fs::path& folder, const Image& image)
{
    return ReplaceFile(folder / kFileName, image) ? StoreStatus::Ok : StoreStatus::CannotWrite;
}

void GetHeader(const std::uint8_t* header, PlayerDirectory& players)
{
    for (int slot = 0; slot < kPlayerSlots; ++slot) {
        players.inUse[slot] = header[layout::kSlotInUse + slot] != 0;
        players.names[slot] = GetText(header + layout::kPlayerNames + layout::kNameWidth * slot, layout::kNameWidth);
        std::memcpy(players.passwordDigests[slot].data(),
                    header + layout::kPasswordDigests + layout::kDigestWidth * slot, layout::kDigestWidth);
        players.iq[slot] = GetF64(header + layout::kIq + 8 * slot);
    }
    // Scheme and salt are read here, but PutHeader does not write them back.
    players.passwordScheme = header[layout::kPasswordScheme];
    std::memcpy(players.passwordSalt.data(), header + layout::kPasswordSalt, players.passwordSalt.size());
}

// Writes only the slot flags, names, password fields and IQ values. Every other header byte,
// including the scheme and the salt, keeps what the buffer already held.
void PutHeader(std::uint8_t* header, const PlayerDirectory& players)
{
    for (int slot = 0; slot < kPlayerSlots; ++slot) {
        header[layout::kSlotInUse + slot] = players.inUse[slot] ? 1 : 0;
        PutText(header + layout::kPlayerNames + layout::kNameWidth * slot, layout::kNameWidth, players.names[slot]);
        std::memcpy(header + layout::kPasswordDigests + layout::kDigestWidth * slot,
                    players.passwordDigests[slot].data(), layout::kDigestWidth);
        PutF64(header + layout::kIq + 8 * slot, players.iq[slot]);
    }
}

// One repaired setting: its record, its setting number, the value found and the value written
// instead.
struct Mistake {
    int record;
    int setting;
    int found;
    int replacement;
};

// Puts one record's settings right. The plain repair only knows the catalogue's ranges; at
// start-up the values that are in range but would break the program are caught as well.
void RepairRecord(std::uint8_t* record, int r, const std::uint8_t* header, bool atStartup,
                  std::vector<Mistake>& mistakes)
{
    std::array<int, kSettingCount> found{};
    std::array<int, kSettingCount> value{};
    for (int n = 0; n < kSettingCount; ++n) {
        found[n] = value[n] = GetI16(record + layout::kSettings + 2 * n);
        // A value outside 0 … maximum goes back to the default. For example, an animation speed of
        // 500 (maximum 300) becomes 100.
        if (value[n] < 0 || value[n] > kSettingsCatalogue[n].maximum)
            value[n] = kSettingsCatalogue[n].defaultValue;
    }
    if (atStartup) {
        // Values from 0 to 363 are within the catalogue range but would make CardBackPicture
        // negative, so they become 371.
        if (value[CardBackImage] < kCardBackBase) {
            value[CardBackImage] = kSettingsCatalogue[CardBackImage].defaultValue;
        }
        unsigned suitsSeen = 0;
        // After the range repair each entry is 0 to 3, so the shift stays within four bits. The
        // order 0,1,1,3 gives mask 1011 (11) instead of 15, so all four entries are reset to
        // 0,1,2,3.
        for (int i = 0; i < kSuits; ++i) suitsSeen |= 1u << value[SuitOrderFirst + i];
        if (suitsSeen != (1u << kSuits) - 1) {
            for (int i = 0; i < kSuits; ++i) value[SuitOrderFirst + i] = i;
        }
        // A current player whose slot is marked free falls back to slot 0.
        if (header[layout::kSlotInUse + value[CurrentPlayerSetting]] == 0)
            value[CurrentPlayerSetting] = 0;
    }
    for (int n = 0; n < kSettingCount; ++n) {
        // Only values that changed are logged and written. A stored -5 for the card back becomes
        // 371 in the first step and is then recorded once, as -5 replaced by 371.
        if (value[n] == found[n])
            continue;
        mistakes.push_back({r, n, found[n], value[n]});
        PutI16(record + layout::kSettings + 2 * n, value[n]);
    }
}

void NoteMistakes(const std::vector<Mistake>& mistakes, RepairReport& report)
{
    for (const Mistake& m : mistakes) {
        report.notes.push_back("record " + std::to_string(m.record) + " setting " + std::to_string(m.setting) + ": " +
                               std::to_string(m.found) + " put back to " + std::to_string(m.replacement));
    }
}

// properties.log: the version, then one line per repaired value, in the Cyrillic ANSI code page.
bool WriteRepairLog(const fs::path& path, int version, const std::vector<Mistake>& mistakes)
{
    // The log is replaced on each repair, so it holds only the latest repair.
    std::string text = "Версия " + std::to_string(version) + "\n";
    for (const Mistake& m : mistakes) {
        text += "игрок " + std::to_string(m.record) + " параметр " + std::to_string(m.setting) + " значение " +
                std::to_string(m.found) + "\n";
    }
    const std::string bytes = Utf8ToCp1251(text);
    return ReplaceFile(path, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

bool IsBlank(std::string_view name)
{
    // An empty name also counts as blank.
    return name.find_first_not_of(' ') == std::string_view::npos;
}

// A field of an older file that holds a password in the clear: up to the first NUL, trailing
// blanks dropped, one to six printable Windows-1251 characters. Returns the password as typed
// text (trimmed, UTF-8), or "" when the field holds something else.
std::string ClearPasswordIn(const std::uint8_t* field)
{
    // The field ends at the first NUL or at its full width, and trailing blanks are dropped. "abc
    // " gives "abc", while six blanks leave nothing and give "".
    const std::uint8_t* end = std::find(field, field + layout::kDigestWidth, std::uint8_t{0});
    while (end > field && end[-1] == ' ') --end;
    if (end == field)
        return {};
    // Control bytes, 0x7F and 0x98 mean the field is not a clear password, so the field is treated
    // as holding something else.
    for (const std::uint8_t* p = field; p < end; ++p)
        if (*p < 0x20 || *p == 0x7F || *p == 0x98)
            return {};
    // The result is trimmed again, so leading blanks are also removed before it is used as the
    // password.
    return TrimPassword(Cp1251ToUtf8(std::string_view(reinterpret_cast<const char*>(field),
                                                      static_cast<std::size_t>(end - field))));
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path SettingsStore::FilePath() const
{
    return folder_ / kFileName;
}

std::filesystem::path SettingsStore::LogPath() const
{
    return folder_ / kLogName;
}

StoreStatus SettingsStore::EnsureFile(RepairReport* report)
{
    // The file is opened only to have it created or rebuilt and to pass on the notes; the
    // descriptor closes on return.
    Descriptor file;
    return OpenStore(folder_, Access::Read, file, report);
}

StoreStatus SettingsStore::ReadHeader(PlayerDirectory& players)
{
    std::array<std::uint8_t, kHeaderSize> header{};
    // Only the header bytes are read; the records are not touched.
    const StoreStatus status = ReadRange(folder_, 0, header.data(), header.size());
    if (status == StoreStatus::Ok)
        GetHeader(header.data(), players);
    return status;
}

StoreStatus SettingsStore::WriteHeader(const PlayerDirectory& players)
{
    Descriptor file;
    if (const StoreStatus status = OpenStore(folder_, Access::Write, file, nullptr); status != StoreStatus::Ok) {
        return status;
    }
    std::array<std::uint8_t, kHeaderSize> header{};
    // The header is read first so that bytes PutHeader does not own, such as the password scheme
    // and salt, are written back unchanged.
    if (!ReadAt(file.Get(), 0, header.data(), header.size()))
        return StoreStatus::CannotRead;
    PutHeader(header.data(), players);
    // A single positioned write, not a file replacement.
    if (!WriteAt(file.Get(), 0, header.data(), header.size()))
        return StoreStatus::CannotWrite;
    return file.Close() ? StoreStatus::Ok : StoreStatus::CannotWrite;
}

StoreStatus SettingsStore::WriteSetting(int n, int value)
{
    if (n < 0 || n >= kSettingCount)
        return StoreStatus::CannotWrite;
    std::vector<std::size_t> offsets;
    // Every record keeps its own copy of the current player, so this setting is written into all
    // kRecordCount records; no valid current player is needed for it.
    if (n == CurrentPlayerSetting) {
        for (int r = 0; r < kRecordCount; ++r) offsets.push_back(RecordStart(r) + layout::kSettings + 2 * n);
    } else {
        if (!ValidSlot(currentPlayer_))
            return StoreStatus::CannotWrite;
        offsets.push_back(RecordStart(currentPlayer_) + layout::kSettings + 2 * n);
    }
    std::array<std::uint8_t, 2> bytes{};
    // The value is not checked against the catalogue maximum, and only its low 16 bits are stored.
    PutI16(bytes.data(), value);
    return WriteRanges(folder_, offsets, bytes.data(), bytes.size());
}

StoreStatus SettingsStore::WriteSettings(const std::vector<std::pair<int, int>>& values)
{
    // All pairs are checked before anything is loaded, so one bad setting number means nothing is
    // written.
    for (const auto& [n, value] : values)
        if (n < 0 || n >= kSettingCount || (n != CurrentPlayerSetting && !ValidSlot(currentPlayer_)))
            return StoreStatus::CannotWrite;
    Image image;
    if (const StoreStatus status = LoadImage(folder_, image); status != StoreStatus::Ok)
        return status;
    for (const auto& [n, value] : values) {
        const int first = n == CurrentPlayerSetting ? 0 : currentPlayer_;
        const int last = n == CurrentPlayerSetting ? kRecordCount - 1 : currentPlayer_;
        // The current-player setting goes into every record, as in WriteSetting. Every other
        // setting goes into the current player's record only.
        for (int r = first; r <= last; ++r) PutI16(image.data() + RecordStart(r) + layout::kSettings + 2 * n, value);
    }
    return SaveImage(folder_, image);
}

StoreStatus SettingsStore::LoadSettings(LiveSettings& live)
{
    if (!ValidSlot(currentPlayer_))
        return StoreStatus::CannotRead;
    std::array<std::uint8_t, 2 * kSettingCount> raw{};
    // One read of 480 bytes covers all settings of the current record; LoadFromRecord then reduces
    // the flags to 0 or 1.
    const StoreStatus status =
        ReadRange(folder_, RecordStart(currentPlayer_) + layout::kSettings, raw.data(), raw.size());
    if (status != StoreStatus::Ok)
        return status;
    std::array<std::int16_t, kSettingCount> stored{};
    for (int n = 0; n < kSettingCount; ++n) stored[n] = GetI16(raw.data() + 2 * n);
    live.LoadFromRecord(stored);
    return StoreStatus::Ok;
}

StoreStatus SettingsStore::RepairSettings(int liveVersion, RepairReport& report)
{
    Image image;
    // Range repair of every record. liveVersion goes into the log, and report.mistakes is set even
    // when it is zero.
    if (const StoreStatus status = LoadImage(folder_, image, &report); status != StoreStatus::Ok) {
        return status;
    }
    std::vector<Mistake> mistakes;
    for (int r = 0; r < kRecordCount; ++r) {
        RepairRecord(image.data() + RecordStart(r), r, image.data(), false, mistakes);
    }
    report.mistakes = static_cast<int>(mistakes.size());
    if (mistakes.empty())
        return StoreStatus::Ok;
    NoteMistakes(mistakes, report);
    // The file is saved before the log, so the log is written only once the file holds the repair.
    if (const StoreStatus status = SaveImage(folder_, image); status != StoreStatus::Ok)
        return status;
    return WriteRepairLog(LogPath(), liveVersion, mistakes) ? StoreStatus::Ok : StoreStatus::CannotWrite;
}

StoreStatus SettingsStore::SanitizeAtStartup(RepairReport& report)
{
    Image image;
    // Runs the stricter repair, then checks that slot 0 is a player when needed and that every IQ
    // value can be used.
    if (const StoreStatus status = LoadImage(folder_, image, &report); status != StoreStatus::Ok) {
        return status;
    }
    std::uint8_t* header = image.data();
    std::vector<Mistake> mistakes;
    for (int r = 0; r < kRecordCount; ++r) {
        RepairRecord(image.data() + RecordStart(r), r, header, true, mistakes);
    }
    NoteMistakes(mistakes, report);
    int headerRepairs = 0;

    // A record whose player slot was free now names slot 0, which must then be a player.
    bool slotZeroNamed = false;
    // The records are read after the repair, so a record just reset to slot 0 also counts.
    for (int r = 0; r < kRecordCount; ++r) {
        if (GetI16(image.data() + RecordStart(r) + layout::kSettings + 2 * CurrentPlayerSetting) == 0) {
            slotZeroNamed = true;
        }
    }
    if (slotZeroNamed && header[layout::kSlotInUse] == 0) {
        header[layout::kSlotInUse] = 1;
        ++headerRepairs;
        std::string note = "slot 0 was free although it is the current player; marked in use";
        if (IsBlank(GetText(header + layout::kPlayerNames, layout::kNameWidth))) {
            PutText(header + layout::kPlayerNames, layout::kNameWidth, kFirstPlayerName);
            note += std::string(" and named ") + kFirstPlayerName;
        }
        report.notes.push_back(note);
    }
    for (int slot = 0; slot < kPlayerSlots; ++slot) {
        std::uint8_t* field = header + layout::kIq + 8 * slot;
        const double iq = GetF64(field);
        // NaN and infinity fail isfinite. For example, an IQ of -3 or 1200 is reset to 100.
        if (std::isfinite(iq) && iq >= 0.0 && iq <= kHighestIq)
            continue;
        PutF64(field, kNewIq);
        ++headerRepairs;
        report.notes.push_back("IQ of slot " + std::to_string(slot) + " was not a usable number; set to 100");
    }

    // Header fixes count as mistakes too, so the file is saved when only the header changed.
    report.mistakes = static_cast<int>(mistakes.size()) + headerRepairs;
    if (report.mistakes == 0)
        return StoreStatus::Ok;
    if (const StoreStatus status = SaveImage(folder_, image); status != StoreStatus::Ok)
        return status;
    // Repairs to the header alone are saved but not logged, because log lines describe settings
    // only.
    if (mistakes.empty())
        return StoreStatus::Ok;
    // The version comes from the current player's record, or from record 0 when currentPlayer_ is
    // not a valid slot.
    const int versionRecord = ValidSlot(currentPlayer_) ? currentPlayer_ : 0;
    const int version = GetI16(image.data() + RecordStart(versionRecord) + layout::kSettings + 2 * SettingsVersion);
    return WriteRepairLog(LogPath(), version, mistakes) ? StoreStatus::Ok : StoreStatus::CannotWrite;
}

StoreStatus SettingsStore::MigrateVersions()
{
    Image image;
    if (const StoreStatus status = LoadImage(folder_, image); status != StoreStatus::Ok)
        return status;
    bool changed = false;
    for (int r = 0; r < kRecordCount; ++r) {
        std::uint8_t* settings = image.data() + RecordStart(r) + layout::kSettings;
        // Every record below 711, including a negative one, is migrated. For example, a record of
        // version 700 gets 711, shuffle passes 100, the Hearts dynamo, queen value and level set
        // to 1, and a card delay of 0.
        if (GetI16(settings + 2 * SettingsVersion) >= kFirstMigratedVersion)
            continue;
        PutI16(settings + 2 * SettingsVersion, kFirstMigratedVersion);
        PutI16(settings + 2 * ShufflePasses, kMigratedShufflePasses);
        for (const int hearts : {kHeartsDynamo, kHeartsQueenValue, kHeartsLevel}) PutI16(settings + 2 * hearts, 1);
        PutI16(settings + 2 * kHeartsCardDelay, 0);
        changed = true;
    }
    // The file is written only when at least one record was migrated.
    return changed ? SaveImage(folder_, image) : StoreStatus::Ok;
}

StoreStatus SettingsStore::ResetStatistics()
{
    if (!ValidSlot(currentPlayer_))
        return StoreStatus::CannotWrite;
    Image image;
    if (const StoreStatus status = LoadImage(folder_, image); status != StoreStatus::Ok)
        return status;
    // The current player's statistics become a copy of the template record's statistics block.
    std::memcpy(image.data() + RecordStart(currentPlayer_) + layout::kStatistics,
                image.data() + RecordStart(kTemplateRecord) + layout::kStatistics, kStatisticsBytes);
    return SaveImage(folder_, image);
}

StoreStatus SettingsStore::SaveStatistics(const GameStatistics& statistics)
{
    if (!ValidSlot(currentPlayer_))
        return StoreStatus::CannotWrite;
    Image image;
    if (const StoreStatus status = LoadImage(folder_, image); status != StoreStatus::Ok)
        return status;
    std::uint8_t* block = image.data() + RecordStart(currentPlayer_) + layout::kStatistics;
    for (int g = 0; g < kGameStatisticsGames; ++g) {
        // Each value passes through PutI16, so only its low 16 bits are stored.
        for (int column = 0; column < 3; ++column) PutI16(block + 6 * g + 2 * column, statistics[g][column]);
    }
    return SaveImage(folder_, image);
}

StoreStatus SettingsStore::LoadStatistics(GameStatistics& statistics)
{
    if (!ValidSlot(currentPlayer_))
        return StoreStatus::CannotRead;
    std::array<std::uint8_t, kStatisticsBytes> block{};
    const StoreStatus status =
        ReadRange(folder_, RecordStart(currentPlayer_) + layout::kStatistics, block.data(), block.size());
    if (status != StoreStatus::Ok)
        return status;
    for (int g = 0; g < kGameStatisticsGames; ++g) {
        // Game g's columns start 6 × g bytes into the block, each a signed 16-bit value.
        for (int column = 0; column < 3; ++column) statistics[g][column] = GetI16(block.data() + 6 * g + 2 * column);
    }
    return StoreStatus::Ok;
}

StoreStatus SettingsStore::ResetGameStatistics(int gameNumber, GameStatistics& statistics)
{
    if (gameNumber < 0 || gameNumber >= kGameStatisticsGames || !ValidSlot(currentPlayer_)) {
        return StoreStatus::CannotWrite;
    }
    Image image;
    if (const StoreStatus status = LoadImage(folder_, image); status != StoreStatus::Ok)
        return status;
    // Only the six bytes of one game are zeroed; the other games keep their values.
    std::memset(image.data() + RecordStart(currentPlayer_) + layout::kStatistics + 6 * gameNumber, 0, 6);
    if (const StoreStatus status = SaveImage(folder_, image); status != StoreStatus::Ok)
        return status;
    // The caller's copy changes only after the save succeeds, so after a failure it still matches
    // the file.
    statistics[gameNumber] = {0, 0, 0};
    return StoreStatus::Ok;
}

StoreStatus SettingsStore::CompactPlayers(PlayerDirectory& players)
{
    Image image;
    if (const StoreStatus status = LoadImage(folder_, image); status != StoreStatus::Ok)
        return status;
    // Records are copied from the unchanged copy, so a record moved down never reads a slot that
    // was already overwritten.
    const Image before = image;
    const auto recordBytes = static_cast<std::size_t>(kRecordSize);
    PlayerDirectory packed;
    int next = 0;
    for (int slot = 0; slot < kPlayerSlots; ++slot) {
        if (!players.inUse[slot])
            continue;
        // Slots are packed in order. With slots 0, 2 and 5 in use, their records move to 0, 1 and
        // 2.
        std::memcpy(image.data() + RecordStart(next), before.data() + RecordStart(slot), recordBytes);
        packed.inUse[next] = true;
        packed.names[next] = players.names[slot];
        packed.passwordDigests[next] = players.passwordDigests[slot];
        packed.iq[next] = players.iq[slot];
        ++next;
    }
    // The slots left over get the template record, no name, a zeroed password field and an IQ of
    // 100.
    for (int slot = next; slot < kPlayerSlots; ++slot) {
        std::memcpy(image.data() + RecordStart(slot), before.data() + RecordStart(kTemplateRecord), recordBytes);
        packed.inUse[slot] = false;
        packed.names[slot].clear();
        packed.passwordDigests[slot] = {};
        packed.iq[slot] = kNewIq;
    }
    // The header in the file is not written here. `players` receives the packed directory only
    // after the save succeeds.
    if (const StoreStatus status = SaveImage(folder_, image); status != StoreStatus::Ok)
        return status;
    players = std::move(packed);
    return StoreStatus::Ok;
}

StoreStatus SettingsStore::StartPlayerRecord(int slot)
{
    if (!ValidSlot(slot))
        return StoreStatus::CannotWrite;
    Image image;
    if (const StoreStatus status = LoadImage(folder_, image); status != StoreStatus::Ok)
        return status;
    // The whole record is replaced by the template record, including the settings, statistics,
    // partners and snapshots.
    std::memcpy(image.data() + RecordStart(slot), image.data() + RecordStart(kTemplateRecord),
                static_cast<std::size_t>(kRecordSize));
    return SaveImage(folder_, image);
}

StoreStatus SettingsStore::MigratePasswords(RepairReport& report)
{
    Image image;
    if (const StoreStatus status = LoadImage(folder_, image, &report); status != StoreStatus::Ok)
        return status;
    std::uint8_t* header = image.data();
    // A file that already has the current scheme is left unchanged, so this migration runs only
    // once.
    if (header[layout::kPasswordScheme] == kPasswordScheme)
        return StoreStatus::Ok;
    PasswordSalt salt{};
    // If no salt can be drawn, nothing is changed and CannotWrite is returned.
    if (!DrawPasswordSalt(salt))
        return StoreStatus::CannotWrite;
    header[layout::kPasswordScheme] = kPasswordScheme;
    std::memcpy(header + layout::kPasswordSalt, salt.data(), salt.size());
    int converted = 0;
    for (int slot = 0; slot < kPlayerSlots; ++slot) {
        std::uint8_t* field = header + layout::kPasswordDigests + layout::kDigestWidth * slot;
        PasswordField old{};
        std::memcpy(old.data(), field, old.size());
        PasswordField value = kNoPasswordField;
        // Slot 0, free slots and fields that already mean no password all end up as six blanks.
        // Only a used slot from 1 upward with a stored value is converted.
        if (slot != 0 && header[layout::kSlotInUse + slot] != 0 && !FieldHoldsNoPassword(old)) {
            const std::string name = GetText(header + layout::kPlayerNames + layout::kNameWidth * slot,
                                             layout::kNameWidth);
            const std::string clear = ClearPasswordIn(field);
            if (!clear.empty()) {
                // A clear password is turned into a check value with the new salt and the slot's
                // stored name.
                value = PasswordCheckValue(clear, salt, name);
                ++converted;
            } else {
                report.notes.push_back("the password of player " + std::to_string(slot) + " \"" + name +
                                       "\" was an older check value that cannot be carried over; "
                                       "the player now has no password");
            }
        }
        std::memcpy(field, value.data(), value.size());
    }
    // This note is added even when no password was carried over.
    report.notes.push_back("passwords converted to salted check values (" + std::to_string(converted) +
                           " carried over)");
    return SaveImage(folder_, image);
}

StoreStatus SettingsStore::LoadPartners(PartnerList& partners)
{
    if (!ValidSlot(currentPlayer_))
        return StoreStatus::CannotRead;
    constexpr int kFirst = layout::kPartnerNames;
    // A single read spans from the partner names up to the undo snapshot, so the addresses and
    // ports must lie inside that range.
    std::array<std::uint8_t, layout::kUndoSlot - kFirst> block{};
    const StoreStatus status = ReadRange(folder_, RecordStart(currentPlayer_) + kFirst, block.data(), block.size());
    if (status != StoreStatus::Ok)
        return status;
    for (int p = 0; p < kPartnerCount; ++p) {
        // Each field's position within the block is its offset in the record minus the offset of
        // the names.
        partners.names[p] =
            GetText(block.data() + layout::kPartnerNames - kFirst + layout::kNameWidth * p, layout::kNameWidth);
        partners.addresses[p] = GetText(block.data() + layout::kPartnerAddresses - kFirst + layout::kAddressWidth * p,
                                        layout::kAddressWidth);
        partners.ports[p] = GetI32(block.data() + layout::kPartnerPorts - kFirst + 4 * p);
    }
    return StoreStatus::Ok;
}

StoreStatus SettingsStore::SavePartners(const PartnerList& partners)
{
    if (!ValidSlot(currentPlayer_))
        return StoreStatus::CannotWrite;
    Image image;
    if (const StoreStatus status = LoadImage(folder_, image); status != StoreStatus::Ok)
        return status;
    std::uint8_t* record = image.data() + RecordStart(currentPlayer_);
    for (int p = 0; p < kPartnerCount; ++p) {
        // Text fields are written with PutText, so a shorter value leaves the old bytes after its
        // NUL.
        PutText(record + layout::kPartnerNames + layout::kNameWidth * p, layout::kNameWidth, partners.names[p]);
        PutText(record + layout::kPartnerAddresses + layout::kAddressWidth * p, layout::kAddressWidth,
                partners.addresses[p]);
        PutI32(record + layout::kPartnerPorts + 4 * p, partners.ports[p]);
    }
    return SaveImage(folder_, image);
}

namespace {

// Index 0 selects the undo snapshot and index 1 the restart snapshot, each at its offset within
// the record.
constexpr std::array<int, 2> kSnapshotSlots = {layout::kUndoSlot, layout::kRestartSlot};

}  // namespace

StoreStatus SettingsStore::ReadSnapshotSlot(int slot, SnapshotBytes& bytes)
{
    if (slot < 0 || slot >= static_cast<int>(kSnapshotSlots.size()) || !ValidSlot(currentPlayer_)) {
        return StoreStatus::CannotRead;
    }
    // The data is read into a temporary buffer, so `bytes` stays unchanged when the read fails.
    SnapshotBytes read{};
    const StoreStatus status =
        ReadRange(folder_, RecordStart(currentPlayer_) + kSnapshotSlots[slot], read.data(), read.size());
    if (status == StoreStatus::Ok)
        bytes = read;
    return status;
}

StoreStatus SettingsStore::WriteSnapshotSlot(int slot, const SnapshotBytes& bytes)
{
    if (slot < 0 || slot >= static_cast<int>(kSnapshotSlots.size()) || !ValidSlot(currentPlayer_)) {
        return StoreStatus::CannotWrite;
    }
    // One positioned write into the current player's record, not a replacement of the whole file.
    return WriteRanges(folder_, {RecordStart(currentPlayer_) + kSnapshotSlots[slot]}, bytes.data(), bytes.size());
}

}  // namespace tamlo
