/*
 * Turns the numbers stored in a unit's record into the values a battle works with, layer by layer.
 * The inner getters read the base and apply morale or clamping, the next ones add perks and the
 * ground under the unit, and the total chances set the result against a particular target's
 * defence and cover. Getters compute afresh from the current record and tile, so a change of
 * courage, tile or hit count shows at the next call. The difficulty step is different: it rewrites
 * the base itself, and a flag on the unit keeps it from running twice.
 */
#include <array>

#include "engine/core/lists.h"
#include "engine/core/random.h"
#include "game/battle/faction_switcher.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/frontend/option_keys.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/damage_table.h"
#include "game/units/unit_qn.h"
#include "game/units/unit_support.h"

namespace sixfold {
namespace {

constexpr float kHighCourage = 0.7F;
constexpr float kLowCourage = 0.3F;
constexpr float kSurroundedBonus = 0.25F;
constexpr int kNeighboursToSurround = 3;
constexpr float kMinHitChance = 0.05F;
constexpr float kMaxHitChance = 0.95F;

/// Each layer of a whole-number stat is cut towards zero by itself.
int Whole(float value) { return TruncateToInt(value); }

// Skill may go above 1, up to 2, so that a surplus can still cancel defence and cover; the cut to
// a real probability comes later, in HitChance.
float ClampSkill(float skill) { return std::clamp(skill, 0.0F, 2.0F); }

// Courage between 0.3 and 0.7 changes nothing; beyond that the distance from the threshold is
// added or taken away. Courage 0.9 turns a skill of 0.6 into 0.8, and courage 0.1 turns it into
// 0.4. A fearless unit forgoes the bonus as well as the penalty.
float WithMorale(const UnitRecord& unit, float skill) {
    if (unit.isFearless) return ClampSkill(skill);
    if (unit.courage >= kHighCourage) return ClampSkill(skill + (unit.courage - kHighCourage));
    if (unit.courage <= kLowCourage) return ClampSkill(skill - (kLowCourage - unit.courage));
    return ClampSkill(skill);
}

// Takes the tile's field as a member pointer, so one template serves whole-number and fractional
// modifiers. A unit that stands on no tile gets 0.
template <class Number> float Ground(const UnitRecord& unit, Number Tile::*modifier) {
    return unit.occupiedTile ? static_cast<float>((*unit.occupiedTile).*modifier) : 0.0F;
}

// With cover enabled the target must stand on a tile, since its tile is dereferenced unchecked.
float CoverAgainst(const UnitRecord& attacker, const UnitRecord& target) {
    return GameControlQN::EnableCover() ? target.occupiedTile->GetCoverDefendBonus(attacker.occupiedTile) : 0.0F;
}

// Skill 0.9 against defence 0.1 and cover 0.25 gives 0.55. Skill 1.5 against defence 0.1 alone
// gives 1.4, which is cut to 0.95.
float HitChance(float skill, const UnitQN& attacker, const UnitQN& target) {
    return std::clamp(skill - (CoverAgainst(attacker, target) + target.GetDefend()), kMinHitChance, kMaxHitChance);
}

// One row of changes for one difficulty setting. The life value divides, so 2 halves a unit's life
// and 0.5 doubles it.
struct DifficultyRule {
    float setting;
    float chanceChange;
    float minSkill;
    int maxDamageReduction;
    float lifeDivisor;
    int rangeDamage;
    int meleeDamage;
};

constexpr int kNoLimit = std::numeric_limits<int>::max();
// Rows are found by exact comparison of the setting, which works because these four fractions have
// exact binary forms. A setting without a row, such as 0.5, leaves the stats as they are.
constexpr std::array<DifficultyRule, 4> kDifficultyRules{{
    {0.00F, -0.35F, 0.05F, 0, 2.0F, 0, 0},
    {0.25F, -0.15F, 0.10F, 2, 1.5F, 0, 0},
    {0.75F, +0.25F, 0.00F, kNoLimit, 1.0F, 6, 10},
    {1.00F, +0.45F, 0.00F, kNoLimit, 0.5F, 12, 20},
}};

void ApplyDifficulty(UnitQN& unit, const DifficultyRule& rule) {
    // Only the bound in the direction of the change is applied: a lowered stat meets the floor, a
    // raised one the ceiling. Defence 0.1 lowered by 0.35 ends at 0, not at -0.25.
    const auto shift = [&](float& stat, float floor, float ceiling) {
        stat += rule.chanceChange;
        stat = rule.chanceChange < 0 ? std::max(floor, stat) : std::min(ceiling, stat);
    };
    for (float* chance : {&unit.criticalMelee, &unit.criticalRange, &unit.critDef, &unit.defend}) shift(*chance, 0, 1);
    for (float* skill : {&unit.attMelee, &unit.attRange}) {
        shift(*skill, rule.minSkill, 2);
        // On the lowest setting the player's units get part of the loss back: skill 0.9 falls to
        // 0.55 and returns to 0.80, while one that hit the floor of 0.05 ends at 0.30.
        if (rule.setting == 0 && unit.IsOfPlayerFaction()) *skill = std::min(2.0F, *skill + 0.25F);
    }
    // A limit of 0 is handled apart because it also lifts a negative reduction to 0, which the
    // minimum alone would keep.
    unit.damageReduc = rule.maxDamageReduction == 0 ? 0 : std::min(unit.damageReduc, rule.maxDamageReduction);
    // Life 10 divided by 1.5 is cut to 6. The lower bound of 1 keeps a unit with 1 life from
    // ending up with none.
    unit.fullHP = std::max(1, Whole(static_cast<float>(unit.fullHP) / rule.lifeDivisor));
    unit.rangeDamageMin += rule.rangeDamage;
    unit.rangeDamageMax += rule.rangeDamage;
    unit.meleeDamageMin += rule.meleeDamage;
    unit.meleeDamageMax += rule.meleeDamage;
}

} // namespace

// Without action points, a range of 3 after 2 tiles leaves 1.
int UnitQN::GetUnitMoveRange() const {
    // Under the action-point rules the range is recounted from the points left after every move.
    return std::max(0, UsesActionPointRules() ? movementRange : movementRange - tilesMovedThisTurn);
}

// Steps the unit can take and still pay for one attack: 6 points, an attack at 1 and steps at 2
// give 5 / 2 = 2. The zero test guards the division, since a perk can bring a positive base cost
// down to 0.
int UnitQN::GetUnitMoveRangeWithAttack() const {
    const int spare = AP - GetAPCostAttack();
    if (GetUnitAPCostMove() <= 0) return spare;
    return GetAPCostMove() == 0 ? 0 : spare / GetAPCostMove();
}

int UnitQN::GetUnitAttackRangeMin() const { return attackMode == AttackMode::Melee ? 0 : std::max(0, attackRangeMin); }

// A ranged maximum below the minimum is raised to it, so the two ends cannot cross.
int UnitQN::GetUnitAttackRangeMax() const {
    return attackMode == AttackMode::Melee ? attackRangeMelee : std::max(attackRangeMin, attackRangeMax);
}

float UnitQN::GetUnitRangeAttack() const { return WithMorale(*this, attRange); }
float UnitQN::GetUnitMeleeAttack() const { return WithMorale(*this, attMelee); }
float UnitQN::GetUnitRangeAttackWithoutMoraleImpact() const { return ClampSkill(attRange); }
float UnitQN::GetUnitMeleeAttackWithoutMoraleImpact() const { return ClampSkill(attMelee); }
float UnitQN::GetUnitRangeCritical() const { return ClampSkill(criticalRange); }
float UnitQN::GetUnitMeleeCritical() const { return ClampSkill(criticalMelee); }
float UnitQN::GetUnitDefend() const { return ClampSkill(defend); }
float UnitQN::GetUnitCritDef() const { return ClampSkill(critDef); }

float UnitQN::GetTileHPGain() const { return Ground(*this, &Tile::HPGainModifier); }
float UnitQN::GetTileAPGain() const { return Ground(*this, &Tile::APGainModifier); }
float UnitQN::GetTileSight() const { return Ground(*this, &Tile::sightModifier); }
float UnitQN::GetTileAttackRange() const { return Ground(*this, &Tile::attRangeModifier); }
float UnitQN::GetTileDmgMMax() const { return Ground(*this, &Tile::damageModifier); }
float UnitQN::GetTileMeleeAttack() const { return Ground(*this, &Tile::attackModifier); }
float UnitQN::GetTileMeleeCritical() const { return Ground(*this, &Tile::criticalModifier); }
float UnitQN::GetTileDefend() const { return Ground(*this, &Tile::defendModifier); }
float UnitQN::GetTileCritDef() const { return Ground(*this, &Tile::critDefModifier); }

int UnitQN::GetFullHP() const { return fullHP + Whole(GetPerkHP()); }
int UnitQN::GetFullAP() const { return fullAP + Whole(GetPerkAP()); }
// Because perk and ground are cut separately, 0.6 from each adds nothing, although together they
// make 1.2.
int UnitQN::GetHPGainMin() const { return HPGainMin + Whole(GetPerkHPGain()) + Whole(GetTileHPGain()); }
int UnitQN::GetHPGainMax() const { return HPGainMax + Whole(GetPerkHPGain()) + Whole(GetTileHPGain()); }
int UnitQN::GetAPGainMin() const { return APGainMin + Whole(GetPerkAPGain()) + Whole(GetTileAPGain()); }
int UnitQN::GetAPGainMax() const { return APGainMax + Whole(GetPerkAPGain()) + Whole(GetTileAPGain()); }
int UnitQN::GetTurnPriority() const { return GetUnitTurnPriority() + Whole(GetPerkTurnPriority()); }
int UnitQN::GetMoveRange() const { return GetUnitMoveRange() + Whole(GetPerkMoveRange()); }
int UnitQN::GetSight() const { return GetUnitSight() + Whole(GetPerkSight()) + Whole(GetTileSight()); }
int UnitQN::GetMovePerTurn() const { return GetUnitMovePerTurn() + Whole(GetPerkMovePerTurn()); }
int UnitQN::GetAttackPerTurn() const { return GetUnitAttackPerTurn() + Whole(GetPerkAttackPerTurn()); }
int UnitQN::GetCounterPerTurn() const { return counterPerTurn + Whole(GetPerkCounterPerTurn()); }
int UnitQN::GetDmgReduc() const { return std::max(0, GetUnitDmgReduc() + GetPerkDmgReduc()); }
int UnitQN::GetAPCostAttack() const { return GetUnitAPCostAttack() + Whole(GetPerkAPCostAttack()); }
int UnitQN::GetAPCostMove() const { return GetUnitAPCostMove() + Whole(GetPerkAPCostMove()); }
float UnitQN::GetCounterDmgModifier() const { return GetUnitCounterDmgModifier() + GetPerkDmgCounter(); }

// Perks and ground extend only ranged reach; melee reach is the stored value. A base of 4 with a
// perk of 1 and ground of -2 gives 3, unless the minimum range is higher.
int UnitQN::GetAttackRangeMax() const {
    if (attackMode == AttackMode::Melee) return attackRangeMelee;
    return std::max(GetAttackRangeMin(), attackRangeMax + Whole(GetPerkAttackRange()) + Whole(GetTileAttackRange()));
}

// The ground raises only the upper end of a damage range.
int UnitQN::GetRangeDamageMin() const { return GetUnitRangeDamageMin() + Whole(GetPerkDmgRMin()); }
int UnitQN::GetMeleeDamageMin() const { return GetUnitMeleeDamageMin() + Whole(GetPerkDmgMMin()); }
int UnitQN::GetRangeDamageMax() const {
    return GetUnitRangeDamageMax() + Whole(GetPerkDmgRMax()) + Whole(GetTileDmgRMax());
}
int UnitQN::GetMeleeDamageMax() const {
    return GetUnitMeleeDamageMax() + Whole(GetPerkDmgMMax()) + Whole(GetTileDmgMMax());
}

float UnitQN::GetRangeAttack() const {
    return ClampSkill(GetUnitRangeAttack() + GetPerkRangeAttack() + GetTileRangeAttack() +
                      attackSameEnemyHitBonus * static_cast<float>(attacksOnSameEnemy));
}

float UnitQN::GetMeleeAttack() const {
    return ClampSkill(GetUnitMeleeAttack() + GetPerkMeleeAttack() + GetTileMeleeAttack() +
                      repeatedHitMeleeBonus * static_cast<float>(successfulHitsThisTurn) +
                      attackSameEnemyHitBonus * static_cast<float>(attacksOnSameEnemy));
}

float UnitQN::GetRangeCritical() const {
    return ClampSkill(GetUnitRangeCritical() + GetPerkRangeCritical() + GetTileRangeCritical());
}
float UnitQN::GetMeleeCritical() const {
    return ClampSkill(GetUnitMeleeCritical() + GetPerkMeleeCritical() + GetTileMeleeCritical());
}
float UnitQN::GetDefend() const { return ClampSkill(GetUnitDefend() + GetPerkDefend() + GetTileDefend()); }
float UnitQN::GetCritDef() const { return ClampSkill(GetUnitCritDef() + GetPerkCritDef() + GetTileCritDef()); }

// With limits of 2 and 4, distances 1 and 2 count as short, 3 and 4 as medium, and 5 or more as
// long. If both limits are 0, every positive distance is long.
float UnitQN::GetRangeToHitModifier(Ref<Tile> targetTile) const {
    const int distance = GridManager::Distance(occupiedTile, targetTile);
    if (distance <= 0) return 0;
    if (distance <= maxShortRange) return shortRangeModifier;
    return distance <= maxMediumRange ? mediumRangeModifier : longRangeModifier;
}

float UnitQN::GetTotalHitChanceMelee(Ref<UnitQN> target) const {
    return HitChance(GetMeleeAttack() + (target->isSurrounded() ? kSurroundedBonus : 0), *this, *target);
}

float UnitQN::GetTotalHitChanceRange(Ref<UnitQN> target) const {
    return HitChance(GetRangeAttack() + GetRangeToHitModifier(target->occupiedTile), *this, *target);
}

// Unlike the chance to hit, this one may reach 0 or 1. Critical 0.1 against a surrounded target
// with critical defence 0.05 gives 0.30.
float UnitQN::GetTotalCritChanceMelee(Ref<UnitQN> target) const {
    const float surrounded = target->isSurrounded() ? kSurroundedBonus : 0;
    return std::clamp(GetMeleeCritical() + surrounded - target->GetCritDef(), 0.0F, 1.0F);
}

float UnitQN::GetTotalCritChanceRange(Ref<UnitQN> target) const {
    // The rule has to be tested as well as the cover value, because cover also reads as 0 when the
    // rule is off, and every target would then seem exposed.
    const bool exposed = GameControlQN::EnableCover() && CoverAgainst(*this, *target) <= 0;
    const float bonus = exposed ? GameControlQN::GetExposedCritBonus() : 0;
    return std::clamp(bonus + GetRangeCritical() - target->GetCritDef(), 0.0F, 1.0F);
}

// Hostility is judged from this unit's side, so enemies of different factions count together
// towards the three.
bool UnitQN::isSurrounded() const {
    if (!occupiedTile) return false;
    const auto holdsEnemy = [this](Ref<Tile> tile) {
        return tile->unit && UnitControl::AreHostile(factionID, tile->unit->factionID);
    };
    return std::ranges::count_if(occupiedTile->neighbours, holdsEnemy) >= kNeighboursToSurround;
}

bool UnitQN::IsOfPlayerFaction() const { return factionID == GameControlQN::GetPlayerFactionID(); }

int UnitQN::CalculateHPGainPerTurn() const { return Random::Range(GetHPGainMin(), GetHPGainMax()); }

// Returns a change of life, so damage comes out negative. Each effect is rolled, scaled and cut by
// itself: two effects of 3 at a modifier of 0.5 cost 1 each, giving -2 rather than -3. Another
// call rolls again.
int UnitQN::CalculateHPDamagePerTurn() const {
    int damage = 0;
    for (const AbilityPtr& effect : activeUnitAbilityEffectList) {
        for (const EffectAttr& attr : effect->effectAttrs) {
            if (attr.type != EffectAttrType::HPDamage || attr.duration <= 0) continue;
            damage += Whole(attr.Roll() * DamageTable::GetModifier(armorType, attr.damageType));
        }
    }
    return -damage;
}

void UnitQN::AdjustStatsForDifficulty() {
    const Ref<FactionSwitcher> switcher = FindFirst<FactionSwitcher>();
    // Leaving here does not set the flag, so a call made before the switcher exists can be
    // repeated later.
    if (!switcher || statsAdjustedForDifficulty) return;
    if (Contains(switcher->sideSwitchers, Ref<UnitQN>(this))) return;

    options::kDifficulty.EnsureStored();
    const auto rule = std::ranges::find(kDifficultyRules, options::kDifficulty.Value(), &DifficultyRule::setting);
    if (rule != kDifficultyRules.end()) ApplyDifficulty(*this, *rule);
    // A resumed battle keeps its wounds.
    HP = GameControlQN::HasSavedBattle() ? std::min(HP, fullHP) : fullHP;
    // The changes above build on the stored base, so a second pass would compound them: on the
    // highest setting life 10 would become 20 and then 40.
    statsAdjustedForDifficulty = true;
}

} // namespace sixfold
