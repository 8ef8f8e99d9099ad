/*
 * Checks the growth of a hero without any battle: GiveBoost and LevelUpUnit change a unit and add
 * to sums in the prefs, and ReadyHeroForNewBattle applies those sums to a fresh unit. FreshHero
 * makes units that share one hero number, so a second unit finds what the first one saved. Saved
 * reads the sums back as a map, in which a key that should not be there fails a comparison as
 * surely as a wrong value.
 */
#include "game/party/hero_growth.h"

#include "engine/prefs/prefs.h"
#include "game/campaign/slot_keys.h"
#include "game/units/unit_qn.h"
#include "support/engine_test.h"

namespace sixfold {
namespace {

using Flag = bool UnitRecord::*;
// Pointers to members let the tables list flags as data, and FreshHero sets them in a loop.
constexpr Flag kFighter = &UnitRecord::isFighter;
constexpr Flag kShooter = &UnitRecord::isShooter;
constexpr Flag kWizard = &UnitRecord::isWizard;
constexpr Flag kFearless = &UnitRecord::isFearless;

class HeroGrowthTest : public EngineTest {
protected:
    /// The third hero, with a unit's default stats. It never wakes.
    static UnitQN& FreshHero(const std::vector<Flag>& flags = {}) {
        const Ref<Object> shelf = Object::Create("Hero");
        // Has to come before Add, as a component added to an active object could wake.
        shelf->SetActive(false);
        UnitQN& hero = *shelf->Add<UnitQN>();
        // Number 2 is what leads to the prefix "Slot 0 Unit 2 " in Saved; the two must change
        // together.
        hero.unitNum = 2;
        for (const Flag flag : flags) hero.*flag = true;
        return hero;
    }

