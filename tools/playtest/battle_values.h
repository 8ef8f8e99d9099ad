#pragma once

#include "game/battle/battle_types.h"
#include "game/grid/grid_types.h"

#include <unordered_map>

// How the bot weighs what a unit could do. Every value is in hit points; nothing here changes the game.
namespace sixfold {

struct UnitAbility;

/// The steps from a set of tiles to every other.
class StepMap {
public:
    /// `PastAllies` walks round the computer's ally, who goes its own way and may not make room.
    enum class Over { AnyTile, WalkableTiles, PastAllies, FreeTiles };
    static constexpr int kNoWay = 999;

    StepMap(const TileList& from, Over over);
    int To(Ref<Tile> tile) const;

private:
    std::unordered_map<const Tile*, int> steps_;
};

/// Whether an attack reaches a target this many steps away.
bool IsInAttackRange(const UnitQN& attacker, int steps);
/// The average damage of one attack made from `from` on a target standing on `at`, misses included.
float ExpectedDamage(const UnitQN& attacker, Ref<Tile> from, const UnitQN& target, Ref<Tile> at, int steps);
/// What spending up to `attacks` attacks on one target is worth, less what it strikes back with.
float AttackValue(const UnitQN& attacker, Ref<Tile> from, const UnitQN& target, int steps, int attacks);
/// What the ability is worth when it covers `area`.
float AbilityValue(const UnitQN& caster, const UnitAbility& ability, const TileList& area);
/// Whether the ability can bring this unit over to the caster's side.
bool CanConvert(const UnitAbility& ability, const UnitQN& target);
/// The level is lost with this unit.
bool IsPrecious(const UnitQN& unit);

} // namespace sixfold
