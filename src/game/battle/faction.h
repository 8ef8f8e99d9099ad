#pragma once

#include "engine/core/component.h"
#include "game/battle/battle_types.h"

#include <memory>
#include <string>

namespace sixfold {

enum class SpawnQuota { UnitBased, BudgetBased };

/// How a generated board fills one area with units.
struct FactionSpawnInfo {
    static void Describe(Schema<FactionSpawnInfo>& schema);

    /// On the board's x and z.
    Rect area{0, 0, 1, 1};
    SpawnQuota spawnQuota = SpawnQuota::UnitBased;
    int budget = 0;
    int unitCount = 0;
    UnitList unitPrefabs;
    /// 0 for a random facing, else (n - 1) x 60 degrees.
    int unitRotation = 0;
};

/// One side of a battle.
struct Faction {
    static void Describe(Schema<Faction>& schema);

    bool HasEssentialUnit() const;

    int factionID = -1;
    std::string factionName = "faction";
    /// A sprite name.
    std::string icon;
    Color color = kTransparent;
    std::vector<FactionSpawnInfo> spawnInfo;

    /// The living units, in their move order.
    UnitList allUnitList;
    bool isPlayerControl = false;
    /// No longer counted among the active factions.
    bool defeated = false;
    bool allUnitMoved = false;
    /// The position of the next unit in a fixed move order; of the picked one in the free order.
    int currentTurnID = 0;
    /// Positions of the units that have not acted this round; free move order only.
    std::vector<int> unitYetToMove;
};

/// The units that one player faction brings into a battle.
struct PlayerUnits {
    static void Describe(Schema<PlayerUnits>& schema);

    int factionID = -1;
    /// Templates until the battle scene starts, then the units still to be deployed.
    UnitList starting;
};

/// The component of the resource "PrefabList/UnitListPrefab": every unit template.
class UnitListPrefab final : public Component {
public:
    static void Describe(Schema<UnitListPrefab>& schema);

    UnitList unitList;
};

} // namespace sixfold
