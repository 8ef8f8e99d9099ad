// What an ability does once its target has been chosen.

#include <fmt/format.h>

#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_agent.h"
#include "game/battle/collectible_qn.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/party/xp_manager.h"
#include "game/units/unit_qn.h"
#include "game/units/unit_qn_animation.h"
#include "game/units/unit_support.h"

namespace sixfold {
namespace {

// Recognises these abilities by exact name, so renaming one in the data also takes away its target
// check and its experience award.
bool IsMindControl(const UnitAbility& ability) {
    static constexpr std::string_view kNames[] = {"Mind Control",
                                                  "Madness",
                                                  "Confusion",
                                                  "Enslave Mind",
                                                  "Ravage Mind",
                                                  "Control Mind",
                                                  "Amulet of Mind Manipulation"};
    return Contains(kNames, ability.name);
}

/// Lives as long as one targeted use, however that ends. An order given meanwhile could walk a unit onto the tile
/// that the ability is about to fill.
class Cast {
public:
    Cast() { ++underWay; }
    // A copy would lower the counter on destruction without having raised it.
    Cast(const Cast&) = delete;
    Cast& operator=(const Cast&) = delete;
    ~Cast() { --underWay; }

    // Shared by all units, and a count rather than a flag because uses can overlap: when one of
    // two ends, 1 remains and casting is still reported.
    static inline int underWay = 0;
};

// Writes to the log only and has no influence on who is affected.
void TraceFriendlyFilter(const UnitQN& caster, const Tile& tile) {
    if (!caster.IsOfPlayerFaction()) {
        Log::Debug(caster.factionID == kAllyFactionID ? "SCENARIO 2 - HIT" : "SCENARIO 1 - HIT");
        return;
    }
    Log::Debug("SCENARIO 3 - HIT");
    if (tile.unit) Log::Debug("VALIDATION CHECK - FRIENDLY ABILITY TRIGGERED");
}

} // namespace

bool UnitQN::IsAnyoneCasting() { return Cast::underWay > 0; }

// Entry for a single chosen tile; it builds the area and hands over to the overload that takes a
// list.
void UnitQN::UnitAbilityTargetSelected(Ref<Tile> tile) {
    if (!activeAbilityPendingTarget) return;
    abilityTargetTile = tile;
    // The party's areas come ready-made from the board.
    TileList tiles = factionID == 0 ? TileList() : GridManager::GetAOETile(tile, activeAbilityPendingTarget->aoeRange);
    // The chosen tile goes last, because later steps take the back of the list as the centre of
    // the area.
    tiles.push_back(tile);
    UnitAbilityTargetSelected(std::move(tiles));
}

void UnitQN::UnitAbilityTargetSelected(TileList list) {
    if (!activeAbilityPendingTarget || list.empty()) return;
    // Taking the ability out of the pending slot first means that a repeated selection stops at
    // the check above instead of using it twice. An empty list returns earlier and leaves the
    // ability pending.
    const AbilityPtr ability = std::exchange(activeAbilityPendingTarget, nullptr);
    AbilityActivated(ability, false);
    StartRoutine(UnitAbilityTargetSelectedRoutine(ability, std::move(list)));
}

// Runs one use from aiming to delivery. Ability and tiles are taken by value because the routine
// goes on after its caller has returned, and references could dangle across the waits.
Routine UnitQN::UnitAbilityTargetSelectedRoutine(AbilityPtr ability, TileList tiles) {
    const Cast cast;
    const Ref<Tile> chosenTile = abilityTargetTile ? abilityTargetTile : tiles.back();
    // A shot is aimed by the attack that fires it.
    if (ability->shootMode == AbilityShootMode::None && !dontRotate && chosenTile != occupiedTile) {
        // The turn is started without being awaited, so it runs alongside the use. The unit's own
        // tile is left out above because it gives no direction to face.
        StartRoutine(TurnTowards(chosenTile->pos - occupiedTile->pos));
    }
    co_await NextFrame();
    const Ref<UnitQN> firstTarget = tiles.front()->unit;
    // The failure roll comes first, so a use that fails does not also report a refusal. Refusal
    // looks at the unit on the first tile only, not at the whole area.
    if (FailsTargetedUse(*ability) || RefusesTarget(*ability, firstTarget)) {
        SelectQuietly(occupiedTile);
        co_return;
    }

    UIWidgets::AddLogMessage(fmt::format("{} performed the {} skill successfully.", trimmedUnitName, ability->name));
    // Taking over a unit earns what killing it would, and is credited here, ahead of the delay and
    // the delivery.
    if (firstTarget && IsMindControl(*ability) && ExperienceKeeper()) {
        xpMgr->XPGainForKill(this, firstTarget);
        Log::Debug("Mind Control XP Awarded");
    }
    ShowAbilityUse(*ability);
    ShowAbilityHits(*ability, ability->targetEffectCentreOnly ? TileList{tiles.back()} : tiles);
    co_await Seconds(ability->delay);
    // The caster may be destroyed during the delay; nothing below may touch it then, and the
    // ability has no effect.
    if (IsDestroyed()) co_return;

    DeliverToTiles(ability, tiles, TargetedUse::Full);
    if (ability->shootMode == AbilityShootMode::None) SelectQuietly(occupiedTile);
    FollowChain(*ability, chosenTile);
}

// True means that the use is over and has been reported. For a resistible ability such as Miscast
// the log says "performed", for others "failed to perform".
bool UnitQN::FailsTargetedUse(const UnitAbility& ability) {
    if (!ability.RollFailure()) return false;
    ShowAbilityFailure(ability);
    const char* outcome = IsResistible(ability.name) ? "performed" : "failed to perform";
    UIWidgets::AddLogMessage(fmt::format("{} {} the {} skill.", trimmedUnitName, outcome, ability.name));
    return true;
}

// An empty tile is no reason to refuse. Of the units, only those that cannot be mind controlled or
// reprogrammed are turned down, each by the matching kind of ability.
bool UnitQN::RefusesTarget(const UnitAbility& ability, Ref<UnitQN> target) {
    if (!target) return false;
    if (IsMindControl(ability) && !target->isMindControllable) {
        ShowUnitStatusMessage("Target Cannot be Mind Controlled");
        UIWidgets::AddLogMessage(trimmedUnitName + " tried to mind control a mindless target and failed.");
    } else if (ability.name == "Reprogram" && !target->isReprogramable) {
        ShowUnitStatusMessage("Target Cannot be Reprogrammed");
        UIWidgets::AddLogMessage(trimmedUnitName + " tried to reprogram a non-synthetic unit and failed.");
    } else {
        return false;
    }
    PlayFailureSound();
    return true;
}

// Chooses one of three routes: a shooting ability becomes an attack on the whole list, an ability
// for empty tiles acts on the first tile alone, and others are delivered tile by tile. A plain use
// affects the same tiles but skips the trace and the repeated ground effect.
void UnitQN::DeliverToTiles(const AbilityPtr& ability, const TileList& tiles, TargetedUse use) {
    if (ability->shootMode != AbilityShootMode::None) {
        Attack(tiles, ability);
        return;
    }
    if (ability->targetType == AbilityTargetType::EmptyTile) {
        for (const EffectAttr& attr : ability->effectAttrs) PlaceOnEmptyTile(attr, tiles.front(), use);
        return;
    }
    for (const Ref<Tile> tile : tiles) {
        if (use == TargetedUse::Full && ability->targetType == AbilityTargetType::Friendly)
            TraceFriendlyFilter(*this, *tile);
        Deliver(*ability, tile);
        // An effect on the ground shows again as it takes hold, whoever laid it.
        const bool shows = !ability->targetEffectCentreOnly || tile == tiles.back();
        if (use == TargetedUse::Full && ability->TargetsTiles() && shows) {
            StartRoutine(SpawnAbilityEffect(ability->effectTarget, ability->effectTargetDelay, tile->pos));
        }
    }
}

// Does nothing unless the tile is open ground, which is checked again for each effect of the
// ability.
void UnitQN::PlaceOnEmptyTile(const EffectAttr& effect, Ref<Tile> tile, TargetedUse use) {
    if (!tile->IsOpenGround()) return;
    if (effect.type == EffectAttrType::Teleport) {
        TeleportTo(tile, use);
    } else if (effect.type == EffectAttrType::SpawnUnit) {
        if (const Ref<UnitQN> summon = FindSummon(effect))
            UnitControl::InsertUnit(summon, tile, factionID, effect.duration);
    } else if (effect.type == EffectAttrType::SpawnCollectible && !tile->collectible) {
        // The effect's own pick-up comes first. Random loot fills in only in a full use; a plain
        // use without a named pick-up places nothing.
        const Ref<CollectibleQN> pickUp =
            effect.collectible || use == TargetedUse::Plain ? effect.collectible : RandomLoot();
        if (pickUp) GridManager::InsertCollectible(pickUp, tile);
    }
}

void UnitQN::TeleportTo(Ref<Tile> tile, TargetedUse use) {
    // The selection belongs to the tile being left.
    if (UnitControl::selectedUnit == Ref<UnitQN>(this) && GridManager::instance->selectedTile == occupiedTile) {
        GridManager::Deselect();
    }
    // The navigation agent is moved together with the object, so that both agree on where the unit
    // stands.
    if (agent) agent->Warp(tile->pos);
    object().SetPosition(tile->pos);
    // The old tile must be cleared before the reference to it is overwritten, or it would go on
    // listing the unit.
    occupiedTile->ClearUnit();
    occupiedTile = tile;
    tile->unit = this;
    animationQN->GoToCorrectIdle();
    // A plain use ends with the move itself; auras, pick-ups and visibility are left alone.
    if (use == TargetedUse::Plain) return;
    RefreshAuraAbilities();
    if (tile->collectible && tile->collectible->CanBeTakenBy(this)) tile->collectible->Trigger(this);
    TestForVisible();
}

// A unit given by the effect wins, then the first summon with the wanted name, then the front of
// the list. That last entry may be null, so callers must check the result.
Ref<UnitQN> UnitQN::FindSummon(const EffectAttr& effect) const {
    if (effect.spawnUnit) return effect.spawnUnit;
    if (summonedUnits.empty()) {
        Log::Warning("Error - No Unit to Summon");
        return nullptr;
    }
    for (const Ref<UnitQN> summon : summonedUnits) {
        if (!summon) Log::Warning("ERROR - " + unitName + " has a null entry in its summoned unit list!");
        else if (summon->unitName == effect.spawnedUnitName) return summon;
    }
    return summonedUnits.front();
}

void UnitQN::ActivateTargetAbilityAI(AbilityPtr unitAbility, TileList list) {
    if (list.empty()) return;
    if (unitAbility->shootMode == AbilityShootMode::None) Log::Debug("Ability Animation Played");
    // Paid before the routine rolls for failure, so a failed use costs as much as a successful
    // one.
    PayForAbility(*unitAbility);
    StartRoutine(UnitAbilityTargetSelectedRoutineAI(std::move(unitAbility), std::move(list)));
}

// A shorter path than the one for a chosen target: it does not turn the caster, refuse targets,
// award experience, change the selection or follow a chain. The hit effects are shown for the
// whole list, even for abilities marked as centre only.
Routine UnitQN::UnitAbilityTargetSelectedRoutineAI(AbilityPtr ability, TileList tiles) {
    const Cast cast;
    co_await NextFrame();
    if (ability->RollFailure()) {
        ShowAbilityFailure(*ability);
        co_return;
    }
    ShowUnitStatusMessage(ability->name);
    PlayUseSound(*ability);
    ShowUseEffect(*ability);
    ShowAbilityHits(*ability, tiles);
    co_await Seconds(ability->delay);
    if (!IsDestroyed()) DeliverToTiles(ability, tiles, TargetedUse::Plain);
}

} // namespace sixfold
