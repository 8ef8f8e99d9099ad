#pragma once

#include "engine/core/component.h"
#include "game/battle/battle_types.h"

namespace sixfold {

class ClipAnimation;

/// From the second round on, may bring reinforcements for one faction: a unit on every free entry tile.
class PatrolManager final : public Component {
public:
    static void Describe(Schema<PatrolManager>& schema);

    /// Once a round.
    void CheckPatrol();
    static void UpdateVisibility();
    /// Shows the unit if any hero has a line of sight to it.
    static void UpdateUnitVisibility(Ref<UnitQN> newUnit);

    UnitList patrolMembers;
    /// In tenths, per round.
    int chanceOfPatrol = 0;
    int maxPatrolsToAppear = 0;
    /// Holds patrols back until `arrivalTurn` has counted down to 0.
    bool delayArrival = false;
    int arrivalTurn = 0;
    /// Counts only with `allowAlliedPatrols`; otherwise patrols are the enemy's.
    int patrolFactionID = kEnemyFactionID;
    bool allowAlliedPatrols = false;

    /// Patrols come in by the board's entry tiles, collected in `entryTiles`. Otherwise they come through a door, if
    /// there is one, onto `entrySlots`.
    bool newPatrolMethod = false;
    std::vector<Ref<Tile>> entryTiles;
    std::vector<Ref<Tile>> entrySlots;
    Ref<ClipAnimation> doorAnimation;

    bool roundOne = true;
    bool unitsArrivedThisTurn = false;

    void Check(Problems& problems) const override;

private:
    void OnStart() override;

    bool IsHeldBack();
    Routine RollForPatrol();
    void ShiftMorale() const;
    void Announce() const;
    void BringUnit(Ref<Tile> tile) const;
};

} // namespace sixfold
