#pragma once

#include "game/battle/battle_types.h"
#include "game/grid/level_board.h"

namespace sixfold {

class CollectibleQN;
class LevelInfo;

/// Puts a level's units and pick-ups on its board, and tells `LevelInfo` of every kind of unit that may turn up.
class LevelCast {
public:
    LevelCast(const LevelBoard& board, LevelInfo& info) : board_(board), info_(info) {}

    /// Reads "hero", "enemy", "ally" or a faction's number; null is the enemy.
    static int FactionOf(const DataNode& node);

    /// Each takes a map from the marks of the board to what stands on them. Every mark must be in one of the two.
    void Place(const DataNode& units, const DataNode& pickups, const DataNode& map);

    /// Reads a unit's name, or a map with its `unit`, `strength` and `set`, and gives the template.
    Ref<UnitQN> Enlist(const DataNode& mention);
    /// Has the level's strength apply to a unit that arrives by other means, and to all that it can summon.
    void Enlist(Ref<UnitQN> unit);

    /// The one unit or pick-up that stands on the mark named by `mark`; null for a null node.
    Ref<UnitQN> UnitOn(const DataNode& mark) const;
    Ref<CollectibleQN> PickupOn(const DataNode& mark) const;

    /// Those that go over to the player as the battle starts.
    const UnitList& Joiners() const { return joiners_; }

private:
    TileList TilesOf(const DataNode::Entry& legend) const;
    Ref<Tile> OnlyTile(const DataNode& mark) const;
    void PlaceUnit(const DataNode& mention, Ref<Tile> tile, Ref<Object> parent);
    void PlacePickup(const DataNode& name, Ref<Tile> tile) const;
    void FaceTheEnemy() const;

    const LevelBoard& board_;
    LevelInfo& info_;
    UnitList placed_;
    UnitList joiners_;
};

} // namespace sixfold
