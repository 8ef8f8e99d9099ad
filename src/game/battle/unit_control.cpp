/*
 * Keeps a battle's list of units and its list of factions in step while units start, arrive,
 * change sides and die. OnWake gathers the units that already stand on tiles, and OnBattleStart
 * builds the factions from them before a round begins. Later arrivals pass through RegisterUnit
 * and JoinFaction, and losses through OnUnitDestroyed and LeaveFaction, which also corrects the
 * stored turn positions. The static activeFactionCount moves with each faction's defeated flag,
 * and a death that leaves it at one settles the battle. The static methods reach the lists through
 * instance, so they need a component that has woken.
 */
#include "game/battle/unit_control.h"

#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scenes.h"
#include "engine/data/schema.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_obstacle.h"
#include "game/battle/collectible_qn.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/global_stats_qn.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/battle_ui/widgets/ui_widgets_overlay.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"

namespace sixfold {

namespace {

const RegisterComponents<UnitControl> registered;

// Links unit and tile in both directions. The obstacle is switched off before the agent is
// switched on, so this step never has both enabled, and the warp waits until the agent is active.
// A unit that lacks either part gets only the link.
void StandOn(Ref<UnitQN> unit, Ref<Tile> tile) {
    unit->occupiedTile = tile;
    tile->unit = unit;
    const Ref<NavAgent> agent = unit->Get<NavAgent>();
    const Ref<NavObstacle> obstacle = unit->Get<NavObstacle>();
    if (!agent || !obstacle) return;
    obstacle->SetEnabled(false);
    agent->SetEnabled(true);
    agent->Warp(tile->pos);
}

/// Keeps `activeFactionCount` true after the faction has lost a unit.
void CheckDefeat(Faction& faction) {
    // The flag lets a defeat count once. Without it, another loss by a beaten faction would lower
    // the count again, say from 2 to 1 to 0, and raise the event a second time. JoinFaction clears
    // the flag when an essential unit arrives.
    if (faction.defeated || faction.HasEssentialUnit()) return;
    faction.defeated = true;
    --UnitControl::activeFactionCount;
    UnitControl::onFactionDefeatedE.Raise(faction.factionID);
}

} // namespace

void UnitControl::Describe(Schema<UnitControl>& schema) {
    schema.Field("playerUnits", &UnitControl::playerUnits)
        .Field("startingUnit", &UnitControl::startingUnit)
        .Field("factionColors", &UnitControl::factionColors);
}

void UnitControl::OnWake() {
    instance = this;
    // These are static and outlive the component, so values from an earlier battle would otherwise
    // carry over into this one.
    selectedUnit = nullptr;
    hoveredUnit = nullptr;
    activeFactionCount = 0;
    currentUnitTurnID = -1;
    for (const Ref<Tile> tile : GridManager::GetAllTiles()) {
        if (tile->unit) allUnits.push_back(tile->unit);
    }
}

// Each subscription is filed under `this`, even for the lambdas that capture nothing, so that
// OnDisable can withdraw it by the same key. An event added here needs its counterpart there.
void UnitControl::OnEnable() {
    GameControlQN::onBattleStartE.Subscribe(this, &UnitControl::OnBattleStart);
    GameControlQN::onNewRoundE.Subscribe(this, &UnitControl::OnNewRound);
    GameControlQN::onBattleEndE.Subscribe(this, &UnitControl::OnBattleEnd);
    UnitQN::onUnitSelectedE.Subscribe(this, [](Ref<UnitQN> unit) { selectedUnit = unit; });
    UnitQN::onUnitDeselectedE.Subscribe(this, [] { selectedUnit = nullptr; });
    UnitQN::onUnitDestroyedE.Subscribe(this, &UnitControl::OnUnitDestroyed);
}

void UnitControl::OnDisable() {
    GameControlQN::onBattleStartE.Unsubscribe(this);
    GameControlQN::onNewRoundE.Unsubscribe(this);
    GameControlQN::onBattleEndE.Unsubscribe(this);
    UnitQN::onUnitSelectedE.Unsubscribe(this);
    UnitQN::onUnitDeselectedE.Unsubscribe(this);
    UnitQN::onUnitDestroyedE.Unsubscribe(this);
}

void UnitControl::OnBattleStart() {
    // The whole reserve moves over and startingUnit is left empty. Entries may be null or
    // templates; only units that are real scene objects are switched off.
    undeployedUnit = std::exchange(startingUnit, {});
    for (const Ref<UnitQN> unit : undeployedUnit) {
        if (unit && !unit->object().IsTemplate()) unit->object().SetActive(false);
    }
    // The factions come first, then the highest priority over the whole list, and only then the
    // waiting times. The round starts last, when all of this is in place.
    InitFaction();
    for (const Ref<UnitQN> unit : allUnits)
        highestUnitPriority = std::max(highestUnitPriority, unit->GetTurnPriority());
    for (const Ref<UnitQN> unit : allUnits) SetWaitingTime(unit);
    if (GameControlQN::instance->savedTurn) GameControlQN::ContinueBattle();
    else GameControlQN::OnNewRound();
}

void UnitControl::InitFaction() {
    // A continued battle keeps its sides in their order, those beaten meanwhile too, so that its turns go on as before.
    const auto& savedTurn = GameControlQN::instance->savedTurn;
    std::vector<int> factionIDs = savedTurn ? savedTurn->factionOrder : std::vector<int>();
    // Counts the saved sides that have no unit left. With a saved order of {0, 1, 2} and no unit
    // of faction 1, beaten is 1, so two factions are active while the total stays 3. It can be
    // taken before new IDs are appended, because each of those comes from a living unit.
    const int beaten = static_cast<int>(std::ranges::count_if(factionIDs, [this](int ID) {
        return std::ranges::none_of(allUnits, [ID](Ref<UnitQN> unit) { return unit->factionID == ID; });
    }));
    for (const Ref<UnitQN> unit : allUnits) {
        if (!Contains(factionIDs, unit->factionID)) factionIDs.push_back(unit->factionID);
    }
    activeFactionCount = Count(factionIDs) - beaten;
    GameControlQN::totalFactionInGame = Count(factionIDs);
    if (std::ranges::none_of(factionIDs, GameControlQN::IsPlayerFaction))
        Log::Info("Warning: there's no player faction");
    // With a single faction allFactionList stays empty, so GetFaction finds nothing and
    // RegisterUnit stops after adding the unit to allUnits.
    if (factionIDs.size() == 1) {
        Log::Info("Warning: only 1 faction exist in this battle");
        return;
    }
    // Sized before the loop because AddFaction writes into it with at(), which throws outside the
    // range. A player faction that never gets an entry in the list keeps -1.
    GameControlQN::playerFactionTurnID.assign(GameControlQN::GetPlayerFactionIDS().size(), -1);
    for (const int factionID : factionIDs) {
        Faction& faction = AddFaction(factionID);
        faction.allUnitList = GetAllUnitsOfFaction(factionID);
        // Sides already subtracted as beaten start out flagged, so CheckDefeat cannot subtract
        // them again.
        faction.defeated = faction.allUnitList.empty();
    }
}

// Position is read before the append, so it is the index of the new entry. The returned reference
// points to the shared object and not into the vector, so it stays valid when the list grows.
Faction& UnitControl::AddFaction(int factionID) {
    const int position = Count(allFactionList);
    Faction& faction = *allFactionList.emplace_back(std::make_shared<Faction>());
    faction.factionID = factionID;
    faction.color = HasIndex(factionColors, position) ? factionColors[position]
                                                      : Color{Decor::Value(), Decor::Value(), Decor::Value(), 1};

    const std::vector<int>& playerFactions = GameControlQN::GetPlayerFactionIDS();
    for (int player = 0; player < Count(playerFactions); ++player) {
        if (playerFactions[player] != factionID) continue;
        faction.isPlayerControl = true;
        // What is stored depends on the turn mode: a faction with ID 5 that is third in the list
        // is stored as 2 when whole factions take turns, and as 5 otherwise.
        GameControlQN::playerFactionTurnID.at(player) =
            IsFactionTurnMode(GameControlQN::GetTurnMode()) ? position : factionID;
        GameControlQN::playerFactionExisted = true;
    }
    return faction;
}

/// For a side that enters a battle under way. Its first unit is about to join it.
Faction& UnitControl::AddLateFaction(int factionID) {
    // If this round's turns have already wrapped past the end of the list, they have passed the new place too.
    if (GameControlQN::turnID < GameControlQN::turnIDLoop - 1) ++GameControlQN::turnIDLoop;
    // The total includes beaten sides and never goes down here, while activeFactionCount drops
    // with each defeat. A late side raises both.
    ++GameControlQN::totalFactionInGame;
    ++activeFactionCount;
    Faction& faction = AddFaction(factionID);
    // Unmoved units are noted by position, and 0 is the place that JoinFaction is about to fill,
    // so the first arrival still has its move.
    faction.unitYetToMove = {0};
    return faction;
}

std::shared_ptr<Faction> UnitControl::GetFaction(int factionID) {
    const auto found = std::ranges::find(instance->allFactionList, factionID, &Faction::factionID);
    return found == instance->allFactionList.end() ? nullptr : *found;
}

std::vector<std::shared_ptr<Faction>> UnitControl::GetFactionsWithUnitRemain() const {
    std::vector<std::shared_ptr<Faction>> standing;
    std::ranges::copy_if(allFactionList, std::back_inserter(standing), &Faction::HasEssentialUnit);
    return standing;
}

// Before the battle starts there are no factions yet, and being in allUnits is enough, since
// InitFaction builds them from that list. Afterwards the unit's factionID must already be set,
// because it decides which faction the unit joins or whether a late one is made.
void UnitControl::RegisterUnit(Ref<UnitQN> unit) {
    instance->allUnits.push_back(unit);
    if (instance->allFactionList.empty()) return;

    const std::shared_ptr<Faction> faction = GetFaction(unit->factionID);
    instance->JoinFaction(unit, faction ? *faction : instance->AddLateFaction(unit->factionID));
    instance->SetWaitingTime(unit);
}

// The lists are cleared directly and not through LeaveFaction, so no faction is declared defeated.
// The factions themselves, their flags and activeFactionCount stay as they are.
void UnitControl::ForgetAllUnits() {
    instance->allUnits.clear();
    instance->allUnitsMoved.clear();
    for (const auto& entry : instance->playerUnits) entry->starting.clear();
    for (const auto& faction : instance->allFactionList) {
        faction->allUnitList.clear();
        faction->unitYetToMove.clear();
        faction->currentTurnID = 0;
    }
    selectedUnit = nullptr;
    currentUnitTurnID = -1;
}

// The counterpart of CheckDefeat: an essential unit brings a beaten faction back into the count, a
// non-essential one does not. The unit goes to the end of the list, so positions already noted
// remain right.
void UnitControl::JoinFaction(Ref<UnitQN> unit, Faction& faction) {
    faction.allUnitList.push_back(unit);
    if (faction.defeated && !unit->isNonEssential) {
        faction.defeated = false;
        ++activeFactionCount;
    }
}

/// The move bookkeeping is made of positions in the list, so it shifts with the units behind the one that leaves.
void UnitControl::LeaveFaction(Ref<UnitQN> unit, Faction& faction) {
    // The position has to be taken before the removal, since the corrections below compare against
    // the old numbering.
    const int position = IndexOf(faction.allUnitList, unit);
    if (!RemoveFirst(faction.allUnitList, unit)) {
        Log::Warning("Error? cant find unit in supposed faction");
        return;
    }
    if (GameControlQN::GetMoveOrder() == MoveOrder::Free) {
        // The faction is done for the round only if the leaver was the last one still to move.
        // With {0, 2, 3} waiting and position 2 leaving, {0, 3} remains, and the loop turns it
        // into {0, 2}.
        if (RemoveFirst(faction.unitYetToMove, position) && faction.unitYetToMove.empty()) faction.allUnitMoved = true;
        for (int& waiting : faction.unitYetToMove) {
            if (waiting > position) --waiting;
        }
    } else {
        // If position 1 leaves while the index is 2, the index becomes 1 and still means the same
        // unit. It never drops below 0.
        if (position <= faction.currentTurnID) faction.currentTurnID = std::max(faction.currentTurnID - 1, 0);
        if (CheckUnmovedUnitInFaction(faction) == 0) faction.allUnitMoved = true;
    }
    CheckDefeat(faction);
}

// Sets up the copy in a fixed order: faction first, then tile, then registry, because RegisterUnit
// looks the faction up by ID. The tile must not be null. With a duration of 0 the copy keeps the
// spawnedLastDuration of its template.
Ref<UnitQN> UnitControl::InsertUnit(Ref<UnitQN> unit, Ref<Tile> tile, int factionID, int duration) {
    if (!unit || tile->unit) {
        Log::Info(unit ? "tile is occupied" : "no unit is specified");
        return nullptr;
    }
    const Ref<UnitQN> newcomer = Instantiate(unit, tile->pos);
    newcomer->spawnedInGame = true;
    // Whoever joins the board during the battle owes its strength to its stats, not to its abilities. A unit that
    // changes sides later keeps the level that it has fought at.
    newcomer->levelNum = kLevelOfANewcomer;
    // A summons comes empty-handed. Whoever calls in the companion or a patrol gives it its points here and now:
    // were that left to the newcomer's own start, which comes later, it would stand idle through its first round.
    newcomer->AP = 0;
    if (duration > 0) newcomer->spawnedLastDuration = duration;
    newcomer->factionID = factionID;
    newcomer->APGainMax = newcomer->fullAP;
    StandOn(newcomer, tile);
    RegisterUnit(newcomer);

    onNewUnitInRuntimeE.Raise(newcomer);
    const Ref<UIWidgets> hub = UIWidgets::instance;
    if (hub && hub->overlay && !hub->overlay->showUnitOverlay) hub->HideUnitOverlay();
    newcomer->AssignUnitIndicatorColour();

    // Comes before HP is filled, so that a fullHP changed by the difficulty is the one used.
    if (!GameControlQN::IsPlayerFaction(factionID)) newcomer->AdjustStatsForDifficulty();
    // Filled first, so that a trap on the tile leaves its mark and cannot kill a unit that then lives on.
    newcomer->HP = newcomer->fullHP;
    newcomer->attackRemain = newcomer->attackPerTurn;
    if (tile->collectible && tile->collectible->CanBeTakenBy(newcomer)) tile->collectible->Trigger(newcomer);
    UnitQN::RefreshAuraAbilities();
    return newcomer;
}

// Both factions are looked up before anything changes, so an unknown ID leaves the unit as it was.
void UnitControl::ChangeUnitFaction(Ref<UnitQN> scUnit, int targetFactionID) {
    const std::shared_ptr<Faction> source = GetFaction(scUnit->factionID);
    const std::shared_ptr<Faction> target = GetFaction(targetFactionID);
    if (!source || !target) {
        Log::Info("faction doesn't exist");
        return;
    }
    // A spell can wear off on a corpse, which must not rejoin the living.
    if (!Contains(source->allUnitList, scUnit)) return;

    if (scUnit == selectedUnit) GridManager::Deselect();
    // If this was the source's last essential unit, the defeat event is raised inside this call,
    // when the unit is in neither faction's list and still carries its old ID.
    instance->LeaveFaction(scUnit, *source);
    instance->JoinFaction(scUnit, *target);
    scUnit->factionID = targetFactionID;
    onUnitFactionChangedE.Raise(scUnit);
    scUnit->AssignUnitIndicatorColour();

    const int player = GameControlQN::GetPlayerFactionID();
    if (scUnit->stunIfNotPlayerFaction) scUnit->stun = targetFactionID == player ? 0 : 1;
    scUnit->RefreshVisibility();
    // From here on OnBattleEnd and the query for party members that began on a side pass this unit
    // over.
    scUnit->spawnedInGame = true;
    GridManager::RefreshSelection();

    // Winning over the last foe kills nobody, so OnUnitDestroyed gets no chance to notice the
    // victory and it is checked here.
    const auto standing = instance->GetFactionsWithUnitRemain();
    const bool onlyPlayerLeft = standing.size() == 1 && standing.front()->factionID == player;
    if (onlyPlayerLeft && !GameControlQN::instance->battleLoadedFromSave) GameControlQN::DeclareVictory();
}

void UnitControl::OnUnitDestroyed(Ref<UnitQN> unit) {
    if (unit == selectedUnit) GridManager::Deselect();
    const bool orderIsByUnit = GameControlQN::GetTurnMode() == TurnMode::SingleUnitPerTurn;
    // Keeps the index on the same unit when an earlier one goes: if index 1 dies while 3 is
    // acting, 3 becomes 2. If the acting unit itself dies, the index falls back to the one before
    // it. This must run before the removal, while the unit still has an index.
    if (orderIsByUnit && Contains(allUnits, unit) && IndexOf(allUnits, unit) <= currentUnitTurnID) --currentUnitTurnID;
    RemoveFirst(allUnits, unit);
    RemoveFirst(allUnitsMoved, unit);

    const std::shared_ptr<Faction> faction = GetFaction(unit->factionID);
    if (!faction) {
        Log::Warning("Error? cant find supposed faction with ID:" + std::to_string(unit->factionID));
        return;
    }
    LeaveFaction(unit, *faction);
    if (activeFactionCount == 1 && !GameControlQN::instance->battleLoadedFromSave) CheckLastFactionStanding();
    for (const Ref<UnitQN> survivor : allUnits) survivor->ReduceUnitAbilityCountTillNextDown();
}

// Works from the essential units present and takes the first faction that has one as the winner,
// so it is meant to be called once a single faction is left.
void UnitControl::CheckLastFactionStanding() const {
    const auto standing = GetFactionsWithUnitRemain();
    if (standing.empty()) Log::Info("all unit is dead. error?");
    else if (standing.front()->isPlayerControl) GameControlQN::DeclareVictory();
    else GameControlQN::BattleEnded(standing.front()->factionID);
}

/// A party from a set-up screen carries its reserve and its survivors on, as templates: the units end with the scene.
void UnitControl::OnBattleEnd(int /*vicFactionID*/) {
    if (GameControlQN::IsHotSeatMode() || !GameControlQN::playerFactionExisted) return;
    if (GameControlQN::LoadMode() != LoadMode::UseTemporaryData) return;
    // The list is the campaigns' party, which a battle outside them leaves alone.
    if (!GameControlQN::instance->usesSaveSlot) return;

    UnitList party = undeployedUnit;
    for (const Ref<UnitQN> unit : GetAllUnitsOfFaction(GameControlQN::GetPlayerFactionID())) {
        if (!unit->spawnedInGame) party.push_back(unit);
    }
    // Each unit is replaced by the template of its name. Null entries stay null and names without
    // a template become null, and the next line drops both. The fallen are absent already, because
    // OnUnitDestroyed took them out of allUnits.
    for (Ref<UnitQN>& unit : party) unit = unit ? Templates::Find<UnitQN>("Units/" + unit->unitName) : nullptr;
    std::erase(party, nullptr);
    GlobalStatsQN::SetPlayerUnitList(party);
}

} // namespace sixfold
