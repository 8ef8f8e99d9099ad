/*
 * Builds the preference keys of a save slot, and reads and writes the values that several screens
 * share. Every slot key passes through `SlotKey`, and a caller that names no slot gets the one
 * `ActiveSlot` returns at that moment. Numbers are brought into range when they are read, not when
 * they are written.
 */
#include "game/campaign/slot_keys.h"

#include "engine/core/log.h"
#include "engine/core/scenes.h"
#include "engine/prefs/prefs.h"
#include "engine/widgets/text_input.h"
#include "game/campaign/practice_slot.h"

#include <fmt/format.h>

namespace sixfold {

// A practice slot takes precedence over the preference, so `SetActiveSlot` has no effect on this
// result while one exists.
int ActiveSlot() { return PracticeSlot::instance ? PracticeSlot::kNumber : Prefs().GetInt("ActiveSlot"); }

void SetActiveSlot(int slot) { Prefs().SetInt("ActiveSlot", slot); }

std::string SlotKey(std::string_view suffix, int slot) { return fmt::format("Slot {}{}", slot, suffix); }

std::string HeroKey(int hero, std::string_view suffix, int slot) {
    return SlotKey(fmt::format(" Unit{}{}", hero, suffix), slot);
}

std::string HeroStatKey(int hero, std::string_view suffix, int slot) {
    return SlotKey(fmt::format(" Unit {}{}", hero, suffix), slot);
}

// The suffix is joined on without a blank: hero 3 of slot 2 with "WeaponSlotQuality" gives "Slot 2
// u3WeaponSlotQuality".
std::string HeroItemKey(int hero, std::string_view suffix, int slot) {
    return SlotKey(fmt::format(" u{}{}", hero, suffix), slot);
}

// A stored -50 reads as 0, and anything above `kMostGold` as `kMostGold`.
int SlotGold(int slot) { return Clamp(Prefs().GetInt(SlotKey(" Gold Total", slot)), 0, kMostGold); }

void SetSlotGold(int gold) { Prefs().SetInt(SlotKey(" Gold Total"), gold); }

int SavedHeroLevel(int hero, int slot) {
    return Clamp(Prefs().GetInt(HeroStatKey(hero, " LevelNum", slot)), 0, kHighestLevel);
}

int SavedHeroXP(int hero) { return Clamp(Prefs().GetInt(HeroStatKey(hero, " CurrentXP")), 0, kMostXP); }

std::string SavedHeroName(int hero, int slot) {
    return TextInput::AsTyped(Prefs().GetString(HeroKey(hero, " Hero Name", slot)));
}

bool IsBattleInProgress() { return Prefs().GetInt(SlotKey(" Is Battle in Progress")) == 1; }

void MarkBattleInProgress() {
    Prefs().SetInt(SlotKey(" Is Battle in Progress"), 1);
    Prefs().SetString(SlotKey(" Battle Level in Progress"), Scenes::ActiveName());
}

// The level name stays stored, so it means something only while `IsBattleInProgress` is true.
void ClearBattleInProgress() { Prefs().SetInt(SlotKey(" Is Battle in Progress"), 0); }

void SetAsideUnreadableBattle() {
    ClearBattleInProgress();
    const std::string notice =
        "Part of your save file was damaged: the battle in progress could not be read, and has been set aside.";
    Log::Error(notice);
    AddSaveNotice(notice);
}

} // namespace sixfold
