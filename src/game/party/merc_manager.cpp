/*
 * Brings the hired mercenary into a battle and counts the contract down in the save slot.
 * DeployMerc checks the employed flag and the saved id, finds a tile and hands the template to
 * JoinParty. The countdown comes last and clears the flag once the contract has run out.
 */
#include "game/party/merc_manager.h"

#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "game/battle/faction_switcher.h"
#include "game/campaign/slot_keys.h"
#include "game/party/heroes.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

const RegisterComponents<MercManager> registered;

void CountOneBattleOff() {
    const int battlesLeft = Prefs().GetInt(SlotKey(kMercBattlesLeftKey)) - 1;
    Prefs().SetInt(SlotKey(kMercBattlesLeftKey), battlesLeft);
    // A contract of 1 drops to 0 and ends here, though its mercenary has just been deployed; one
    // of 3 lasts for three deployments.
    if (battlesLeft < 1) Prefs().SetFlag(SlotKey(kMercEmployedKey), false);
}

} // namespace

void MercManager::Describe(Schema<MercManager>& schema) { schema.Field("mercsList", &MercManager::mercsList); }

void MercManager::UpdateVisibility() { FactionSwitcher::UpdateVisibility(); }

void MercManager::DeployMerc() {
    const int id = Prefs().GetInt(SlotKey(kMercIDKey));
    // An id outside mercsList deploys nobody and leaves the contract untouched.
    if (!Prefs().GetFlag(SlotKey(kMercEmployedKey)) || !HasIndex(mercsList, id)) return;
    const Ref<Tile> tile = FindDeployTile();
    if (!tile) {
        Log::Warning("Deploy tile was null for mercenary");
        return;
    }

    JoinParty(mercsList[id], tile, 0);
    ShowSummonEffect(tile);
    CountOneBattleOff();
}

} // namespace sixfold
