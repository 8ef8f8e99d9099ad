/*
 * Owns the tiles of a battle's board and decides which of them are open for deployment. Waking
 * publishes `instance`, clears the shared selection state and collects the tiles, then either
 * hands over to generation or opens the placement areas on the board as it stands. Placing and
 * removing units shrinks and grows the list of free placeable tiles until the start of the battle
 * closes deployment. GetNearestTile, PlaceUnitAt and RemoveUnitAt go through `instance`, so they
 * need a board that has woken.
 */
#include "game/grid/grid_manager.h"

#include "engine/core/engine.h"
#include "engine/core/lists.h"
#include "engine/core/random.h"
#include "engine/data/schema.h"
#include "game/battle/collectible_qn.h"
#include "game/battle/faction.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/grid/board_floor.h"
#include "game/grid/obstacle.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

const RegisterComponents<GridManager> registered;
// The selection lists are static and outlive the board, so without a reset they would go on
// referring to tiles of a scene that is gone.
const RestartHook forgetSelection(&GridManager::ResetSelectionState);

/// The controller may not have woken yet, so it is searched for, and may not have filled its list.
std::vector<int> PlayerFactionIDs() {
    const Ref<GameControlQN> controller = FindFirst<GameControlQN>();
    // The result has at least one entry, so the first placement area finds a faction to belong to
    // even before the controller is ready.
    if (!controller || controller->playerFactionID.empty()) return {kHeroFactionID};
    return controller->playerFactionID;
}

} // namespace

void GridManager::Describe(Schema<GridManager>& schema) {
    schema.Field("type", &GridManager::type)
        .Field("gridSize", &GridManager::gridSize)
        .Field("gridToTileSizeRatio", &GridManager::gridToTileSizeRatio)
        .Field("baseHeight", &GridManager::baseHeight)
        .Field("playerPlacementAreas", &GridManager::playerPlacementAreas)
        .Field("randomizeGridUponStart", &GridManager::randomizeGridUponStart)
        .Field("randomizeUnitUponStart", &GridManager::randomizeUnitUponStart)
        .Field("width", &GridManager::width)
        .Field("length", &GridManager::length)
        .Field("unwalkableRate", &GridManager::unwalkableRate)
        .Field("useObstacle", &GridManager::useObstacle)
        .Field("enableInvUnwalkable", &GridManager::enableInvUnwalkable)
        .Field("enableVUnwalkable", &GridManager::enableVUnwalkable)
        .Field("obstaclePrefabList", &GridManager::obstaclePrefabList)
        .Field("addColletible", &GridManager::addColletible)
        .Field("minCollectibleCount", &GridManager::minCollectibleCount)
        .Field("maxCollectibleCount", &GridManager::maxCollectibleCount)
        .Field("collectiblePrefabList", &GridManager::collectiblePrefabList)
        .Field("factionList", &GridManager::factionList)
        .Field("hexTilePrefab", &GridManager::hexTilePrefab)
        .Field("squareTilePrefab", &GridManager::squareTilePrefab)
        .Field("indicatorSelect", &GridManager::indicatorSelect)
        .Field("indicatorCursor", &GridManager::indicatorCursor)
        .Field("indicatorHostile", &GridManager::indicatorHostile)
        .Handler("SetClear", &GridManager::SetClear);
}

void GridManager::OnWake() {
    // Set before anything else, because static functions called further down reach the board
    // through it.
    instance = this;
    ResetSelectionState();
    object().Add<BoardFloor>();
    GetAllTile();
    if (randomizeGridUponStart) {
        GenerateGrid(true);
        return;
    }
    if (randomizeUnitUponStart) GenerateUnit();
    InitPlacementTile(false);
}

// Touches static members alone and never `instance`, so it can run while there is no board.
void GridManager::ResetSelectionState() {
    for (TileList* list : {&walkableList, &walkableListWithAttack, &hostileList, &tempHostileTileList,
                           &tilesInAbilityRange, &currentAOETileGroup}) {
        list->clear();
    }
    targetTileSelectMode = false;
    currentUAB = nullptr;
    uABScrTile = nullptr;
}

void GridManager::OnEnable() {
    GameControlQN::onBattleStartE.Subscribe(this, &GridManager::OnBattleStart);
    GameControlQN::onNextTurnE.Subscribe(this, &GridManager::OnNextTurn);
    UnitControl::onNewPlacementE.Subscribe(this, &GridManager::OnNewPlacement);
}

// Mirrors OnEnable: an event added there has to be dropped here too, or it would go on calling a
// disabled board.
void GridManager::OnDisable() {
    GameControlQN::onBattleStartE.Unsubscribe(this);
    GameControlQN::onNextTurnE.Unsubscribe(this);
    UnitControl::onNewPlacementE.Unsubscribe(this);
}

