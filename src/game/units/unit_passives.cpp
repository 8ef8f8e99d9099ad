/*
 * Decides which passives a unit has at the moment and spreads auras and triggered abilities to
 * those around it. The refresh methods test a condition and then add or remove the passives with
 * the matching trigger flag; adding checks the name first, so repeated refreshes do not stack.
 * Auras work differently: they are taken off all living units and then applied afresh from where
 * each one stands. Abilities fired by a death or a kill go out once through FireAround.
 */
#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "game/battle/unit_control.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/ability_manager_qn.h"
#include "game/units/unit_qn.h"
#include "game/units/unit_support.h"

namespace sixfold {
namespace {

constexpr float kLowHealth = 0.25F;
constexpr int kManyEnemies = 11;

/// A passive that holds while the tiles walked this turn lie within a span.
struct MovementTrigger {
    void (UnitQN::*apply)();
    void (UnitQN::*remove)();
    int fewestTiles;
    int mostTiles;

    bool Holds(int tiles) const { return tiles >= fewestTiles && tiles <= mostTiles; }
};

constexpr int kAnyNumber = std::numeric_limits<int>::max();
// Spans may overlap: at 0 tiles or fewer the first two hold, at 1 to 4 the second alone, at 5 to 8
// none, from 9 on the third. The low end is open because undone moves are subtracted from the
// count.
constexpr MovementTrigger kMovementTriggers[] = {
    {&UnitQN::ApplyNoMovementPassiveAbilities, &UnitQN::RemoveNoMovementPassiveAbilities, -kAnyNumber, 0},
    {&UnitQN::ApplyLowMovementPassiveAbilities, &UnitQN::RemoveLowMovementPassiveAbilities, -kAnyNumber, 4},
    {&UnitQN::ApplyHighMovementPassiveAbilities, &UnitQN::RemoveHighMovementPassiveAbilities, 9, kAnyNumber},
};

/// The database's originals of the unit's passives with this trigger.
std::vector<const UnitAbility*> PassivesOf(const UnitQN& unit, UnitQN::PassiveTrigger trigger) {
    std::vector<const UnitAbility*> passives;
    for (const int ID : unit.passiveAbilityIDList) {
        const UnitAbility* passive = AbilityManagerQN::Find(ID);
        // An ID that the database does not know is passed over.
        if (passive && passive->*trigger) passives.push_back(passive);
    }
    return passives;
}

// Range 0 means the centre alone, whatever includeCasterInEffect says. With a wider range the
// search keeps to walkable tiles, except for an ability on death that targets AllTile.
TileList TilesAround(const UnitAbility& ability, Ref<Tile> centre, bool onDeath) {
    if (ability.aoeRange == 0) return {centre};
    const bool anyTile = onDeath && ability.targetType == AbilityTargetType::AllTile;
    TileList tiles = anyTile ? GridManager::GetAOETile(centre, ability.aoeRange)
                             : GridManager::GetWalkableTilesWithinRange(centre, ability.aoeRange);
    if (ability.includeCasterInEffect) tiles.insert(tiles.begin(), centre);
    return tiles;
}

} // namespace

void UnitQN::ApplyPassiveAbilities(PassiveTrigger trigger) {
    for (const UnitAbility* passive : PassivesOf(*this, trigger)) {
        // The clone carries this unit's countdown, and the database's original stays unchanged.
        if (!CheckForAbility(passive->name)) ApplyAbility(passive->Clone());
    }
}

void UnitQN::RemovePassiveAbilities(PassiveTrigger trigger) {
    // RemoveAbility erases from the active list, so the loop needs a copy.
    for (const AbilityPtr& active : std::vector(activeUnitAbilityEffectList)) {
        if ((*active).*trigger) RemoveAbility(active);
    }
}

bool UnitQN::CheckForAbility(const std::string& abilityName) const {
    return Contains(arrivingAbilities_, abilityName) ||
           std::ranges::any_of(activeUnitAbilityEffectList,
                               [&](const AbilityPtr& active) { return active->name == abilityName; });
}

bool UnitQN::CheckIfManyEnemiesVisible() {
    return occupiedTile && Count(UnitControl::GetAllHostileWithinUnitSight(this)) >= kManyEnemies;
}

void UnitQN::RefreshManyEnemiesPassives() {
    // Lines of sight are dear, and few units care.
    const bool cares = !PassivesOf(*this, &UnitAbility::isManyEnemiesVisibleAbility).empty();
    // A unit that does not care goes to the removal, which does nothing unless it carries such a
    // passive.
    if (cares && CheckIfManyEnemiesVisible()) ApplyManyVisibleEnemiesPassiveAbilities();
    else RemoveManyVisibleEnemiesPassiveAbilities();
}

void UnitQN::RefreshLowHealthPassives() {
    // The limit itself counts as low: 25 of 100 HP applies the passives, 26 removes them.
    if (static_cast<float>(HP) <= kLowHealth * static_cast<float>(fullHP)) ApplyLowHealthPassiveAbilities();
    else RemoveLowHealthPassiveAbilities();
}

void UnitQN::RefreshMovementPassives() {
    for (const MovementTrigger& trigger : kMovementTriggers) {
        if (trigger.Holds(tilesMovedThisTurn)) (this->*trigger.apply)();
        else (this->*trigger.remove)();
    }
    RefreshManyEnemiesPassives();
}

void UnitQN::RefreshPassiveAbilities() {
    for (const Ref<UnitQN> unit : UnitList(UnitControl::GetAllUnit())) {
        unit->ApplyAlwaysOnPassiveAbility();
        // Only a move takes a movement passive away.
        for (const MovementTrigger& trigger : kMovementTriggers) {
            if (trigger.Holds(unit->tilesMovedThisTurn)) ((*unit).*trigger.apply)();
        }
        unit->RefreshManyEnemiesPassives();
    }
}

UnitList UnitQN::UnitsAround(const UnitAbility& ability) {
    if (ability.targetType == AbilityTargetType::AllUnits) {
        return UnitControl::GetAllUnitsWithinDistance(occupiedTile, ability.aoeRange);
    }
    if (ability.targetType == AbilityTargetType::Friendly) {
        return UnitControl::GetAllAlliesWithinDistance(this, ability.aoeRange, true);
    }
    if (ability.targetType == AbilityTargetType::Hostile) {
        return UnitControl::GetAllHostilesWithinDistance(this, ability.aoeRange, true);
    }
    // Abilities with another target type reach no units.
    return {};
}

UnitList UnitQN::ReceiversAround(const UnitAbility& ability) {
    UnitList receivers = UnitsAround(ability);
    // The search may return the caster too, and an aura that leaves its caster out must not land
    // on it.
    if (!ability.includeCasterInEffect) std::erase(receivers, Ref<UnitQN>(this));
    return receivers;
}

void UnitQN::ApplyAuraPassiveAbilities() {
    if (!occupiedTile) return;
    for (const UnitAbility* aura : PassivesOf(*this, &UnitAbility::isAuraPassiveAbility)) {
        // There is no check by name here, so the same aura from two units counts twice on a
        // receiver.
        for (const Ref<UnitQN> receiver : ReceiversAround(*aura)) receiver->ApplyAbility(aura->Clone());
    }
}

// Two full passes are needed: if each unit were cleared and then applied in turn, an aura given to
// a unit later in the list would be wiped when its own turn came. The dead are left out of the
// second pass, so their auras vanish from the living and are not renewed.
void UnitQN::RefreshAuraAbilities() {
    const UnitList units = UnitControl::GetAllUnit();
    for (const Ref<UnitQN> unit : units) {
        if (unit && !unit->died_) unit->RemoveAuraPassiveAbilities();
    }
    for (const Ref<UnitQN> unit : units) {
        if (unit && !unit->died_) unit->ApplyAuraPassiveAbilities();
    }
}

// Firing needs occupiedTile, so this has to run before Destroyed lets go of it.
void UnitQN::ApplyOnDeathAbilities() {
    for (const int ID : onDeathAbilityIDList) {
        if (const UnitAbility* ability = AbilityManagerQN::Find(ID)) FireAround(*ability, true);
    }
}

void UnitQN::ActivateOnEnemyKillAbility() {
    Log::Debug("ENEMY KILL ABILITY CALLED");
    for (const UnitAbility* ability : PassivesOf(*this, &UnitAbility::isOnEnemyKillAbility))
        FireAround(*ability, false);
}

// An ability goes either to tiles or to units, not to both, and each receiver gets its own clone.
void UnitQN::FireAround(const UnitAbility& ability, bool onDeath) {
    if (!occupiedTile) return;
    if (IsVisibleToPlayer()) PlaceEffect(ability.effectUse, occupiedTile->pos);
    if (ability.TargetsTiles()) {
        for (const Ref<Tile> tile : TilesAround(ability, occupiedTile, onDeath)) {
            tile->ApplyAbility(ability.Clone());
            ShowTargetEffect(ability, tile);
        }
        return;
    }
    // With the caster included and no hostile target, the marks gather on the caster's tile, one
    // for each unit found. Otherwise they appear where each unit stands.
    const bool showOnCaster = ability.includeCasterInEffect && ability.targetType != AbilityTargetType::Hostile;
    // A unit that the ability passes by, the firing unit itself, still shows its mark.
    for (const Ref<UnitQN> unit : UnitsAround(ability)) {
        if (ability.includeCasterInEffect || unit != Ref<UnitQN>(this)) unit->ApplyAbility(ability.Clone());
        ShowTargetEffect(ability, showOnCaster ? occupiedTile : unit->occupiedTile);
    }
}

} // namespace sixfold
