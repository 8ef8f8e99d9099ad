/*
 * Puts the active slot back to the start of a campaign: first the old game's keys are deleted,
 * then the values that a new game needs are written. The slot must be chosen before the call,
 * since `SlotKey` builds each key for the slot active at that moment.
 */
#include "engine/prefs/prefs.h"
#include "game/campaign/scene_flow.h"
#include "game/campaign/slot_keys.h"
#include "game/inventory/item_keys.h"
#include "game/party/hero_classes.h"
#include "game/units/perk_manager_qn.h"

#include <fmt/format.h>

namespace sixfold {
namespace {

constexpr int kStartingGold = 1500;
constexpr int kStartingPerkPoints = 3;
constexpr int kChapterCount = 5;
constexpr int kSavedBackpackPlaces = 20;

/// These belong to the slot rather than to the game in it.
constexpr std::string_view kKeptSuffixes[] = {" Occupy Status", " Tavern Explanation Given"};
/// How the suffixes begin: with a blank, but for a few that run on after the slot's number.
constexpr std::string_view kSuffixBeginnings[] = {" ", "Training Level ", "Next ActiveQuestNum"};

/// A missing key reads as 0 or "", which is what most of a new game consists of.
void ForgetOldGame() {
    // Copied out first, because both suffixes begin with a blank and the deletion below would take
    // them too.
    std::vector<std::pair<std::string, std::string>> kept;
    for (const std::string_view suffix : kKeptSuffixes) {
        // A key that was never written stays missing instead of coming back as an empty string.
        if (Prefs().HasKey(SlotKey(suffix))) kept.emplace_back(SlotKey(suffix), Prefs().GetString(SlotKey(suffix)));
    }
    for (const std::string_view beginning : kSuffixBeginnings) Prefs().DeleteKeysStartingWith(SlotKey(beginning));
    FilePrefs().DeleteKeysStartingWith(SlotKey(" "));
    for (const auto& [key, value] : kept) Prefs().SetString(key, value);
}

void WriteEmptyPlace(const ItemKeys& keys) {
    keys.Write(nullptr);
    // Written out because a missing key would read as 0, and after `Write` so that this number is
    // the one that stands.
    Prefs().SetInt(keys.baseItem, kNoItemNumber);
}

void WriteNewHero(int hero) {
    // `SaveManager` reads this class as a place without a hero.
    Prefs().SetString(HeroKey(hero, " Class"), kNoHeroClass);
    Prefs().SetInt(HeroStatKey(hero, " LevelNum"), 1);
    const HeroItemKeys items = HeroItemKeys::InActiveSlot(hero);
    for (int place = 0; place < kSavedBackpackPlaces; ++place) WriteEmptyPlace(items.Cell(place));
    for (int slot = 0; slot < kGearSlotCount; ++slot) WriteEmptyPlace(items.Gear(static_cast<GearSlot>(slot)));
}

} // namespace

void WriteNewGameDefaults(bool secondCampaign) {
    ForgetOldGame();
    PrefStore& prefs = Prefs();
    prefs.SetString(SlotKey(" LevelInProgress"), kFirstQuestScene);
    // "C1" has no row among the bonus draws by quest, so the second campaign draws from the late
    // range.
    prefs.SetString(SlotKey(" ActiveQuestNum"), secondCampaign ? "C1" : "C1Q1");
    prefs.SetInt(SlotKey(" CampaignLevelsAvailable"), 1);
    prefs.SetString(SlotKey(" Battle Level in Progress"), secondCampaign ? "QV-CampSite" : "CampSite");
    prefs.SetFlag(SlotKey(" Has Merc in Employ"), false);
    prefs.SetInt(SlotKey(kFavourKey), kStartingPerkPoints);
    SetSlotGold(kStartingGold);
    for (int chapter = 1; chapter <= kChapterCount; ++chapter) {
        // The keys count from 1, " C1 Status" to " C5 Status", whereas heroes count from 0.
        prefs.SetString(SlotKey(fmt::format(" C{} Status", chapter)), "Unlocked");
        prefs.SetFlag(SlotKey(fmt::format(" C{} Story Told", chapter)), false);
    }
    for (int hero = 0; hero < kPartySize; ++hero) WriteNewHero(hero);
}

} // namespace sixfold
