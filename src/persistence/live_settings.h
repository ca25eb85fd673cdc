#pragma once

#include <array>

#include "settings_catalogue.h"

namespace tamlo {

// The in-memory settings of the current player. Flags hold 0 or 1; every other setting is the
// stored signed 16-bit value widened to int.
class LiveSettings {
public:
    LiveSettings();  // catalogue defaults

    int Get(int n) const { return values_[n]; }
    bool Flag(int n) const { return values_[n] != 0; }
    // Sets the live value only; WriteSetting stores it.
    void Set(int n, int value);

    int CardBackPicture() const { return values_[CardBackImage] - kCardBackBase; }

    // Loads one record's 240 stored values (flags become 0 or 1).
    void LoadFromRecord(const std::array<std::int16_t, kSettingCount>& stored);

private:
    std::array<int, kSettingCount> values_{};
};

}  // namespace tamlo
