/*
 * Brings a unit to life on the board and keeps its markers current. Waking fixes the base stats
 * and finds the companion components; enabling and disabling connect and disconnect the battle
 * events; starting prepares markers, shoot points and navigation, then the battle state. That last
 * part depends on its order, since perks and difficulty must be settled before HP is filled from
 * the full value. After that, the frame update only switches the selection marker and the scanner
 * effect.
 */
#include "game/units/unit_qn.h"

#include "engine/core/log.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_obstacle.h"
#include "engine/render/particle_system.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/frontend/option_keys.h"
#include "game/grid/level_info.h"
#include "game/grid/utility.h"
#include "game/party/xp_manager.h"
#include "game/units/perk_manager_qn.h"
#include "game/units/unit_qn_animation.h"
#include "game/units/unit_qn_audio.h"
#include "game/units/unit_support.h"

namespace sixfold {
namespace {

constexpr int kSight = 20;
constexpr float kDefaultStepTimeout = 5;

} // namespace

void UnitQN::OnWake() {
    playSelectSounds = true;
    // Replaces any configured sight. It comes before `LevelInfo::AdjustUnit`, which therefore has
    // the last word on the unit's stats here.
    sight = kSight;
    unitNum = kNoHeroNumber;
    LevelInfo::AdjustUnit(*this);
    // Copied after the level's adjustment, so the base values include it.
    baseMovementRange = movementRange;
    baseAttackRangeMax = attackRangeMax;
    baseCourage = courage;
    baseIntimidation = intimidation;

    if (!unitIndicator) unitIndicator = object().GetInTree<ParticleSystem>();
    if (const Ref<Object> keeper = FindObjectWithTag("XPManager")) xpMgr = keeper->Get<XPManager>();
    // Added when missing, so the rest of the class can use both companions without null checks.
    animationQN = object().GetOrAdd<UnitQNAnimation>();
    audioQN = object().GetOrAdd<UnitQNAudio>();
}

// Every subscription here needs its counterpart in `OnDisable`, or the event would still hold a
// unit that is switched off.
void UnitQN::OnEnable() {
    GameControlQN::onBattleStartE.Subscribe(this, &UnitQN::OnBattleStart);
    GameControlQN::onNewRoundE.Subscribe(this, &UnitQN::OnNewRound);
    GameControlQN::onNextTurnE.Subscribe(this, &UnitQN::OnNextTurn);
    onNewPositionE.Subscribe(this, &UnitQN::OnCheckFogOfWar);
    onUnitDestroyedE.Subscribe(this, &UnitQN::OnCheckFogOfWar);
    PerkManagerQN::onPerkUnlockE.Subscribe(this, &UnitQN::OnPerkUnlock);
}

void UnitQN::OnDisable() {
    GameControlQN::onBattleStartE.Unsubscribe(this);
    GameControlQN::onNewRoundE.Unsubscribe(this);
    GameControlQN::onNextTurnE.Unsubscribe(this);
    onNewPositionE.Unsubscribe(this);
    onUnitDestroyedE.Unsubscribe(this);
    PerkManagerQN::onPerkUnlockE.Unsubscribe(this);
}

void UnitQN::OnStart() {
    if (trimmedUnitName.empty()) trimmedUnitName = unitName;
    if (!abilityIDList.empty()) hasBuff = true;
    // Only ever forces hiding on; with the option on, the unit's own setting stands.
    if (!options::kPersistentCorpses.IsOn()) alwaysHideCorpse = true;
    SetUpMarkers();
    InitShootPoint();
    if (!turretObject) turretObject = object();
    SetUpNavigation();
    // Without a battle controller the unit keeps its markers and navigation, but gets no battle
    // state.
    if (!GameControlQN::instance) return;

    const bool playerControlled = GameControlQN::IsPlayerFaction(factionID);
    if (!playerControlled) AdjustStatsForDifficulty();
    // Keeps a longer stun that is already set: 3 stays 3, and 0 becomes 1.
    if (!IsOfPlayerFaction() && stunIfNotPlayerFaction) stun = std::max(stun, 1);
    RefreshVisibility();
    if (playerControlled) InitPerkBonus();

    if (!GameControlQN::HasSavedBattle() && !died_) {
        // Must follow `InitPerkBonus`, so that the full value includes the perks. A unit from a
        // saved battle keeps the HP it was saved with.
        HP = GetFullHP();
        if (StartsWithFullActionPoints() && !spawnedInGame) GainAP(GetFullAP());
    }
    // The getter raises anything below 1 to 1, and that value is stored back.
    turnPriority = GetUnitTurnPriority();
    // Heroes get their abilities later, once the experience keeper has given them their level.
    if (!IsOfPlayerFaction() || spawnedInGame) InitAbility();
    activeAbilityPendingTarget = nullptr;
    if (!UsesActionPointRules() && !IsOfPlayerFaction()) APGainMax = fullAP;
    animationQN->GoToCorrectIdle();
}

void UnitQN::OnFrame() {
    const Ref<UnitQN> selected =
        UIWidgets::instance ? UIWidgets::instance->selectedPlayerUnit : UnitControl::selectedUnit;
    // Compared anew each frame, so the marker goes out by itself when the selection changes or the
    // unit dies.
    Utility::SetActive(selectedIndicatorObj, selected == Ref<UnitQN>(this) && IsOfPlayerFaction() && !IsDestroyed());
    if (IsDestroyed()) Utility::SetActive(hiddenScannerEffect, false);
}

void UnitQN::SetUpMarkers() {
    if (!carryingObjectiveItem) Utility::SetActive(objectiveItemIndicatorObj, false);
    if (hiddenScannerEffect) {
        // The field held the template and now holds the copy, so this must run only once per unit.
        // As a child of the unit, the copy moves along with it.
        hiddenScannerEffect = PlaceEffect(hiddenScannerEffect, object().Position() + Vec3{0, 1, 0});
        hiddenScannerEffect->SetParent(object());
        hiddenScannerEffect->SetActive(false);
    }
    if (!unitIndicator) Log::Debug("unitIndicator is null");
    AssignUnitIndicatorColour();
}

void UnitQN::InitShootPoint() {
    if (shootPoints.empty()) shootPoints.push_back(object());
    // Leaves at least one entry and no empty ones, so shots have a point to start from.
    for (Ref<Object>& point : shootPoints) {
        if (!point) point = object();
    }
}

void UnitQN::SetUpNavigation() {
    if (maxTimeToWaitForMove == 0) maxTimeToWaitForMove = kDefaultStepTimeout;
    agent = object().Get<NavAgent>();
    obs = object().Get<NavObstacle>();
    if (!agent || !obs) return;

    // Big and small units take the same room on the board.
    const Vec3 scale = object().LocalScale();
    // Dividing by the scale cancels it out: at scale 2 the radius is set to 0.125, which covers
    // 0.25 on the board. No axis of the scale may be 0.
    agent->radius = 0.25F / scale.x;
    agent->height = 0.5F / scale.x;
    obs->center = Vec3{0, 1 / scale.y, 0};
    obs->size = Vec3{0.75F / scale.x, 2.5F / scale.y, 0.75F / scale.z};
    BlockNavigation();
}

} // namespace sixfold
