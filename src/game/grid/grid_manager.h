#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/grid/grid_types.h"

namespace sixfold {

class CollectibleQN;
class Obstacle;
class UnitQN;
struct BoardLayout;
struct Faction;
struct FactionSpawnInfo;
struct PlayerUnits;
struct UnitAbility;

/// The board of a battle: its tiles, the questions asked of them, and the player's selection on them.
/// Every query gives a new list.
class GridManager final : public Component {
public:
    static void Describe(Schema<GridManager>& schema);

    static inline Ref<GridManager> instance;

    /// Neither is raised while an ability's target is being chosen.
    static inline Event<Ref<Tile>> onHoverTileEnterE;
    static inline Event<> onHoverTileExitE;

    // Tiles and deployment (grid_manager.cpp)

    /// The live list, in an order that is the same each time the scene is built.
    static TileList& GetAllTiles() { return instance->allTiles; }
    /// Collects `allTiles` from the scene.
    void GetAllTile();
    /// By its place in the level's map; null where there is none.
    static Ref<Tile> TileAt(int column, int row) { return instance->FindTile(column, row); }
    Ref<Tile> FindTile(int column, int row) const;
    static Ref<Tile> GetNearestTile(Vec3 pos);
    /// `rect` is in world x and z; its upper edges are outside.
    TileList GetTileWithinRect(Rect rect);
    /// The distance between the centres of two neighbours.
    static float GetTileSize() { return instance->gridSize * instance->gridToTileSizeRatio; }
    static void InsertCollectible(Ref<CollectibleQN> collectible, Ref<Tile> tile);
    void SetClear();

    /// Opens the tiles of `playerPlacementAreas` for deployment; `flag` also lights them.
    void InitPlacementTile(bool flag);
    static TileList& GetAllPlaceableTiles() { return instance->allPlaceableTiles; }
    static void PlaceUnitAt(Ref<Tile> tile);
    static void RemoveUnitAt(Ref<Tile> tile);
    static bool AllPlaceableTileOccupied() { return instance->allPlaceableTiles.empty(); }
    void OnNewPlacement(const std::shared_ptr<PlayerUnits>& pUnits);
    void OnBattleStart();

    // Generation (grid_generation.cpp)

    void GenerateGrid(bool generateNew);
    void GenerateHexGrid();
    void GenerateSquareGrid();
    void GenerateUnit();
    /// The cells that generating a board of this kind lays out.
    BoardLayout GeneratedLayout(TileType kind) const;
    /// Lays one more tile, not yet linked.
    Ref<Tile> AddTile(const BoardLayout& layout, int column, int row);

    // Ranges and areas (grid_ranges.cpp). None of them holds the tile it starts from.

    /// See `AStar::Distance`.
    static int Distance(Ref<Tile> srcTile, Ref<Tile> targetTile);
    /// Ring by ring, whatever stands on the tiles; those exactly `rangeMin` away are left out.
    static TileList GetTilesWithinRange(Ref<Tile> rootHT, int rangeMin, int rangeMax);
    static TileList GetTilesWithinRange(Ref<Tile> rootHT, int range) { return GetTilesWithinRange(rootHT, 0, range); }
    static TileList GetAOETile(Ref<Tile> tile, int range) { return GetTilesWithinRange(tile, range); }
    /// Where the unit on `rootHT` can walk, held up by the zones of control of its enemies.
    static TileList GetWalkableTilesWithinRange(Ref<Tile> rootHT, int range);
    static TileList GetTileInLine(Ref<Tile> tileOrigin, Ref<Tile> targetTile, int range, bool includeNonLOS);
    static TileList GetTileInCone60(Ref<Tile> tileOrigin, Ref<Tile> targetTile, int range, bool includeNonLOS);
    /// The exception: `tile` itself, then its neighbours.
    static TileList GetAllNeighbouringTile(Ref<Tile> tile);
    static bool HasHostileAdjacent(Ref<UnitQN> srcUnit, Ref<Tile> srcTile);
    static bool HasZonedAdjacent(Ref<Tile> srcTile, const TileList& zoneList);
    static bool HasControlAdjacent(Ref<UnitQN> srcUnit, Ref<Tile> srcTile);

    // Sight (grid_sight.cpp). Only full cover blocks it. `debugging` draws the rays.

    /// False when either tile is missing.
    static bool IsInLOS(Ref<Tile> targetTile, Ref<Tile> srcTile, bool debugging = false);
    static bool IsInLOS(Vec3 pos1, Vec3 pos2, bool debugging = false);
    /// For a breakpoint: casts the rays between `targetTile` and the board's first tile.
    static void LOS(Ref<Tile> targetTile) { IsInLOS(targetTile, GetAllTiles().at(0)); }

    // Markers (grid_markers.cpp)

