/*
 * Turns pointer and controller input on a tile into game actions. The press handlers meet in
 * `Press`, which tries deployment first, then an order to the selected unit, and falls back to
 * `ManualSelect`. Hovering and the secondary button feed the info boxes and leave the selection
 * alone. Much of the outcome hangs on shared state in `GridManager`, `GameControlQN` and
 * `UnitControl`, above all `targetTileSelectMode`, in which a press picks a target instead of
 * giving an order.
 */
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "game/battle/collectible_qn.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/frontend/audio_manager.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

bool MaySwitchUnits() {
    return GameControlQN::AllowUnitSwitching() && GameControlQN::GetMoveOrder() == MoveOrder::Free &&
           GameControlQN::GetTurnMode() != TurnMode::SingleUnitPerTurn;
}

} // namespace

void Tile::OnTouchMouseDown() {
    Log::Debug("OnMouseDown Activated");
    Press(true);
}

void Tile::OnClickUnitButton() { Press(true); }

void Tile::OnTouchMouseDownNoUICheck() { Press(false); }

void Tile::Press(bool withSound) {
    if (GameControlQN::IsUnitPlacementState()) {
        PlaceUnit();
        return;
    }
    // With one unit per turn the check is skipped; in the other modes a press outside the player's
    // turn does nothing.
    if (GameControlQN::GetTurnMode() != TurnMode::SingleUnitPerTurn && !GameControlQN::IsPlayerTurn()) return;

    GridManager::instance->highlightedTile = this;
    if (const Ref<UIWidgets> hub = UIWidgets::instance) {
        hub->ShowTileStatEffectsButton();
        if (withSound && !(unit && unit->IsOfPlayerFaction())) AudioManager::PlaySound(hub->tileClickSound);
    }
    // The highlight and the button above come before this test, so a press on an unwalkable tile,
    // or during an action, still updates them.
    if (GameControlQN::IsActionInProgress() || !TakesPointer()) return;

    const Ref<UnitQN> selected = UnitControl::selectedUnit;
    const bool isOrder = walkableToSelected || attackableToSelected;
    // The selected unit is checked for null here because `CommandSelectedUnit` uses it unchecked.
    if (isOrder && selected && selected->IsControllable() && !GridManager::targetTileSelectMode) CommandSelectedUnit();
    else ManualSelect();
}

void Tile::CommandSelectedUnit() {
    // Attack goes first, so a tile flagged for both is attacked while a unit stands on it. Without
    // a unit it falls through to the move.
    if (attackableToSelected && unit) UnitControl::selectedUnit->Attack(unit);
    else if (walkableToSelected) UnitControl::selectedUnit->Move(this, false);
    else Log::Warning("error");
}

bool Tile::TakesPointer() const { return walkable || GridManager::targetTileSelectMode; }

void Tile::Select() {
    // Stricter than `TakesPointer`: even while a target is being picked, an unwalkable tile is not
    // selected.
    if (walkable) GridManager::Select(this);
}

void Tile::ManualSelect() {
    // Picking a target skips the switching rules, and the tile may be empty. Otherwise there must
    // be a unit here to switch to.
    if (!GridManager::targetTileSelectMode) {
        if (!unit || !MaySwitchUnits()) return;
        if (GameControlQN::GetTurnMode() == TurnMode::FactionSingleUnitPerTurnAll && unit->MovedForTheRound()) {
            Log::Debug("unit has been moved");
            return;
        }
    }
    Select();
}

void Tile::PlaceUnit() {
    if (!openForPlacement) {
        GameControlQN::DisplayMessage("Invalid position");
        return;
    }
    const int deploying = UnitControl::GetPlayerUnitsBeingPlaced()->factionID;
    // Pressing an empty tile of the deploying faction places a unit, and pressing one of that
    // faction's units takes it off again. In the remaining cases, such as another faction's unit,
    // nothing happens.
    if (!unit && placementID == deploying) UnitControl::PlaceUnitAt(this);
    else if (unit && unit->factionID == deploying) UnitControl::RemoveUnit(unit);
}

void Tile::OnTouchMouseEnter() {
    if (!GridManager::IsHoverAllowed()) return;
    if (!TakesPointer()) {
        Log::Debug("Tile is not walkable");
        return;
    }
    GridManager::OnHoverEnter(this);
    if (unit) UnitControl::hoveredUnit = unit;
    const bool hasNews = unit || (collectible && !collectible->isHidden) || HasModifiers();
    if (hasNews && UIWidgets::instance) UIWidgets::instance->ShowTileHoverBox(this);
}

void Tile::OnTouchMouseExit() {
    if (!GridManager::IsHoverAllowed()) return;
    GridManager::OnHoverExit();
    if (!TakesPointer()) return;
    // Reapplies the look of the current state, so a tile marked walkable goes back to that and not
    // to the plain look.
    SetToDefaultMat();
    // Whatever the box was about may have died or been taken since, so it goes without asking the tile.
    UnitControl::hoveredUnit = nullptr;
    if (UIWidgets::instance) UIWidgets::instance->HideTileHoverBox();
}

void Tile::OnRightClick() {
    if (!GameControlQN::IsCursorOnUI(Input::MousePosition())) OnRightClickIgnoreUI();
}

void Tile::OnRightClickIgnoreUI() {
    if (GridManager::targetTileSelectMode || !GridManager::IsHoverAllowed()) return;
    if (unit) {
        onShowUnitInfoE.Raise(this);
    } else if (const Ref<UIWidgets> hub = UIWidgets::instance) {
        hub->ShowTileStatEffectsButton();
        GridManager::instance->highlightedTile = this;
        hub->ShowTileEffectsWindow();
    }
}

void Tile::ShowTileStatEffects() {
    if (UIWidgets::instance) UIWidgets::instance->ShowTileEffectsWindow();
    else Log::Warning("Error 999 - UIWidgets is null");
}

void Tile::HideTileStatEffects() {
    if (UIWidgets::instance) UIWidgets::instance->HideTileEffectsWindow();
    else Log::Warning("Error 999 - UIWidgets is null when trying to hide Tile Select");
}

void Tile::ActivateExit() const {
    if (isExitTile) Log::Info("Tile Exit Activated! - Should highlight the cell as being active");
}

} // namespace sixfold
