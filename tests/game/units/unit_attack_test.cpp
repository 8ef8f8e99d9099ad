/*
 * Checks attacks at two levels: the result that an AttackInstance works out, and the whole
 * exchange that Attack starts on the board, with its walk, blow or shot, counter-attack and
 * completed action. Resolve serves the first level and leaves HP alone, so it can be repeated many
 * times to see the spread of results. The board tests run until the battle is idle and then
 * compare HP, texts, log and the number of completed actions, which must come to one for an attack
 * however it ends.
 */
#include "unit_fixture.h"

#include <set>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scenes.h"
#include "game/units/damage_table.h"
#include "game/units/shoot_object_qn.h"
#include "game/units/unit_support.h"

namespace sixfold {
namespace {

class UnitAttackTest : public UnitTest {
protected:
    // Process fills in the result, such as damageDone, missed and destroyed, without taking HP
    // from the enemy. It can still have effects on the attacker and the log, as the tests on
    // misses and blood lust show.
    AttackInstance Resolve(AttackType type) {
        AttackInstance attack{.type = type, .srcUnit = hero};
        attack.Process(enemy);
        return attack;
    }
};

TEST_F(UnitAttackTest, DamageFollowsReductionCriticalsAndArmour) {
    Fight("P a");
    const struct {
        const char* what;
        AttackType type;
        int least, most, reduction;
        bool critical;
        float modifier;
        std::set<int> results;
    } cases[] = {
        {"reduction leaves at least 1", AttackType::Melee_Normal, 2, 6, 3, false, 1, {1, 2, 3}},
        {"overwhelming reduction", AttackType::Melee_Normal, 2, 6, 10, false, 1, {1}},
        {"armour cuts down", AttackType::Melee_Normal, 3, 3, 0, false, 0.5F, {1}},
        {"a critical meets half the reduction", AttackType::Melee_Normal, 2, 6, 3, true, 1, {6}},
        {"a critical beats the best roll", AttackType::Melee_Normal, 2, 10, 0, true, 1, {12}},
        {"a counter is weaker", AttackType::Melee_Counter, 3, 7, 0, false, 1, {1, 2, 3}},
    };
    // Some rows traced: 2 to 6 less a reduction of 3 gives -1 to 3, raised to at least 1. Armour
    // turns 3 into 1.5, which is cut to 1. A counter does half, so 3 to 7 becomes 1.5 to 3.5 and
    // is cut to 1, 2 or 3.
    for (const auto& row : cases) {
        hero->meleeDamageMin = row.least;
        hero->meleeDamageMax = row.most;
        hero->criticalMelee = row.critical ? 1 : 0;
        enemy->damageReduc = row.reduction;
        // The table is shared, so each row writes its own modifier; otherwise the 0.5 of the
        // armour row would carry over to the rows after it.
        DamageTable::armorTypes.at(enemy->armorType).modifiers.at(hero->damageTypeMelee) = row.modifier;
        std::set<int> seen;
        // The set must match exactly, so every possible value has to turn up as well; 100 rolls
        // make that all but certain.
        for (int roll = 0; roll < 100; ++roll) seen.insert(Resolve(row.type).damageDone);
        EXPECT_EQ(seen, row.results) << row.what;
    }
    EXPECT_EQ(enemy->HP, 100) << "resolving does not apply";
}

TEST_F(UnitAttackTest, AttacksMissAsOftenAsTheChanceSays) {
    Fight("P a");
    hero->autoHitWithMeleeAttacks = false;
    hero->attMelee = 0.8F;
    int misses = 0;
    for (int roll = 0; roll < 1000; ++roll) misses += Resolve(AttackType::Melee_Normal).missed ? 1 : 0;
    // A chance of 0.8 leaves about 200 misses in 1000. The margin of 50 is roughly four standard
    // deviations, so chance alone hardly ever breaks it.
    EXPECT_NEAR(misses, 200, 50);
    EXPECT_TRUE(Logged("Tactical attacked Dummy and missed."));
}

TEST(ChanceTest, ARollAtMostTheChanceSucceedsAndEveryCheckDrawsOnce) {
    constexpr std::uint64_t kFirstRollZero = 10280323; // a seed whose first roll is exactly 0
    const struct {
        std::uint64_t seed;
        float chance;
        bool succeeds;
    } rows[] = {{kFirstRollZero, 0, true}, {kFirstRollZero, -0.25F, false}, {1, 0, false}, {1, 1, true}};
    for (const auto& row : rows) {
        // Both generators start from the same seed and so give the same sequence. stream.Value()
        // uses up one number and Chance should do likewise; if it skipped the draw for a chance of
        // 0 or 1, the next values would differ.
        Random::Seed(row.seed);
        RandomSource stream(row.seed);
        EXPECT_EQ(stream.Value() == 0, row.seed == kFirstRollZero);
        EXPECT_EQ(Chance(row.chance), row.succeeds) << row.seed << " at " << row.chance;
        EXPECT_EQ(Random::Value(), stream.Value()) << "one draw, whatever the chance";
    }
}

TEST_F(UnitAttackTest, AHeroWalksStrikesAndIsCountered) {
    withScreens = true;
    Fight("P . . a");
    At(2, 0)->OnTouchMouseDown();
    RunUntilIdle();
    EXPECT_EQ(hero->occupiedTile, At(2, 0));

    const double ordered = Clock::Time();
    At(3, 0)->OnTouchMouseDown();
    ASSERT_TRUE(RunUntil([&] { return enemy->HP < 100; }));
    EXPECT_LT(Clock::Time() - ordered, 1.5) << "the animation must release the blow";
    RunUntilIdle();
    EXPECT_EQ(enemy->HP, 90);
    EXPECT_EQ(hero->HP, 95);
    // The walk is one action, and the attack together with its counter is the other.
    EXPECT_EQ(actionsCompleted, 2);
    EXPECT_EQ(log,
              (std::vector<std::string>{"Tactical attacked Dummy for 10.", "Dummy counter-attack Tactical for 5."}));
    EXPECT_EQ(texts, (std::vector<std::string>{"10", "Counter Attack", "5"}));
    EXPECT_FALSE(hero->Attack(enemy)) << "one attack a turn";
}

TEST_F(UnitAttackTest, EveryKindOfShotLandsOnArrivalAndCompletesOnce) {
    Fight("P . . . . . a a");
    hero->attackMode = AttackMode::Range;
    for (const std::string& shot : Templates::Paths("Shots/")) {
        SCOPED_TRACE(shot);
        hero->ClearAllFlag();
        hero->shootObject = Templates::Find(shot);
        enemy->HP = 100;
        enemy->courage = 0.5F;
        actionsCompleted = 0;
        ASSERT_TRUE(hero->Attack(enemy));
        ASSERT_TRUE(RunUntil([] { return bool(FindFirst<ShootObjectQN>()); }));
        // The shot is still in flight here, so damage dealt at launch rather than on arrival would
        // show as lost HP.
        EXPECT_EQ(enemy->HP, 100);
        EXPECT_TRUE(RunUntil([] { return !FindFirst<ShootObjectQN>(); }, 2));
        EXPECT_EQ(enemy->HP, 90);
        RunUntilIdle();
        EXPECT_EQ(actionsCompleted, 1);
    }
}

TEST_F(UnitAttackTest, OnlyTheLivingAndAbleCounter) {
    Fight("P a . a");
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"stunned", [&] { enemy->stun = 1; }},
        {"no counter left", [&] { enemy->counterAttackRemain = 0; }},
        {"too close to shoot", [&] { enemy->attackMode = AttackMode::Range, enemy->attackRangeMin = 2; }},
        {"killed", [&] { enemy->HP = 10; }},
    };
    for (const auto& [why, arrange] : cases) {
        hero->ClearAllFlag();
        enemy->ClearAllFlag();
        enemy->stun = 0;
        enemy->attackMode = AttackMode::Melee;
        // The obstacle is set up after the resets so that they cannot undo it. The row that kills
        // the enemy has to come last, as nothing brings the enemy back.
        arrange();
        actionsCompleted = 0;
        ASSERT_TRUE(hero->Attack(enemy));
        RunUntilIdle();
        EXPECT_EQ(hero->HP, 100) << why;
        EXPECT_EQ(actionsCompleted, 1) << why;
    }
}

