/*
 * Moves the level's recruits to a given faction and then, in a campaign whose save slot has the
 * companion's flag set, puts the companion on a deployment tile. Recruits change sides where they
 * stand, while the companion needs a free place and joins through JoinParty.
 */
#include "game/battle/faction_switcher.h"

#include "engine/core/log.h"
#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/campaign/slot_keys.h"
#include "game/grid/layer_manager.h"
#include "game/party/heroes.h"
#include "game/units/unit_qn.h"

namespace sixfold {

namespace {
const RegisterComponents<FactionSwitcher> registered;
}

void FactionSwitcher::Describe(Schema<FactionSwitcher>& schema) {
    schema.Field("sideSwitchers", &FactionSwitcher::sideSwitchers)
        .Field("UlfCompanion", &FactionSwitcher::UlfCompanion)
        .Field("controlComrades", &FactionSwitcher::controlComrades);
}

void FactionSwitcher::SwitchFactionToUnit(int factionID) {
    for (const Ref<UnitQN> unit : sideSwitchers) {
        if (!unit) continue;
        UnitControl::ChangeUnitFaction(unit, factionID);
        unit->factionSwitched = true;
        unit->SetToVisible();
        // Tested after the change of faction, so it looks at the new side. AllChilds leaves out
        // the root, so the unit's own object keeps its layer and only the parts below it move.
        if (unit->IsOfPlayerFaction()) {
            for (const Ref<Object> part : GameControlQN::AllChilds(unit->object())) part->layer = LayerManager::unit;
        }
    }

    // Outside a campaign, or without the flag, the work ends with the recruits.
    if (!GameControlQN::instance->usesSaveSlot || !Prefs().GetFlag(SlotKey(" UlfInParty"))) return;
    if (UlfCompanion) DeployComrade(UlfCompanion);
    else Log::Info("ERROR - Ulf Expected but set to NULL");
}

void FactionSwitcher::DeployComrade(Ref<UnitQN> comrade) {
    if (const Ref<Tile> tile = FindDeployTile())
        JoinParty(comrade, tile, controlComrades ? kHeroFactionID : kAllyFactionID);
    else Log::Info("Deploy tile was null for companion");
}

void FactionSwitcher::UpdateVisibility() {
    for (const Ref<UnitQN> hero : UnitControl::GetAllUnitsOfFaction(kHeroFactionID)) hero->TestForVisible();
}

} // namespace sixfold
