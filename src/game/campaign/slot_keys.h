#pragma once

#include <string>
#include <string_view>

// The keys of a save slot. They are the save format, so every blank counts.
namespace sixfold {

inline constexpr int kPartySize = 6;
/// Keeps every sum of gold, even one from a damaged save, far from overflowing.
inline constexpr int kMostGold = 999'999'999;
/// Far beyond any hero's, and as far from overflowing what is reckoned from them.
inline constexpr int kHighestLevel = 100;
inline constexpr int kMostXP = 900'000'000;

/// The slot in use: the global preference "ActiveSlot", or the `PracticeSlot` in a scene that has one.
int ActiveSlot();
void SetActiveSlot(int slot);

/// "Slot 2" + `suffix`. Most suffixes begin with a blank: " Gold Total".
std::string SlotKey(std::string_view suffix, int slot = ActiveSlot());

// A hero's position is spelled in three ways, each fixed for its family of keys.
/// "Slot 2 Unit3" + " Class" or " Hero Name".
std::string HeroKey(int hero, std::string_view suffix, int slot = ActiveSlot());
/// "Slot 2 Unit 3" + " LevelNum", " CurrentXP", " Quick Ability Index" or a stat boost such as " FullHP".
std::string HeroStatKey(int hero, std::string_view suffix, int slot = ActiveSlot());
/// "Slot 2 u3" + "WeaponSlotQuality" and the like.
std::string HeroItemKey(int hero, std::string_view suffix, int slot = ActiveSlot());

// What several screens share of the active slot.
/// Never below 0, whatever the save says.
int SlotGold(int slot = ActiveSlot());
void SetSlotGold(int gold);
/// A hero's level and experience, within what a hero can reach whatever the save says.
int SavedHeroLevel(int hero, int slot = ActiveSlot());
int SavedHeroXP(int hero);
/// A hero's name as the name field would have taken it, whatever the save says.
std::string SavedHeroName(int hero, int slot = ActiveSlot());
bool IsBattleInProgress();
/// Marks the running scene as the battle that the slot continues with.
void MarkBattleInProgress();
void ClearBattleInProgress();
/// The battle in progress cannot be continued from what the save holds: the player is told, and it is forgotten.
void SetAsideUnreadableBattle();

/// Writes what a new game begins with into the active slot, and forgets the game that was there.
void WriteNewGameDefaults(bool secondCampaign);

} // namespace sixfold
