/*
 * Looks up heroes among the units of a running battle and brings newcomers in beside them.
 * FindDeployTile picks the place, JoinParty puts the unit there and ShowSummonEffect marks it. A
 * caller must test the tile for null before handing it on.
 */
#include "game/party/heroes.h"

#include "engine/core/scenes.h"
#include "game/battle/unit_control.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/party/merc_manager.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

constexpr int kDeployRange = 4;

} // namespace

Ref<UnitQN> FindHero(int unitNum) {
    for (const Ref<UnitQN> unit : FindAll<UnitQN>()) {
        if (unit->unitNum == unitNum) return unit;
    }
    return nullptr;
}

Ref<Tile> FindDeployTile() {
    for (const Ref<Tile> anchor : GridManager::GetAllTiles()) {
        if (!anchor->unit || anchor->unit->factionID != 0 || !anchor->unit->isPartyMember) continue;
        for (const Ref<Tile> tile : GridManager::GetAOETile(anchor, kDeployRange)) {
            // When no tile around one party member will do, the search goes on from the next one
            // on the board.
            if (!tile->unit && !tile->obstacle && tile->walkable && !tile->isExitTile) return tile;
        }
    }
    return nullptr;
}

void JoinParty(Ref<UnitQN> comrade, Ref<Tile> tile, int factionID) {
    const Ref<UnitQN> unit = UnitControl::InsertUnit(comrade, tile, factionID, 0);
    GridManager::hostileList.push_back(tile);
    MercManager::UpdateVisibility();
    // Life and action points are filled on the inserted unit, so the template stays as it was.
    unit->HP = unit->fullHP;
    unit->AP = unit->fullAP;
    UnitControl::GetAllUnitsOfFaction(0).at(0)->SimulateClickOnCharacter();
}

void ShowSummonEffect(Ref<Tile> tile) {
    if (const Ref<Object> effect = Templates::Find("InstantiatedEffects/SummonEffect")) Instantiate(effect, tile->pos);
}

} // namespace sixfold
