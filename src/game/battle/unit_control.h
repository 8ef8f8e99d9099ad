#pragma once

#include "engine/core/event.h"
#include "game/battle/faction.h"

namespace sixfold {

/// The registry of a battle's units and factions. It deploys the party, keeps the order of play and answers
/// questions about who stands where.
class UnitControl final : public Component {
public:
    static void Describe(Schema<UnitControl>& schema);

    static inline Ref<UnitControl> instance;
    static inline Ref<UnitQN> selectedUnit;
    static inline Ref<UnitQN> hoveredUnit;
    static inline int activeFactionCount = 0;
    /// The acting unit's position in `allUnits` under `SingleUnitPerTurn`; -1 before the first of a round.
    static inline int currentUnitTurnID = -1;

    static inline Event<std::shared_ptr<PlayerUnits>> onNewPlacementE;
    static inline Event<> onPlacementUpdateE;
    static inline Event<Ref<UnitQN>> onNewUnitInRuntimeE;
    static inline Event<int> onFactionDefeatedE;
    static inline Event<Ref<UnitQN>> onUnitFactionChangedE;

    // --- Units and factions: unit_control.cpp ---

    static bool HideUnitWhenKilled() { return instance->hideUnitWhenKilled; }
    static bool DestroyUnitObject() { return instance->destroyUnitObject; }
    /// The live list: copy it before doing anything that may kill or add a unit.
    static UnitList& GetAllUnit() { return instance->allUnits; }
    static int GetAllUnitCount() { return static_cast<int>(instance->allUnits.size()); }
    static int GetActiveFactionsCount() { return activeFactionCount; }
    /// Null when no faction has the ID.
    static std::shared_ptr<Faction> GetFaction(int factionID);
    /// The factions that still have an essential unit.
    std::vector<std::shared_ptr<Faction>> GetFactionsWithUnitRemain() const;

    /// Brings a copy of a template into the battle, for `duration` rounds or, with 0, for good.
    /// Null when there is no template or the tile is taken.
    static Ref<UnitQN> InsertUnit(Ref<UnitQN> unit, Ref<Tile> tile, int factionID, int duration);
    static void ChangeUnitFaction(Ref<UnitQN> scUnit, int targetFactionID);
    /// Enrols a unit that already stands on its tile, in the registry and in its faction.
    static void RegisterUnit(Ref<UnitQN> unit);
    /// Forgets every unit, deployed or not, ahead of rebuilding a saved battle. Destroying them is up to the caller.
    static void ForgetAllUnits();

    // --- The order of play: unit_control_turns.cpp ---

    /// Hands the turn to the next unit or faction.
    static void OnNextUnit();
    static void SwitchToNextUnitInTurn();
    /// The same, once the running action has finished.
    static void SwitchToNextUnit();
    bool SelectNexUnit(Faction& faction);
    /// Records that the unit has acted this round. Only the free move order keeps that record.
    static void MoveUnit(Ref<UnitQN> unit);

    static void ArrangeAllUnitOnTurnPriority();
    static void ArrangeFactionUnitOnTurnPriority();
    static void ShuffleAllUnit();
    static void ResetFactionUnitMoveList();
    /// The order of play of a round that a continued battle joins under way, as the round's start made it.
    static void ContinueRound();

    static std::shared_ptr<Faction> GetFactionInTurn(int turnID);
    /// The first player faction's position in the faction list, or -1.
    static int GetPlayerFactionTurnID();
    /// Takes a position in the faction list, not a faction ID.
    static bool IsFactionStillActive(int position);
    /// Likewise.
    static bool AllUnitInFactionMoved(int position) { return GetFactionInTurn(position)->allUnitMoved; }
    static bool AllUnitInAllFactionMoved();
    static int CheckUnmovedUnitInFaction(const Faction& faction);
    static int CheckMovedUnitInFaction(const Faction& faction);

    // --- Queries, each a new list in registry order unless it walks tiles: unit_control_queries.cpp ---

    /// The first player faction and its computer-played ally are one side; any other faction is its own.
    static bool IsPlayerSide(int factionID);
    static bool AreHostile(int factionA, int factionB);

