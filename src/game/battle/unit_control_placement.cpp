/*
 * Turns the party's templates into units, parks them out of sight and moves them onto tiles, by
 * the player's choice or at random. OnStart picks the templates, copies them and then either
 * announces the placement or places everybody at once. PlaceUnitAt and RemoveUnit pass units
 * between the waiting list of the first playerUnits entry and allUnits, with unitPlacementID as
 * the cursor into the waiting list.
 */
#include "engine/core/lists.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/global_stats_qn.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"

namespace sixfold {

namespace {

/// Where units wait to be deployed, far out of sight.
constexpr Vec3 kParkingPosition{0, 9999, 0};

Routine OpenBriefing() {
    co_await NextFrame();
    UIWidgets::instance->EnableStartButton();
}

} // namespace

void UnitControl::OnStart() {
    // Guarantees one entry, which front() and GetPlayerUnitsBeingPlaced rely on.
    if (playerUnits.empty()) {
        playerUnits.push_back(std::make_shared<PlayerUnits>(PlayerUnits{GameControlQN::GetPlayerFactionID(), {}}));
    }
    ChooseStartingTemplates();

    // A saved battle brings its own units, once the briefing is closed.
    if (GameControlQN::IsResumingBattle()) {
        // Emptied so that the chosen templates are not left waiting beside the units of the save.
        for (const auto& entry : playerUnits) entry->starting.clear();
        StartRoutine(OpenBriefing());
        return;
    }

    MakeStartingUnits();
    if (!IsFactionAllUnitPlaced() && GameControlQN::EnableUnitPlacement()) {
        AnnouncePlacement();
        return;
    }
    AutoPlaceUnit();
    StartRoutine(UnitPlacementCompleted());
}

void UnitControl::OnFrame() {
    if (Input::Of(Key::F).pressed) AutoPlaceUnit();
}

// The persistent mode fills only the first entry, the temporary one as many as both sides have:
// with one entry and two stored factions, one is filled. In any other mode the lists stay as they
// were.
void UnitControl::ChooseStartingTemplates() {
    if (GameControlQN::LoadMode() == LoadMode::UsePersistantData) {
        GlobalStatsQN::Init();
        playerUnits.front()->starting = GlobalStatsQN::GetPlayerUnitList();
    } else if (GameControlQN::LoadMode() == LoadMode::UseTemporaryData) {
        const int entries = std::min(Count(playerUnits), GlobalStatsQN::GetPlayerFactionCount());
        for (int i = 0; i < entries; ++i) playerUnits[i]->starting = GlobalStatsQN::GetTempPlayerUnitList();
    }
}

void UnitControl::MakeStartingUnits() {
    for (const auto& entry : playerUnits) {
        // Templates are swapped for copies in place and empty slots go only after the loop, so
        // they still count in the numbering: {A, null, B} gives A number 0 and B number 2.
        for (int position = 0; position < Count(entry->starting); ++position) {
            Ref<UnitQN>& unit = entry->starting[position];
            if (!unit) continue;
            unit = Instantiate(unit, kParkingPosition);
            unit->factionID = entry->factionID;
            // The number ties a hero to its name, level and gear, in whatever order the party is deployed.
            if (entry == playerUnits.front()) unit->unitNum = position;
        }
        std::erase(entry->starting, nullptr);
    }
}

void UnitControl::AnnouncePlacement() const {
    onNewPlacementE.Raise(GetPlayerUnitsBeingPlaced());
    onPlacementUpdateE.Raise();
}

// Reports a frame later, when OnStart has already returned.
Routine UnitControl::UnitPlacementCompleted() {
    co_await NextFrame();
    GameControlQN::UnitPlacementCompleted();
}

// Wraps round: with three waiting, 2 is followed by 0.
void UnitControl::NextUnitPlacementID() {
    if (++instance->unitPlacementID >= Count(GetUnplacedUnit())) instance->unitPlacementID = 0;
}

void UnitControl::PrevUnitPlacementID() {
    if (--instance->unitPlacementID < 0) instance->unitPlacementID = Count(GetUnplacedUnit()) - 1;
}

void UnitControl::NextFactionPlacementID() {
    ResetUnitPlacementID();
    // A finished entry is dropped only while another follows, so the list never runs empty and
    // at(0) stays valid.
    if (IsFactionAllUnitPlaced() && GetPlayerUnitsRemainng() > 1)
        instance->playerUnits.erase(instance->playerUnits.begin());
    instance->AnnouncePlacement();
}

void UnitControl::PlaceUnitAt(Ref<Tile> tile) {
    if (instance->playerUnits.empty() || IsFactionAllUnitPlaced()) return;

    UnitList& waiting = GetUnplacedUnit();
    int& cursor = instance->unitPlacementID;
    const Ref<UnitQN> unit = waiting.at(cursor);
    waiting.erase(waiting.begin() + cursor);
    // The cursor now points at the unit that followed. If the last of three was taken, it steps
    // from 2 to 1; after the only one, from 0 to -1.
    if (cursor >= Count(waiting)) --cursor;
    // An empty slot is used up without occupying the tile.
    if (!unit) return;

    unit->object().SetPosition(tile->pos);
    unit->occupiedTile = tile;
    tile->unit = unit;
    instance->allUnits.push_back(unit);
    GridManager::PlaceUnitAt(tile);
    onPlacementUpdateE.Raise();
}

void UnitControl::RemoveUnit(Ref<UnitQN> unit) {
    if (const Ref<Tile> tile = std::exchange(unit->occupiedTile, nullptr)) {
        GridManager::RemoveUnitAt(tile);
        tile->unit = nullptr;
    }
    unit->object().SetPosition(kParkingPosition);
    RemoveFirst(instance->allUnits, unit);
    // The unit goes to the front, and a cursor of -1 is raised to 0, so after a full deployment
    // the unit taken back is the next to go down.
    GetUnplacedUnit().insert(GetUnplacedUnit().begin(), unit);
    instance->unitPlacementID = std::max(instance->unitPlacementID, 0);
    onPlacementUpdateE.Raise();
}

void UnitControl::AutoPlaceUnit() {
    // This is the grid's own list, held by reference and not copied, so the filter shortens it for
    // the grid as well.
    TileList& freeTiles = GridManager::GetAllPlaceableTiles();
    std::erase_if(freeTiles, [](Ref<Tile> tile) { return bool(tile->unit); });
    while (!IsFactionAllUnitPlaced() && !freeTiles.empty()) PlaceUnitAt(Random::Pick(freeTiles));
}

} // namespace sixfold
