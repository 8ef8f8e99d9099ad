#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "game/units/unit_types.h"

namespace sixfold {

class UnitQN;
struct UnitAbility;

/// One attack, from its order to its arrival.
struct AttackInstance {
    /// Rolls hit, critical and damage against `unit` and rewards the attacker. The target is not touched:
    /// `UnitQN::ApplyHitEffect` does that when the blow lands.
    void Process(Ref<UnitQN> unit);
    std::shared_ptr<AttackInstance> Clone() const { return std::make_shared<AttackInstance>(*this); }

    bool IsMelee() const { return type == AttackType::Melee_Normal || type == AttackType::Melee_Counter; }
    bool IsRanged() const { return type == AttackType::Range_Normal || type == AttackType::Range_Counter; }
    bool IsCounter() const { return type == AttackType::Melee_Counter || type == AttackType::Range_Counter; }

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
