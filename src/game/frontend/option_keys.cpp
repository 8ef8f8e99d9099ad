/*
 * Reads and writes the options through `Prefs`, giving first-run values for what was never stored.
 * A flag counts as stored when its own string is not empty, a number when its companion's is not.
 */
#include "game/frontend/option_keys.h"

#include "engine/platform/device.h"
#include "engine/prefs/prefs.h"

namespace sixfold {

bool FlagOption::IsOn() const { return IsStored() ? Prefs().GetFlag(key) : firstRun; }

bool FlagOption::IsStored() const { return !Prefs().GetString(key).empty(); }

void FlagOption::Set(bool on) const { Prefs().SetFlag(key, on); }

void FlagOption::EnsureStored() const {
    if (!IsStored()) Set(firstRun);
}

float NumberOption::Value() const { return Prefs().GetSetting(key, lowest, Highest(), firstRun); }

std::string NumberOption::Caption() const { return Prefs().GetString(companionKey, firstRunCompanion); }

// Leaves the companion alone: while that is empty, a later `EnsureStored` puts the first-run
// number back over this one.
void NumberOption::Set(float value) const {
    Prefs().SetFloat(key, value);
    if (twinKey) Prefs().SetFloat(twinKey, value);
}

void NumberOption::Set(float value, const std::string& caption) const {
    Set(value);
    Prefs().SetString(companionKey, caption);
}

void NumberOption::EnsureStored() const {
    if (Prefs().GetString(companionKey).empty()) Set(firstRun, firstRunCompanion);
}

// Matches exact quarters only: 0.5 gives 2 and the third name, 0.3 gives about 1.2 and no name.
std::string_view NameAt(const QuarterNames& names, float value) {
    const float quarters = value * 4;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (quarters == static_cast<float>(i)) return names[i];
    }
    return {};
}

bool options::IsMemoryLow() {
    constexpr int kEnoughMemoryMB = 2100;
    return Device::Current().memoryMB < kEnoughMemoryMB;
}

int options::BattleMode() { return Prefs().GetCount(kBattleModeKey, 1); }

std::string_view options::DifficultyName(float value) {
    return NameAt({"Casual", "Easy", "Normal", "Hard", "Extreme"}, value);
}

} // namespace sixfold
