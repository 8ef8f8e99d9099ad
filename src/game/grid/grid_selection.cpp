/*
 * Carries the player's selection on the board: which unit is chosen, where it can walk, whom it
 * can attack and what hovering previews. Select drops the former selection, then fills
 * `hostileList` and `walkableList`, and marks the same tiles with flags that the hover code reads.
 * Clearing a list is what resets the flags of its tiles, so list and flags must change together.
 * In target mode presses and hovers go to the targeting functions instead.
 */
#include "engine/core/log.h"
#include "game/battle/equipment_manager.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

bool HoldsEnemyOf(const Tile& tile, const UnitQN& unit) {
    return tile.unit && UnitControl::AreHostile(unit.factionID, tile.unit->factionID);
}

bool IsSeenFrom(Ref<Tile> target, Ref<Tile> from) {
    // Needs a unit on `target`, so callers test HoldsEnemyOf first. A clear line is not enough;
    // the unit must also be visible to the player.
    return GridManager::IsInLOS(from, target) && target->unit->IsVisibleToPlayer();
}

/// How many tiles the unit may walk now, as far as its action points go.
int StepsLeft(const UnitQN& unit) {
    if (unit.moved || unit.IsStunned() || unit.movementDisabled > 0) return 0;
    const MovementAPCostRule rule = GameControlQN::MovementAPCostRule();
    // Here action points cap the walk: 3 points and a move range of 5 give 3 steps. With PerMove a
    // single point pays for the whole range, and under other rules points don't matter.
    if (rule == MovementAPCostRule::PerTile) return std::min(unit.AP, unit.GetUnitMoveRange());
    if (rule == MovementAPCostRule::PerMove && unit.AP < 1) return 0;
    return unit.GetUnitMoveRange();
}

void MarkWalkable(const TileList& tiles, TileState state) {
    for (const Ref<Tile> tile : tiles) {
        tile->SetWalkableToSelectedFlag();
        tile->SetState(state);
    }
}

/// Lights the further targets that `unit` would have after walking to `from`.
void PreviewTargets(const UnitQN& unit, Ref<Tile> from) {
    const int nearest = std::max(unit.GetAttackRangeMin(), 0);
    // A melee unit is given a reach of at least 1, so its neighbours are looked at even if its
    // range says 0.
    const int farthest = std::max(unit.GetAttackRangeMax(), unit.attackMode == AttackMode::Melee ? 1 : 0);
    for (const Ref<Tile> tile : GridManager::GetTilesWithinRange(from, nearest, farthest)) {
        // Enemies that can be attacked from where the unit stands are lit already and belong to
        // `hostileList`; only additional ones are listed here.
        if (tile->attackableToSelected || !HoldsEnemyOf(*tile, unit)) continue;
        const bool isHiddenByFog = GameControlQN::EnableFogOfWar() &&
                                   (GridManager::Distance(from, tile) > unit.GetUnitSight() || !IsSeenFrom(tile, from));
        if (isHiddenByFog) continue;
        GridManager::tempHostileTileList.push_back(tile);
        tile->SetState(TileState::Hostile);
    }
}

void SelectFirstHeroQuietly() {
    Log::Debug("ERROR 999 - UnitControl.SelectedUnit is Null");
    const UnitList heroes = UnitControl::GetAllUnitsOfFaction(kHeroFactionID);
    if (heroes.empty()) return;
    const Ref<UnitQN> hero = heroes.front();
    // Set before the click, so that whatever the click sets off already finds a selected unit.
    UnitControl::selectedUnit = hero;
    hero->playSelectSounds = false;
    hero->SimulateClickOnCharacter();
    hero->playSelectSounds = true;
}

} // namespace

void GridManager::Select(Ref<Tile> ht) {
    // Comes before the checks on the unit, because an ability's target may be a tile without one.
    if (targetTileSelectMode) {
        ConfirmTarget(ht);
        return;
    }
    const Ref<UnitQN> unit = ht ? ht->unit : nullptr;
    if (!unit || !GameControlQN::IsPlayerFaction(unit->factionID)) return;
    // With a unit already selected, only units of its own faction can take over; with none, the
    // press goes through.
    if (!UnitControl::selectedUnit) Log::Debug("Null Reference Thrown - Unit was null.");
    else if (UnitControl::selectedUnit->factionID != unit->factionID) return;

    // Works on the old `selectedTile`, so it has to run before the new one is stored.
    Deselect();
    instance->selectedTile = ht;
    ht->SetState(TileState::Selected);
    unit->Select();
    MoveSelectionMarker(ht);
    // A stunned unit stays selected and marked, but gets neither targets nor walkable tiles.
    if (unit->IsStunned()) return;
    ResetHostileList(ht);
    ResetWalkableList(ht);
    ResetCoverOverlay();
}

void GridManager::Deselect() {
    const Ref<Tile> tile = instance->selectedTile;
    // Without a selected tile nothing is done, so a second call in a row has no effect.
    if (!tile) return;
    ClearHoverPreview();
    ClearWalkableList();
    ClearHostileList();
    if (tile->unit) tile->unit->Deselect();
    tile->SetState(TileState::Default);
    instance->selectedTile = nullptr;
    MoveSelectionMarker(nullptr);
    ExitTargetTileSelectMode();
}

void GridManager::OnNextTurn() { Deselect(); }

void GridManager::RefreshSelection() {
    const Ref<Tile> tile = instance->selectedTile;
    if (!tile || !tile->unit || tile->unit->IsStunned() || targetTileSelectMode) return;
    // Both lists are emptied up front, since the two reset functions can return early and would
    // then leave old entries in place.
    ClearWalkableList();
    ClearHostileList();
    ResetHostileList(tile);
    ResetWalkableList(tile);
}

