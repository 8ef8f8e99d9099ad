/*
 * Checks how the effects of abilities begin, stack, count down and end, mostly by reading
 * damageReduc and meleeDamageMin against the plain values 0 and 10. Abilities are written as short
 * field texts and registered through Ability, then either applied directly or attached by ID with
 * GivePassive and set off by an event such as a wound, a walk or a kill. Time moves by EndTurn,
 * OnNextTurn or PassCycles.
 */
#include "unit_fixture.h"

#include "engine/render/particle_system.h"

namespace sixfold {
namespace {

class UnitEffectsTest : public UnitTest {
protected:
    // The unit stores just the ID, so the ability is registered in the database first. Call this
    // after Fight, which empties the passive list of the units it creates.
    static void GivePassive(Ref<UnitQN> unit, const std::string& fields) {
        unit->passiveAbilityIDList.push_back(Ability(fields)->ID);
    }
};

TEST_F(UnitEffectsTest, ABuffRunsOutInRealTurnsAndADirectChangeStays) {
    Fight("P T a");
    hero->ApplyAbility(Ability("like: Self, effects: [Damage 3 for 2]"));
    // This change is made directly and not tracked as a buff, so the count below is 1 and the
    // reduction is still there after its duration of 1 has passed.
    hero->ApplyAbility(Ability("like: Aid, effects: [DamageReduction 1 for 1]"));
    EXPECT_EQ(hero->GetActiveBuffEffectCount(), 1);
    EndTurn();
    EXPECT_EQ(hero->GetMeleeDamageMin(), 13);
    EndTurn();
    EXPECT_EQ(hero->GetMeleeDamageMin(), 10);
    EXPECT_EQ(hero->GetActiveBuffEffectCount(), 0);
    EXPECT_EQ(hero->GetDmgReduc(), 1);
}

TEST_F(UnitEffectsTest, ADeathHastensEveryCountdownButItemsNeverCoolDown) {
    Fight("P . a a");
    ASSERT_EQ(TurnCycleLength(), 2);
    // In a cycle of two turns, a duration of 1 lasts two turns. The death takes one of them
    // without ending the effect on the spot, so a single OnNextTurn finishes it.
    hero->ApplyAbility(Ability("like: Self, effects: [DamageReduction 2 for 1]"));
    hero->unitItemAbilityList = {Ability("like: Self, cost: 0")};
    // The cooldown must still be 3 after the death and two full cycles, since items are left out
    // of the countdown.
    hero->unitItemAbilityList[0]->cooldown = 3;
    Kill(enemy);
    EXPECT_EQ(hero->damageReduc, 2) << "nothing runs out at the death itself";
    hero->OnNextTurn();
    EXPECT_EQ(hero->damageReduc, 0) << "one turn of the cycle was taken by the death";
    PassCycles(2);
    EXPECT_EQ(hero->unitItemAbilityList[0]->cooldown, 3);
}

TEST_F(UnitEffectsTest, EffectsStackAndAreLiftedOneAtATime) {
    Fight("P . a");
    const AbilityPtr armour = Ability("like: Self, effects: [DamageReduction 2 for 5]");
    hero->ApplyAbility(armour->Clone());
    hero->ApplyAbility(armour->Clone());
    EXPECT_EQ(hero->damageReduc, 4);
    // RemoveAbility gets the original and not one of the applied clones, so the match does not
    // depend on the object. It lifts one copy, 4 to 2, and leaves the other.
    hero->RemoveAbility(armour);
    EXPECT_EQ(hero->damageReduc, 2);
}

TEST_F(UnitEffectsTest, DamageMeetsReductionUnlessItPierces) {
    Fight("P . a");
    // The life lost and the number shown are separate columns because they can differ. Against a
    // reduction of 4, a strike of 10 costs 6, and one of 3 still costs 1 and not 0. The lasting
    // Curse costs 6 but shows its full 10.
    const struct {
        const char* fields;
        int damage;
        const char* shown;
    } cases[] = {{"like: Strike, effects: [HPDamage 10]", 6, "6"},
                 {"like: Strike, effects: [HPDamage 3]", 1, "1"},
                 {"like: Strike, effects: [HPDamage 10 piercing]", 10, "10"},
                 {"like: Curse, effects: [HPDamage 10 for 1]", 6, "10"},
                 {"like: Strike, hasTargetRace: true, raceAffected: dragon, effects: [HPDamage 10]", 0, "10"}};
    enemy->damageReduc = 4;
    for (const auto& row : cases) {
        // Life is refilled for each row, so that 100 minus HP is the loss of this row alone.
        enemy->HP = 100;
        enemy->ApplyAbility(Ability(row.fields));
        EXPECT_EQ(100 - enemy->HP, row.damage) << row.fields;
        EXPECT_EQ(texts.back(), row.shown) << row.fields;
    }
}

TEST_F(UnitEffectsTest, EveryReceiverOfAPickUpLosesItsBonusAgain) {
    Fight("P P . a");
    const AbilityPtr whetstone = Ability("like: Self, effects: [Damage 3 for 2]");
    // Both heroes receive the same ability object, so each needs a countdown of its own. A shared
    // one could not give 13 on both after one cycle and 10 on both after two.
    for (const int position : {0, 1}) Hero(position)->ApplyCollectibleEffect(*whetstone);
    PassCycles(1);
    for (const int position : {0, 1}) EXPECT_EQ(Hero(position)->meleeDamageMin, 13);
    PassCycles(1);
    for (const int position : {0, 1}) EXPECT_EQ(Hero(position)->meleeDamageMin, 10);
}

TEST_F(UnitEffectsTest, TheControlledDeadDoNotRejoinTheirSide) {
    Fight("P . a a");
    // The control would end after one cycle, but the unit dies first. Two cycles pass the moment
    // of its return, and the enemy list must then hold just the other enemy.
    enemy->ApplyAbility(Ability("like: Curse, effects: [Reprogram 0 for 1]"));
    Kill(enemy);
    PassCycles(2);
    EXPECT_EQ(Count(UnitControl::GetFaction(1)->allUnitList), 1);
}

TEST_F(UnitEffectsTest, EffectsThatTriggerThemselvesApplyOnce) {
    Fight("P . a");
    // The passive's own damage keeps the hero in low health and could set it off again. At 26 life
    // it is idle; at 25 it starts, takes 1 and leaves 24, once. Healing back to 26 ends the bonus.
    GivePassive(hero, "like: Passive, isLowHealthAbility: true, effects: [HPDamage 1 for 9, Damage 3 for 9]");
    hero->ApplyDamage(74);
    EXPECT_EQ(hero->meleeDamageMin, 10);
    hero->ApplyDamage(1);
    EXPECT_EQ(hero->HP, 24);
    EXPECT_EQ(hero->meleeDamageMin, 13);
    hero->ApplyHeal(2);
    EXPECT_EQ(hero->meleeDamageMin, 10);

    // The panic entry is replaced by one that itself costs courage, so applying it could call for
    // panic again. The right side of the assignment is evaluated first, so the list has finished
    // growing inside Ability before it is indexed. The ID is then set by hand, because Ability
    // gave it another.
    AbilityManagerQN::unitAbilityList[kPanicAbilityID] =
        Ability("like: Condition, name: Panic, effects: [CourageDamage 0.1 for 2]");
    AbilityManagerQN::unitAbilityList[kPanicAbilityID]->ID = kPanicAbilityID;
    enemy->ReduceCourage(1);
    EXPECT_EQ(enemy->GetActiveDebuffEffectCount(), 1);
}

TEST_F(UnitEffectsTest, MovementPassivesFollowTheTilesWalked) {
    Fight("P . . . . . . . . . T a");
    // Each passive adds a different power of ten, so the sum tells which ones are active: 1011
    // means no-move, low-move and the trait.
    GivePassive(hero, "like: Passive, isNoMoveAbility: true, effects: [DamageReduction 1 for 99]");
    GivePassive(hero, "like: Passive, isLowMoveAbility: true, effects: [DamageReduction 10 for 99]");
    GivePassive(hero, "like: Passive, isHighMoveAbility: true, effects: [DamageReduction 100 for 99]");
    GivePassive(hero, "like: Trait, effects: [DamageReduction 1000 for 99]");
    hero->Select();
    // The second selection must not add the passives again, which would double the sum.
    hero->Select();
    EXPECT_EQ(hero->damageReduc, 1011);
    // The tiles walked add up over the moves of the turn. At 4 the low-move bonus still holds, at
    // 5 it is gone, at 8 the high-move bonus is not yet there, and at 9 it is.
    for (const auto& [column, armour] : {std::pair{4, 1010}, {5, 1000}, {8, 1000}, {9, 1100}}) {
        hero->Move(At(column, 0), false);
        RunUntilIdle();
        EXPECT_EQ(hero->damageReduc, armour) << column;
    }
    hero->RemoveAlwaysOnPassiveAbilities();
    EXPECT_EQ(hero->damageReduc, 100) << "only the trait goes";
}

TEST_F(UnitEffectsTest, ManyEnemiesMeansEleven) {
    Fight("P a a a a a a a a a a a");
    GivePassive(hero, "like: Passive, isManyEnemiesVisibleAbility: true, effects: [DamageReduction 1 for 99]");
    hero->Select();
    EXPECT_EQ(hero->damageReduc, 1);
    // Eleven enemies are enough and ten are not. The bonus is checked again when the hero is next
    // selected.
    Kill(enemy);
    hero->Select();
    EXPECT_EQ(hero->damageReduc, 0);
}

TEST_F(UnitEffectsTest, AnAuraReachesItsSideInRangeWhileItsSourceLives) {
    Fight("a P f . P");
    GivePassive(hero, "like: Aura, effects: [DamageReduction 2 for 99]");
    UnitQN::RefreshAuraAbilities();
    // A second refresh must not stack the aura, so the ally stays at 2 and does not reach 4.
    UnitQN::RefreshAuraAbilities();
    EXPECT_EQ(UnitAt(2, 0)->damageReduc, 2);
    // These are an enemy beside the source, the source itself, and a hero three tiles away, out of
    // range.
    for (const int column : {0, 1, 4}) EXPECT_EQ(UnitAt(column, 0)->damageReduc, 0) << column;
    Kill(hero);
    EXPECT_EQ(UnitAt(2, 0)->damageReduc, 0);
}

TEST_F(UnitEffectsTest, KillsAndDeathsFireTheirAbilities) {
    Fight("P a . . a");
    GivePassive(hero, "like: Passive, isOnEnemyKillAbility: true, effects: [DamageReduction 2 for 1]");
    // The ability targets empty tiles within 1 of the death at column 1. The freed tile and column
    // 2 get -4, the hero's occupied tile is passed over, and column 3 is too far.
    enemy->onDeathAbilityIDList = {
        Ability("like: Condition, targetType: EmptyTile, aoeRange: 1, effects: [HPDamage 4 for 2]")->ID};
    enemy->HP = 10;
    hero->Attack(enemy);
    RunUntilIdle();
    EXPECT_EQ(hero->damageReduc, 2);
    for (const auto& [column, change] : {std::pair{0, 0}, {1, -4}, {2, -4}, {3, 0}}) {
        EXPECT_EQ(At(column, 0)->HPGainModifier, change) << column;
    }
}

TEST_F(UnitEffectsTest, AKillMarksEveryUnitAroundButBenefitsOnlyTheOthers) {
    Fight("f P a");
    GivePassive(hero, "like: Passive, isOnEnemyKillAbility: true, targetType: AllUnits, aoeRange: 1, "
                      "includeCasterInEffect: false, targetEffect: Dust, effects: [DamageReduction 2 for 1]");
    const auto marksOn = [](Ref<Tile> tile) {
        // Marks are recognised by name and by lying within 0.01 of the tile's position.
        return std::ranges::count_if(FindAll<ParticleSystem>(), [&](Ref<ParticleSystem> marks) {
            return marks->object().name.find("Dust") != std::string::npos &&
                   DistanceBetween(marks->object().Position(), tile->pos) < 0.01F;
        });
    };
    hero->ActivateOnEnemyKillAbility();
    Run(0.1F);
    // One mark may consist of several particle systems, so the count on the first tile serves as
    // the measure for the others.
    const auto oneMark = marksOn(At(0, 0));
    EXPECT_GT(oneMark, 0);
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(marksOn(At(column, 0)), oneMark) << column;
        // The caster at column 1 gets the mark but not the reduction, while the ally and even the
        // enemy get both.
        EXPECT_EQ(UnitAt(column, 0)->damageReduc, column == 1 ? 0 : 2) << column;
    }
}

} // namespace
} // namespace sixfold
