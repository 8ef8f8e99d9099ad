#pragma once

#include "engine/core/ref.h"

#include <string>

namespace sixfold {

class PrefStore;
class Tile;

/// The part of the battle snapshot that describes what lies on the ground of one tile: burning, healing or any other
/// lasting effect, with the amounts it rolled as it landed and the time it has left. `prefix` is the tile's key.
void WriteGround(PrefStore& store, const std::string& prefix, const Tile& tile);
/// A snapshot from before the ground was saved simply has none.
void RestoreGround(const PrefStore& store, const std::string& prefix, Ref<Tile> tile);

} // namespace sixfold