void GridManager::OnStart() {
    InitIndicator();
    // Rebuilt from the flags on the tiles, leaving out those where a unit already stands, so that
    // an empty list means that no free tile is left, as AllPlaceableTileOccupied takes it.
    allPlaceableTiles = allTiles;
    std::erase_if(allPlaceableTiles, [](Ref<Tile> tile) { return !tile->openForPlacement || tile->unit; });
    // With cover off the shield lists stay empty, and ShowCoverOverlay and ResetCoverOverlay then
    // loop over nothing.
    if (GameControlQN::instance && GameControlQN::EnableCover()) InitCoverOverlays();
}

void GridManager::GetAllTile() { allTiles = FindAll<Tile>(); }

Ref<Tile> GridManager::FindTile(int column, int row) const {
    for (const Ref<Tile> tile : allTiles) {
        if (tile->column == column && tile->row == row) return tile;
    }
    return nullptr;
}

Ref<Tile> GridManager::GetNearestTile(Vec3 pos) {
    // The point takes the board's base height, so how high it lies itself has no say in which tile
    // is nearest.
    pos.y = instance->baseHeight;
    const TileList& tiles = GetAllTiles();
    const auto distance = [pos](Ref<Tile> tile) { return DistanceBetween(tile->pos, pos); };
    // Null on a board without tiles; of several equally near tiles the first in the list wins.
    return tiles.empty() ? nullptr : *std::ranges::min_element(tiles, {}, distance);
}

TileList GridManager::GetTileWithinRect(Rect rect) {
    if (rect.width == 0 || rect.height == 0) return {};
    // Turns a rectangle with negative sides the right way round: x 5 with width -3 becomes x 2
    // with width 3. Its y is compared with the world's z below.
    const Rect area{std::min(rect.x, rect.Max().x), std::min(rect.y, rect.Max().y), std::abs(rect.width),
                    std::abs(rect.height)};
    // Assigns `allTiles` anew on each call, so this function must not be called from inside a loop
    // over that list.
    GetAllTile();
    TileList inside;
    for (const Ref<Tile> tile : allTiles) {
        const Vec3 position = tile->object().Position();
        if (area.Contains({position.x, position.z})) inside.push_back(tile);
    }
    return inside;
}

Quat GridManager::RandomFacing() { return Quat::Euler(0, kFacingStep * static_cast<float>(Random::Range(0, 6)), 0); }

// `collectible` serves as the template and stays as it is. The copy becomes a child of the tile,
// and tile and copy each point to the other, so whoever takes one away has two links to care for.
void GridManager::InsertCollectible(Ref<CollectibleQN> collectible, Ref<Tile> tile) {
    const Ref<CollectibleQN> copy = Instantiate(collectible, tile->object().Position(), RandomFacing());
    copy->object().SetParent(tile->object());
    copy->occupiedTile = tile;
    tile->collectible = copy;
}

void GridManager::SetClear() {
    for (const Ref<Tile> tile : allTiles) tile->SetState(TileState::Default);
}

void GridManager::InitPlacementTile(bool flag) {
    const std::vector<int> factions = PlayerFactionIDs();
    allPlaceableTiles.clear();
    // Area i goes to faction i, and whatever is left over on either side is ignored: three areas
    // and two factions open only the first two areas.
    for (int i = 0; i < std::min(Count(playerPlacementAreas), Count(factions)); ++i) {
        for (const Ref<Tile> tile : GetTileWithinRect(playerPlacementAreas[i])) {
            if (!tile->IsOpenGround()) continue;
            tile->openForPlacement = true;
            tile->placementID = factions[i];
            if (flag) tile->SetState(TileState::Walkable);
            allPlaceableTiles.push_back(tile);
        }
    }
}

// The list holds tiles that are still free, so a tile leaves it when a unit is put there.
void GridManager::PlaceUnitAt(Ref<Tile> tile) { RemoveFirst(instance->allPlaceableTiles, tile); }

// Appends without looking whether the tile is listed already, so a call belongs with an earlier
// PlaceUnitAt for the same tile.
void GridManager::RemoveUnitAt(Ref<Tile> tile) { instance->allPlaceableTiles.push_back(tile); }

void GridManager::OnNewPlacement(const std::shared_ptr<PlayerUnits>& pUnits) {
    allPlaceableTiles.clear();
    for (const Ref<Tile> tile : allTiles) {
        // Only the lighting and the list are narrowed to this faction. `openForPlacement` stays
        // set on the tiles of the others, so their own turn to deploy can still find them.
        const bool isTheirs = tile->openForPlacement && tile->placementID == pUnits->factionID;
        tile->SetState(isTheirs ? TileState::Walkable : TileState::Default);
        if (isTheirs) allPlaceableTiles.push_back(tile);
    }
}

void GridManager::OnBattleStart() {
    if (targetTileSelectMode) ExitTargetTileSelectMode();
    for (const Ref<Tile> tile : allTiles) {
        // Tiles that were never open keep their state; only those lit or opened for deployment are
        // reset.
        if (!tile->openForPlacement) continue;
        tile->openForPlacement = false;
        tile->SetState(TileState::Default);
    }
    allPlaceableTiles.clear();
}

} // namespace sixfold
