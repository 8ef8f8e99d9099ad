/*
 * Computes cell positions from a corner cell at the origin, then moves them by half the board's
 * extent so that the board is centred.
 */
#include "game/grid/board_layout.h"

#include "engine/core/lists.h"

namespace sixfold {
namespace {
/// The distance between two rows of hexes, in spacings.
constexpr float kHexRowStep = 0.86627907F;
} // namespace

// At a spacing of 1, column 2 of hex row 1 lies at x = 0.866 and z = 2.5.
Vec3 BoardLayout::FromFirstCell(int column, int row) const {
    const bool isHex = type == TileType::Hex;
    const float rowStep = isHex ? spacing * kHexRowStep : spacing;
    const float shift = isHex && row % 2 == 1 ? spacing / 2 : 0;
    return {rowStep * static_cast<float>(row), height, shift + spacing * static_cast<float>(column)};
}

Vec3 BoardLayout::Position(int column, int row) const {
    Vec3 extent;
    for (int line = 0; line < Count(rowLengths); ++line) {
        // An empty row has no last cell to measure.
        if (rowLengths[line] == 0) continue;
        const Vec3 last = FromFirstCell(rowLengths[line] - 1, line);
        extent = {last.x, 0, std::max(extent.z, last.z)};
    }
    return FromFirstCell(column, row) - extent / 2;
}

} // namespace sixfold