void GridManager::ResetHostileList(Ref<Tile> ht) {
    const Ref<UnitQN> unit = ht->unit;
    if (!unit || (GameControlQN::AttackAPCostRule() == AttackAPCostRule::PerAttack && unit->AP <= 0)) {
        ClearHostileList();
        return;
    }
    // Leaves `hostileList` as it is; Select and RefreshSelection have emptied it by then.
    if (unit->attacked || unit->attackDisabled > 0) return;

    for (const Ref<Tile> tile : GetTilesWithinRange(ht, unit->GetAttackRangeMin(), unit->GetAttackRangeMax())) {
        if (!HoldsEnemyOf(*tile, *unit)) continue;
        const bool isHiddenByFog =
            GameControlQN::EnableFogOfWar() && (Distance(tile, ht) >= unit->GetUnitSight() || !IsSeenFrom(tile, ht));
        if (isHiddenByFog) continue;
        tile->SetState(TileState::Hostile);
        // The flag lets PlaceIndicatorH put a marker here and tells ClearHoverPreview to leave the
        // tile lit.
        tile->attackableToSelected = true;
        hostileList.push_back(tile);
    }
    // Runs after the loop because markers are matched to the finished list by index.
    PlaceIndicatorH();
}

void GridManager::ResetWalkableList(Ref<Tile> ht) {
    const Ref<UnitQN> unit = ht->unit;
    if (unit && unit->attacked && !GameControlQN::AllowMovementAfterAttack()) return;
    ClearWalkableList();
    const int steps = unit ? StepsLeft(*unit) : 0;
    if (steps <= 0) return;

    walkableList = GetWalkableTilesWithinRange(ht, steps);
    if (GameControlQN::instance->battleMode != 1) {
        MarkWalkable(walkableList, TileState::Walkable);
        return;
    }
    // Starts from the same tile with no more steps, so this list is part of `walkableList`. The
    // wider list is painted first and the inner tiles over it: with 6 steps, 3 of them leaving an
    // attack, the nearer tiles end as Walkable and the further ones as WalkableWithAttack.
    walkableListWithAttack = GetWalkableTilesWithinRange(ht, std::min(steps, unit->GetUnitMoveRangeWithAttack()));
    MarkWalkable(walkableList, TileState::WalkableWithAttack);
    MarkWalkable(walkableListWithAttack, TileState::Walkable);
}

void GridManager::ClearWalkableList() {
    // The list is emptied before the loop starts, so anything that SetState sets off sees no stale
    // entries.
    for (const Ref<Tile> tile : std::exchange(walkableList, {})) {
        tile->SetState(TileState::Default);
        tile->walkableToSelected = false;
    }
    // Its tiles are also on `walkableList`, so their state and flag have been reset above.
    walkableListWithAttack.clear();
}

void GridManager::ClearHostileList() {
    ClearAllIndicatorH();
    for (const Ref<Tile> tile : std::exchange(hostileList, {})) {
        tile->SetState(TileState::Default);
        tile->attackableToSelected = false;
    }
}

bool GridManager::IsHoverAllowed() {
    const Ref<EquipmentManager> equipment = GameControlQN::instance->equipMgr;
    // A missing equipment manager counts as not loaded yet.
    return equipment && equipment->invenLoaded;
}

void GridManager::OnHoverEnter(Ref<Tile> tile) {
    if (instance->indicatorCursor) instance->indicatorCursor->SetPosition(tile->pos);
    instance->highlightedTile = tile;
    // The cursor and `highlightedTile` follow the mouse in target mode too, but the hover event is
    // not raised.
    if (targetTileSelectMode) {
        OnHoverTargetTileSelect(tile);
        return;
    }

    if (const Ref<UnitQN> selected = UnitControl::selectedUnit) {
        if (tile->walkableToSelected && selected->IsControllable()) {
            ShowCoverOverlay(*tile);
            // A unit that has attacked has no further attack to preview, though cover is still
            // shown.
            if (!selected->attacked) PreviewTargets(*selected, tile);
        }
        ShowEnemyButtonFor(*tile);
    } else {
        SelectFirstHeroQuietly();
    }
    onHoverTileEnterE.Raise(tile);
}

void GridManager::ShowEnemyButtonFor(const Tile& tile) {
    if (tile.unit) Log::Debug("Reached A tile with another unit on it");
    const bool isOther = tile.unit && !tile.unit->IsOfPlayerFaction();
    // Returns before anything changes, so neither the button nor `selectedEnemyUnit` gives away an
    // enemy the player can't see.
    if (isOther && !tile.unit->IsVisibleToPlayer()) return;
    // An empty tile or one with a player's unit clears the choice, and the button is hidden below.
    instance->selectedEnemyUnit = isOther ? tile.unit : nullptr;

    const Ref<UIWidgets> hub = UIWidgets::instance;
    if (!hub) return;
    if (isOther) {
        hub->ShowEnemyStatButton();
        hub->RefreshEnemyStatButton();
    } else {
        hub->HideEnemyStatButton();
    }
}

void GridManager::OnHoverExit() {
    if (!IsHoverAllowed()) return;
    if (targetTileSelectMode) {
        OnHoverTargetTileExit();
        return;
    }
    ClearHoverPreview();
    onHoverTileExitE.Raise();
}

void GridManager::ClearHoverPreview() {
    ResetCoverOverlay();
    for (const Ref<Tile> tile : std::exchange(tempHostileTileList, {})) {
        // A tile without a renderer is logged and skipped. One that is also on `hostileList` keeps
        // its Hostile state, because the unit can attack it from where it stands.
        if (!tile->rend()) Log::Warning("Error 999 - Rend is Null on Tile");
        else if (!tile->attackableToSelected) tile->SetState(TileState::Default);
    }
}

} // namespace sixfold