    /// The saved sums by suffix.
    static std::map<std::string, float> Saved() {
        const std::string prefix = "Slot 0 Unit 2 ";
        std::map<std::string, float> sums;
        for (const auto& [key, value] : Prefs().All()) {
            // A sum may be stored as a whole number or as a float. The whole number serves as the
            // default where no float is found.
            if (key.starts_with(prefix))
                sums[key.substr(prefix.size())] = Prefs().GetFloat(key, static_cast<float>(Prefs().GetInt(key)));
        }
        return sums;
    }
};

TEST_F(HeroGrowthTest, ADrawMeansTheBoostThatSuitsTheHero) {
    // The draw picks the row and the flags pick the boost within it. For draw 0 a fighter gets the
    // counter attack even if it is a wizard too, a fearless wizard gets attack skill in place of
    // morale, and a hero without flags gets an empty text and no saved sum.
    const struct {
        int draw;
        std::vector<Flag> flags;
        std::string_view text;
        std::map<std::string, float> saved;
    } cases[] = {
        {0, {kFighter, kWizard}, "+1 Counter Attack", {{"CounterAttack", 1}}},
        {0, {kWizard}, "+ 5 Morale", {{"Courage", 0.05F}}},
        {0, {kWizard, kFearless}, "+10% Attack Skill", {{"AttRange", 0.1F}}},
        {0, {}, "", {}},
        {1, {}, "+10% Crit Resist", {{"CritDef", 0.1F}}},
        {2, {}, "+10% Crit Odds", {{"CriticalMelee", 0.1F}, {"CriticalRange", 0.1F}}},
        {3, {kFighter}, "+1 Armour", {{"DamageReduc", 1}}},
        {3, {kShooter}, "+5% Crit Odds", {{"CriticalMelee", 0.05F}, {"CriticalRange", 0.05F}}},
        {3, {}, "", {}},
        {4, {kWizard}, "+1 Armour", {{"DamageReduc", 1}}},
        {5, {}, "+10% Evasion", {{"Defend", 0.1F}}},
        {6,
         {},
         "+3 Damage",
         {{"MeleeDamageMin", 3}, {"MeleeDamageMax", 3}, {"RangeDamageMin", 3}, {"RangeDamageMax", 3}}},
        {7, {kFearless}, "+1 Counter Attack", {{"CounterAttack", 1}}},
        {7, {}, "+ 5 Morale", {{"Courage", 0.05F}}},
        {8, {}, "+10 Attack Skill", {{"AttMelee", 0.1F}, {"AttRange", 0.1F}}},
        {9, {}, "+1 Counter Attack", {{"CounterAttack", 1}}},
    };
    for (const auto& c : cases) {
        // Boosts add to what is stored, so each case has to start from empty prefs.
        Prefs().DeleteAll();
        EXPECT_EQ(GiveBoost(FreshHero(c.flags), c.draw), c.text) << c.draw;
        EXPECT_EQ(Saved(), c.saved) << c.draw << c.text;
    }
}

TEST_F(HeroGrowthTest, BoostsAddUpAndAHeroWithoutAGunSavesNoRangedDamage) {
    UnitQN& hero = FreshHero();
    // A range of 0 stands for a hero without a gun. Two boosts of 3 make 6 for melee, and the
    // ranged keys must be absent, not zero.
    hero.attackRangeMax = 0;
    GiveBoost(hero, 6);
    GiveBoost(hero, 6);
    EXPECT_EQ(Saved(), (std::map<std::string, float>{{"MeleeDamageMin", 6}, {"MeleeDamageMax", 6}}));
}

TEST_F(HeroGrowthTest, LifeAndActionPointsGrowByTheLastClassFlag) {
    const struct {
        std::vector<Flag> flags;
        std::set<int> life, actionPoints;
    } cases[] = {
        {{kFighter}, {9, 10, 11}, {5, 6, 7}},
        {{kShooter}, {7, 8, 9}, {7, 8, 9}},
        {{kShooter, kWizard}, {5, 6, 7}, {9, 10, 11}},
        {{}, {0}, {0}},
    };
    for (const auto& c : cases) {
        std::set<int> life, actionPoints;
        UnitQN& hero = FreshHero(c.flags);
        // Both ends of each range have to turn up, not just values inside it. With three equally
        // likely values, 50 tries miss one about five times in a thousand million.
        for (int i = 0; i < 50; ++i) {
            const LevelGains gains = LevelUpUnit(hero, 2);
            life.insert(gains.life);
            actionPoints.insert(gains.actionPoints);
        }
        EXPECT_EQ(life, c.life);
        EXPECT_EQ(actionPoints, c.actionPoints);
    }
}

TEST_F(HeroGrowthTest, LevelFiveBringsOneMoreAttackWhereAttacksAreCounted) {
    // One attack is added at level 5 in battle mode 0. Mode 1 and the levels on either side rule
    // out a wider condition.
    for (const auto& [level, battleMode, attacks] : {std::tuple{5, 0, 1}, {5, 1, 0}, {4, 0, 0}, {6, 0, 0}}) {
        Prefs().DeleteAll();
        Prefs().SetInt("BattleMode", battleMode);
        EXPECT_EQ(LevelUpUnit(FreshHero({kFighter}), level).boosts[0] == "+1 Attack", attacks == 1);
        // A missing key reads as 0 here, because indexing the map creates it.
        EXPECT_EQ(Saved()["AttackPerTurn"], attacks);
    }
}

TEST_F(HeroGrowthTest, AFreshUnitGetsWhatTheOldOneWon) {
    UnitQN& old = FreshHero({kFighter});
    // Climbs 29 levels so that many different boosts pile up before the comparison.
    for (int level = 2; level <= 30; ++level) LevelUpUnit(old, level);
    Prefs().SetInt(HeroStatKey(2, " LevelNum"), 3);
    Prefs().SetString(HeroKey(2, " Hero Name"), "Mara");

    UnitQN& fresh = FreshHero({kFighter});
    ReadyHeroForNewBattle(fresh);
    EXPECT_EQ(fresh.heroName, "Mara");
    // The fresh unit starts with its life full, at the grown maximum and not at that of its class.
    EXPECT_EQ(fresh.HP, old.fullHP);
    EXPECT_EQ(fresh.APGainMax, old.fullAP);
    // Readying adds 3 damage on top of the saved boosts in this setup, so the old unit is 3
    // behind.
    EXPECT_EQ(fresh.meleeDamageMax, old.meleeDamageMax + 3);
    EXPECT_EQ(fresh.rangeDamageMin, old.rangeDamageMin + 3);
    EXPECT_EQ(fresh.counterAttackRemain, old.counterPerTurn);
    EXPECT_EQ(fresh.damageReduc, old.damageReduc);
    for (const auto chance :
         {&UnitRecord::attMelee, &UnitRecord::attRange, &UnitRecord::critDef, &UnitRecord::criticalMelee,
          &UnitRecord::criticalRange, &UnitRecord::defend, &UnitRecord::courage}) {
        // The chances are sums of fractions such as 0.05 and 0.1, added up along different ways,
        // so rounding may part them slightly.
        EXPECT_NEAR(fresh.*chance, old.*chance, 1e-4);
    }
}

TEST_F(HeroGrowthTest, ASavedNameComesBackAsTheNameFieldWouldHaveTakenIt) {
    // The limit is 16 characters, not bytes: "Zoë Ravenscroft-" has 16 characters but 17 bytes in
    // UTF-8. Brackets, line breaks and tabs are dropped, and the text between brackets stays.
    const std::pair<std::string, std::string> cases[] = {
        {std::string(100000, 'W'), std::string(16, 'W')},
        {"Zoë Ravenscroft-Hale", "Zoë Ravenscroft-"},
        {"[FF0000]Mara", "FF0000Mara"},
        {"Mara\nKeel\t", "MaraKeel"},
        {"Mara", "Mara"},
    };
    for (const auto& [saved, read] : cases) {
        Prefs().SetString(HeroKey(2, " Hero Name"), saved);
        UnitQN& hero = FreshHero({kFighter});
        ReadyHeroForNewBattle(hero);
        EXPECT_EQ(hero.heroName, read);
    }
}

TEST_F(HeroGrowthTest, CostsRiseWithTheLevelInANewBattleAndNeverFall) {
    const int base = FreshHero().APCostMove;
    // The rise is the level less one but not below zero: level 3 gives 2, and level 0 does not
    // make steps cheaper.
    for (const auto& [level, rise] : {std::pair{0, 0}, {1, 0}, {3, 2}}) {
        Prefs().SetInt(HeroStatKey(2, " LevelNum"), level);
        UnitQN& hero = FreshHero();
        ReadyHeroForNewBattle(hero);
        EXPECT_EQ(hero.APCostMove, base + rise);
    }
}

} // namespace
} // namespace sixfold
