#pragma once

#include "engine/core/math.h"
#include "game/grid/grid_types.h"

namespace sixfold {

/// A hex tile's template is 1 from corner to corner; this makes it about 1 from side to side.
inline constexpr float kHexTileScale = 1.1628F;

/// Where the cells of a board lie, about its middle. A row runs along +z, and the rows follow each other along +x;
/// on a hex board every second row is shifted by half a cell.
struct BoardLayout {
    Vec3 Position(int column, int row) const;

    TileType type = TileType::Hex;
    float spacing = 1;
    float height = 0;
    std::vector<int> rowLengths;

private:
    Vec3 FromFirstCell(int column, int row) const;
};

} // namespace sixfold
