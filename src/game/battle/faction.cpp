/*
 * Names the fields that stored data can fill in for factions, their spawn areas, the units a
 * player brings and the list of unit templates. A faction's running state, such as its living
 * units and its place in the move order, is left out of the schema and starts from the defaults in
 * the header.
 */
#include "game/battle/faction.h"

#include "engine/data/schema.h"
#include "game/units/unit_qn.h"

namespace sixfold {

namespace {
const RegisterComponents<UnitListPrefab> registered;
}

void FactionSpawnInfo::Describe(Schema<FactionSpawnInfo>& schema) {
    schema.Field("area", &FactionSpawnInfo::area)
        .Field("spawnQuota", &FactionSpawnInfo::spawnQuota)
        .Field("budget", &FactionSpawnInfo::budget)
        .Field("unitCount", &FactionSpawnInfo::unitCount)
        .Field("unitPrefabs", &FactionSpawnInfo::unitPrefabs)
        .Field("unitRotation", &FactionSpawnInfo::unitRotation);
}

void Faction::Describe(Schema<Faction>& schema) {
    schema.Field("factionID", &Faction::factionID)
        .Field("factionName", &Faction::factionName)
        .Field("icon", &Faction::icon)
        .Field("color", &Faction::color)
        .Field("spawnInfo", &Faction::spawnInfo);
}

// One unit not marked non-essential is enough. An empty list gives false, the same answer as a
// side with only non-essential units left.
bool Faction::HasEssentialUnit() const {
    return std::ranges::any_of(allUnitList, [](Ref<UnitQN> unit) { return !unit->isNonEssential; });
}

void PlayerUnits::Describe(Schema<PlayerUnits>& schema) {
    schema.Field("factionID", &PlayerUnits::factionID).Field("starting", &PlayerUnits::starting);
}

void UnitListPrefab::Describe(Schema<UnitListPrefab>& schema) { schema.Field("unitList", &UnitListPrefab::unitList); }

} // namespace sixfold
