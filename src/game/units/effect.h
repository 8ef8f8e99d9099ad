#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace sixfold {

class CollectibleQN;
class DataNode;
class UnitQN;
struct ReadContext;
template <class T> struct Codec;
template <class T> class Schema;

/// Direct effects act once and for good; buffs and debuffs stay on the unit and are undone when they run out.
enum class EffectType { DirectPositive, DirectNegative, Buff, Debuff };

/// What one attribute of an effect changes. The numbers are stored: only ever append.
enum class EffectAttrType {
    HPDamage,
    HPGain,
    APDamage,
    APGain,
    Damage,
    MovementRange,
    AttackRange,
    TurnPriority,
    HitChance,
    DodgeChance,
    CriticalChance,
    CriticalImmunity,
    ExtraAttack,
    ExtraCounterAttack,
    Stun,
    DisableAttack,
    DisableMovement,
    DisableAbility,
    DamageReduction,
    PointGain,
    Teleport,
    SpawnUnit,
    ChangeTargetFaction,
    SpawnCollectible,
    CourageGain,
    CourageDamage,
    DamageRanged,
    DamageMelee,
    HitChanceRanged,
    HitChangeMelee,
    CritChanceRanged,
    CritChanceMelee,
    Reprogram,
    IntimidationGain,
    IntimidationDamage,
    BloodlustGain,
    BloodlustDamage,
    APCostAttackGain,
    APCostAttackReduce,
    APCostMoveGain,
    APCostMoveReduce,
    showCharacterVariant,
    bleedChanceMelee,
    bleedChanceRanged,
    bleedResist,
    blindChanceMelee,
    blindChanceRanged,
    blindResist,
    stunChanceMelee,
    stunChanceRanged,
    stunResist,
    poisonChanceMelee,
    poisonChanceRanged,
    poisonResist,
    shortRangeBonus,
    repeatedMeleeHitBonus,
    ignorePatrolMoralePenalty,
    targetSurroundedMeleeDmg,
    attackOnSameEnemyBonus,
    bonusAPForHit
};

inline constexpr int kEffectAttrTypeCount = static_cast<int>(EffectAttrType::bonusAPForHit) + 1;

/// What each level of its owner adds to an amount of life or action points that grows.
inline constexpr int kAmountPerLevel = 2;

struct EffectAttr {
    static void Describe(Schema<EffectAttr>& schema);

    EffectAttr Clone() const { return *this; }
    /// A random amount between `value` and `valueAlt`.
    float Roll() const;
    /// Deals or restores life or action points.
    bool IsVital() const { return type <= EffectAttrType::APGain; }

    EffectAttrType type = EffectAttrType::HPDamage;
    /// Life and action-point amounts of a unit's own abilities grow with its level.
    bool useDefaultDamageValue = true;
    float value = 0;
    /// Upper end of a random amount; for a change of sides, the faction to join.
    float valueAlt = 0;
    /// Cycles of play left.
    int duration = 0;
    int damageType = 0;
    /// Skips damage reduction; the armour type still counts.
    bool ignoreArmour = false;
    Ref<UnitQN> spawnUnit;
    std::string spawnedUnitName;
    Ref<CollectibleQN> collectible;
};

/// Besides the map of its fields, an attribute has a short form: "HPDamage 4..6 Fire piercing flat for 2".
template <> struct Codec<EffectAttr> {
    static void Read(EffectAttr& attr, const DataNode& node, const ReadContext& context);
};

/// What an ability or a pick-up does to whoever receives it.
struct Effect {
    static void Describe(Schema<Effect>& schema);

    bool IsLasting() const { return effectType == EffectType::Buff || effectType == EffectType::Debuff; }
    bool IsHelpful() const { return effectType == EffectType::DirectPositive || effectType == EffectType::Buff; }

    int ID = -1;
    std::string name;
    std::string desp;
    std::string iconName;
    EffectType effectType = EffectType::DirectPositive;
    std::vector<EffectAttr> effectAttrs;
    /// Turns until the next tick while the effect lies on a unit or a tile.
    int countTillNextTurn = 1;
};

/// The number of turns in one cycle of play, which is what effect durations count.
int TurnCycleLength();

} // namespace sixfold
