/*
 * Gives each test a SettingsStore on a fresh temporary folder, with helpers that compute byte
 * offsets in the store's file from the layout constants and read or write raw little-endian values
 * there. Tests either act through the store and then inspect Bytes(), or change the raw bytes with
 * Plant and read them back through the store.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "settings_store.h"
#include "temp_folder.h"

namespace tamlo {

// A store in its own folder, with raw access to the bytes of properties.dat so that tests can
// check what lies at each offset and plant damaged values.
class StoreTest : public ::testing::Test {
protected:
    // The header comes first, then one fixed-size record per index.
    static std::size_t RecordAt(int r) { return static_cast<std::size_t>(kHeaderSize + kRecordSize * r); }
    // Each setting takes two bytes, in catalogue order.
    static std::size_t SettingAt(int r, int n) { return RecordAt(r) + 2 * n; }
    static std::size_t CounterAt(int r, int game, int column)
    {
        // Each game takes six bytes: three int16 columns.
        return RecordAt(r) + layout::kStatistics + 6 * game + 2 * column;
    }

    static std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        // A file that cannot be opened reads as an empty vector.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
    {
        // The file is truncated, so the new bytes replace the old contents entirely.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::vector<std::uint8_t> Bytes() const { return ReadFile(store.FilePath()); }
    void SetBytes(const std::vector<std::uint8_t>& bytes) const { WriteFile(store.FilePath(), bytes); }

    static int I16(const std::vector<std::uint8_t>& bytes, std::size_t at)
    {
        // The cast sign-extends: bytes FF FF give -1.
        return static_cast<std::int16_t>(bytes[at] | bytes[at + 1] << 8);
    }
    static void PutI16(std::vector<std::uint8_t>& bytes, std::size_t at, int value)
    {
        // The low byte goes first, and the high byte comes from value >> 8.
        bytes[at] = static_cast<std::uint8_t>(value);
        bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
    }
    static double F64(const std::vector<std::uint8_t>& bytes, std::size_t at)
    {
        double value = 0;
        std::memcpy(&value, &bytes[at], sizeof value);  // the test machine is little-endian
        return value;
    }
    static void PutF64(std::vector<std::uint8_t>& bytes, std::size_t at, double value)
    {
        std::memcpy(&bytes[at], &value, sizeof value);
    }
    static std::string Text(const std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t width)
    {
        return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                           bytes.begin() + static_cast<std::ptrdiff_t>(at + width));
    }

    // Changes the file through a raw read and write, creating it first.
    template <typename Change>
    void Plant(Change change)
    {
        // A failed ASSERT here returns only from Plant, not from the calling test.
        ASSERT_EQ(store.EnsureFile(), StoreStatus::Ok);
        std::vector<std::uint8_t> bytes = Bytes();
        change(bytes);
        SetBytes(bytes);
    }

    // The folder is declared before the store, so it exists when the store is built from its path
    // and is torn down after the store.
    testing::TempFolder folder;
    SettingsStore store{folder.path()};
};

}  // namespace tamlo
