/*
 * Keeps what stands on a tile, whether it can be walked on, and how it looks. `SetState` picks the
 * material for a state, and the `SetTo...` methods change `walkable` and `openForPlacement` along
 * with it. A tile in its default state is drawn only if the full grid option is on, so both
 * `OnStart` and `SetState` consult that option. The renderer is optional: the rules of the board
 * work without one.
 */
#include "game/grid/tile.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/data/schema.h"
#include "engine/render/mesh_renderer.h"
#include "game/battle/collectible_qn.h"
#include "game/battle/game_control_qn.h"
#include "game/frontend/option_keys.h"
#include "game/grid/grid_manager.h"
#include "game/grid/layer_manager.h"
#include "game/grid/obstacle.h"
#include "game/grid/utility.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

const RegisterComponents<Tile> registered;

struct StateLook {
    Asset<Material> Tile::*material;
    /// Tells the states apart in the log when there is no renderer to show them.
    int logNumber;
};

/// In the order of `TileState`.
constexpr std::array<StateLook, 6> kStateLooks{{
    {&Tile::matNormal, 1},
    {&Tile::matNormal, 2},
    {&Tile::matWalkable, 3},
    {&Tile::matHostile, 4},
    {&Tile::matAbilityRange, 5},
    {&Tile::matWalkableWithAttack, 3},
}};

} // namespace

void Tile::Describe(Schema<Tile>& schema) {
    schema.Field("type", &Tile::type)
        .Field("walkable", &Tile::walkable)
        .Field("unit", &Tile::unit)
        .Field("obstacle", &Tile::obstacle)
        .Field("collectible", &Tile::collectible)
        .Field("neighbours", &Tile::neighbours)
        .Field("openForPlacement", &Tile::openForPlacement)
        .Field("placementID", &Tile::placementID)
        .Field("isExitTile", &Tile::isExitTile)
        .Field("isPatrolEntryTile", &Tile::isPatrolEntryTile)
        .Field("targetEffect", &Tile::targetEffect)
        .Field("matNormal", &Tile::matNormal)
        .Field("matWalkable", &Tile::matWalkable)
        .Field("matUnwalkable", &Tile::matUnwalkable)
        .Field("matHostile", &Tile::matHostile)
        .Field("matAbilityRange", &Tile::matAbilityRange)
        .Field("matWalkableWithAttack", &Tile::matWalkableWithAttack)
        .Handler("OnClickUnitButton", &Tile::OnClickUnitButton)
        .Handler("ShowTileStatEffects", &Tile::ShowTileStatEffects)
        .Handler("HideTileStatEffects", &Tile::HideTileStatEffects)
        .Handler("ActivateExit", &Tile::ActivateExit);
}

void Tile::OnStart() {
    object().layer = LayerManager::tile;
    // Kept for `AngleTo`, which measures from this copy and not from the object's present
    // position.
    pos = object().Position();
    if (walkable && GameControlQN::instance && GameControlQN::EnableCover()) InitCover();
    if (unit) unit->occupiedTile = this;

    if (!rend()) return;
    if (!walkable) rend_->SetMaterial(matUnwalkable);
    if (state == TileState::Default && !options::kFullGrid.IsOn()) rend_->SetEnabled(false);
    options::onSavedE.Subscribe(this, [this] {
        // Tiles in another state are left out, since `SetState` shows them whatever the option
        // says.
        if (walkable && state == TileState::Default) rend_->SetEnabled(options::kFullGrid.IsOn());
    });
}

Ref<MeshRenderer> Tile::rend() {
    // Looked up on first use, because tiles can be changed before their `OnStart`, for instance
    // when an obstacle is placed.
    if (!rend_) rend_ = Get<MeshRenderer>();
    return rend_;
}

void Tile::SetState(TileState ts) {
    // Switched off before any early return, so a tile that has become unwalkable does not keep its
    // target marker.
    if (targetEffect) targetEffect->SetActive(false);
    if (!walkable) return;
    state = ts;

    const StateLook& look = kStateLooks.at(static_cast<std::size_t>(ts));
    // The new state is already stored, so a missing material affects only the look.
    if (!(this->*look.material)) return;
    if (!rend()) {
        Log::Warning(fmt::format("Null Reference {} caught on Tile.SetState()", look.logNumber));
        return;
    }
    rend_->SetMaterial(this->*look.material);
    rend_->SetEnabled(ts != TileState::Default || options::kFullGrid.IsOn());
    if (ts == TileState::Hostile && targetEffect) targetEffect->SetActive(true);
}

void Tile::SetToDefault() {
    // Has to come first: `SetState` ignores a tile that is not walkable.
    walkable = true;
    SetState(TileState::Default);
    openForPlacement = false;
    UpdateDoor();
}

void Tile::SetToWalkable() {
    walkable = true;
    SetState(TileState::Walkable);
    // `SetState` returns early if `matWalkable` is missing; this shows the tile even then.
    if (rend()) rend_->SetEnabled(true);
    openForPlacement = true;
}

// `flag` says whether the tile stays visible. `state` is left as it was, and a later
// `SetToDefault` resets it.
void Tile::SetToUnwalkable(bool flag) {
    walkable = false;
    openForPlacement = false;
    UpdateDoor();
    if (!rend()) return;
    rend_->SetMaterial(matUnwalkable);
    rend_->SetEnabled(flag);
}

void Tile::SetUnit(Ref<UnitQN> newUnit) {
    unit = newUnit;
    // Stepping onto a pick-up takes it at once if the unit is able to. A null unit just empties
    // the tile.
    if (unit && collectible && collectible->CanBeTakenBy(unit)) collectible->Trigger(unit);
}

void Tile::ClearUnit() {
    unit = nullptr;
    SetState(TileState::Default);
    // The hostile indicator needs clearing only if the tile was marked as a target for the
    // selected unit.
    if (!attackableToSelected) return;
    GridManager::ClearIndicatorH(this);
    attackableToSelected = false;
}

float Tile::AngleTo(Vec3 point) const { return Utility::VectorToAngle(point - pos); }

} // namespace sixfold
