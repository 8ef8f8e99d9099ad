/*
 * Turns a tile into real taps on the screen, panning the camera with key presses until the tile
 * can be hit. PressTile decides how many touches are needed, TouchTile makes one, and AimAtTile
 * alternates between looking for a usable point and panning.
 */
#include "playtest/board_touch.h"

#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "game/battle/game_control_qn.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"

#include <fmt/format.h>

namespace sixfold {
namespace {

/// The middle of the tile first, then around it; in tile widths.
constexpr Vec3 kAimingSpots[] = {{0, 0, 0}, {0.3F, 0, 0}, {-0.3F, 0, 0}, {0, 0, 0.3F}, {0, 0, -0.3F}};
/// As a share of the screen.
constexpr float kNearMiddle = 0.05F;
constexpr int kFramesPerPan = 4;
constexpr int kMostPans = 150;

std::optional<Vec2> PointOnTile(Ref<Tile> tile) {
    const Rect screen{0, 0, Screen::Size().x, Screen::Size().y};
    if (!Camera::Main()) return std::nullopt;
    for (const Vec3 spot : kAimingSpots) {
        const Vec3 projected = Camera::Main()->WorldToScreenPoint(tile->pos + spot * GridManager::GetTileSize());
        const Vec2 point{projected.x, projected.y};
        // Rejects points behind the camera, off the screen or under the interface. The hit test
        // below then makes sure that the tap lands on this tile and not on one in front of it.
        if (projected.z <= 0 || !screen.Contains(point) || GameControlQN::IsCursorOnUI(point)) continue;
        if (GameControlQN::TileAtScreenPoint(point) == tile) return point;
    }
    return std::nullopt;
}

/// Moves the tile a little towards the middle of the screen.
void PanTowards(Player& player, Ref<Tile> tile) {
    if (!Camera::Main()) {
        player.Step(kFramesPerPan);
        return;
    }
    const Vec3 projected = Camera::Main()->WorldToScreenPoint(tile->pos);
    const Vec2 offset{projected.x / Screen::Size().x - 0.5F, projected.y / Screen::Size().y - 0.5F};
    // Both ways at once: the camera's bounds may stop either.
    std::vector<Key> keys;
    // A tile behind the camera has no usable offset, so S alone is pressed for it.
    if (projected.z <= 0 || std::abs(offset.y) > kNearMiddle)
        keys.push_back(offset.y > 0 && projected.z > 0 ? Key::W : Key::S);
    // A tile at 0.7 of the width is 0.2 off the middle and calls for D; one at 0.53 is near enough
    // for no key.
    if (projected.z > 0 && std::abs(offset.x) > kNearMiddle) keys.push_back(offset.x > 0 ? Key::D : Key::A);
    for (const Key key : keys) player.Send(KeyEvent{key, true});
    player.Step(kFramesPerPan);
    for (const Key key : keys) player.Send(KeyEvent{key, false});
}

} // namespace

Vec2 AimAtTile(Player& player, Ref<Tile> tile) {
    for (int pans = 0; pans < kMostPans; ++pans) {
        if (const std::optional<Vec2> point = PointOnTile(tile)) return *point;
        PanTowards(player, tile);
    }
    // Reached after 150 pans of 4 frames each, 600 frames in all.
    throw PlayFailure(fmt::format("the tile {},{} cannot be reached", tile->column, tile->row));
}

void TouchTile(Player& player, Ref<Tile> tile) {
    player.Note(fmt::format("tile {} {}", tile->column, tile->row));
    player.Tap(AimAtTile(player, tile));
}

void PressTile(Player& player, Ref<Tile> tile) {
    const bool selectsHero =
        tile->unit && tile->unit->factionID == kHeroFactionID && !GridManager::targetTileSelectMode;
    // Unless the touch selects a hero, a tile needs two: the first makes it the last one touched,
    // the second acts on it. When it already is the last one touched, a single touch is enough.
    if (!selectsHero && GameControlQN::GetLastTileTouched() != tile) TouchTile(player, tile);
    TouchTile(player, tile);
}

} // namespace sixfold
