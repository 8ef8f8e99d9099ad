/*
 * Loads the perks and unit templates for a scene, unlocks perks against command points and adds
 * their effects up into totals that stat queries read. Loading comes first, since `LoadUnit`
 * empties the totals that `UnlockPerk` then fills through `AddToRecords`. The perk list, totals
 * and count of unlocks are static and outlive a scene's manager, while the points belong to the
 * manager and, in a campaign, are also written to the save slot. Purchases made on a set-up or
 * team screen travel to the battle as perk IDs and are unlocked again there without payment.
 */
#include "game/units/perk_manager_qn.h"

#include "engine/core/engine.h"
#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scenes.h"
#include "engine/prefs/prefs.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/global_stats_qn.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/battle_ui/widgets/ui_widgets_perk_menu.h"
#include "game/campaign/slot_keys.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"
#include "game/units/unit_support.h"

namespace sixfold {
namespace {

// Bounds of the kill count that `CheckForFavour` draws as its threshold.
constexpr int kFewestKillsForFavour = 6;
constexpr int kMostKillsForFavour = 14;

struct Purchases {
    std::vector<int> perkIDs;
    int pointsLeft = 0;
};

// Written by `HandOver` and kept after `TakeOver` reads it, so a series of battles can start from
// the same purchases.
Purchases handedOver;
// Campaign counterpart of `handedOver`. It holds no points, because those are already in the save
// slot, and it is emptied once a battle has used it.
std::vector<int> boughtOnTeamScreen;

const RestartHook forgetPerks([] {
    handedOver = {};
    boughtOnTeamScreen.clear();
    PerkManagerQN::perkList.clear();
    PerkManagerQN::unitStats.clear();
    PerkManagerQN::unitList.clear();
    PerkManagerQN::globalUnitStats = {};
    PerkManagerQN::perkPoint = 0;
});

// Takes a negative amount for a payment. The points in memory may drop below zero but the saved
// number may not: with 2 points held, a cost of 3 leaves -1 here and 0 in the slot.
void GainPoints(int points) {
    if (!PerkManagerQN::instance) return;
    int& held = PerkManagerQN::instance->point;
    held += points;
    if (PerkManagerQN::instance->usesSaveSlot) Prefs().SetInt(SlotKey(kFavourKey), std::max(held, 0));
}

// Adds to running totals, so it must run once per unlock; the `unlocked` test in `UnlockPerk` sees
// to that. A perk for all units goes into the global record alone and leaves `unitPrefabID` empty.
void AddToRecords(PerkQN& perk) {
    if (perk.applyToAllUnit) {
        PerkManagerQN::globalUnitStats.Add(perk.effects);
        return;
    }
    for (UnitStatModifier& record : PerkManagerQN::unitStats) {
        if (!Contains(perk.unitPrefab, record.unit)) continue;
        record.Add(perk.effects);
        perk.unitPrefabID.push_back(record.unit->prefabID);
    }
}

// Units that stand on no tile are skipped, as the effect is placed at the tile's position.
// `heroesOnly` leaves out units that were spawned during the battle.
void ShowOnParty(Ref<Object> effect, bool heroesOnly) {
    if (!UnitControl::instance) return;
    for (const Ref<UnitQN> unit : UnitControl::GetAllUnitsOfFaction(0)) {
        if (unit->occupiedTile && !(heroesOnly && unit->spawnedInGame)) PlaceEffect(effect, unit->occupiedTile->pos);
    }
}

} // namespace

// Shares are summed, not compounded: perks of 0.1 and 0.05 give a `mod` of 0.15.
void UnitStatModifier::Add(const std::vector<PerkEffectQN>& effects) {
    for (const PerkEffectQN& effect : effects) {
        EffectValue& total = stats.at(static_cast<std::size_t>(effect.type));
        (effect.isModifier ? total.mod : total.value) += effect.value;
    }
}

// Returns the addition without the base stat. With `mod` 0.1, `value` 3 and a base of 20 the
// result is 0.1 * 20 + 3 = 5.
float UnitStatModifier::Bonus(PerkTypeQN kind, float baseStat) const {
    const EffectValue& total = stats.at(static_cast<std::size_t>(kind));
    return total.mod * baseStat + total.value;
}

void PerkManagerQN::OnWake() {
    if (instance) Destroy(object());
    instance = this;
    usePersistentData = false;
    if (usesSaveSlot) point = Prefs().GetInt(SlotKey(kFavourKey));
    // `instance` has to be set by now, because both loaders read the scene's settings through it.
    // Taking over purchases comes after them, since it needs the perk list and the unit records.
    LoadPerk();
    LoadUnit();
    ResetPerk();
    if (usesSaveSlot) {
        if (GameControlQN::instance) TakeOverFromTeamScreen();
        return;
    }
    // Sets the campaign's count aside until `OnDestroy` puts it back. This precedes `TakeOver`, so
    // the perks unlocked there count from zero towards `pointReq`.
    campaignPerkPoint_ = std::exchange(perkPoint, 0);
    if (GameControlQN::instance) TakeOver();
}

void PerkManagerQN::OnDestroy() {
    if (!usesSaveSlot) perkPoint = campaignPerkPoint_;
}

// Replaces whatever was handed over before. `perkList` can still hold perks of an earlier scene,
// so without a manager just the points are passed on.
void PerkManagerQN::HandOver(int points) {
    handedOver = {.pointsLeft = points};
    for (const PerkPtr& perk : perkList) {
        if (instance && perk->unlocked) handedOver.perkIDs.push_back(perk->ID);
    }
}

void PerkManagerQN::HandOverToNextCampaignBattle() {
    boughtOnTeamScreen.clear();
    for (const PerkPtr& perk : perkList) {
        if (perk->unlocked) boughtOnTeamScreen.push_back(perk->ID);
    }
}

// The perks were paid for on the team screen, hence `pay` is false. An ID that this battle does
// not offer is dropped, and the list is cleared so that the next battle starts without it.
void PerkManagerQN::TakeOverFromTeamScreen() {
    for (const PerkPtr& perk : perkList) {
        if (Contains(boughtOnTeamScreen, perk->ID)) UnlockPerk(perk, false);
    }
    boughtOnTeamScreen.clear();
}

void PerkManagerQN::TakeOver() {
    point = handedOver.pointsLeft;
    for (const PerkPtr& perk : perkList) {
        if (Contains(handedOver.perkIDs, perk->ID)) UnlockPerk(perk, false);
    }
}

int PerkManagerQN::SpendablePoints() { return UsePersistentData() ? GlobalStatsQN::playerPoint : GetPoint(); }

void PerkManagerQN::LoadPerk() {
    const auto resource = Templates::Find<PerkQNListPrefab>("PrefabList/PerkQNListPrefab");
    if (!resource) {
        Log::Error("load perk fail, make sure the resource file exists");
        return;
    }
    // The scene's list can only take perks away: one without an entry there stays, and one whose
    // entry has `availableInScene` off is left out. The list receives clones, so unlocking does
    // not mark the resource's own perks. If the resource is not found, the previous list is kept.
    const std::vector<PerkQN> local = instance ? instance->localPerkList : std::vector<PerkQN>();
    perkList.clear();
    for (const PerkQN& perk : resource->perkQNList) {
        const auto entry = std::ranges::find(local, perk.ID, &PerkQN::ID);
        if (entry == local.end() || entry->availableInScene) perkList.push_back(perk.Clone());
    }
}

// Starts the totals from zero, so bonuses of perks unlocked earlier are lost unless those perks
// are unlocked again. An empty party falls back to the resource's unit list. Null entries stay in
// `unitList` but get no record.
void PerkManagerQN::LoadUnit() {
    unitStats.clear();
    globalUnitStats = {};
    const bool isCampaign = !instance || instance->usesSaveSlot;
    unitList = isCampaign ? GlobalStatsQN::playerUnitList : GlobalStatsQN::tempPlayerUnitList;
    if (unitList.empty()) {
        const auto resource = Templates::Find<UnitListPrefab>("PrefabList/UnitListPrefab");
        if (!resource) {
            Log::Error("load unit fail, make sure the resource file exists");
            return;
        }
        Log::Debug("ERROR 9999 - Global Stats Player Unit List was Null");
        unitList = resource->unitList;
    }
    for (const Ref<UnitQN> unit : unitList) {
        if (unit) unitStats.push_back({unit});
    }
}

void PerkManagerQN::ResetPerk() {
    for (const PerkPtr& perk : perkList) perk->unlocked = false;
}

// Changing the returned clone does not affect the battle, and its `unlocked` flag is a snapshot.
// To unlock a perk, pass the entry of `perkList` itself.
PerkPtr PerkManagerQN::GetPerk(int ID) {
    const auto found = std::ranges::find_if(perkList, [ID](const PerkPtr& perk) { return perk->ID == ID; });
    return found == perkList.end() ? nullptr : (*found)->Clone();
}

bool PerkManagerQN::UnlockPerk(int position, bool pay) {
    return HasIndex(perkList, position) && UnlockPerk(perkList[position], pay);
}

bool PerkManagerQN::UnlockPerk(const PerkPtr& perk, bool pay) {
    // Sets the flag and tests its old value in one step, so a second attempt neither charges nor
    // adds the bonuses twice.
    if (std::exchange(perk->unlocked, true)) {
        Log::Info("attempt to unlock unlocked perk");
        return false;
    }
    // In a battle loaded from a save, the bonuses are rebuilt and listeners told, but nothing is
    // paid, counted or shown.
    const bool restoring = GameControlQN::instance && GameControlQN::instance->battleLoadedFromSave;
    if (!restoring) {
        ++perkPoint;
        if (pay) GainPoints(-perk->cost);
    }
    AddToRecords(*perk);
    // Raised after the records are updated, so listeners that query bonuses get the new totals.
    onPerkUnlockE.Raise(perk);
    if (!restoring) ShowOnParty(perk->specialEffect, true);
    return true;
}

// The pointer leads into `unitStats` and must not be kept across a `LoadUnit`, which refills that
// vector.
const UnitStatModifier* PerkManagerQN::GetSpecificUnitStat(int prefabID) {
    for (const UnitStatModifier& record : unitStats) {
        if (record.unit && record.unit->prefabID == prefabID) return &record;
    }
    Log::Debug("error, no unit prefab found");
    return nullptr;
}

void PerkManagerQN::CheckForFavour() {
    GameControlQN& battle = *GameControlQN::instance;
    if (battle.favourGrantedThisBattle) return;
    // The threshold is drawn afresh on each call, so a count that falls short once can pass later
    // in the same round. Fewer than 6 kills do not pass.
    if (battle.unitsKilledInTurn < Random::Range(kFewestKillsForFavour, kMostKillsForFavour + 1)) return;
    battle.favourGrantedThisBattle = true;
    // Comes before `UpdatePoint`, so that the menu shows the new total.
    GainPoints(1);
    GameControlQN::DisplayMessage("Command Point Earned");
    if (UIWidgets::instance && UIWidgets::instance->uiPerkMenu) UIWidgets::instance->uiPerkMenu->UpdatePoint();
    ShowOnParty(Templates::Find("InstantiatedEffects/Light_Warp Selection 1"), false);
}

} // namespace sixfold
