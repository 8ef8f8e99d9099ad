#pragma once

#include "engine/core/component.h"
#include "game/battle/battle_types.h"

#include <string>

namespace sixfold {

class CollectibleQN;

enum class WinObjective {
    none,
    killSpecificEnemy,
    escortToTile,
    getToTile,
    survival,
    pickUpItem,
    retrieveItem,
    changeUnitFaction
};

enum class LossCondition { none, escortKilled, keyUnitKilled, winWithinTimeLimit };

/// A level's own way to win and to lose, beside the last side standing. Both are tested at the end of every turn.
class ObjectiveManager final : public Component {
public:
    static void Describe(Schema<ObjectiveManager>& schema);

    static inline Ref<ObjectiveManager> instance;

    bool CheckIfLossConditionMet();
    bool CheckIfWinConditionMet();
    void DisplayWinLossObjectives();
    /// For when the units have started, which clears their stun.
    void StunKeyUnit();
    /// Whether this is the pick-up of a `pickUpItem` objective, or a copy of it.
    bool IsItemToPickUp(const CollectibleQN& item) const;

    bool isTutorial = false;
    bool hasSpecialObjective = false;

    WinObjective winObj = WinObjective::none;
    Ref<UnitQN> enemyToKill;
    Ref<UnitQN> targetToChangeFaction;
    Ref<UnitQN> escort;
    Ref<Tile> exitTile;
    int roundsToSurvive = 0;
    /// The level names pick-ups on the board. From the start on these two are spare copies, which are still there to
    /// be put down again after the originals have been taken.
    Ref<CollectibleQN> itemToPickup;
    Ref<CollectibleQN> itemToRetrieve;

    LossCondition lossObj = LossCondition::none;
    Ref<UnitQN> keyUnit;
    bool stunKeyUnit = false;
    int timeLimit = 0;

    void Check(Problems& problems) const override;

private:
    void OnWake() override { instance = this; }
    void OnStart() override;

    void KeepSpare(Ref<CollectibleQN>& item);
    void AssignRoles();
    void WriteLabels() const;
    std::string WinText() const;
    std::string LossText() const;
    /// What the win objective needs and the level has not set; empty when nothing is missing.
    std::string_view MissingForWin() const;
    bool IsWinObjectiveMet() const;
};

} // namespace sixfold
