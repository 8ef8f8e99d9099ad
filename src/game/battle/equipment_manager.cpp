/*
 * Closing the briefing leads here: the button's handler calls EquipInventoryItems, which restores
 * a saved battle when one is being resumed, enters the battle and starts a routine that spreads
 * the remaining work over several frames. The routine equips the party, ends deployment, waits
 * until placement is over, brings in comrades on a fresh battle and then sets `partyReady`. In a
 * scene without the widget hub, the battle-start event leads to the same entry point instead.
 * `invenLoaded` lets the work run once, whichever path comes first.
 */
#include "game/battle/equipment_manager.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/data/schema.h"
#include "engine/widgets/tween.h"
#include "game/battle/faction_switcher.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/objective_manager.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/battle_ui/widgets/ui_widgets_unit_placement.h"
#include "game/campaign/in_game_save_manager.h"
#include "game/grid/grid_manager.h"
#include "game/inventory/inventory_manager.h"
#include "game/party/merc_manager.h"
#include "game/party/xp_manager.h"
#include "game/units/unit_qn.h"
#include "game/units/unit_qn_animation.h"

namespace sixfold {

namespace {

const RegisterComponents<EquipmentManager, CloseScreenOnClick> registered;

constexpr float kPauseBeforeObjectives = 0.5F;

/// What stands in for the experience keeper where there is none: units fight as their templates have them.
void ReadyUnitsAsTheyAre() {
    for (const Ref<UnitQN> unit : UnitControl::GetAllUnit()) {
        unit->InitAbility();
        unit->AP = unit->GetFullAP();
        // Units of the other sides get their abilities and action points as well, but party
        // membership and the gain limit are for the player's units.
        if (!unit->IsOfPlayerFaction()) continue;
        unit->isPartyMember = true;
        unit->APGainMax = unit->fullAP;
    }
}

// Each party member turns to its own random pick, so two neighbours may face different enemies.
// With no hostile unit there is nothing to pick from, and the facings stay as they are.
void FaceTheEnemy() {
    const int player = GameControlQN::GetPlayerFactionID();
    const UnitList hostiles = UnitControl::GetAllHostile(player);
    if (hostiles.empty()) return;
    for (const Ref<UnitQN> unit : UnitControl::GetAllUnitsOfFaction(player)) {
        if (unit->isPartyMember) unit->RotateToUnit(Decor::Pick(hostiles));
    }
}

// A resumed battle goes straight to the battle-start event and the HUD, while a fresh one presses
// the placement screen's start button for the player. The resumed branch uses the hub untested
// because IsResumingBattle is true only when there is one.
void FinishDeployment(bool resumed) {
    Log::Debug(resumed ? "Battle in Progress is:1" : "Battle in Progress is:0");
    const Ref<UIWidgets> hub = UIWidgets::instance;
    if (resumed) {
        GameControlQN::UnitPlacementCompleted();
        hub->ShowHUD();
        hub->inventoryEquipped2 = true;
    } else if (GameControlQN::IsUnitPlacementState() && GameControlQN::EnableUnitPlacement() && hub &&
               hub->uiUnitPlacement) {
        hub->uiUnitPlacement->OnStartButton();
    }
}

void BringInComrades() {
    if (const auto switcher = FindFirst<FactionSwitcher>()) switcher->SwitchFactionToUnit(kHeroFactionID);
    else Log::Debug("No Faction Switcher Present");
    if (UIWidgets::instance && UIWidgets::instance->mercMgr) UIWidgets::instance->mercMgr->DeployMerc();
}

/// The selected hero's reach and targets were worked out before it had its gear and its comrades.
void Reselect() {
    const Ref<UnitQN> selected = UnitControl::selectedUnit;
    if (!selected) Log::Debug("Selected Unit is Null!");
    if (!selected || !selected->IsControllable()) return;
    GridManager::Select(selected->occupiedTile);
    selected->SimulateClickOnCharacter();
}

} // namespace

void EquipmentManager::Describe(Schema<EquipmentManager>& schema) {
    schema.Field("iManager", &EquipmentManager::iManager)
        .Field("isRealEquipMgr", &EquipmentManager::isRealEquipMgr)
        .Handler("EquipInventoryItems", &EquipmentManager::EquipInventoryItems);
}

void EquipmentManager::OnEnable() { GameControlQN::onBattleStartE.Subscribe(this, &EquipmentManager::OnBattleStart); }

void EquipmentManager::OnDisable() { GameControlQN::onBattleStartE.Unsubscribe(this); }

void EquipmentManager::OnStart() {
    if (!isRealEquipMgr) object().SetActive(false);
}

// With a hub, the equipping comes first and itself leads to the battle-start event, so the event
// is acted on only where no hub exists.
void EquipmentManager::OnBattleStart() {
    if (!UIWidgets::instance) EquipInventoryItems();
}

void EquipmentManager::EquipInventoryItems() {
    // The flag is set before any work is done, so a second click or a late event returns here and
    // cannot start a second routine.
    if (std::exchange(invenLoaded, true)) return;
    // Asked once and handed on to the routine: IsResumingBattle holds only during unit placement,
    // so asking again after deployment would give false.
    const bool resumed = GameControlQN::IsResumingBattle();
    if (resumed) {
        Log::Debug("Attempt to load from saved data");
        UIWidgets::instance->saveMgr->LoadBattleInProgress();
    }

    GameControlQN::instance->EnterBattle();
    for (const Ref<UnitQN> unit : UnitControl::GetAllUnit()) {
        if (unit->animationQN) unit->animationQN->GoToCorrectIdle();
    }
    // This may still find nothing. The battle then goes on, and the later inventory steps are
    // skipped by their own tests.
    if (!iManager) iManager = FindFirst<InventoryManager>();
    if (iManager) iManager->LoadInventoryOnEnter();
    StartRoutine(EquipItemsToPlayerUnits(resumed));
}

Routine EquipmentManager::EquipItemsToPlayerUnits(bool resumed) {
    // Units rebuilt from a save start in the next frame.
    co_await NextFrame();
    const Ref<UIWidgets> hub = UIWidgets::instance;
    const Ref<ObjectiveManager> objective = ObjectiveManager::instance;

    // Levels and equipment go on first, so that saved conditions are restored to units that
    // already have them. Only a fresh battle turns the party towards the enemy.
    EquipParty();
    if (resumed) hub->saveMgr->RestoreUnitConditions();
    else FaceTheEnemy();
    if (hub) hub->RefreshPlayerUnitHUDSummaryAuto();

    // Nobody can change sides or join one before the end of deployment has built the factions.
    FinishDeployment(resumed);
    while (GameControlQN::IsUnitPlacementState()) co_await NextFrame();
    if (!resumed) BringInComrades();
    co_await NextFrame();
    if (objective) objective->StunKeyUnit();
    Reselect();
    // Set before the pause below, so whoever waits for this flag does not also wait for the
    // objectives to be displayed.
    partyReady = true;

    if (objective && objective->hasSpecialObjective) {
        co_await Seconds(kPauseBeforeObjectives);
        objective->DisplayWinLossObjectives();
    }
    // The update in EquipParty ran before the comrades joined, so the stats are worked out once
    // more.
    if (iManager) iManager->UpdateUnitStats();
}

// Levels come before gear. Without an inventory manager the units keep their level boosts or
// template values and get no equipment.
void EquipmentManager::EquipParty() const {
    const Ref<UIWidgets> hub = UIWidgets::instance;
    if (hub && hub->xpManager) hub->xpManager->LoadStatBoosts();
    else ReadyUnitsAsTheyAre();
    if (!iManager) return;
    iManager->EquipAllInventory();
    iManager->UpdateUnitStats();
}

void CloseScreenOnClick::Describe(Schema<CloseScreenOnClick>& schema) {
    using Self = CloseScreenOnClick;
    schema.Field("objectToClose", &Self::objectToClose)
        .Field("battleStart", &Self::battleStart)
        .Field("equipMgr", &Self::equipMgr)
        .Field("alphaTween", &Self::alphaTween)
        .Field("hasAlphaTween", &Self::hasAlphaTween)
        .Handler("OnClick", &Self::OnClick)
        .Handler("disableObj", &Self::disableObj);
}

void CloseScreenOnClick::OnClick() {
    if (battleStart) {
        Log::Debug("Battle Start Clicked");
        if (!equipMgr) equipMgr = GameControlQN::instance->equipMgr;
        if (equipMgr) equipMgr->EquipInventoryItems();
        // EquipInventoryItems enters the battle itself on its first call. This call covers a scene
        // where no equipment manager was found, and repeating it sets the same values again.
        GameControlQN::instance->EnterBattle();
    }
    // `hasAlphaTween` requires `alphaTween` to be set. On that path the screen's object is not
    // switched off here.
    if (hasAlphaTween) alphaTween->Replay();
    else disableObj();
}

void CloseScreenOnClick::disableObj() {
    if (objectToClose) objectToClose->SetActive(false);
}

} // namespace sixfold
