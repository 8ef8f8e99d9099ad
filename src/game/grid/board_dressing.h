#pragma once

#include "game/grid/biome.h"
#include "game/grid/grid_types.h"

namespace sixfold {

/// Beside a board, after it: gives the ground, the cover and the walls the look of a biome once they exist, and
/// chalks the playing field onto the ground.
class BoardDressing final : public Component {
public:
    Asset<Biome> biome;
    int seed = 1;
    /// Left empty, the ground is plain wherever the board's tiles are not blocked.
    std::vector<BiomeCell> cells;

private:
    void OnWake() override;
    void ChalkField(const TileList& tiles) const;
};

} // namespace sixfold
