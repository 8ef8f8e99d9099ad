#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/data/asset.h"
#include "game/grid/grid_types.h"

namespace sixfold {

class CollectibleQN;
class MeshRenderer;
class Obstacle;
class UnitQN;
struct Material;
struct UnitAbility;

/// A wall as one of its two tiles records it.
struct Wall {
    Wall(Ref<Object> obj, Ref<Tile> t1, Ref<Tile> t2, float ang);

    bool Contains(Ref<Tile> t1, Ref<Tile> t2) const;

    Ref<Object> wallObj;
    Ref<Tile> tile1;
    Ref<Tile> tile2;
    float angle; ///< From the recording tile towards the other.
};

/// One cell of the board. Angles are in degrees, counter-clockwise from +x as seen from above.
class Tile final : public Component {
public:
    static void Describe(Schema<Tile>& schema);

    /// The secondary button was pressed on a tile that holds a unit.
    static inline Event<Ref<Tile>> onShowUnitInfoE;

    // Highlight and occupant (tile.cpp)

    Ref<MeshRenderer> rend();
    /// An unwalkable tile keeps its state and its look.
    void SetState(TileState ts);
    void SetToDefault();
    void SetToWalkable();
    /// `flag`: the tile stays drawn.
    void SetToUnwalkable(bool flag);
    void SetToDefaultMat() { SetState(state); }
    void SetWalkableToSelectedFlag() { walkableToSelected = true; }
    /// Also triggers a pick-up that the unit may take.
    void SetUnit(Ref<UnitQN> newUnit);
    void ClearUnit();
    bool IsOpenGround() const { return walkable && !unit; }
    float AngleTo(Vec3 point) const;

    // Links and walls (tile_links.cpp)

    void SetNeighbours(TileList nn);
    TileList& GetNeighbours() { return neighbours; }
    void AddNeighbour(Ref<Tile> tile);
    void RemoveNeighbour(Ref<Tile> tile);
    Ref<Tile> GetNeighbourFromAngle(float angle) const;
    /// Cuts the link on that side and gives the tile behind it, or null when there is no link.
    Ref<Tile> AddWall(float angle, Ref<Obstacle> wallPrefab = nullptr);
    Ref<Tile> RemoveWall(float angle);
    /// Changes whenever any tile's links do.
    static std::uint32_t LinksRevision() { return linksRevision_; }

    // Path search (a_star.cpp): each scores the neighbours on the way to `destination` and adds new ones to `open`.

    void ProcessWalkableNeighbour(const Tile& destination, std::vector<Tile*>& open);
    void ProcessAllNeighbours(const Tile& destination, std::vector<Tile*>& open);
    void UpdateScoreF() { scoreF = scoreG + scoreH; }

    // Cover (tile_cover.cpp)

    /// Works out the cover of each side in the next frame, when every obstacle has started.
    void InitCover();
    void InitCoverHex() { FindCover(TileType::Hex); }
    void InitCoverSquare() { FindCover(TileType::Square); }
    /// The cover of the side that faces `posS`; at a corner, of the stronger side.
    CoverType GetCoverType(Vec3 posS) const { return CoverFacing(posS, type); }
    CoverType GetCoverTypeHex(Vec3 posS) const { return CoverFacing(posS, TileType::Hex); }
    CoverType GetCoverTypeSquare(Vec3 posS) const { return CoverFacing(posS, TileType::Square); }
    /// What this tile takes off the hit chance of an attacker on `targetTile`.
    float GetCoverDefendBonus(Ref<Tile> targetTile) const { return CoverBonus(*targetTile, type); }
    float GetCoverDefendBonusHex(Ref<Tile> targetTile) const { return CoverBonus(*targetTile, TileType::Hex); }
    float GetCoverDefendBonusSquare(Ref<Tile> targetTile) const { return CoverBonus(*targetTile, TileType::Square); }
    bool GotCover() const;

    // Pointer (tile_input.cpp)

    void OnTouchMouseDown();
    void OnClickUnitButton();
    /// The controller's press: no click sound.
    void OnTouchMouseDownNoUICheck();
    void OnTouchMouseEnter();
    void OnTouchMouseExit();
    void OnRightClick();
    void OnRightClickIgnoreUI();
    void Select();
    /// `Select`, if the turn rules let the player switch units.
    void ManualSelect();
    void PlaceUnit();
    void ShowTileStatEffects();
    void HideTileStatEffects();
    void ActivateExit() const;

