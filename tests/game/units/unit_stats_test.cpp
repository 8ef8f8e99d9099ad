/*
 * Checks the arithmetic behind the units' numbers. Most tests write raw fields on the plain units
 * of the fixture and compare what the getters make of them once morale, perks, ground, cover or
 * neighbours are added. Others follow the scaling by difficulty, the changes of a new round and
 * the lookups of the damage table. The difficulty option and the table rows are set in shared
 * state, so each test that needs them writes its own values first.
 */
#include "unit_fixture.h"

#include "engine/core/scenes.h"
#include "game/campaign/slot_keys.h"
#include "game/frontend/option_keys.h"
#include "game/units/damage_table.h"

namespace sixfold {
namespace {

class UnitStatsTest : public UnitTest {};

TEST_F(UnitStatsTest, MoraleShiftsSkillsOnlyAtItsEnds) {
    Fight("P . a");
    // Courage from 0.3 to 0.7 leaves the skill of 0.5 alone. Beyond that the excess is added: 0.85
    // gives 0.15 more, and 0 gives 0.3 less unless the unit is fearless.
    const struct {
        float courage;
        bool fearless;
        float skill;
    } cases[] = {{0.7F, false, 0.5F}, {0.3F, false, 0.5F}, {0.85F, false, 0.65F}, {0, false, 0.2F}, {0, true, 0.5F}};
    for (const auto& row : cases) {
        hero->courage = row.courage;
        hero->isFearless = row.fearless;
        EXPECT_NEAR(hero->GetMeleeAttack(), row.skill, 1e-5) << row.courage;
        EXPECT_NEAR(hero->GetRangeAttack(), row.skill, 1e-5) << row.courage;
    }
}

TEST_F(UnitStatsTest, PerksAndGroundAddLayerByLayer) {
    Fight("P . a");
    hero->bonusDmgMMin = -1.5F;
    hero->bonusDmgMMax = 0.9F;
    hero->bonusAttackRange = 1;
    At(0, 0)->damageModifier = 3;
    At(0, 0)->attRangeModifier = 2;
    EXPECT_EQ(hero->GetMeleeDamageMin(), 9);
    // The base of 10 and the tile's 3 make 13; the 0.9 of the perk adds nothing, as fractions are
    // dropped.
    EXPECT_EQ(hero->GetMeleeDamageMax(), 13);
    // In melee mode the range stays 1 whatever the bonuses. In hybrid mode the base of 6, the
    // perk's 1 and the tile's 2 make 9.
    EXPECT_EQ(hero->GetAttackRangeMax(), 1);
    hero->attackMode = AttackMode::Hybrid;
    EXPECT_EQ(hero->GetAttackRangeMax(), 9);
}

TEST_F(UnitStatsTest, ThreeEnemiesSurroundAndOnlyMeleeProfits) {
    Fight(R"(. P .\n P a .\n. f .)");
    EXPECT_TRUE(enemy->isSurrounded());
    // Being surrounded adds 0.25 to the melee hit and critical chances and nothing to the ranged
    // one.
    EXPECT_FLOAT_EQ(hero->GetTotalHitChanceMelee(enemy), 0.75F);
    EXPECT_FLOAT_EQ(hero->GetTotalCritChanceMelee(enemy), 0.25F);
    EXPECT_FLOAT_EQ(hero->GetTotalHitChanceRange(enemy), 0.5F);
    // This removes the ally below, and the two heroes left are not enough to surround.
    Kill(UnitAt(1, 2));
    EXPECT_FLOAT_EQ(hero->GetTotalHitChanceMelee(enemy), 0.5F);
}

TEST_F(UnitStatsTest, RangeBandsAndCoverMoveTheChanceWithinItsLimits) {
    Fight("P a . a . h a");
    // The limits belong to their bands: distance 1 is still short and distance 3 still medium.
    hero->maxShortRange = 1;
    hero->maxMediumRange = 3;
    hero->shortRangeModifier = 0.9F;
    hero->mediumRangeModifier = 0.1F;
    hero->longRangeModifier = 0.2F;
    // 0.5 and 0.9 would make 1.4, which is capped at 0.95. The defence of 2 further down runs into
    // the lower limit of 0.05.
    EXPECT_FLOAT_EQ(hero->GetTotalHitChanceRange(UnitAt(1, 0)), 0.95F);
    EXPECT_FLOAT_EQ(hero->GetTotalHitChanceRange(UnitAt(3, 0)), 0.6F);
    // At distance 6 the long band gives 0.7, and the object right in front of the target takes off
    // half cover.
    EXPECT_NEAR(hero->GetTotalHitChanceRange(UnitAt(6, 0)), 0.7F - GameControlQN::GetCoverHalf(), 1e-5);
    UnitAt(6, 0)->defend = 2;
    EXPECT_FLOAT_EQ(hero->GetTotalHitChanceRange(UnitAt(6, 0)), 0.05F);
}

TEST_F(UnitStatsTest, DifficultyScalesAnEnemyOnce) {
    Fight("P . a");
    // On the lowest setting 9 life become 4, the half being cut down, but 1 life stays 1 so that
    // no unit starts dead. Easy settings lower life, armour and skill but not damage; the highest
    // doubles life and triples damage.
    const struct {
        float difficulty;
        int life, scaledLife, melee, armour;
        float skill;
    } cases[] = {{0, 9, 4, 10, 0, 0.15F},   {0, 1, 1, 10, 0, 0.15F},     {0.25F, 9, 6, 10, 2, 0.35F},
                 {0.5F, 9, 9, 10, 5, 0.5F}, {0.75F, 9, 9, 20, 5, 0.75F}, {1, 9, 18, 30, 5, 0.95F}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.difficulty);
        options::kDifficulty.Set(row.difficulty, "Set");
        enemy->statsAdjustedForDifficulty = false;
        enemy->fullHP = row.life;
        enemy->meleeDamageMin = 10;
        enemy->damageReduc = 5;
        enemy->attMelee = 0.5F;
        enemy->AdjustStatsForDifficulty();
        // The second call must change nothing, because the first has set
        // statsAdjustedForDifficulty. Clearing the flag above lets the next row scale again.
        enemy->AdjustStatsForDifficulty();
        EXPECT_EQ(enemy->fullHP, row.scaledLife);
        EXPECT_EQ(enemy->HP, row.scaledLife);
        EXPECT_EQ(enemy->meleeDamageMin, row.melee);
        EXPECT_EQ(enemy->damageReduc, row.armour);
        EXPECT_NEAR(enemy->attMelee, row.skill, 1e-5);
    }
}

TEST_F(UnitStatsTest, AnEasyEnemyOfAResumedBattleKeepsItsWounds) {
    Fight("P . a");
    GameControlQN::instance->usesSaveSlot = true;
    // Together with usesSaveSlot this makes the battle count as resumed, so full life is scaled
    // but the 7 life left must not be refilled.
    MarkBattleInProgress();
    for (const float difficulty : {0.0F, 0.25F}) {
        options::kDifficulty.Set(difficulty, "Set");
        enemy->statsAdjustedForDifficulty = false;
        enemy->fullHP = 30;
        enemy->HP = 7;
        enemy->AdjustStatsForDifficulty();
        EXPECT_EQ(enemy->HP, 7) << difficulty;
    }
}

TEST_F(UnitStatsTest, AnEnemySummonedAfterTheBattleWasSavedArrivesWhole) {
    Fight("P . a");
    GameControlQN::instance->usesSaveSlot = true;
    MarkBattleInProgress();
    options::kDifficulty.Set(1, "Extreme");
    const Ref<UnitQN> summon = UnitControl::InsertUnit(Templates::Find<UnitQN>("Units/Dummy"), At(1, 0), 1, 3);
    // The summon is scaled in the steps after it is inserted. Its 100 life from the template
    // doubles, and HP follows although the battle is marked as in progress.
    Step(2);
    EXPECT_EQ(summon->fullHP, 200);
    EXPECT_EQ(summon->HP, 200);
}

TEST_F(UnitStatsTest, ARoundRegeneratesBleedsAndRollsActionPoints) {
    Fight("P . a");
    hero->ApplyAbility(Ability("like: Condition, effects: [HPDamage 5 for 3]"));
    // Equal minimum and maximum fix the outcome of the roll.
    hero->HPGainMin = hero->HPGainMax = 3;
    hero->APGainMin = hero->APGainMax = -2;
    hero->OnNewRound(1);
    // The 5 were lost when the ability was applied, and round 1 changes nothing. Round 2 adds 3
    // and takes another 5, which gives 93.
    EXPECT_EQ(hero->HP, 95);
    EXPECT_EQ(hero->AP, 30);
    hero->OnNewRound(2);
    EXPECT_EQ(hero->HP, 93);
    EXPECT_TRUE(Shown("-2"));
    EXPECT_EQ(hero->AP, 28) << "a negative roll is a loss";
}

TEST_F(UnitStatsTest, TheBaseLayerReadsEachFieldAsItStandsAndTheCountersNeverGoBelowZero) {
    Fight("P . a");
    // Nine different values reveal a getter that reads its neighbour's field.
    hero->fullHP = 1, hero->fullAP = 2, hero->HP = 3, hero->AP = 4, hero->HPGainMin = 5, hero->HPGainMax = 6;
    hero->APGainMin = 7, hero->APGainMax = 8, hero->counterPerTurn = 9;
    EXPECT_EQ((std::vector{hero->GetUnitFullHP(), hero->GetUnitFullAP(), hero->GetUnitHP(), hero->GetUnitAP(),
                           hero->GetUnitHPGainMin(), hero->GetUnitHPGainMax(), hero->GetUnitAPGainMin(),
                           hero->GetUnitAPGainMax(), hero->GetUnitCounterPerTurn()}),
              (std::vector{1, 2, 3, 4, 5, 6, 7, 8, 9}));

    hero->stun = -2;
    hero->abilityDisabled = -1;
    EXPECT_EQ(hero->GetStun(), 0);
    EXPECT_EQ(hero->GetAbilityDisabled(), 0);
    hero->stun = 2;
    hero->abilityDisabled = 3;
    EXPECT_EQ(hero->GetStun(), 2);
    EXPECT_EQ(hero->GetAbilityDisabled(), 3);

    At(0, 0)->damageModifier = 3;
    EXPECT_EQ(hero->GetTileDmgMMin(), hero->GetTileDmgMMax());
    EXPECT_EQ(hero->GetTileDmgRMin(), hero->GetTileDmgMMax());
    // Without this check the equalities above would also hold if the ground gave no bonus at all.
    EXPECT_NE(hero->GetTileDmgMMax(), 0);
    hero->attackRangeMax = 6;
    EXPECT_EQ(hero->GetAttackRange(), hero->GetUnitAttackRangeMax());
}

TEST_F(UnitStatsTest, EachReductionUndoesItsBoost) {
    Fight("P . a");
    const int attackCost = hero->APCostAttack;
    const int moveCost = hero->APCostMove;
    hero->BoostAPCostAttack(2);
    hero->BoostAPCostMove(3);
    hero->ReduceAPCostAttack(2);
    // Taking back 1 of the 3 leaves the cost 2 higher, so a reduction goes by its amount and does
    // not simply reset.
    hero->ReduceAPCostMove(1);
    EXPECT_EQ(hero->APCostAttack, attackCost);
    EXPECT_EQ(hero->APCostMove, moveCost + 2);

    hero->intimidation = 0.5F;
    hero->ReduceIntimidation(0.2F);
    EXPECT_FLOAT_EQ(hero->intimidation, 0.3F);
    hero->ReduceIntimidation(1);
    EXPECT_EQ(hero->intimidation, 0) << "no lower than nothing";

    EXPECT_FALSE(hero->GetSpawnInGameFlag());
    hero->SetSpawnInGameFlag(true);
    hero->SetSpawnDuration(2);
    EXPECT_TRUE(hero->GetSpawnInGameFlag());
    EXPECT_EQ(hero->spawnedLastDuration, 2);
}

TEST_F(UnitStatsTest, TheDamageTableAnswersOneOutsideItsRows) {
    DamageTable::dmgTypes.resize(3);
    DamageTable::armorTypes = {{.modifiers = {0.5F, 2}}};
    // A negative armour index is answered by row 0, whose second modifier is 2. Damage type 2
    // exists, but the row holds just two modifiers, so the answer is the neutral 1, as it is for
    // an armour row that does not exist.
    EXPECT_EQ(DamageTable::GetModifier(-3, 1), 2);
    EXPECT_EQ(DamageTable::GetModifier(0, 2), 1) << "a short row";
    EXPECT_EQ(DamageTable::GetModifier(0, 99), 1);
    EXPECT_EQ(DamageTable::GetModifier(1, 0), 1);

    // The screens ask for rows by position, and a missing one is a blank default.
    DamageTable::dmgTypes.at(0).name = "Cut";
    EXPECT_EQ(DamageTable::GetDamageInfo(0).name, "Cut");
    EXPECT_EQ(DamageTable::GetArmorInfo(0).modifiers, (std::vector{0.5F, 2.0F}));
    // Unlike GetModifier, these lookups do not turn a negative index into row 0 but return the
    // blank default.
    for (const ArmorType& row : {DamageTable::GetArmorInfo(1), DamageTable::GetArmorInfo(-1)}) {
        EXPECT_EQ(row.typeID, -1);
        EXPECT_EQ(row.name, "ArmorName");
        EXPECT_EQ(row.modifiers, std::vector{1.0F});
    }
    for (const DamageType& row : {DamageTable::GetDamageInfo(3), DamageTable::GetDamageInfo(-1)}) {
        EXPECT_EQ(row.typeID, -1);
        EXPECT_EQ(row.name, "DamageName");
    }
    // Asking for missing rows must not have added any.
    EXPECT_EQ(DamageTable::GetAllDamageType().size(), 3U);
    EXPECT_EQ(DamageTable::GetAllArmorType().size(), 1U);
}

} // namespace
} // namespace sixfold
