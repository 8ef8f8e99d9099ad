/*
 * Works out how well a tile is sheltered on each side and turns that into a bonus against an
 * attacker's hit chance. `FindCover` casts a ray to each adjacent tile and stores what it meets by
 * side; `CoverFacing` later finds the side for a given point through the same `FacingOf`, so
 * storing and asking number the sides alike. Until `InitCover` has run and its frame has passed,
 * the list is too short and queries answer `None`. A door empties and rebuilds the lists of the
 * tiles around it.
 */
#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/grid/grid_manager.h"
#include "game/grid/layer_manager.h"
#include "game/grid/obstacle.h"
#include "game/grid/tile.h"

namespace sixfold {
namespace {

// Where a shield hangs over the edge of a tile, in tile sizes.
constexpr float kShieldReach = 0.475F;
constexpr float kShieldHeight = 0.3F;

/// The side that a direction points through. At a corner `isCorner` is set, and the side before it counts too.
struct Facing {
    int side = 0;
    bool isCorner = false;
};

/// A hex's first side begins at 0 degrees; a square's is centred on it.
Facing FacingOf(float angle, TileType type) {
    const float width = SideWidth(type);
    const float fromFirstCorner = type == TileType::Square ? angle + width / 2 : angle;
    // A square's 45 degrees becomes 90 after the half-width shift: side 1 with no remainder, so a
    // corner shared with side 0. At 350 it becomes 395, whose quotient 4 the modulo wraps back to
    // side 0.
    return {static_cast<int>(fromFirstCorner / width) % SideCount(type), std::fmod(fromFirstCorner, width) == 0};
}

Ref<Obstacle> NearestObstacle(Vec3 from, Vec3 to) {
    const Ray ray{from, (to - from).Normalized()};
    const auto hit = Physics::Raycast(ray, DistanceBetween(from, to), MaskOf(LayerManager::obstacle));
    return hit ? hit->collider->Get<Obstacle>() : nullptr;
}

} // namespace

void Tile::InitCover() { StartRoutine(DoInitCover()); }

Routine Tile::DoInitCover() {
    co_await NextFrame();
    if (type == TileType::Hex) InitCoverHex();
    else InitCoverSquare();
}

void Tile::FindCover(TileType shape) {
    if (Count(cover) != SideCount(shape)) {
        cover.assign(SideCount(shape), CoverType::None);
        overlayPos.assign(SideCount(shape), kShieldParking);
    }

    // Tiles behind walls are no longer neighbours, yet the wall in between can give cover, so they
    // are looked at too.
    TileList adjacent = neighbours;
    adjacent.insert(adjacent.end(), disconnectedNeighbour.begin(), disconnectedNeighbour.end());
    for (const Ref<Tile> other : adjacent) {
        const Facing facing = FacingOf(AngleTo(other->pos), shape);
        const int side = facing.isCorner ? 0 : facing.side;
        const Vec3 offset = (other->pos - pos).Normalized() * kShieldReach + kUp * kShieldHeight;
        overlayPos.at(side) = pos + offset * GridManager::GetTileSize();
        // A side with nothing in the way keeps its old value, so a fresh result needs the list
        // emptied first, as `UpdateDoor` does.
        if (const Ref<Obstacle> between = NearestObstacle(pos, other->pos)) cover.at(side) = between->coverType;
    }
}

void Tile::UpdateDoor() {
    if (!shutDoor) return;
    shutDoor->object().SetActive(!walkable);
    for (const Ref<Tile> tile : GridManager::GetAllNeighbouringTile(this)) {
        tile->cover.clear();
        if (tile->walkable && GameControlQN::EnableCover()) tile->InitCover();
    }
}

CoverType Tile::CoverFacing(Vec3 point, TileType shape) const {
    const int sides = SideCount(shape);
    if (Count(cover) < sides) {
        Log::Debug("error getting cover, cover value not setup properly");
        return CoverType::None;
    }
    const float angle = AngleTo(point);
    // `FacingOf` casts the angle to int, which is undefined for NaN.
    if (std::isnan(angle)) {
        Log::Warning("error getting cover, angle exceed 360");
        return CoverType::None;
    }
    const Facing facing = FacingOf(angle, shape);
    const CoverType faced = cover.at(facing.side);
    // Adding `sides - 1` steps back one side without going negative: from side 0 of a hex, (0 + 6
    // - 1) % 6 gives 5.
    return facing.isCorner ? std::max(faced, cover.at((facing.side + sides - 1) % sides)) : faced;
}

float Tile::CoverBonus(const Tile& attackerTile, TileType shape) const {
    const CoverType faced = CoverFacing(attackerTile.pos, shape);
    if (faced == CoverType::BlockFull) return GameControlQN::GetCoverFull();
    // Full cover has already returned, so an enemy close by cancels half cover alone, and on a hex
    // alone.
    if (faced == CoverType::None || (shape == TileType::Hex && IsHalfCoverCancelled())) return 0;
    return GameControlQN::GetCoverHalf();
}

/// On a hex board nobody can keep low with an enemy at arm's length.
bool Tile::IsHalfCoverCancelled() const {
    if (!unit) {
        Log::Debug("Target tile unit is null");
        return false;
    }
    Log::Debug("Target Tile Number: " + object().name);
    const bool isEngaged = !UnitControl::GetAllHostilesWithinDistance(unit, 1, false).empty();
    Log::Debug(isEngaged ? "Enemies nearby are more than zero" : "Enemies nearby are zero");
    return isEngaged;
}

bool Tile::GotCover() const {
    return std::ranges::any_of(cover, [](CoverType side) { return side != CoverType::None; });
}

} // namespace sixfold