TEST_F(UnitAttackTest, SplashHitsFriendsAndAnAttackerItKillsIsNotCountered) {
    Fight("P a P");
    hero->meleeDamageBlastRadius = 1;
    hero->meleeDamageBlastMultiplier = 0.5F;
    hero->HP = 5;
    Hero(1)->damageReduc = 50;
    hero->Attack(enemy);
    RunUntilIdle();
    // The splash is half of 10 and takes the full 5 despite a reduction of 50, so reduction does
    // not apply to it. The same 5 kills the attacker, who stands within the radius and has just 5
    // HP.
    EXPECT_EQ(Hero(1)->HP, 95);
    EXPECT_TRUE(hero->IsDestroyed());
    EXPECT_FALSE(Shown("Counter Attack"));
    EXPECT_EQ(actionsCompleted, 1);
}

TEST_F(UnitAttackTest, TheActionCompletesWhenEitherSideDiesBeforeTheCounter) {
    Fight("P a . P a . P");
    for (const bool attackerDies : {true, false}) {
        const Ref<UnitQN> attacker = UnitAt(attackerDies ? 0 : 3, 0);
        const Ref<UnitQN> defender = UnitAt(attackerDies ? 1 : 4, 0);
        actionsCompleted = 0;
        attacker->Attack(defender);
        ASSERT_TRUE(RunUntil([&] { return defender->HP < 100; }));
        // The kill falls between the blow and the counter, as the wait above ends once the
        // defender has lost HP. The two separate pairs leave each side with a living unit in both
        // rounds.
        Kill(attackerDies ? attacker : defender);
        RunUntilIdle();
        EXPECT_EQ(actionsCompleted, 1);
    }
    EXPECT_FALSE(Shown("Counter Attack"));
}

