/*
 * Translates the linked tiles into the cells that navigation walks on. A cell's number is its
 * tile's place in GetAllTiles, and both the links and IsOpen rely on that order staying the same.
 */
#include "game/grid/board_floor.h"

#include "engine/core/lists.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"

#include <map>

namespace sixfold {
namespace {

// Walks the sides backwards, which reverses the winding of the corners. Corner and link are pushed
// together, so link i belongs to the edge from corner i to the next.
WalkCell CellOf(const Tile& tile, const std::map<const Tile*, int>& indices) {
    WalkCell cell;
    for (int side = SideCount(tile.type) - 1; side >= 0; --side) {
        const Ref<Tile> behind = tile.GetNeighbourFromAngle(SideAngle(tile.type, side));
        cell.corners.push_back(tile.pos + CornerBefore(tile.type, side + 1) * GridManager::GetTileSize());
        cell.links.push_back(behind ? indices.at(behind.Get()) : WalkCell::kClosedEdge);
    }
    return cell;
}

} // namespace

std::vector<WalkCell> BoardFloor::Cells() const {
    std::map<const Tile*, int> indices;
    // The size of the map before the insertion is the tile's index.
    for (const Ref<Tile> tile : GridManager::GetAllTiles()) indices.emplace(tile.Get(), Count(indices));

    std::vector<WalkCell> cells;
    for (const Ref<Tile> tile : GridManager::GetAllTiles()) cells.push_back(CellOf(*tile, indices));
    return cells;
}

std::uint32_t BoardFloor::Revision() const { return Tile::LinksRevision(); }

bool BoardFloor::IsOpen(int cell) const { return GridManager::GetAllTiles().at(cell)->walkable; }

} // namespace sixfold
