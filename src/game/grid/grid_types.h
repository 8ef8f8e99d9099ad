#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace sixfold {

class Tile;
using TileList = std::vector<Ref<Tile>>;

enum class TileType { Hex, Square };

/// A tile's highlight. `WalkableWithAttack` marks the reachable tiles from which no attack can be paid any more.
enum class TileState { Default, Selected, Walkable, Hostile, AbilityRange, WalkableWithAttack };

/// From weakest to strongest.
enum class CoverType { None, BlockHalf, BlockFull };

/// Where a tile stands in the running path search.
enum class ListState { Unassigned, Open, Close };

/// Where cover shields wait, far off the board, while they are not shown.
inline constexpr Vec3 kShieldParking{50000, 50000, 50000};

constexpr int SideCount(TileType type) { return type == TileType::Hex ? 6 : 4; }

/// The angle that one side of a tile spans, in degrees.
constexpr float SideWidth(TileType type) { return 360.0F / static_cast<float>(SideCount(type)); }

/// The direction through the middle of a side: a hex has a corner at 0 degrees, a square a side.
constexpr float SideAngle(TileType type, int side) {
    return SideWidth(type) * (static_cast<float>(side) + (type == TileType::Hex ? 0.5F : 0));
}

/// From the centre of a tile that is 1 across to the corner at which a side begins, going counter-clockwise.
inline Vec3 CornerBefore(TileType type, int side) {
    const float halfSide = SideWidth(type) / 2 * kDegToRad;
    const float radians = SideAngle(type, side) * kDegToRad - halfSide;
    return Vec3{std::cos(radians), 0, std::sin(radians)} / (2 * std::cos(halfSide));
}

} // namespace sixfold
