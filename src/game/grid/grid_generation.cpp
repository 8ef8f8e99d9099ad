/*
 * Builds a random board and fills it: tiles are laid, linked by physics overlap, partly blocked,
 * then given collectibles and units. The steps share `allTiles` and the state of its tiles, and
 * each depends on what the earlier ones left there. Blocking reads the links, collectibles go to
 * tiles still walkable, and units avoid tiles that hold a collectible.
 */
#include <fmt/format.h>

#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scenes.h"
#include "engine/physics/physics.h"
#include "game/battle/collectible_qn.h"
#include "game/battle/faction.h"
#include "game/grid/board_layout.h"
#include "game/grid/grid_manager.h"
#include "game/grid/layer_manager.h"
#include "game/grid/obstacle.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

/// In tile sizes: past the edges of a cell, but short of the cells at a square's corners.
constexpr float kLinkReach = 0.6F;

// Needs a list that is not empty. Removing the tile keeps it from being drawn twice.
Ref<Tile> TakeRandom(TileList& tiles) {
    const Ref<Tile> tile = Random::Pick(tiles);
    RemoveFirst(tiles, tile);
    return tile;
}

/// Whether blocking `tile` would part the walkable tiles around it from each other, leaving ground that units on one
/// side could never leave for the other.
bool SplitsGround(const Tile& tile) {
    TileList sides;
    for (const Ref<Tile> next : tile.neighbours) {
        if (next->walkable) sides.push_back(next);
    }
    // With fewer than two walkable neighbours there is nothing to part.
    if (sides.size() < 2) return false;
    // Floods out from one neighbour as if `tile` were blocked already. A neighbour that is still
    // reached by a detour, however long, does not count as split off.
    const TileList reached =
        GroundFrom(sides.front(), [&tile](const Tile& next) { return next.walkable && &next != &tile; });
    return std::ranges::any_of(sides, [&reached](Ref<Tile> side) { return !Contains(reached, side); });
}

/// How many more units a spawn entry pays for.
class Quota {
public:
    // The entry must list at least one prefab, none of them null, because the cheapest is looked
    // up here.
    explicit Quota(const FactionSpawnInfo& entry) : countsPoints_(entry.spawnQuota == SpawnQuota::BudgetBased) {
        const auto cost = [](Ref<UnitQN> unit) { return unit->pointCost; };
        left_ = countsPoints_ ? entry.budget : entry.unitCount;
        cheapest_ = countsPoints_ ? cost(std::ranges::min(entry.unitPrefabs, {}, cost)) : 1;
    }

    bool AllowsAnother() const { return left_ >= cheapest_; }
    // Charges at least one point, so that units without a cost still use up the budget and the
    // spawning ends.
    void Spend(const UnitQN& unit) { left_ -= countsPoints_ ? std::max(1, unit.pointCost) : 1; }

private:
    bool countsPoints_;
    int left_ = 0;
    int cheapest_ = 1;
};

} // namespace

void GridManager::GenerateGrid(bool generateNew) {
    if (generateNew) {
        DestroyTiles();
        LayTiles(GeneratedLayout(type));
        // The links come first, so that the blocking can see which tiles hold the ground together.
        LinkTouchingTiles();
        BlockRandomTiles();
        ScatterCollectibles();
        GenerateUnit();
    }
    InitPlacementTile(true);
}

// Destroys at once, occupants before their tile: colliders of old tiles left behind would be found
// when the new ones are linked. The list is emptied first, so it does not hold destroyed tiles.
void GridManager::DestroyTiles() {
    for (const Ref<Tile> tile : std::exchange(allTiles, {})) {
        if (tile->unit) DestroyNow(tile->unit->object());
        if (tile->obstacle) DestroyNow(tile->obstacle->object());
        if (tile->collectible) DestroyNow(tile->collectible->object());
        DestroyNow(tile->object());
    }
}

