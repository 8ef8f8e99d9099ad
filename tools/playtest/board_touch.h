#pragma once

#include "engine/core/ref.h"
#include "playtest/player.h"

// The board as a finger reaches it. A tile that is off the screen or behind the interface is panned into view first.
namespace sixfold {

class Tile;

/// Where a touch lands on the tile. Throws `PlayFailure` when panning does not uncover it.
Vec2 AimAtTile(Player& player, Ref<Tile> tile);
/// One touch, which previews the tile or, as the second in a row, presses it.
void TouchTile(Player& player, Ref<Tile> tile);
/// As many touches as it takes to press the tile once.
void PressTile(Player& player, Ref<Tile> tile);

} // namespace sixfold