    // Effects (tile_effects.cpp)

    /// The tile keeps `ability` and counts it down, so it must be a record of its own.
    void ApplyAbility(std::shared_ptr<UnitAbility> ability);
    /// Lays an effect down again as a saved battle had it: its amounts rolled, its time partly run and its count to
    /// the next tick kept. Nobody standing here is struck by its return.
    void RestoreAbility(std::shared_ptr<UnitAbility> ability);
    void OnNextTurn();
    void OnUnitDestroyed(Ref<UnitQN> destroyed);
    void SubscribeEvent();
    void UnsubscribeEvent();
    /// Ticks one record; true while it has attributes left.
    bool CalulateEffect(UnitAbility& ability);
    /// Whether an effect changes what a unit standing here can do.
    bool HasModifiers() const;

    TileType type = TileType::Hex;
    bool walkable = true;
    Ref<UnitQN> unit;
    Vec3 pos; ///< The centre in the world.
    TileList neighbours;

    Tile* parent = nullptr; ///< Set only while a search runs.
    ListState listState = ListState::Unassigned;
    float scoreG = 0;
    float scoreH = 0;
    float scoreF = 0;
    /// Which `TileSet`s hold this tile.
    std::uint8_t setBits = 0;

    // Where the level's map has this tile.
    int column = 0;
    int row = 0;

    bool isExitTile = false;
    bool isPatrolEntryTile = false;
    Ref<Obstacle> obstacle;
    /// On a door's tile: what blocks sight and gives cover for as long as the tile is unwalkable.
    Ref<Obstacle> shutDoor;
    Ref<CollectibleQN> collectible;
    TileList disconnectedNeighbour; ///< Former neighbours, behind walls.
    std::vector<Wall> walls;
    std::vector<CoverType> cover; ///< By side; empty on an unwalkable tile and without the cover rule.
    std::vector<Vec3> overlayPos; ///< Where each side's shield is shown.

    TileState state = TileState::Default;
    Ref<Object> targetEffect; ///< Shown while the tile is `Hostile`.
    Asset<Material> matNormal;
    Asset<Material> matWalkable;
    Asset<Material> matUnwalkable;
    Asset<Material> matHostile;
    Asset<Material> matAbilityRange;
    Asset<Material> matWalkableWithAttack;

    bool attackableToSelected = false;
    bool walkableToSelected = false;
    bool openForPlacement = false;
    int placementID = -1; ///< The faction that may deploy here.

    std::vector<std::shared_ptr<UnitAbility>> activeUnitAbilityEffectList;
    int HPGainModifier = 0;
    int APGainModifier = 0;
    int damageModifier = 0;
    int attRangeModifier = 0;
    float attackModifier = 0;
    float defendModifier = 0;
    float criticalModifier = 0;
    float critDefModifier = 0;
    int sightModifier = 0;
    int CourageGainModifier = 0;

    /// Scratch list of the computer player: the hostile units seen and in range from here.
    std::vector<Ref<UnitQN>> AIHostileList;

private:
    void OnStart() override;

    Ref<Object> MakeWallObject(Ref<Obstacle> wallPrefab, const Tile& other);
    void Relax(Tile& neighbour, const Tile& destination, std::vector<Tile*>& open);
    void UpdateDoor();
    Routine DoInitCover();
    void FindCover(TileType shape);
    CoverType CoverFacing(Vec3 point, TileType shape) const;
    float CoverBonus(const Tile& attackerTile, TileType shape) const;
    bool IsHalfCoverCancelled() const;
    void Press(bool withSound);
    void CommandSelectedUnit();
    bool TakesPointer() const;

    static inline std::uint32_t linksRevision_ = 0;
    Ref<MeshRenderer> rend_;
};

/// The tiles joined to `start` by links through tiles that `passable` lets by, `start` first, each once.
TileList GroundFrom(Ref<Tile> start, const std::function<bool(const Tile&)>& passable);

} // namespace sixfold
