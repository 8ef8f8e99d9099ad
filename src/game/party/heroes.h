#pragma once

#include "engine/core/component.h"

// Finding the party, and room beside it, in a running battle.
namespace sixfold {

class Tile;
class UnitQN;

/// The unit with this hero number, deployed or not and on whichever side; null when there is none.
Ref<UnitQN> FindHero(int unitNum);

/// A free tile near the first hero, in the board's order, that has one within four steps; null when none has.
Ref<Tile> FindDeployTile();

/// Puts a fresh copy of the template on the tile as a mercenary or companion, and selects the player's first unit.
void JoinParty(Ref<UnitQN> comrade, Ref<Tile> tile, int factionID);

/// Marks the arrival of a unit or a pick-up on a tile.
void ShowSummonEffect(Ref<Tile> tile);

} // namespace sixfold
