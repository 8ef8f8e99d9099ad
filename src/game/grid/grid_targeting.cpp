/*
 * Runs the mode in which a target for an ability is picked. SetTargetTileSelectMode stores the
 * ability and its source tile and shows the range or a first aim, hovering previews the area, and
 * ConfirmTarget checks the choice, leaves the mode and hands the target to the caster. These steps
 * share currentUAB, uABScrTile, tilesInAbilityRange and currentAOETileGroup, so hovering and
 * confirming need the mode to be entered first. Leaving it brings back the highlights of the
 * selected unit's moves and targets.
 */
#include "engine/core/lists.h"
#include "engine/core/random.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

void SetAll(const TileList& tiles, TileState state) {
    for (const Ref<Tile> tile : tiles) tile->SetState(state);
}

/// Why an ability without an area cannot be used on this tile; empty when it can.
std::string RefusalOf(const UnitAbility& ability, const UnitQN& caster, const Tile& tile) {
    if (ability.targetType == AbilityTargetType::AllTile) return "";
    if (ability.targetType == AbilityTargetType::EmptyTile) {
        // The first effect decides whether the ability drops an item, which needs a tile free of
        // items as well as of units.
        const bool leavesItem =
            !ability.effectAttrs.empty() && ability.effectAttrs.front().type == EffectAttrType::SpawnCollectible;
        if (tile.unit) return "Tile is occupied!";
        return leavesItem && tile.collectible ? "Tile has an item on it already" : "";
    }
    if (!tile.unit) return "No target!";
    const bool isHostile = UnitControl::AreHostile(caster.factionID, tile.unit->factionID);
    if (ability.targetType == AbilityTargetType::Friendly && isHostile) return "Target is hostile!";
    if (ability.targetType == AbilityTargetType::Hostile && !isHostile) return "Target is friendly!";
    return "";
}

void MarkAbilityRange(const UnitAbility& ability, Ref<Tile> from) {
    for (const Ref<Tile> tile : GridManager::GetTilesWithinRange(from, ability.range)) {
        if (!tile->walkable || (ability.targetType == AbilityTargetType::AllTile && tile->unit)) continue;
        if (!GridManager::IsInLOS(tile, from)) continue;
        // Remembered so that leaving a hover can bring this highlight back and ClearTargetPreview
        // can remove it.
        GridManager::tilesInAbilityRange.push_back(tile);
        tile->SetState(TileState::AbilityRange);
    }
}

/// Leaves the cursor on a tile next to the caster, so that a controller can confirm at once.
void AimInAnyDirection(Ref<Tile> from) {
    // With no walkable tile beside the caster a blocked neighbour will do, since the tile just
    // gives a direction.
    TileList around = GridManager::GetWalkableTilesWithinRange(from, 1);
    if (around.empty()) around = GridManager::GetAllNeighbouringTile(from);
    const Ref<Tile> aim = Random::Pick(around);
    aim->OnTouchMouseEnter();
    aim->OnTouchMouseExit();
}

} // namespace

bool GridManager::AbilityReaches(const UnitAbility& ability, Ref<Tile> from, Ref<Tile> target) {
    // The range is inclusive: at range 3 a tile 3 away passes if it is in sight.
    return Distance(target, from) <= ability.range && IsInLOS(target, from);
}

TileList GridManager::AbilityArea(const UnitAbility& ability, Ref<Tile> from, Ref<Tile> aim) {
    if (ability.targetArea == TargetArea::Default) {
        TileList area = GetAOETile(aim, ability.aoeRange);
        // The aimed tile is added here, so this kind of area is never empty.
        area.push_back(aim);
        return area;
    }
    // A cone on a square board falls through to the line below.
    if (ability.targetArea == TargetArea::Cone && instance->type == TileType::Hex) {
        return GetTileInCone60(from, aim, ability.range, ability.canAffectNonLOS);
    }
    return GetTileInLine(from, aim, ability.range, ability.canAffectNonLOS);
}

