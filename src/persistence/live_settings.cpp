/*
 * Holds the live setting values, starting from the catalogue defaults or from one stored record,
 * with every stored value passing through Set.
 */
#include "live_settings.h"

namespace tamlo {

LiveSettings::LiveSettings()
{
    for (int n = 0; n < kSettingCount; ++n) {
        values_[n] = kSettingsCatalogue[n].defaultValue;
    }
}

void LiveSettings::Set(int n, int value)
{
    if (n < 0 || n >= kSettingCount)
        return;
    // Flags keep only yes or no, so a stored 2 or -1 becomes 1; other settings keep the value as
    // given, without any range check.
    values_[n] = kSettingsCatalogue[n].isFlag ? (value != 0 ? 1 : 0) : value;
}

void LiveSettings::LoadFromRecord(const std::array<std::int16_t, kSettingCount>& stored)
{
    for (int n = 0; n < kSettingCount; ++n) {
        Set(n, stored[n]);
    }
}

}  // namespace tamlo
