/*
 * Scales units to the level they appear in, and checks that the level's board and unit fields can
 * be used. `AdjustUnit` finds the unit's name in the current `LevelInfo`, picks a strength and has
 * `Strengthen` apply the shared `Growth` figures, then writes the level's own fields on top.
 * `Check` reads those same fields into a throwaway unit and walks the tiles in search of ground
 * that the heroes could not reach. `instance` must be set before a unit wakes, or the unit keeps
 * its plain stats.
 */
#include "game/grid/level_info.h"

#include <fmt/format.h>

#include "engine/core/lists.h"
#include "engine/data/content_check.h"
#include "engine/data/schema.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/lever_manager.h"
#include "game/frontend/option_keys.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

/// What each point of strength above 1 adds to a unit (`growth Strength:`).
struct Growth {
    static constexpr std::string_view kKind = "growth";
    static void Describe(Schema<Growth>& schema) {
        schema.Field("life", &Growth::life)
            .Field("damage", &Growth::damage)
            .Field("reward", &Growth::reward)
            .Field("skill", &Growth::skill)
            .Field("evasion", &Growth::evasion)
            .Field("armour", &Growth::armour)
            .Field("courage", &Growth::courage)
            .Field("actionPoints", &Growth::actionPoints);
    }

    // Shares of the unit's own value.
    float life = 0;
    float damage = 0;
    float reward = 0;
    // Amounts.
    float skill = 0;
    float evasion = 0;
    float armour = 0;
    float courage = 0;
    /// Only where attacks are paid for in action points: there the heroes strike more often with every level.
    float actionPoints = 0;
};

const RegisterComponents<LevelInfo> registered;
const RegisterAssets<Growth> registeredAssets;

constexpr int UnitRecord::*kDamages[] = {
    &UnitRecord::meleeDamageMin, &UnitRecord::meleeDamageMax,          &UnitRecord::rangeDamageMin,
    &UnitRecord::rangeDamageMax, &UnitRecord::explodeOnDeathMinDamage, &UnitRecord::explodeOnDeathMaxDamage,
};

// Works on the unit's present values, so a second call would compound the growth. Strength 1 gives
// 0 steps and leaves the scaled stats alone; below 1 the steps are negative and growth becomes
// loss. With strength 3 and a `life` of 0.2, a `fullHP` of 50 becomes 50 * (1 + 0.2 * 2) = 70.
void Strengthen(UnitQN& unit, float strength) {
    const Growth& growth = *Assets<Growth>::Find("Strength");
    const float steps = strength - 1;
    const auto scale = [steps](int& value, float share) {
        value = RoundToInt(static_cast<float>(value) * (1 + share * steps));
    };
    // Comes before the container check, since explosion damage is among these fields.
    for (const auto damage : kDamages) scale(unit.*damage, growth.damage);
    // A keg blows up harder in a harder level, but is no harder to set off.
    if (unit.isContainer) return;

    scale(unit.fullHP, growth.life);
    scale(unit.pointReward, growth.reward);
    // Has to follow the scaling of `fullHP`, so that the unit starts unhurt.
    unit.HP = unit.fullHP;
    unit.attMelee += growth.skill * steps;
    unit.attRange += growth.skill * steps;
    unit.defend += growth.evasion * steps;
    // Cut off, not rounded: an `armour` of 0.4 over 4 steps is 1.6 and adds 1 point.
    unit.damageReduc += TruncateToInt(growth.armour * steps);
    unit.courage = std::min(unit.courage + growth.courage * steps, 1.0F);
    unit.levelNum = RoundToInt(strength);
    if (options::BattleMode() == 1 && unit.fullAP > 0) {
        const int gain = RoundToInt(growth.actionPoints * steps);
        for (int* points : {&unit.fullAP, &unit.APGainMin, &unit.APGainMax}) *points += gain;
    }
}

/// The tiles that can be walked to from `start`, units aside, with `door` standing open.
TileList Reachable(Ref<Tile> start, Ref<Tile> door) {
    // The door counts as open even while its tile is unwalkable. A null `door` matches no tile,
    // which leaves walkable ground only.
    return GroundFrom(start, [door](const Tile& next) { return next.walkable || &next == door.Get(); });
}

// One starting tile is enough: other places for the heroes are walkable too, so they are reported
// if they cannot be reached from it.
void CheckConnections(const TileList& tiles, Problems& problems) {
    const auto start = std::ranges::find_if(tiles, [](Ref<Tile> tile) {
        return tile->openForPlacement || (tile->unit && tile->unit->factionID == kHeroFactionID);
    });
    if (start == tiles.end()) {
        problems.Add("the map has no place for the heroes");
        return;
    }

    const Ref<LeverManager> levers = FindFirst<LeverManager>();
    const Ref<Tile> door = levers ? levers->doorTile : nullptr;
    const TileList reached = Reachable(*start, door);
    const auto cutOff =
        std::ranges::find_if(tiles, [&](Ref<Tile> tile) { return tile->walkable && !Contains(reached, tile); });
    // Names just the first such tile, even if a whole region is cut off.
    if (cutOff != tiles.end()) problems.Add(fmt::format("{} is cut off from the heroes", (*cutOff)->object().name));

    if (!door) return;
    // Walks again with the door shut, because a lever behind the door could not be used to open
    // it.
    const TileList nearSide = Reachable(*start, nullptr);
    const auto isNear = [&nearSide](Ref<Tile> lever) { return Contains(nearSide, lever); };
    problems.Require(std::ranges::any_of(levers->openTiles, isNear), "the door has no lever on the heroes' side");
}

} // namespace

void LevelInfo::AdjustUnit(UnitQN& unit) {
    if (!instance) return;
    const auto entry = instance->units.find(unit.unitName);
    const auto partyStrength = static_cast<float>(instance->partyLevel);
    if (entry == instance->units.end()) {
        // Whoever the party brings along: the companion, a mercenary, a turret. Heroes have their own growth.
        if (!unit.isFighter && !unit.isShooter && !unit.isWizard) Strengthen(unit, partyStrength);
        return;
    }
    const LevelUnit& kind = entry->second;
    // A strength given for the kind wins, then the side decides. With `partyLevel` 3 and
    // `strength` 5, a friend is scaled to 3 and an enemy to 5.
    Strengthen(unit, kind.strength.value_or(kind.isFriend ? partyStrength : instance->strength));
    ReadValue(unit, kind.fields, {unit.object()});
}

void LevelInfo::Check(Problems& problems) const {
    for (const auto& [name, entry] : units) {
        // Reading into a spare unit brings out a bad field here, not when the unit wakes in
        // battle.
        UnitQN trial;
        ReadValue(trial, entry.fields);
    }
    const Ref<GridManager> grid = FindFirst<GridManager>();
    // A board generated at the start has no fixed tiles to walk yet, so its connections are not
    // checked.
    if (!grid->randomizeGridUponStart) CheckConnections(grid->allTiles, problems);
    else
        problems.Require(!FindFirst<GameControlQN>()->usesSaveSlot,
                         "a generated board cannot be resumed: it needs usesSaveSlot: false");
}

} // namespace sixfold
