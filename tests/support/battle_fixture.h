#pragma once

#include "game/battle/battle_types.h"
#include "support/engine_test.h"

namespace sixfold {

/// A battle on a small level written in the test:
///
///     StartBattle(R"(
///         board: {map: "P . h . a"}
///         units: {a: Goblin Raider})");
///     Hero(0)->Move(At(1, 0), false);
///     RunUntilIdle();
///
/// The text holds any keys of a `level` entry, at any indentation; a biome is supplied. The heroes are of level 1 and
/// stand on the `P` tiles in reading order. Moves and attacks are free unless the test sets "BattleMode".
///
/// Besides the game's units there are three of 100 life that never panic or strike back: "Sparring Partner" deals 1 in
/// melee, "Sparring Archer" 2 at range, and "Post" does nothing. Others can be `like` the mixin "Test Unit".
class BattleTest : public EngineTest {
protected:
    /// Hero classes by party position; those for whom the map has no `P` stay at home. The ready-made party by default.
    std::vector<std::string> party;
    int partyLevel = 1;
    /// With the widget screens, experience, inventory, loot and the save slot. Without them there is no hub.
    bool withScreens = false;

    BattleTest();

    /// Writes a new slot with the party and enters the level, leaving deployment open. Gives the scene's name.
    std::string LoadLevel(std::string_view level);
    /// Deploys, closes the briefing and runs until the player is to act. Also continues a saved battle.
    void BeginFight();
    void StartBattle(std::string_view level);

    /// Until no action is under way, and a moment longer.
    void RunUntilIdle();
    /// Until the player is to act or the battle is over.
    void RunUntilPlayerTurn();
    /// Ends the player's turn and runs until the next.
    void EndTurn();
    /// Strikes the unit dead where it stands.
    static void Kill(Ref<UnitQN> unit);

    /// Each of these throws when there is none.
    static Ref<Tile> At(int column, int row);
    static Ref<UnitQN> UnitAt(int column, int row);
    static Ref<UnitQN> Hero(int position);

private:
    int levelsAdded_ = 0;
};

} // namespace sixfold