    void InitIndicator();
    static void PlaceIndicatorH();
    static void ClearAllIndicatorH();
    static void ClearIndicatorH(Ref<Tile> tile);
    static void ResetCoverOverlay();
    static void ShowPlaySelectParticle(Ref<Tile> tile);

    // Selection and hover (grid_selection.cpp)

    /// Selects the player's unit on `ht`; in target mode, confirms `ht` as the ability's target.
    static void Select(Ref<Tile> ht);
    static void Deselect();
    /// Forgets the lists and the target mode without touching a tile: what they hold belongs to an earlier scene.
    static void ResetSelectionState();
    void OnNextTurn();
    /// Works out the selected unit's reach and targets again after the board has changed around it.
    static void RefreshSelection();
    static void ResetHostileList(Ref<Tile> ht);
    static void ResetWalkableList(Ref<Tile> ht);
    static void ClearHostileList();
    static void ClearWalkableList();
    /// Hovering and the secondary press wait until the party has its equipment.
    static bool IsHoverAllowed();
    static void OnHoverEnter(Ref<Tile> tile);
    static void OnHoverExit();

    // Choosing an ability's target (grid_targeting.cpp)

    /// Whether a caster on `from` can aim the ability at `target`, and the tiles that it then covers.
    static bool AbilityReaches(const UnitAbility& ability, Ref<Tile> from, Ref<Tile> target);
    static TileList AbilityArea(const UnitAbility& ability, Ref<Tile> from, Ref<Tile> aim);
    static void SetTargetTileSelectMode(Ref<Tile> tile, std::shared_ptr<UnitAbility> uAB);
    static void ExitTargetTileSelectMode();
    static bool IsInTargetTileSelectMode() { return targetTileSelectMode; }
    static void OnHoverTargetTileSelect(Ref<Tile> root);
    static void OnHoverTargetTileExit();

    TileType type = TileType::Hex;
    float gridSize = 2.5F;
    float gridToTileSizeRatio = 1;
    float baseHeight = 0;
    std::vector<Rect> playerPlacementAreas; ///< One for each player faction.

    bool randomizeGridUponStart = false;
    bool randomizeUnitUponStart = false;
    float width = 7;   ///< Lines of tiles along x.
    float length = 11; ///< Along z: tiles on a square board, half tiles on a hex board.
    float unwalkableRate = 0;
    bool useObstacle = false;
    bool enableInvUnwalkable = false;
    bool enableVUnwalkable = true;
    std::vector<Ref<Obstacle>> obstaclePrefabList;
    bool addColletible = false;
    int minCollectibleCount = 1;
    int maxCollectibleCount = 3; ///< Never reached, unless it equals the least.
    std::vector<Ref<CollectibleQN>> collectiblePrefabList;
    std::vector<std::shared_ptr<Faction>> factionList;
    Ref<Object> hexTilePrefab;
    Ref<Object> squareTilePrefab;

    Ref<Object> indicatorSelect;
    Ref<Object> indicatorCursor;
    Ref<Object> indicatorHostile;
    std::vector<Ref<Object>> indicatorH;
    std::vector<Ref<Object>> coverOverlayFull; ///< By side.
    std::vector<Ref<Object>> coverOverlayHalf;

    TileList allTiles;
    TileList allPlaceableTiles;
    Ref<Tile> selectedTile;
    Ref<Tile> highlightedTile; ///< Under the cursor, or last pressed.
    Ref<UnitQN> selectedEnemyUnit;

    static inline TileList walkableList;
    static inline TileList walkableListWithAttack; ///< Those from which an attack can still be paid.
    static inline TileList hostileList;
    static inline TileList tempHostileTileList; ///< The further targets from the hovered tile.

    static inline bool targetTileSelectMode = false;
    static inline std::shared_ptr<UnitAbility> currentUAB;
    static inline Ref<Tile> uABScrTile;
    static inline TileList tilesInAbilityRange;
    static inline TileList currentAOETileGroup;

private:
    void OnWake() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    /// Units and pick-ups are put down turned by a multiple of this.
    static constexpr float kFacingStep = 60;
    static Quat RandomFacing();

    void DestroyTiles();
    void LayTiles(const BoardLayout& layout);
    void BlockRandomTiles() const;
    void Block(Ref<Tile> tile) const;
    void LinkTouchingTiles() const;
    void ScatterCollectibles() const;
    void Spawn(int factionID, const FactionSpawnInfo& entry, Ref<Object> parent);

    void InitCoverOverlays();
    static void ShowCoverOverlay(const Tile& tile);
    static void MoveSelectionMarker(Ref<Tile> tile);
    static void ShowEnemyButtonFor(const Tile& tile);
    static void ClearHoverPreview();

    static void ConfirmTarget(Ref<Tile> ht);
    static void ClearTargetPreview();
};

} // namespace sixfold