void GridManager::GenerateHexGrid() { LayTiles(GeneratedLayout(TileType::Hex)); }

void GridManager::GenerateSquareGrid() { LayTiles(GeneratedLayout(TileType::Square)); }

BoardLayout GridManager::GeneratedLayout(TileType kind) const {
    BoardLayout layout{kind, gridSize * gridToTileSizeRatio, baseHeight};
    for (int row = 0; static_cast<float>(row) < width; ++row) {
        // Shifted rows are one hex shorter when the length is odd: 7 gives 4.5, cut to 4, in even
        // rows and 3.5, cut to 3, in odd ones. A length of 8 gives 4 in each.
        const float hexes = length / 2 + (row % 2 == 0 ? std::fmod(length, 2.0F) : 0);
        layout.rowLengths.push_back(TruncateToInt(kind == TileType::Hex ? hexes : std::ceil(length)));
    }
    return layout;
}

void GridManager::LayTiles(const BoardLayout& layout) {
    for (int row = 0; row < Count(layout.rowLengths); ++row) {
        for (int column = 0; column < layout.rowLengths[row]; ++column) AddTile(layout, column, row);
    }
}

Ref<Tile> GridManager::AddTile(const BoardLayout& layout, int column, int row) {
    const bool isHex = layout.type == TileType::Hex;
    Ref<Object>& prefab = isHex ? hexTilePrefab : squareTilePrefab;
    // `prefab` refers to the manager's own field, so a template that had to be looked up is kept
    // for the next tiles.
    if (!prefab) prefab = Templates::Need(isHex ? "ScenePrefab/HexTile" : "ScenePrefab/SquareTile");

    const Ref<Object> cell = Instantiate(prefab, object());
    cell->name = fmt::format("Tile {},{}", column, row);
    cell->layer = LayerManager::tile;
    const Vec3 scale = prefab->LocalScale() * (isHex ? gridSize * kHexTileScale : gridSize);
    cell->SetLocalPose({layout.Position(column, row), Quat::Euler(-90, 0, 0), scale});

    const Ref<Tile> tile = cell->Get<Tile>();
    tile->column = column;
    tile->row = row;
    // Valid only once the pose above is set. Linking and the chalk lines work from this position.
    tile->pos = cell->Position();
    allTiles.push_back(tile);
    return tile;
}

void GridManager::BlockRandomTiles() const {
    TileList candidates = allTiles;
    // They would split the ground now, but may not once more tiles around them are blocked. Some walkable tile can
    // always be taken without a split, so the count is met.
    TileList deferred;
    // Rounds down: a rate of 0.25 on 50 tiles blocks 12.
    const int count = TruncateToInt(Clamp01(unwalkableRate) * static_cast<float>(Count(allTiles)));
    for (int blocked = 0; blocked < count && !candidates.empty();) {
        const Ref<Tile> tile = TakeRandom(candidates);
        if (SplitsGround(*tile)) {
            deferred.push_back(tile);
            continue;
        }
        Block(tile);
        ++blocked;
        // Blocking a tile changes which others would split the ground, so those put aside get
        // another chance. Until then they stay out of the draw, so no tile is tested twice against
        // the same ground.
        std::ranges::move(deferred, std::back_inserter(candidates));
        deferred.clear();
    }
}

void GridManager::Block(Ref<Tile> tile) const {
    const int plainKinds = (enableVUnwalkable ? 1 : 0) + (enableInvUnwalkable ? 1 : 0);
    if (!useObstacle || plainKinds + Count(obstaclePrefabList) == 0) {
        tile->SetToUnwalkable(true);
        return;
    }
    // The plain kinds take the lowest numbers and the prefabs follow. With both kinds enabled and
    // three prefabs, 0 passes false to SetToUnwalkable, 1 passes true, and 2 to 4 place prefabs 0
    // to 2.
    const int pick = Random::Range(0, plainKinds + Count(obstaclePrefabList));
    if (pick < plainKinds) tile->SetToUnwalkable(!enableInvUnwalkable || pick != 0);
    else Obstacle::Place(obstaclePrefabList.at(pick - plainKinds), tile, gridSize);
}

