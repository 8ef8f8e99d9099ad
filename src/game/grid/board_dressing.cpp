#include "game/grid/board_dressing.h"

#include "game/grid/grid_manager.h"
#include "game/grid/obstacle.h"
#include "game/grid/tile.h"

namespace sixfold {
namespace {

BiomeCell PlainCell(const Tile& tile) {
    const bool hasProp = static_cast<bool>(tile.obstacle);
    return {tile.pos, tile.walkable || hasProp ? Terrain::Ground : Terrain::Blocked, hasProp};
}

bool IsFull(const Obstacle& obstacle) { return obstacle.coverType == CoverType::BlockFull; }

} // namespace

void BoardDressing::OnWake() {
    const bool isPlain = cells.empty();
    for (const Ref<Tile> tile : Get<GridManager>()->allTiles) {
        if (isPlain) cells.push_back(PlainCell(*tile));
        if (tile->obstacle) AddCover(tile->obstacle->object(), *biome, IsFull(*tile->obstacle));
        for (const Wall& wall : tile->walls) {
            if (!wall.wallObj || wall.tile1 != tile) continue;
            const bool isFull = IsFull(*wall.wallObj->Get<Obstacle>());
            AddProp(wall.wallObj->FindChild("Look"), *biome, isFull ? biome->fullWall : biome->halfWall);
        }
    }
    DressBoard(biome, std::exchange(cells, {}), seed);
}

} // namespace sixfold
