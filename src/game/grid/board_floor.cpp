#include "game/grid/board_floor.h"

#include "engine/core/lists.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"

namespace sixfold {
namespace {

Vec3 Heading(float angle) { return {std::cos(angle * kDegToRad), 0, std::sin(angle * kDegToRad)}; }

WalkCell CellOf(const Tile& tile, const std::map<const Tile*, int>& indices) {
    const float width = SideWidth(tile.type);
    const float radius = GridManager::GetTileSize() / 2 / std::cos(width / 2 * kDegToRad);
    const float firstSide = tile.type == TileType::Hex ? width / 2 : 0;

    WalkCell cell;
    for (int side = SideCount(tile.type) - 1; side >= 0; --side) {
        const float angle = firstSide + width * static_cast<float>(side);
        const Ref<Tile> behind = tile.GetNeighbourFromAngle(angle);
        cell.corners.push_back(tile.pos + Heading(angle + width / 2) * radius);
        cell.links.push_back(behind ? indices.at(behind.Get()) : WalkCell::kClosedEdge);
    }
    return cell;
}

} // namespace

std::vector<WalkCell> BoardFloor::Cells() const {
    std::map<const Tile*, int> indices;
    for (const Ref<Tile> tile : GridManager::GetAllTiles()) indices.emplace(tile.Get(), Count(indices));

    std::vector<WalkCell> cells;
    for (const Ref<Tile> tile : GridManager::GetAllTiles()) cells.push_back(CellOf(*tile, indices));
    return cells;
}

std::uint32_t BoardFloor::Revision() const { return Tile::LinksRevision(); }

bool BoardFloor::IsOpen(int cell) const { return GridManager::GetAllTiles().at(cell)->walkable; }

} // namespace sixfold