// Finds neighbours through their colliders, so the tiles must be in place on the tile layer. Where
// squares lie one tile size apart, the next cell begins at 0.5 and a diagonal one at about 0.71,
// so a reach of 0.6 takes only the first.
void GridManager::LinkTouchingTiles() const {
    for (const Ref<Tile> tile : allTiles) {
        TileList touching;
        const float reach = GetTileSize() * kLinkReach;
        for (const Ref<Collider> collider : Physics::OverlapSphere(tile->pos, reach, MaskOf(LayerManager::tile))) {
            const Ref<Tile> other = collider->Get<Tile>();
            if (other && other != tile) touching.push_back(other);
        }
        tile->SetNeighbours(std::move(touching));
    }
}

void GridManager::ScatterCollectibles() const {
    if (!addColletible || collectiblePrefabList.empty()) return;
    TileList candidates = allTiles;
    std::erase_if(candidates, [](Ref<Tile> tile) { return !tile->walkable; });
    // Capped by the number of walkable tiles, because each collectible uses one up and TakeRandom
    // cannot draw from an empty list.
    const int count = std::min(Random::Range(minCollectibleCount, maxCollectibleCount), Count(candidates));
    for (int i = 0; i < count; ++i) {
        const Ref<Tile> tile = TakeRandom(candidates);
        InsertCollectible(Random::Pick(collectiblePrefabList), tile);
    }
}

void GridManager::GenerateUnit() {
    for (const Ref<Tile> tile : allTiles) {
        if (tile->unit) DestroyNow(tile->unit->object());
        // Clears the reference as well, since a tile that still names a unit would keep pointing
        // at a destroyed one.
        tile->unit = nullptr;
    }
    const Ref<Object> parent = object().Parent() ? object().Parent()->FindChild("Units") : nullptr;
    for (const auto& faction : factionList) {
        for (const FactionSpawnInfo& entry : faction->spawnInfo) Spawn(faction->factionID, entry, parent);
    }
}

void GridManager::Spawn(int factionID, const FactionSpawnInfo& entry, Ref<Object> parent) {
    // Has to come before the Quota, which reads the cost of the prefabs.
    if (entry.unitPrefabs.empty() || Contains(entry.unitPrefabs, nullptr)) {
        Log::Warning(fmt::format("unit assignment error for faction: {}", factionID));
        return;
    }
    if (entry.unitCount < 1) return;

    TileList vacant = GetTileWithinRect(entry.area);
    std::erase_if(vacant, [](Ref<Tile> tile) { return !tile->IsOpenGround() || tile->collectible; });
    Quota quota(entry);
    // Stops when the quota is spent or the area has no vacant tile left, so a crowded area may get
    // fewer units than the entry asks for.
    for (int index = 0; quota.AllowsAnother() && !vacant.empty(); ++index) {
        const Ref<Tile> tile = TakeRandom(vacant);
        const Ref<UnitQN> prefab = Random::Pick(entry.unitPrefabs);
        // Rotations count from 1: 1 is a yaw of 0, 3 is two facing steps, and 0 stands for a
        // random facing.
        const float yaw = kFacingStep * static_cast<float>(entry.unitRotation - 1);
        const Quat facing = entry.unitRotation == 0 ? RandomFacing() : Quat::Euler(0, yaw, 0);

        const Ref<UnitQN> unit = Instantiate(prefab, tile->object().Position(), facing, parent);
        unit->object().name = fmt::format("Gen{}_{}_{}", factionID, unit->unitName, index);
        unit->factionID = factionID;
        // Unit and tile must name each other; clearing the board finds units through their tiles.
        unit->occupiedTile = tile;
        tile->unit = unit;
        quota.Spend(*unit);
    }
}

} // namespace sixfold
