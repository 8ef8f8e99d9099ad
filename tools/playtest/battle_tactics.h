#pragma once

#include "playtest/battle_values.h"

#include <optional>

namespace sixfold {

/// One use of an ability.
struct AbilityOrder {
    bool fromItem = false;
    /// Its place on the ability bar or the item bar.
    int slot = 0;
    /// Null for an ability that needs no target.
    Ref<Tile> target;
    float value = 0;
};

/// What the selected hero should do next, as the board stands now. Make a new one after every action.
class Tactics {
public:
    /// `caution` runs from 1, for a hero who minds the enemy's fire, down to 0, for one who has waited long enough.
    Tactics(Ref<UnitQN> hero, float caution);

    /// The best of the lit tiles and the hero's own.
    Ref<Tile> BestTile() const;
    /// The tile of the best marked target; null when none is worth an attack.
    Ref<Tile> BestTarget() const;
    /// Nothing unless it is worth more than the attacks that it would cost.
    std::optional<AbilityOrder> BestAbility() const;

    /// The hero that the objective or a lever needs somewhere; null when there is only fighting to do.
    static Ref<UnitQN> Runner();

private:
    struct Foe {
        Ref<UnitQN> unit;
        StepMap steps;
    };

    int AttacksWith(int actionPoints) const;
    int AttacksAfterWalk(int steps) const;
    float AttackValueFrom(Ref<Tile> tile, const Foe& foe, int attacks) const;
    float BestAttackValue(Ref<Tile> tile, int attacks) const;
    float Danger(Ref<Tile> tile) const;
    float GroundValue(Ref<Tile> tile) const;
    std::optional<AbilityOrder> BestUse(const UnitAbility& ability) const;
    float ForgoneAttacks(const UnitAbility& ability) const;

    Ref<UnitQN> hero_;
    float caution_;
    std::vector<Foe> foes_;
};

} // namespace sixfold
