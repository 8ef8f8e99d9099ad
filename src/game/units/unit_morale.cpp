/*
 * Changes a unit's courage, intimidation and blood lust, and turns lost courage into panic.
 * Courage and intimidation are clamped to 0 and 1. Falling to 0 courage applies the Panic ability,
 * rising above it through BoostCourage removes it, and a death nearby works through the same two
 * methods. The comparison of friends and foes goes to the log and leaves courage as it is.
 */
#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scenes.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/ability_manager_qn.h"
#include "game/units/unit_qn.h"
#include "game/units/unit_support.h"

namespace sixfold {
namespace {

constexpr int kShockRadius = 4;
constexpr float kMaxShock = 0.15F;
constexpr float kMaxLeaderShock = 0.4F;

constexpr int kPresenceRadius = 5;
constexpr int kCloseRadius = 2;
constexpr float kCloseWeight = 0.15F;
constexpr float kDistantWeight = 0.05F;

// Units within 2 tiles weigh three times as much: an intimidation of 0.5 adds 0.075 at distance 2
// and 0.025 at distance 3.
float PresenceOf(const UnitList& units, Ref<Tile> feltAt) {
    float presence = 0;
    for (const Ref<UnitQN> unit : units) {
        const bool isClose = GridManager::Distance(unit->occupiedTile, feltAt) <= kCloseRadius;
        presence += unit->intimidation * (isClose ? kCloseWeight : kDistantWeight);
    }
    return presence;
}

} // namespace

void UnitQN::ReduceCourage(float val) {
    if (IsDestroyed() || isFearless) return;
    courage = std::clamp(courage - val, 0.0F, 1.0F);
    // Runs on each loss that ends at 0, so a unit whose panic has worn off panics again at the
    // next loss.
    if (courage <= 0) OnZeroCourage();
}

void UnitQN::OnZeroCourage() {
    // A Panic that is still being applied counts as well, so a courage loss among its own
    // attributes ends here.
    if (CheckIfSuppressed()) return;
    ShowUnitStatusMessage("Panic");
    UIWidgets::AddLogMessage(trimmedUnitName + " has panicked due to low morale.");
    if (occupiedTile) PlaceEffect(Templates::Find("InstantiatedEffects/Panic"), occupiedTile->pos);
    if (const AbilityPtr panic = AbilityManagerQN::GetUnitAbility(kPanicAbilityID)) ApplyAbility(panic);
    AssignUnitIndicatorColour();
}

void UnitQN::BoostCourage(float val) {
    if (IsDestroyed() || isFearless) return;
    courage = std::clamp(courage + val, 0.0F, 1.0F);
    // A unit that is not panicking gains courage without any message.
    if (courage <= 0 || !CheckIfSuppressed()) return;
    if (const AbilityPtr panic = AbilityManagerQN::GetUnitAbility(kPanicAbilityID)) RemoveAbility(panic);
    ShowUnitStatusMessage("Panic Removed");
    UIWidgets::AddLogMessage(trimmedUnitName + " has gained morale and is no longer panicked.");
    AssignUnitIndicatorColour();
}

bool UnitQN::CheckIfSuppressed() const { return CheckForAbility("Panic"); }

void UnitQN::BoostIntimidation(float val) {
    if (!IsDestroyed()) intimidation = std::clamp(intimidation + val, 0.0F, 1.0F);
}

void UnitQN::ReduceBloodLust(int val) {
    if (!IsDestroyed()) bloodLust = std::max(bloodLust - val, 0);
}

void UnitQN::BoostBloodLust(int val) {
    if (!IsDestroyed()) bloodLust += val;
}

void UnitQN::ModifyCourageFromNumbers() {
    if (!occupiedTile) return;
    const float friends =
        PresenceOf(UnitControl::GetAllAlliesWithinDistance(this, kPresenceRadius, false), occupiedTile);
    const float foes =
        PresenceOf(UnitControl::GetAllHostilesWithinDistance(this, kPresenceRadius, false), occupiedTile);
    Log::Debug(fmt::format("Net Morale Effect: {}", friends - foes));
}

void UnitQN::ModifyMoraleDueToDeath(Ref<UnitQN> killedUnit) {
    // The fallen unit must still have its tile, so this has to run before Destroyed lets go of it.
    const Ref<Tile> grave = killedUnit->occupiedTile;
    if (!grave) return;
    for (const Ref<UnitQN> witness : UnitList(UnitControl::GetAllUnit())) {
        const Ref<Tile> tile = witness->occupiedTile;
        if (!tile || GridManager::Distance(tile, grave) > kShockRadius ||
            !GridManager::IsInLOS(tile->pos, grave->pos)) {
            continue;
        }
        // Each witness draws its own value. A draw of 0.5 shifts courage by 0.2 for a leader's
        // death and by 0.075 for another unit's.
        const float shock = Random::Value() * (killedUnit->isLeader ? kMaxLeaderShock : kMaxShock);
        // Units of any other faction take heart, allies of the fallen included.
        if (witness->factionID == killedUnit->factionID) {
            witness->ReduceCourage(shock);
        } else {
            witness->BoostCourage(shock);
        }
    }
}

} // namespace sixfold
