/*
 * Fights small battles to check what heroes earn, when they gain a level and what the next battle
 * makes of it. A test loads kLevel, writes levels and experience into the prefs, begins the fight,
 * calls the award methods directly and ends with Win, after which the sums are read back from the
 * prefs. Further tests load the same level again to see that gear, boosts and hired help count the
 * right number of times.
 */
#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "engine/widgets/label.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/objective_manager.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/campaign/in_game_save_manager.h"
#include "game/inventory/item_keys.h"
#include "game/party/hero_classes.h"
#include "game/party/hero_xp_card.h"
#include "game/party/heroes.h"
#include "game/party/merc_manager.h"
#include "game/party/xp_manager.h"
#include "game/units/unit_qn.h"
#include "support/battle_fixture.h"

namespace sixfold {
namespace {

// The expected sums rest on these rewards. The raider cannot move and stands far from the three
// deployment cells, which keeps it from disturbing the awards.
constexpr const char* kLevel = R"(
board: {map: "P P P . . . . . . . . . a"}
units: {a: {unit: Goblin Raider, set: {pointReward: 35, movementRange: 0}}}
rules: {winPointReward: 20})";

class ExperienceTest : public BattleTest {
protected:
    ExperienceTest() { withScreens = true; }

    static Ref<XPManager> Keeper() { return UIWidgets::instance->xpManager; }
    // Needs a living hostile, so it has to be called before Win kills the raider.
    static Ref<UnitQN> Enemy() { return UnitControl::GetAllHostile(0).at(0); }
    static int SavedXP(int hero) { return Prefs().GetInt(HeroStatKey(hero, " CurrentXP")); }
    static int SavedLevel(int hero) { return Prefs().GetInt(HeroStatKey(hero, " LevelNum")); }
    // Belongs before BeginFight, so that the heroes enter the battle with these values.
    static void Save(int hero, int level, int xp) {
        Prefs().SetInt(HeroStatKey(hero, " LevelNum"), level);
        Prefs().SetInt(HeroStatKey(hero, " CurrentXP"), xp);
    }
    void Win() {
        Kill(Enemy());
        // The sums are ready to read once the tray is up. A failed ASSERT leaves this helper
        // alone, and the calling test goes on.
        ASSERT_TRUE(RunUntil([] { return Keeper()->buttonTray->IsActiveSelf(); }));
    }
};

TEST(LevelCurveTest, LevelsEndAtCubicTotals) {
    // The totals fit 0.8 times the cube of the level plus 1, rounded to whole thousands: level 3
    // gives 22.6 and so 23000. Levels of zero and below need nothing.
    for (const auto& [level, total] :
         {std::pair{-3, 0}, {0, 0}, {1, 2000}, {2, 7000}, {3, 23000}, {5, 101000}, {10, 801000}}) {
        EXPECT_EQ(XPManager::XpForNextLevel(level), total);
    }
    // Level 2 runs from 2000 to 7000, so 4500 is 2500 of 5000, or half.
    EXPECT_EQ((XPManager::Progress{.currentXP = 4500, .currentLvl = 2}.Fraction()), 0.5F);
    // Level 0 begins and ends at zero, and this empty span must give 0 instead of a division by
    // zero.
    EXPECT_EQ((XPManager::Progress{.currentXP = 50, .currentLvl = 0}.Fraction()), 0);
}

TEST_F(ExperienceTest, EachHeroKeepsWhatIsItsOwnWhenDeployedInReverseAndAfterADeath) {
    LoadLevel(kLevel);
    Save(2, 3, 8000);
    for (int column = 0; column < 3; ++column) {
        // Steps back before each placement, so the third hero goes to column 0, the second to
        // column 1 and the first to column 2.
        UnitControl::PrevUnitPlacementID();
        UnitControl::PlaceUnitAt(At(column, 0));
    }
    BeginFight();
    ASSERT_EQ(UnitAt(0, 0)->unitName, kQuickTeam[2].heroClass);
    EXPECT_EQ(UnitAt(0, 0)->heroName, kQuickTeam[2].heroName);
    EXPECT_EQ(UnitAt(0, 0)->levelNum, 3);

    Keeper()->AwardXPForMiss(Hero(1));
    Kill(Hero(1));
    RunUntilIdle();
    UnitAbility ability;
    ability.cost = 9;
    Keeper()->AwardXPForHit(Hero(2), Enemy());
    // The kill is reported by hand while the raider still lives, because Win needs it to end the
    // battle.
    Keeper()->XPGainForKill(Hero(2), Enemy());
    Keeper()->AwardXPForMiss(Hero(0));
    Keeper()->AwardXPForAbilityFail(Hero(0), ability);
    // Whoever has no hero number earns for the first hero.
    Keeper()->AwardXPForAbilitySuccess(Enemy(), ability);
    Win();
    // In the order of the calls: the miss, the failed ability, the raider's ability and the win.
    EXPECT_EQ(SavedXP(0), 25 + 4 + 9 + 20);
    // The dead hero loses even what it earned by its miss before it fell.
    EXPECT_EQ(SavedXP(1), 0);
    // The win bonus grows with the level: 3 times 20 here, against a single 20 for the first hero.
    EXPECT_EQ(SavedXP(2), 8000 + 3 + 17 + 3 * 20);
    EXPECT_TRUE(Keeper()->nextButton->IsActiveSelf());
    EXPECT_FALSE(Keeper()->levelUpButton->IsActiveSelf());
}

TEST_F(ExperienceTest, AHeroGainsOneLevelWhichTheButtonStoresAndTheNextBattleHas) {
    const std::string level = LoadLevel(kLevel);
    Save(0, 2, 6000);
    // Enough for several levels, as level 3 ends at 23000. A single one is granted, and the
    // experience falls to 7000, the end of level 2. The first hero gets to 6040 and stays below
    // that mark.
    Save(1, 2, 90000);
    BeginFight();
    const int life = Hero(1)->fullHP;
    Win();
    ASSERT_TRUE(Keeper()->levelUpButton->IsActiveSelf());
    EXPECT_FALSE(Keeper()->nextButton->IsActiveSelf());
    EXPECT_EQ(SavedLevel(1), 2);

    Keeper()->LevelUp();
    EXPECT_EQ(SavedLevel(0), 2);
    EXPECT_EQ(SavedLevel(1), 3);
    EXPECT_EQ(SavedXP(1), 7000);
    EXPECT_EQ(Keeper()->cards[0]->lifeGainLbl->text, "");
    // Copied as a string, because the card goes away with the scene that is loaded next.
    const std::string shownGain = Keeper()->cards[1]->lifeGainLbl->text;
    EXPECT_TRUE(Keeper()->nextButton->IsActiveSelf());

    LoadScene(level);
    BeginFight();
    EXPECT_EQ(shownGain, "+" + std::to_string(Hero(1)->fullHP - life) + " Life");
}

TEST_F(ExperienceTest, ABarWhoseStepsStopAHairShortOfTheEndStillLevels) {
    LoadLevel(kLevel);
    Save(0, 1, 0);
    BeginFight();
    UnitAbility ability;
    // With the win bonus of a first level, 1990 of the 2000 that the level needs.
    ability.cost = 1990 - 20;
    Keeper()->AwardXPForAbilitySuccess(Hero(0), ability);
    Win();
    EXPECT_EQ(Keeper()->cards[0]->labelXP->text, "100%");
    ASSERT_TRUE(Keeper()->levelUpButton->IsActiveSelf());
    Keeper()->LevelUp();
    EXPECT_EQ(SavedLevel(0), 2);
    // The sum is raised to the full 2000, so the stored experience agrees with the new level.
    EXPECT_EQ(SavedXP(0), 2000);
}

TEST_F(ExperienceTest, TheTutorialAwardsNothing) {
    StartBattle(kLevel);
    ObjectiveManager::instance->isTutorial = true;
    Keeper()->AwardXPForMiss(Hero(0));
    Win();
    // Gives a late award time to arrive before the sum is checked.
    Run(5);
    EXPECT_EQ(SavedXP(0), 0);
    EXPECT_FALSE(Keeper()->unitPortraitsObj->IsActiveSelf());
}

TEST_F(ExperienceTest, GearAndBoostsCountOnceInAResumedBattleWithAHeroDead) {
    const std::string level = LoadLevel(kLevel);
    const ItemPtr jack = MakeItem(Assets<InvBaseItem>::Find("Quilted Jack"), InvGameItem::Quality::Sturdy, 50);
    HeroItemKeys::InActiveSlot(2).Gear(GearSlot::Torso).Write(jack);
    Prefs().SetInt(HeroStatKey(2, " FullHP"), 100);
    Prefs().SetInt(HeroStatKey(2, " LevelNum"), 3);
    BeginFight();
    // The sum counts the class, the jack and the saved boost once each. The first stat of the jack
    // has to be its life.
    const int life =
        Templates::Find<UnitQN>("Units/Grenadier Male")->fullHP + jack->CalculateStats().at(0).amount + 100;
    EXPECT_EQ(Hero(2)->fullHP, life);
    // A resumed battle goes on by the same rules: a hero's steps cost what they did.
    const int stepCost = Hero(2)->APCostMove;
    // The third level makes a step dearer by 2, one for each level after the first.
    EXPECT_EQ(stepCost, Templates::Find<UnitQN>("Units/Grenadier Male")->APCostMove + 2);
    Kill(Hero(0));
    RunUntilIdle();

    // Resumes twice, since a bonus added again at each resume would grow with the rounds.
    for (int resume = 0; resume < 2; ++resume) {
        UIWidgets::instance->saveMgr->SaveBattleInProgress();
        Restart();
        LoadScene(level);
        BeginFight();
        EXPECT_FALSE(FindHero(0));
        EXPECT_EQ(Hero(2)->fullHP, life);
        EXPECT_EQ(Hero(2)->APCostMove, stepCost);
        EXPECT_EQ(Hero(2)->heroName, kQuickTeam[2].heroName);
    }
}

TEST_F(ExperienceTest, AMercenaryJoinsOnceInAsManyBattlesAsWerePaidFor) {
    const std::string level = LoadLevel(kLevel);
    Prefs().SetFlag(SlotKey(kMercEmployedKey), true);
    Prefs().SetInt(SlotKey(kMercBattlesLeftKey), 2);
    Prefs().SetInt(SlotKey(kMercIDKey), 1);
    // The battles are begun but not won, so the beginning of a fight is what uses up the contract:
    // two paid battles, then none.
    for (const int expected : {1, 1, 0}) {
        LoadScene(level);
        BeginFight();
        const auto isMercenary = [](Ref<UnitQN> unit) { return unit->unitName == "Freeblade"; };
        EXPECT_EQ(std::ranges::count_if(UnitControl::GetAllUnit(), isMercenary), expected);
    }
}

TEST_F(ExperienceTest, AContractWaitsWhileThereIsNoRoomBesideTheParty) {
    LoadLevel("board: {map: P a}\nunits: {a: Goblin Raider}");
    Prefs().SetFlag(SlotKey(kMercEmployedKey), true);
    Prefs().SetInt(SlotKey(kMercBattlesLeftKey), 1);
    BeginFight();
    // The single deployment cell goes to a hero. With the raider that makes two units, and the
    // contract stays open.
    EXPECT_EQ(UnitControl::GetAllUnit().size(), 2U);
    EXPECT_TRUE(Prefs().GetFlag(SlotKey(kMercEmployedKey)));
}

} // namespace
} // namespace sixfold
