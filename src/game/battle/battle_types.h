#pragma once

#include "engine/core/ref.h"

#include <vector>

namespace sixfold {

class Tile;
class UnitQN;

using UnitList = std::vector<Ref<UnitQN>>;

/// The heroes' faction in the campaigns.
inline constexpr int kHeroFactionID = 0;
/// The usual enemy, and the winner named when the player is beaten.
inline constexpr int kEnemyFactionID = 1;
/// Fights on the player's side, played by the computer.
inline constexpr int kAllyFactionID = 10;
/// The level at which a unit placed on the board during a battle fights.
inline constexpr int kLevelOfANewcomer = 1;

enum class TurnMode {
    FactionAllUnitPerTurn,          ///< A faction moves all its units, then the next.
    FactionSingleUnitPerTurnSingle, ///< One unit of each faction acts per round.
    FactionSingleUnitPerTurnAll,    ///< Factions alternate unit by unit until all have acted.
    SingleUnitPerTurn,              ///< Every unit acts once a round, by turn priority.
    SingleUnitRealTime,             ///< Quick units act more often; a round ends when all have acted.
    SingleUnitRealTimeNoRound       ///< The same in one endless round.
};

/// In these modes a turn ID is a position in the faction list; in the others it is a faction ID.
constexpr bool IsFactionTurnMode(TurnMode mode) { return mode <= TurnMode::FactionSingleUnitPerTurnAll; }
constexpr bool IsRealTimeTurnMode(TurnMode mode) { return mode >= TurnMode::SingleUnitRealTime; }

enum class MoveOrder { Free, FixedRandom, FixedStatsBased };

enum class GameState { PreBattle, InBattle, GameWon, GameLost, LevellingUp, RewardScreen };

enum class BattleMenuSelectState {
    None,
    AbilitySelect,
    ItemAbilitySelect,
    CommandSelect,
    UnitBuffsSelect,
    UnitStatReview,
    MainMenuReview,
    LogWindowReview
};

/// Where the player's units come from: the saved party, a set-up screen, or the scene itself.
enum class LoadMode { UsePersistantData, UseTemporaryData, UseCurrentData };

enum class MovementAPCostRule { None, PerMove, PerTile };
enum class AttackAPCostRule { None, PerAttack };

} // namespace sixfold