void GridManager::SetTargetTileSelectMode(Ref<Tile> tile, std::shared_ptr<UnitAbility> uAB) {
    if (UIWidgets::instance) UIWidgets::instance->ShowAbilityCancelButton();
    ClearHoverPreview();
    ClearTargetPreview();
    targetTileSelectMode = true;
    currentUAB = std::move(uAB);
    uABScrTile = tile;

    // The lists themselves stay filled, because ExitTargetTileSelectMode needs them to bring the
    // highlights back.
    SetAll(walkableList, TileState::Default);
    SetAll(hostileList, TileState::Default);
    if (currentUAB->targetArea == TargetArea::Default) MarkAbilityRange(*currentUAB, tile);
    else AimInAnyDirection(tile);
}

void GridManager::ExitTargetTileSelectMode() {
    if (UIWidgets::instance && !UIWidgets::instance->isShopScreen) UIWidgets::instance->HideAbilityCancelButton();
    targetTileSelectMode = false;
    currentUAB = nullptr;
    // Comes before the highlights are restored: a tile can be both in the preview and in
    // walkableList, and would otherwise end as Default.
    ClearTargetPreview();

    if (!UnitControl::selectedUnit) return;
    SetAll(walkableList, TileState::Walkable);
    for (const Ref<Tile> tile : hostileList) {
        if (tile->attackableToSelected) tile->SetState(TileState::Hostile);
    }
}

void GridManager::ClearTargetPreview() {
    SetAll(std::exchange(currentAOETileGroup, {}), TileState::Default);
    SetAll(std::exchange(tilesInAbilityRange, {}), TileState::Default);
}

void GridManager::OnHoverTargetTileSelect(Ref<Tile> root) {
    if (!AbilityReaches(*currentUAB, uABScrTile, root)) return;
    // Must run before the list is replaced, or tiles of the old area would keep their colour. For
    // an aim out of reach the old preview simply stays.
    OnHoverTargetTileExit();
    currentAOETileGroup = AbilityArea(*currentUAB, uABScrTile, root);
    SetAll(currentAOETileGroup, currentUAB->IsHelpful() ? TileState::Walkable : TileState::Hostile);
}

void GridManager::OnHoverTargetTileExit() {
    for (const Ref<Tile> tile : currentAOETileGroup) {
        // With tiles A to C in range and an area of C and D, C goes back to AbilityRange and D to
        // Default.
        tile->SetState(Contains(tilesInAbilityRange, tile) ? TileState::AbilityRange : TileState::Default);
    }
}

void GridManager::ConfirmTarget(Ref<Tile> ht) {
    const Ref<UnitQN> caster = UnitControl::selectedUnit;
    const Ref<Tile> from = instance->selectedTile;
    if (!ht || !from || !caster) {
        GameControlQN::DisplayMessage("Input Error - Reselect character and try again");
        if (caster) ht = caster->occupiedTile;
        else GameControlQN::DisplayMessage("Error - selected Unit is Null");
        if (!from) GameControlQN::DisplayMessage("Error - selected Tile is Null");
    }
    const UnitAbility& ability = *currentUAB;
    if (!caster || !AbilityReaches(ability, from, ht)) {
        GameControlQN::DisplayMessage("Out Of Range");
        return;
    }

    // The mode is left first: the caster may select its tile again at once, which must not count as another target.
    if (ability.targetArea != TargetArea::Default || ability.aoeRange != 0) {
        // Worked out before the mode is left, because leaving clears currentUAB, to which
        // `ability` refers.
        TileList area = AbilityArea(ability, uABScrTile, ht);
        if (area.empty()) {
            GameControlQN::DisplayMessage("No target!");
            return;
        }
        ExitTargetTileSelectMode();
        // The area is a plain list that does not tell which tile was aimed at, so that tile is
        // passed on first.
        caster->SetAbilityTargetTile(ht);
        caster->UnitAbilityTargetSelected(std::move(area));
    } else if (const std::string refusal = RefusalOf(ability, *caster, *ht); !refusal.empty()) {
        // The mode stays on after a refusal, so another tile can be picked.
        GameControlQN::DisplayMessage(refusal);
    } else {
        ExitTargetTileSelectMode();
        caster->UnitAbilityTargetSelected(ht);
    }
}

} // namespace sixfold
