#pragma once

#include "engine/core/component.h"
#include "game/battle/battle_types.h"

#include <optional>

namespace sixfold {

struct UnitAbility;

enum class AIStance {
    Passive, ///< Engages only what it can reach this turn.
    Trigger, ///< Lies in wait until it is seen or hit.
    Active   ///< Goes looking for a fight.
};

/// The computer player. It plays every faction that no player controls, the ally included, by fixed rules with a few
/// random draws: at most one ability for each unit, then a move and its attacks.
class AIManager final : public Component {
public:
    /// An ability that a unit has decided on: its position in the unit's list and, if it needs one, its target.
    struct AbilityChoice {
        int index = 0;
        Ref<Tile> target;
        /// Aimed at another unit, whose reaction takes longer to play out than the caster's gesture.
        bool atUnit = false;
    };

    static void Describe(Schema<AIManager>& schema);

    static inline Ref<AIManager> instance;

    // --- Playing a turn: ai_manager.cpp ---

    /// Plays the whole turn of the faction with this turn ID, then ends it.
    static void AIRoutine(int turnID);
    /// Plays one unit, then ends the turn.
    static void MoveUnit(Ref<UnitQN> unit);
    /// `Passive` in a scene without a computer player.
    static AIStance GetAIStance() { return instance ? instance->aIStance : AIStance::Passive; }
    /// The acting unit has finished.
    static void ClearUnitInActionFlag();
    static void EndTurn();
    /// Passes without acting.
    Routine SkippedAIRoutine();

    // --- Where to go: ai_movement.cpp ---

    /// Notes on the unit how it fights and how it fares. The choices below read those notes.
    static void AssessUnit(Ref<UnitQN> unit);
    static void IsShooter(Ref<UnitQN> unit);
    static void IsReachFighter(Ref<UnitQN> unit);
    static void RefreshHealth(Ref<UnitQN> unit);
    static void RefreshMorale(Ref<UnitQN> unit);
    /// The one note that is taken of a stunned unit too: whether it is at death's door.
    static void RefreshCurrentAIStatus(Ref<UnitQN> unit);
    /// The unit's own tile to stand and fight; a hostile's tile to close in; null to do nothing.
    static Ref<Tile> ChooseDestination(Ref<UnitQN> unit);
    /// The destination before the unit's fighting style has its say. Leaves `AIHostileList` on the tiles it weighs.
    static Ref<Tile> Analyse(Ref<UnitQN> unit);
    static bool isUnitInCoverFromAllEnemies(Ref<UnitQN> unit);
    /// These two count every unit of another faction ID, allied or not.
    static int EnemiesAdjacent(Ref<UnitQN> unit);
    static int EnemiesAdjacentToTile(Ref<Tile> destTile, Ref<UnitQN> unit);
    static int EnemiesNearby(Ref<UnitQN> unit, int distance, bool includeUnitsIgnoredByAI);
    /// A tile with a target in range and cover against every target; failing that, the tile searched from.
    static Ref<Tile> FindSafeSpotInRange(Ref<UnitQN> unit, int distance);
    static Ref<Tile> FindSafeSpotFromDestination(Ref<Tile> dest, int distance, Ref<UnitQN> unit);
    static Ref<Tile> FindPositionWithoutAdjacentEnemy(Ref<Tile> dest, Ref<UnitQN> movingUnit);
    /// Whether a hero would see any step of the way.
    static bool CheckEncounterOnPath(Ref<Tile> srcTile, Ref<Tile> targetTile);

    // --- Which ability to use: ai_abilities.cpp ---

    static std::optional<AbilityChoice> ChooseAbility(Ref<UnitQN> unit);
    /// Sorts the abilities that the unit can use now into heals, stances and the rest.
    static void CheckUnitAbilityStatus(Ref<UnitQN> unit);
    static Ref<UnitQN> AIFindTarget(Ref<UnitQN> unit, const UnitAbility& abil);
    static Ref<Tile> AIFindTargetTile(Ref<UnitQN> unit, const UnitAbility& abil);
    /// How many targets an ability centred on its caster would reach.
    static int TargetsInRange(const UnitAbility& ability, Ref<UnitQN> castingUnit);

    float delayBetweenUnit = 1.5F;
    AIStance aIStance = AIStance::Passive;
    /// From handing a unit its turn until it has finished; the turn does not go on meanwhile.
    bool unitInAction = false;

private:
    void OnWake() override { instance = this; }

    Routine DoAIRoutine(int turnID);
    Routine DoAIRoutineSingleUnit(Ref<UnitQN> unit);
    Routine PlayUnit(Ref<UnitQN> unit);
    Routine DoMoveUnit(Ref<UnitQN> unit);
    Routine UseAbility(Ref<UnitQN> unit, AbilityChoice choice);
    void GoTo(Ref<UnitQN> unit, Ref<Tile> destination);
    void NoActionForUnit(Ref<UnitQN> unit);
    void MoveUnitToTileInstant(Ref<UnitQN> unit, Ref<Tile> tile);
};

} // namespace sixfold
