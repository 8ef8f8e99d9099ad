#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "game/units/unit_types.h"

namespace sixfold {

class UnitQN;
struct UnitAbility;

constexpr bool IsMeleeAttack(AttackType type) {
    return type == AttackType::Melee_Normal || type == AttackType::Melee_Counter;
}
constexpr bool IsRangedAttack(AttackType type) {
    return type == AttackType::Range_Normal || type == AttackType::Range_Counter;
}
constexpr bool IsCounterAttack(AttackType type) {
    return type == AttackType::Melee_Counter || type == AttackType::Range_Counter;
}

/// What one kind of attack by one unit can do to one target. The blow rolls from these figures and the screens
/// that promise it read them, so that both always agree.
struct AttackOdds {
    /// The lowest and the highest damage of an ordinary (not critical) hit.
    struct Span {
        int least = 0;
        int most = 0;
        bool operator==(const Span&) const = default;
    };

    /// What an ordinary hit can roll: the target's reduction is taken off first and leaves at least 1.
    int LeastRoll() const;
    int MostRoll() const;
    /// A roll as it lands, through the target's armour.
    int Dealt(int roll) const;
    Span OrdinarySpan() const { return {Dealt(LeastRoll()), Dealt(MostRoll())}; }
    /// A critical hit does more than the best ordinary one and meets only half the reduction.
    int CriticalDamage() const;

    float missChance = 0;
    float criticalChance = 0;
    int damageType = 0;
    /// Before the target's reduction; a counter's strength and the bonus against a surrounded target are in.
    int minDamage = 0;
    int maxDamage = 0;
    int reduction = 0;
    float armourModifier = 1;
};

/// The figures of an attack of `type` by `attacker` on `target`, as they stand now.
AttackOdds OddsOf(const UnitQN& attacker, Ref<UnitQN> target, AttackType type);

/// One attack, from its order to its arrival.
struct AttackInstance {
    /// Rolls hit, critical and damage against `unit` and rewards the attacker. The target is not touched:
    /// `UnitQN::ApplyHitEffect` does that when the blow lands.
    void Process(Ref<UnitQN> unit);
    std::shared_ptr<AttackInstance> Clone() const { return std::make_shared<AttackInstance>(*this); }

    bool IsMelee() const { return IsMeleeAttack(type); }
    bool IsRanged() const { return IsRangedAttack(type); }
    bool IsCounter() const { return IsCounterAttack(type); }

    AttackType type = AttackType::Range_Normal;
    bool isCounterAttack = false;
    /// The ability that ordered the attack; null for a plain one.
    std::shared_ptr<UnitAbility> unitAbility;
    Ref<UnitQN> srcUnit;
    Ref<UnitQN> targetUnit;

    bool processed = false;
    bool missed = false;
    bool critical = false;
    /// The damage rolled is enough to kill.
    bool destroyed = false;
    /// The target answers, and its answer will complete the attacker's action.
    bool counterAttacking = false;
    int damageDone = 0;
    /// Seconds that a kill holds the battle up.
    float destroyEffectDuration = 2;
};

using AttackPtr = std::shared_ptr<AttackInstance>;

/// A unit's memory of someone who attacked it.
struct Attacker {
    explicit Attacker(Ref<UnitQN> attacker) : unit(attacker) {}

    Ref<UnitQN> unit;
    int roundSinceLastAttack = 0;
};

} // namespace sixfold