    static UnitList GetAllUnitsOfFaction(int factionID);
    /// The party members that began the battle on that side.
    static UnitList GetAllNonFactionSwitchedNonSpawnedPlayerUnitsOfFaction(int factionID);
    static UnitList GetAllHostile(int factionID);
    static UnitList GetAllAllies(int factionID);
    static UnitList GetAllHostilesWithinDistance(Ref<UnitQN> srcUnit, int distance, bool includeUnitsIgnoredByAI);
    /// Includes `srcUnit`.
    static UnitList GetAllAlliesWithinDistance(Ref<UnitQN> srcUnit, int distance, bool includeUnitsIgnoredByAI);
    static UnitList GetAllUnitsWithinDistance(Ref<Tile> tile, int distance);
    /// At any distance.
    static UnitList GetAllHostileWithinUnitSight(Ref<UnitQN> srcUnit);
    /// A hostile is listed once for each unit that sees it.
    static UnitList GetAllHostileWithinFactionSight(int factionID);
    /// Whom `srcUnit` could attack if it stood on `srcTile`.
    static UnitList GetHostileInRangeFromTile(Ref<Tile> srcTile, Ref<UnitQN> srcUnit, bool visibleOnly,
                                              bool includeIgnoredUnits);
    static UnitList GetHostileInRangeFromTile(Ref<Tile> srcTile, Ref<UnitQN> srcUnit, bool includeIgnoredUnits) {
        return GetHostileInRangeFromTile(srcTile, srcUnit, false, includeIgnoredUnits);
    }
    static UnitList GetVisibleHostileInRangeFromTile(Ref<Tile> srcTile, Ref<UnitQN> srcUnit, bool includeIgnoredUnits) {
        return GetHostileInRangeFromTile(srcTile, srcUnit, true, includeIgnoredUnits);
    }
    /// The nearest unit of any other faction ID, allied or not, as the crow flies.
    static Ref<UnitQN> GetNearestHostile(Ref<UnitQN> srcUnit);
    static Ref<UnitQN> GetNearestHostileFromList(Ref<UnitQN> srcUnit, const UnitList& targets);
    /// The unit's whole faction, then the targets that it has a line of sight to.
    static UnitList GetUnitInLOSFromList(Ref<UnitQN> srcUnit, const UnitList& targets);
    /// Empty, and white, for an unknown faction or without a registry.
    static std::string GetFactionIcon(int ID);
    static Color GetFactionColor(int ID);

    // --- Deployment: unit_control_placement.cpp ---

    /// The player faction that is deploying.
    static std::shared_ptr<PlayerUnits> GetPlayerUnitsBeingPlaced() { return instance->playerUnits.at(0); }
    static UnitList& GetUnplacedUnit() { return GetPlayerUnitsBeingPlaced()->starting; }
    /// How many player factions have yet to finish deploying, this one included.
    static int GetPlayerUnitsRemainng() { return static_cast<int>(instance->playerUnits.size()); }
    static bool IsFactionAllUnitPlaced() { return GetUnplacedUnit().empty(); }
    static bool IsAllFactionPlaced() { return GetPlayerUnitsRemainng() == 1 && IsFactionAllUnitPlaced(); }
    static int GetUnitPlacementID() { return instance->unitPlacementID; }
    static int GetFactionPlacementID() { return GetUnitPlacementID(); }
    static void ResetUnitPlacementID() { instance->unitPlacementID = 0; }
    static void NextUnitPlacementID();
    static void PrevUnitPlacementID();
    static void NextFactionPlacementID();
    static void PlaceUnitAt(Ref<Tile> tile);
    /// Takes a deployed unit back.
    static void RemoveUnit(Ref<UnitQN> unit);
    static void AutoPlaceUnit();

    /// One entry for each player faction that has yet to finish deploying.
    std::vector<std::shared_ptr<PlayerUnits>> playerUnits;
    /// A reserve that sits the battle out; it becomes `undeployedUnit` when the battle starts.
    UnitList startingUnit;
    UnitList undeployedUnit;
    /// By position in the faction list; further factions get a random colour.
    std::vector<Color> factionColors;
    bool hideUnitWhenKilled = false;
    bool destroyUnitObject = false;

    UnitList allUnits;
    /// Those that have had a turn this round, under `SingleUnitRealTime`.
    UnitList allUnitsMoved;
    /// In order of first appearance. Empty until the battle starts, and in a scene with a single faction.
    std::vector<std::shared_ptr<Faction>> allFactionList;
    int highestUnitPriority = 0;
    /// Two units were ready at once, so the clock waits for the second.
    bool holdWaitedTime = false;
    /// Which of the undeployed units goes down next; -1 once all are placed.
    int unitPlacementID = 0;

private:
    void OnWake() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;

    void OnBattleStart();
    void OnBattleEnd(int vicFactionID);
    void OnUnitDestroyed(Ref<UnitQN> unit);
    void InitFaction();
    Faction& AddFaction(int factionID);
    Faction& AddLateFaction(int factionID);
    void JoinFaction(Ref<UnitQN> unit, Faction& faction);
    void LeaveFaction(Ref<UnitQN> unit, Faction& faction);
    void CheckLastFactionStanding() const;

    void OnNewRound(int round);
    void SetWaitingTime(Ref<UnitQN> unit) const;
    void StartFactionTurn();
    Ref<UnitQN> NextUnitByPriority();
    Ref<UnitQN> NextUnitInRealTime();
    Ref<UnitQN> ReadiestUnit();
    Routine DelaySwitchUnit();

    void ChooseStartingTemplates();
    void MakeStartingUnits();
    void AnnouncePlacement() const;
    Routine UnitPlacementCompleted();

    bool shuffled_ = false;
};

} // namespace sixfold
