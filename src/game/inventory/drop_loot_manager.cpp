/*
 * Makes one attempt per call to put a random collectible on a random tile of the grid, with the
 * summon effect shown on it.
 */
#include "game/inventory/drop_loot_manager.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/data/schema.h"
#include "game/battle/collectible_qn.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/party/heroes.h"

namespace sixfold {
namespace {

const RegisterComponents<DropLootManager> registered;

} // namespace

void DropLootManager::DropLoot() {
    if (GridManager::GetAllTiles().empty()) return;
    const Ref<Tile> tile = Random::Pick(GridManager::GetAllTiles());
    if (!tile) {
        Log::Warning("Drop Tile was Null");
        return;
    }
    // An unfit tile ends the attempt without a second pick, so a crowded grid yields loot less
    // often.
    if (!tile->walkable || tile->obstacle || tile->collectible || tile->unit) return;

    const auto& loot = UIWidgets::instance->collectableList;
    if (loot.empty()) return;
    GridManager::InsertCollectible(Random::Pick(loot), tile);
    ShowSummonEffect(tile);
}

} // namespace sixfold
