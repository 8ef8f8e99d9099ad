/*
 * Keeps the markers and cover shields that show selection, cursor, targets and cover on the board.
 * InitIndicator and InitCoverOverlays make them, and the other functions only move them: onto a
 * tile to show them, far above the board to hide them. Hostile markers are paired with
 * `hostileList` by index, so that list has to be filled before PlaceIndicatorH runs. A missing
 * marker template is tolerated, and that marker is then simply not shown.
 */
#include "engine/core/lists.h"
#include "engine/core/scenes.h"
#include "engine/render/particle_system.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"

namespace sixfold {
namespace {

// Markers are never hidden; they wait far above the board.
constexpr Vec3 kMarkerParking{0, 9999, 0};
constexpr Vec3 kSelectionParking{0, 99999, 0};
/// Where cover shields are made; once shown they are parked at `kShieldParking`.
constexpr Vec3 kShieldMade{0, 50000, 0};

/// Hostile markers beyond one for each unit on the board: for the party, patrols and the summoned.
constexpr int kSpareHostileMarkers = 18;
constexpr float kSquareMarkerScale = 0.85F;
/// Of the grid size.
constexpr float kShieldScale = 0.06F;

/// A parked copy of the board's own marker template, or null when there is none.
Ref<Object> MakeMarker(const GridManager& grid, const std::string& purpose) {
    const bool isHex = grid.type == TileType::Hex;
    // On a hex board the purpose "Select" leads to "ScenePrefab/HexIndicators/HexIndicatorSelect".
    const std::string family = isHex ? "HexIndicators/HexIndicator" : "SquareIndicators/SqIndicator";
    const Ref<Object> source = Templates::Find("ScenePrefab/" + family + purpose);
    if (!source) return nullptr;
    const Ref<Object> marker = Instantiate(source, kMarkerParking);
    if (const Ref<ParticleSystem> particles = marker->Get<ParticleSystem>()) {
        // Fits the copy to the spacing of the tiles: with a spacing of 2.5 the template's start
        // size is multiplied by 2.5 on a hex board and by 2.125 on a square one.
        particles->startSize *= GridManager::GetTileSize() * (isHex ? 1 : kSquareMarkerScale);
    }
    return marker;
}

} // namespace

void GridManager::InitIndicator() {
    // A marker that is already set is kept, so one assigned in the scene takes precedence over the
    // template.
    if (!indicatorSelect) indicatorSelect = MakeMarker(*this, "Select");
    if (!indicatorCursor) indicatorCursor = MakeMarker(*this, "Cursor");
    if (!indicatorHostile) indicatorHostile = MakeMarker(*this, "Hostile");
    if (!indicatorHostile) return;

    // A marker assigned in the scene may stand anywhere, so it is parked before copies are made of
    // it.
    indicatorHostile->SetPosition(kMarkerParking);
    // With 12 units on the board this makes a pool of 30, the original being the first of them;
    // without a UnitControl it is 18.
    const int wanted = (UnitControl::instance ? UnitControl::GetAllUnitCount() : 0) + kSpareHostileMarkers;
    indicatorH = {indicatorHostile};
    while (Count(indicatorH) < wanted) indicatorH.push_back(Instantiate(indicatorHostile, indicatorHostile->Parent()));
}

void GridManager::InitCoverOverlays() {
    const float firstYaw = type == TileType::Hex ? 60 : 90;
    const auto makeShield = [&](std::string_view path, int side) {
        // The yaw is fixed here and only the position changes later, which is why each side needs
        // a shield of its own. On a hex board sides 0, 1 and 2 get 60, 0 and -60 degrees.
        const Quat upright = Quat::Euler(90, firstYaw - SideWidth(type) * static_cast<float>(side), 0);
        const Ref<Object> shield = Instantiate(Templates::Need(path), kShieldMade, upright);
        shield->SetLocalScale({gridSize * kShieldScale, 1, gridSize * kShieldScale});
        return shield;
    };
    // Both lists grow together, so that one index means the same side here, in a tile's `cover`
    // and in its `overlayPos`.
    for (int side = 0; side < SideCount(type); ++side) {
        coverOverlayFull.push_back(makeShield("ScenePrefab/OverlayShieldFull", side));
        coverOverlayHalf.push_back(makeShield("ScenePrefab/OverlayShieldHalf", side));
    }
}

void GridManager::MoveSelectionMarker(Ref<Tile> tile) {
    if (instance->indicatorSelect) instance->indicatorSelect->SetPosition(tile ? tile->pos : kSelectionParking);
}

void GridManager::PlaceIndicatorH() {
    // Targets beyond the size of the pool go without a marker. An entry that is skipped leaves its
    // marker where it was, so the markers should be parked beforehand, as ClearHostileList does.
    for (int i = 0; i < std::min(Count(hostileList), Count(instance->indicatorH)); ++i) {
        // Newcomers to the battle put their tiles on the list, friend or foe, in range or not.
        if (hostileList[i]->attackableToSelected) instance->indicatorH[i]->SetPosition(hostileList[i]->pos);
    }
}

void GridManager::ClearAllIndicatorH() {
    for (const Ref<Object> marker : instance->indicatorH) marker->SetPosition(kMarkerParking);
}

void GridManager::ClearIndicatorH(Ref<Tile> tile) {
    for (const Ref<Object> marker : instance->indicatorH) {
        // Finds the marker by where it stands, within half a tile of the centre, which is 1.25 for
        // a spacing of 2.5. Parked markers are much too far up to match.
        if (DistanceBetween(marker->Position(), tile->pos) < GetTileSize() / 2) marker->SetPosition(kMarkerParking);
    }
}

void GridManager::ShowCoverOverlay(const Tile& tile) {
    for (int side = 0; side < std::min(Count(tile.cover), Count(instance->coverOverlayFull)); ++side) {
        // The shield of an open side is not moved away here, so ResetCoverOverlay has to come
        // between two tiles.
        if (tile.cover[side] == CoverType::None) continue;
        const bool isFull = tile.cover[side] == CoverType::BlockFull;
        (isFull ? instance->coverOverlayFull : instance->coverOverlayHalf).at(side)->SetPosition(tile.overlayPos[side]);
    }
}

void GridManager::ResetCoverOverlay() {
    for (const Ref<Object> shield : instance->coverOverlayFull) shield->SetPosition(kShieldParking);
    for (const Ref<Object> shield : instance->coverOverlayHalf) shield->SetPosition(kShieldParking);
}

void GridManager::ShowPlaySelectParticle(Ref<Tile> tile) {
    const Ref<UIWidgets> hub = UIWidgets::instance;
    if (!hub || !hub->selectionParticleObj || hub->selectionParticles.empty()) return;
    // Moved before playing, so that the effect starts on the tile. The object is shared, so a new
    // press takes it away from the last tile.
    hub->selectionParticleObj->SetPosition(tile->pos);
    for (const Ref<ParticleSystem> particles : hub->selectionParticles) particles->Play();
}

} // namespace sixfold