TEST_F(UnitAttackTest, AnUnaffordableAttackCostsNothing) {
    Prefs().SetInt("BattleMode", 1);
    Fight("P a");
    hero->APCostAttack = 14;
    hero->AP = 13;
    hero->attackRemain = 1;
    // With 13 AP against a cost of 14 the attack is refused. The refusal must not use up
    // attackRemain or set attacked, or the same attack could not succeed once the hero has 14.
    EXPECT_FALSE(hero->Attack(enemy));
    EXPECT_EQ(messages, std::vector<std::string>{"Insufficient AP"});
    EXPECT_EQ(hero->attackRemain, 1);
    EXPECT_FALSE(hero->attacked);
    hero->AP = 14;
    EXPECT_TRUE(hero->Attack(enemy));
    EXPECT_EQ(hero->AP, 0);
}

TEST_F(UnitAttackTest, ConditionsStickUnlessResistedAndShowWithTheDamage) {
    Fight("P a");
    hero->poisonMelee = hero->bleedMelee = hero->stunRange = 1;
    enemy->bleedResist = 1;
    for (int blow = 0; blow < 10; ++blow) {
        enemy->HP = 100;
        // The result is passed in ready-made, so nothing is rolled for the damage. Ten blows give
        // a condition that should be resisted ten chances to slip through; the stun must stay away
        // because stunRange does not count for a melee attack.
        enemy->ApplyDamage({.type = AttackType::Melee_Normal, .srcUnit = hero, .critical = true, .damageDone = 7});
    }
    EXPECT_TRUE(Shown("Poisoned / Critical - 7"));
    EXPECT_TRUE(enemy->CheckForAbility("Poisoned"));
    EXPECT_FALSE(enemy->CheckForAbility("Bleeding"));
    EXPECT_FALSE(enemy->IsStunned());
}

TEST_F(UnitAttackTest, AKillFeedsBloodLustFromALimitedPool) {
    Fight("P a");
    hero->AP = 0;
    hero->bloodLust = 10000;
    hero->remainingBloodLust = 6;
    enemy->HP = 10;
    EXPECT_TRUE(Resolve(AttackType::Melee_Normal).destroyed);
    // Resolving took no HP, so this is a killing blow again. It must add nothing, because the
    // first kill already used up the pool of 6, whatever the size of bloodLust.
    Resolve(AttackType::Melee_Normal);
    EXPECT_EQ(hero->AP, 6);
    EXPECT_TRUE(Shown("Bloodlust +6"));
    EXPECT_TRUE(Logged("Tactical killed Dummy."));
}

} // namespace
} // namespace sixfold
