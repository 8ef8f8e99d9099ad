/*
 * Drives the save slot screen through new games and loads, then checks the stored keys, the units
 * brought back and the scene chosen next. Preferences carry the state of a slot between these
 * steps, while the screen itself accepts one choice and has to be rebuilt for another. The last
 * test turns to the content check, which must report entries that a saved battle could not restore
 * by name.
 */
#include "engine/data/content_check.h"
#include "engine/prefs/prefs.h"
#include "game/battle/global_stats_qn.h"
#include "game/campaign/save_manager.h"
#include "game/campaign/slot_keys.h"
#include "game/units/unit_qn.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

namespace sixfold {
namespace {

class SaveSlotsTest : public EngineTest {
protected:
    /// A fresh slot screen, so that the last choice does not block the next.
    Ref<SaveManager> Screen() {
        LoadObjects("Saves:\n  SaveManager: {isQV: true, levelToLoad: Onward, partyCreationLevel: Pick,\n"
                    "    availableUnitList: [template:Units/Bastion Female, template:Units/Bastion Male]}");
        return FindFirst<SaveManager>();
    }
    std::string Leave() {
        std::string target = Prefs().GetString("LevelToLoad");
        Restart();
        return target;
    }
};

TEST_F(SaveSlotsTest, ANewGameWritesItsDefaultsUnderTheExactKeys) {
    // The keys below are spelled out instead of built with SlotKey or HeroKey, so a change to
    // their format fails here. Their spacing differs, as in "Unit 5 LevelNum" and "Unit5 Class",
    // and has to stay as it is.
    Screen()->SaveNewSlot(3);
    EXPECT_EQ(Prefs().GetInt("ActiveSlot"), 3);
    EXPECT_EQ(Prefs().GetInt("Slot 3 Gold Total"), 1500);
    EXPECT_EQ(Prefs().GetInt("Slot 3 Perk Point Total"), 3);
    EXPECT_EQ(Prefs().GetInt("Slot 3 Unit 5 LevelNum"), 1);
    EXPECT_EQ(Prefs().GetString("Slot 3 Unit5 Class"), "None");
    EXPECT_EQ(Prefs().GetString("Slot 3 u5TrinkitSlotQuality"), "Empty");
    EXPECT_EQ(Prefs().GetInt("Slot 3 u0BackPackItem_BaseItemID_19"), -999);
    EXPECT_EQ(Prefs().GetString("Slot 3 ActiveQuestNum"), "C1");
    EXPECT_EQ(Prefs().GetString("Slot 3 Battle Level in Progress"), "QV-CampSite");
    EXPECT_FALSE(Prefs().HasKey("Slot 3 Occupy Status"));
}

TEST_F(SaveSlotsTest, NothingOfTheOldGameSurvivesAndNoOtherSlotIsTouched) {
    // Suffixes are joined straight to "Slot 1", so the training entry, which has no leading space,
    // gives "Slot 1Training Level A Played".
    const std::string stale[] = {" Unit 2 CounterAttack",      " Override nextScene",     " Perform Override",
                                 " Extra Mission 4 Completed", " StoryQ3 Completed",      " QV-C3B Completed",
                                 " QV-C44B-TEMPLE Completed",  "Training Level A Played", " u1BombSlotBaseItemID",
                                 " Character to Change"};
    // "Slot 10 Gold Total" also begins with "Slot 1", so clearing by that bare prefix would wipe
    // it. The slot 2 key would be lost if the second click below took effect.
    const std::string kept[] = {"Slot 1 Occupy Status", "Slot 1 Tavern Explanation Given", "Slot 10 Gold Total",
                                "Slot 2 QV-C3B Completed"};
    for (const std::string& suffix : stale) Prefs().SetFlag("Slot 1" + suffix, true);
    for (const std::string& key : kept) Prefs().SetFlag(key, true);

    const Ref<SaveManager> screen = Screen();
    screen->SaveNewSlot(1);
    screen->SaveNewSlot(2); // A second click while the screen fades.
    for (const std::string& suffix : stale) EXPECT_FALSE(Prefs().GetFlag("Slot 1" + suffix)) << suffix;
    for (const std::string& key : kept) EXPECT_TRUE(Prefs().GetFlag(key)) << key;
    EXPECT_EQ(ActiveSlot(), 1);
}

TEST_F(SaveSlotsTest, ALoadFindsEachClassWhereverTheListHasItAndKeepsEveryHeroInItsPlace) {
    // Two of these classes are not in the screen's availableUnitList but must still load. The
    // three names that yield no hero leave a null in their place, so Recon Female stays at index 3
    // instead of moving up.
    const std::string classes[] = {"Bastion Male", "Flamethrower Male", "None", "Recon Female", "../x", "Warg"};
    for (int hero = 0; const std::string& name : classes) Prefs().SetString(HeroKey(hero++, " Class", 2), name);
    Screen()->LoadDataFromSave(2);
    std::vector<std::string> loaded;
    for (const Ref<UnitQN> unit : GlobalStatsQN::GetPlayerUnitList()) loaded.push_back(unit ? unit->unitName : "");
    EXPECT_THAT(loaded, testing::ElementsAre("Bastion Male", "Flamethrower Male", "", "Recon Female", "", ""));
}

TEST_F(SaveSlotsTest, ALoadGoesOnByTheStateOfTheSlot) {
    // With no hero class stored the load leads to party creation, with one it goes on to
    // levelToLoad, and a battle in progress takes precedence over both.
    Screen()->LoadDataFromSave(0);
    EXPECT_EQ(Leave(), "Pick");
    Prefs().SetString(HeroKey(0, " Class"), "Recon Male");
    Screen()->LoadDataFromSave(0);
    EXPECT_EQ(Leave(), "Onward");
    MarkBattleInProgress();
    Screen()->LoadDataFromSave(0);
    EXPECT_EQ(Leave(), "QV-ChooseSaveToLoad");
}

TEST_F(SaveSlotsTest, TheCheckFindsWhatASavedBattleCouldNotFindAgain) {
    // The additions break one rule each: a unit saved under another's name, a pick-up sharing its
    // name with its base, an objective item among the loot, and a collectible that is no pick-up
    // template.
    AddContent(R"(
unit Impostor: {like: [Person, Enemy], figure: Warg, fullHP: 1, courage: 1, pointReward: 1, unitName: Warg}
template Pickups/Second Purse: {base: Pickups/Coin Purse}
scene Greedy:
  children:
    Saves: {InGameSaveManager: {}}
    Hub: {UIWidgets: {collectableList: [template:Pickups/Coin Purse, template:Pickups/Relic, Stray]}}
    Stray: {CollectibleQN: {collectibleName: Stray Coin}})");
    const std::vector<std::string> problems = CheckContent();
    for (const char* expected :
         {"'Units/Impostor' is saved as 'Warg'", "'Pickups/Second Purse' shares",
          "Greedy, Saves: the loot holds the objective item 'Relic'", "'Stray Coin' is no pick-up"}) {
        // Matching fragments against any line lets the report hold other problems too; only a
        // missing one fails.
        EXPECT_TRUE(std::ranges::any_of(problems, [&](const std::string& line) {
            return line.find(expected) != line.npos;
        })) << expected;
    }
}

} // namespace
} // namespace sixfold
