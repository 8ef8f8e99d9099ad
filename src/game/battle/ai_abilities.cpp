/*
 * Picks the ability that a computer-controlled unit uses and the tile it is aimed at.
 * `ChooseAbility` has `CheckUnitAbilityStatus` sort the available abilities into flags and index
 * lists on the unit, then tries healing, the defensive stance, the aggressive stance and at last
 * one other ability drawn at random, for which `Aim` looks for a target. An empty result means
 * that no ability is chosen.
 */
#include "engine/core/lists.h"
#include "engine/core/random.h"
#include "game/battle/ai_manager.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"

namespace sixfold {

namespace {

using Choice = std::optional<AIManager::AbilityChoice>;

// Compared exactly with the ability's name; an ability under another name is sorted by its effects
// instead.
constexpr std::string_view kDefensiveStance = "Defensive Stance";
constexpr std::string_view kAggressiveStance = "Aggressive Stance";

bool IsVacant(const Tile& tile) { return tile.IsOpenGround() && !tile.obstacle && tile.state == TileState::Default; }

/// Harm is for hostiles and help for the caster's side.
bool HoldsSuitableUnit(const Tile& tile, const UnitQN& caster, const UnitAbility& ability) {
    // The two must differ: harm to a hostile gives true != false, help to a friend false != true.
    return tile.unit && UnitControl::AreHostile(caster.factionID, tile.unit->factionID) != ability.IsHelpful();
}

Choice UseOnSelf(const UnitQN& unit, int index) {
    // An ability that needs a target gets the caster's own tile, any other gets null.
    const bool needsTarget = unit.unitAbilityList.at(index)->requireTargetSelection;
    return AIManager::AbilityChoice{.index = index, .target = needsTarget ? unit.occupiedTile : nullptr};
}

/// Nothing when the ability has nobody to act on.
Choice Aim(Ref<UnitQN> unit, int index) {
    const UnitAbility& ability = *unit->unitAbilityList.at(index);
    if (!ability.requireTargetSelection) {
        if (AIManager::TargetsInRange(ability, unit) > 0) return AIManager::AbilityChoice{.index = index};
    } else if (ability.TargetsTiles()) {
        if (const Ref<Tile> tile = AIManager::AIFindTargetTile(unit, ability))
            return AIManager::AbilityChoice{index, tile, false};
    } else if (const Ref<UnitQN> target = AIManager::AIFindTarget(unit, ability)) {
        return AIManager::AbilityChoice{index, target->occupiedTile, true};
    }
    return std::nullopt;
}

Choice ChooseOtherAbility(Ref<UnitQN> unit) {
    if (!unit->hasBuff || unit->OtherAbilityIndices.empty()) return std::nullopt;
    // There is one draw only: if this ability finds no target, costs too much or fails the roll,
    // no other is tried.
    const int index = Random::Pick(unit->OtherAbilityIndices);
    const Choice choice = Aim(unit, index);
    // Raising either number makes casting likelier: with both at 0 only a roll of 0 passes, with
    // both at 1 a roll of 2 still does.
    const bool inclined = Random::Range(0, 3) - unit->abilityPrefMod <= GameControlQN::instance->AICastFrequency;
    return inclined && unit->AP >= unit->unitAbilityList.at(index)->cost ? choice : std::nullopt;
}

} // namespace

Choice AIManager::ChooseAbility(Ref<UnitQN> unit) {
    // Must come first, because the choices below read the lists and flags it refreshes.
    CheckUnitAbilityStatus(unit);
    const bool feelsBold = Random::Range(0, 3) == 0;
    const bool shaken = unit->onLowHealth || unit->onLowMorale;

    if (unit->hasHeal && unit->onLowHealth) return UseOnSelf(*unit, Random::Pick(unit->HealingAbilityIndeces));
    // A unit that has a heal never takes this stance; if only its morale is low, it goes on to the
    // other abilities.
    if (!unit->hasHeal && unit->hasDefensiveStance && shaken) return UseOnSelf(*unit, unit->defensiveStanceIndex);
    if (unit->hasAggressiveStance && !shaken && feelsBold &&
        EnemiesNearby(unit, unit->GetUnitMoveRangeWithAttack(), false) > 0) {
        return UseOnSelf(*unit, unit->aggressiveStanceIndex);
    }
    return ChooseOtherAbility(unit);
}

/// An ability is listed once for each of its attributes, so one that does more is drawn more often.
void AIManager::CheckUnitAbilityStatus(Ref<UnitQN> unit) {
    // The stance indices are not reset, so they count only while their flag is true.
    unit->HealingAbilityIndeces.clear();
    unit->OtherAbilityIndices.clear();
    unit->hasDefensiveStance = false;
    unit->hasAggressiveStance = false;

    for (int index = 0; index < Count(unit->unitAbilityList); ++index) {
        if (unit->IsAbilityAvailable(index) != kAbilityAvailable) continue;
        const UnitAbility& ability = *unit->unitAbilityList[index];
        if (ability.name == kDefensiveStance) {
            unit->hasDefensiveStance = true;
            unit->defensiveStanceIndex = index;
        } else if (ability.name == kAggressiveStance) {
            unit->hasAggressiveStance = true;
            unit->aggressiveStanceIndex = index;
        } else {
            // An ability with two such attributes beside one with a single attribute fills two of
            // three entries. One with HPGain and another attribute is in both lists; one without
            // attributes is in neither.
            for (const EffectAttr& attr : ability.effectAttrs) {
                (attr.type == EffectAttrType::HPGain ? unit->HealingAbilityIndeces : unit->OtherAbilityIndices)
                    .push_back(index);
            }
        }
    }
    unit->hasHeal = !unit->HealingAbilityIndeces.empty();
}

Ref<UnitQN> AIManager::AIFindTarget(Ref<UnitQN> unit, const UnitAbility& abil) {
    const Ref<Tile> here = unit->occupiedTile;
    UnitList candidates;
    for (const Ref<Tile> tile : GridManager::GetTilesWithinRange(here, abil.range)) {
        if (!HoldsSuitableUnit(*tile, *unit, abil) || !GridManager::IsInLOS(here, tile)) continue;
        // The area lies around the target's tile, so a harmful ability is not aimed where it would
        // reach the caster's own tile.
        const bool hurtsCaster = !abil.IsHelpful() && Contains(GridManager::GetAOETile(tile, abil.aoeRange), here);
        if (!hurtsCaster) candidates.push_back(tile->unit);
    }
    return candidates.empty() ? nullptr : Random::Pick(candidates);
}

Ref<Tile> AIManager::AIFindTargetTile(Ref<UnitQN> unit, const UnitAbility& abil) {
    // An `AllTile` ability needs a tile with a suitable unit. The others need a vacant one, taken
    // from the walkable tiles if the ability helps.
    const bool seeksUnit = abil.targetType == AbilityTargetType::AllTile;
    TileList tiles = abil.IsHelpful() && !seeksUnit
                         ? GridManager::GetWalkableTilesWithinRange(unit->occupiedTile, abil.range)
                         : GridManager::GetTilesWithinRange(unit->occupiedTile, abil.range);
    std::erase_if(
        tiles, [&](Ref<Tile> tile) { return seeksUnit ? !HoldsSuitableUnit(*tile, *unit, abil) : !IsVacant(*tile); });
    return tiles.empty() ? nullptr : Random::Pick(tiles);
}

int AIManager::TargetsInRange(const UnitAbility& ability, Ref<UnitQN> castingUnit) {
    const auto isTarget = [&](const Tile& tile) {
        // For `EmptyTile` the result counts vacant tiles, not units.
        if (ability.targetType == AbilityTargetType::EmptyTile) return IsVacant(tile);
        return tile.unit && ability.Targets(castingUnit->factionID, *tile.unit);
    };
    const Ref<Tile> here = castingUnit->occupiedTile;
    int count = isTarget(*here) ? 1 : 0;
    // The area is centred on the caster, so `aoeRange` is the reach here, not `range`. The
    // caster's own tile was tested above, without a check of sight.
    for (const Ref<Tile> tile : GridManager::GetTilesWithinRange(here, ability.aoeRange)) {
        if (isTarget(*tile) && GridManager::IsInLOS(here, tile)) ++count;
    }
    return count;
}

} // namespace sixfold
