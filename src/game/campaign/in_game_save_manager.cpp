/*
 * Writes a running battle into the slot's file store and builds it up again on the loaded scene.
 * Saving stores the state of the whole battle, then a record for each tile under its index in the
 * grid's list, then the perks, and marks the battle as saved at the end. On waking, a snapshot
 * that does not fit the scene is set aside. Loading removes the units, refills the tiles and
 * unlocks the perks; the units' conditions follow in a second step. Both steps raise
 * battleLoadedFromSave while they work.
 */
#include "game/campaign/in_game_save_manager.h"

#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/core/scenes.h"
#include "engine/data/content_check.h"
#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "game/battle/collectible_qn.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/lever_manager.h"
#include "game/battle/patrol_manager.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/battle_ui/widgets/ui_widgets_overlay.h"
#include "game/battle_ui/widgets/ui_widgets_perk_menu.h"
#include "game/campaign/ground_snapshot.h"
#include "game/campaign/slot_keys.h"
#include "game/campaign/unit_snapshot.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/perk_manager_qn.h"
#include "game/units/unit_qn.h"

#include <fmt/format.h>

#include <set>
#include <sstream>

namespace sixfold {
namespace {

// These endings serve both writing and reading, so a changed text no longer finds what existing
// saves hold.
constexpr std::string_view kCollectible = " Collectable Name";
constexpr std::string_view kTurnFactionOrder = " Turn Faction Order";
constexpr std::string_view kStandstill = " Standstill";
/// Far beyond the sides of any battle; more tell of a damaged save.
constexpr int kMostFactions = 16;
/// Far beyond any real battle, and far from overflowing.
constexpr int kLatestRound = 9999;

const RegisterComponents<InGameSaveManager> registered;

/// A snapshot names its units and pick-ups, and is read back by those names.
void CheckSavedNames(Problems& problems) {
    for (const std::string& path : Templates::Paths("Units/")) {
        const Ref<UnitQN> unit = Templates::Find<UnitQN>(path);
        // A template that still bears the default name is passed over.
        if (!unit || unit->unitName == UnitRecord().unitName) continue;
        // Looking up the saved name must lead back to this very template. If two templates share a
        // name, at least one of them fails here.
        problems.Require(Templates::Find<UnitQN>("Units/" + unit->unitName) == unit,
                         "unit '" + path + "' is saved as '" + unit->unitName + "', which names another template");
    }
    std::set<std::string> pickups;
    for (const std::string& path : Templates::Paths("Pickups/")) {
        const Ref<CollectibleQN> pickup = Templates::Find<CollectibleQN>(path);
        if (!pickup) continue;
        // Inserting a name for the second time fails, so the later of two pick-ups with one name
        // is reported.
        problems.Require(pickups.insert(pickup->collectibleName).second,
                         "pick-up '" + path + "' shares the saved name '" + pickup->collectibleName + "'");
    }
}

const ContentCheck savedNames("saved names", CheckSavedNames);

// The position in the perk list is the key. Reordering that list would hand saved unlocks to other
// perks.
std::string PerkKey(int position) { return SlotKey(fmt::format(" Perk Num {} Lock Status", position)); }

/// The snapshot is of this scene and this board, someone of the player's side is in it (the heroes may have fallen,
/// and an ally fight on), and every unit in it can be made again: a unit that the content does not know, or two in one
/// hero's place, tell of a damaged save.
bool HasSnapshotOfThisBattle() {
    // Counted from the scene's objects, while saving stores the length of the grid's list. The two
    // must agree, or no snapshot would be accepted.
    const int tileCount = Count(FindAll<Tile>());
    if (FilePrefs().GetString(SlotKey(" Snapshot Scene")) != Scenes::ActiveName()) return false;
    if (FilePrefs().GetInt(SlotKey(" Snapshot Tile Count")) != tileCount) return false;
    bool hasPlayersSide = false;
    std::set<int> heroes;
    for (int t = 0; t < tileCount; ++t) {
        const UnitSnapshot saved(t);
        if (!saved.IsOccupied()) continue;
        if (!saved.FindTemplate()) return false;
        // If two tiles both claim hero 2, the second insert fails and the whole snapshot is
        // refused.
        if (saved.HeroNumber() && !heroes.insert(*saved.HeroNumber()).second) return false;
        hasPlayersSide = hasPlayersSide || saved.FactionID() == kHeroFactionID || saved.FactionID() == kAllyFactionID;
    }
    return hasPlayersSide;
}

/// The sides in their order of play and the turn that has just ended, so that a continue goes on with the next.
void SaveTurn(PrefStore& store) {
    std::string order;
    // Sides 0, 2 and 1 are stored as "0 2 1 ". LoadTurn splits at blanks, so the last one does no
    // harm.
    for (const auto& faction : UnitControl::instance->allFactionList) order += fmt::format("{} ", faction->factionID);
    store.SetString(SlotKey(kTurnFactionOrder), order);
    store.SetInt(SlotKey(" Turn ID"), GameControlQN::turnID);
    store.SetInt(SlotKey(" Turn Step"), GameControlQN::turnIDLoop);
}

/// Nothing for a snapshot from before the turn was saved, which goes on with the next round.
std::optional<GameControlQN::SavedTurn> LoadTurn(const PrefStore& store) {
    if (!store.HasKey(SlotKey(kTurnFactionOrder))) return std::nullopt;
    GameControlQN::SavedTurn saved;
    std::istringstream order(store.GetString(SlotKey(kTurnFactionOrder)));
    // Reading stops at the end of the text, at the first thing that is no number, or at sixteen
    // different sides. Repeats are dropped: "0 2 2 1" gives 0, 2, 1.
    for (int factionID = 0; Count(saved.factionOrder) < kMostFactions && order >> factionID;) {
        if (!Contains(saved.factionOrder, factionID)) saved.factionOrder.push_back(factionID);
    }
    saved.turnID = store.GetInt(SlotKey(" Turn ID"));
    saved.turnIDLoop = store.GetInt(SlotKey(" Turn Step"));
    return saved;
}

void SaveBattleState(const GameControlQN& control) {
    PrefStore& store = FilePrefs();
    store.SetString(SlotKey(" Snapshot Scene"), Scenes::ActiveName());
    store.SetInt(SlotKey(" Snapshot Tile Count"), Count(GridManager::GetAllTiles()));
    // The battle goes on with the round after the one in which it was saved.
    store.SetInt(SlotKey(" Round Counter"), GameControlQN::roundCounter + 1);
    store.SetInt(SlotKey(" Gold Collected"), control.goldCollectedInPlay);
    store.SetFlag(SlotKey(" Door Opened"), control.leverManager && control.leverManager->doorOpened);
    SaveTurn(store);
    control.standstill.Save(store, SlotKey(kStandstill));
    // What follows concerns patrols alone. State that every battle needs must be stored above this
    // line.
    if (!control.patrolManager) return;
    store.SetInt(SlotKey(" Patrol Max To Appear"), control.patrolManager->maxPatrolsToAppear);
    store.SetInt(SlotKey(" Patrol Arrival Turn"), control.patrolManager->arrivalTurn);
}

void LoadBattleState(GameControlQN& control) {
    const PrefStore& store = FilePrefs();
    // A stored 0 becomes round 1 and a stored 20000 becomes 9999.
    GameControlQN::roundCounter = Clamp(store.GetInt(SlotKey(" Round Counter")), 1, kLatestRound);
    control.goldCollectedInPlay = Clamp(store.GetInt(SlotKey(" Gold Collected")), 0, kMostGold);
    control.savedTurn = LoadTurn(store);
    control.standstill.Load(store, SlotKey(kStandstill));
    // The door can only be opened here. A snapshot with a closed door leaves it as the scene has
    // it.
    if (control.leverManager && store.GetFlag(SlotKey(" Door Opened"))) control.leverManager->OpenDoorAtOnce();
}

void LoadPatrols(PatrolManager& patrols, const PrefStore& store) {
    patrols.maxPatrolsToAppear = std::max(store.GetInt(SlotKey(" Patrol Max To Appear")), 0);
    patrols.arrivalTurn = std::max(store.GetInt(SlotKey(" Patrol Arrival Turn")), 0);
    // A saved battle is past the check of its first round, which never rolls, and keeps the countdown of a held-back
    // patrol but not whether it has run out.
    patrols.roundOne = false;
    // With no countdown left the patrol is no longer held back. With 3 turns left, delayArrival
    // stays as it was.
    if (patrols.arrivalTurn <= 0) patrols.delayArrival = false;
}

void RemoveAllUnits() {
    // Tiles and unit lists let go first, so that neither refers to a unit once it is destroyed.
    // The units go at once, because the rebuilding starts right after and must not find old ones
    // beside the new.
    for (const Ref<Tile> tile : GridManager::GetAllTiles()) tile->ClearUnit();
    UnitControl::ForgetAllUnits();
    for (const Ref<UnitQN> unit : FindAll<UnitQN>()) {
        if (unit) DestroyNow(Ref<Object>(unit->object()));
    }
}

void LoadCollectible(Ref<Tile> tile, const std::string& name) {
    // A pick-up that the scene has placed stays if its name is the saved one. Any other is
    // removed, and so is one whose saved name is empty because it had been taken.
    if (tile->collectible && tile->collectible->collectibleName != name) {
        tile->collectible->RemoveCollectableAtTile();
        // Cleared so that the next test sees an empty tile and the saved pick-up can be placed.
        tile->collectible = nullptr;
    }
    if (tile->collectible || name.empty()) return;
    if (const Ref<CollectibleQN> original = CollectibleQN::FindTemplate(name)) {
        GridManager::InsertCollectible(original, tile);
    }
}

/// Nothing is paid or announced, since the battle is marked as being restored.
void UnlockAgain(int position) {
    const PerkPtr perk = PerkManagerQN::GetAllPerks()[position];
    Log::Info("Perk " + perk->name + " Unlocked From Save Data");
    if (const Ref<UIWidgetsPerkMenu> menu = UIWidgetsPerkMenu::instance) {
        // The button's handler takes no argument, so the perk has to be selected before it is
        // called. Without a menu the manager is called directly.
        menu->selectedPerk = perk;
        menu->selectedPerkID = position;
        menu->OnUnlockPerkButton();
    } else {
        PerkManagerQN::UnlockPerk(perk, false);
    }
    perk->evoked = true;
}

// Zero without a perk manager, which keeps the loops over perks from running at all.
int PerkCount() { return PerkManagerQN::instance ? Count(PerkManagerQN::GetAllPerks()) : 0; }

void RebuildBoard(SnapshotForm form) {
    Log::Info("Load Battle In Progress Entered");
    const PrefStore& store = StoreOf(form);
    GameControlQN& control = *GameControlQN::instance;
    const Ref<UIWidgetsOverlay> overlay = UIWidgets::instance ? UIWidgets::instance->overlay : nullptr;
    control.battleLoadedFromSave = true;
    // The battle's own state and the ground belong to the full form alone. Patrols are read in
    // both forms, from the store that goes with the form.
    if (form == SnapshotForm::Full) LoadBattleState(control);
    if (control.patrolManager) LoadPatrols(*control.patrolManager, store);
    RemoveAllUnits();
    if (overlay) overlay->RemoveUnitOverlay();

    const TileList tiles = GridManager::GetAllTiles();
    for (int t = 0; t < Count(tiles); ++t) {
        // The index must mean the same tile as it did in saving, so both walk the grid's list in
        // its order.
        const UnitSnapshot saved(t, form);
        if (saved.IsOccupied()) saved.Rebuild(tiles[t]);
        LoadCollectible(tiles[t], store.GetString(saved.Key(kCollectible)));
        if (form == SnapshotForm::Full) RestoreGround(store, saved.Key(""), tiles[t]);
    }
    // The overlays were removed with the old units and are made again once all the saved ones
    // stand.
    if (overlay) overlay->InitiateUnitOverlays();
    for (int p = 0; p < PerkCount(); ++p) {
        // Only a stored 1 unlocks; the 0 of a locked or cleared perk is passed over.
        if (store.GetInt(PerkKey(p)) == 1) UnlockAgain(p);
    }
    // Lowered again at the end, or later play would still count as restoring. A new early return
    // above would have to lower it too.
    control.battleLoadedFromSave = false;
}

void RestoreConditions(SnapshotForm form) {
    GameControlQN::instance->battleLoadedFromSave = true;
    const TileList tiles = GridManager::GetAllTiles();
    for (int t = 0; t < Count(tiles); ++t) {
        const UnitSnapshot saved(t, form);
        // Units are matched by tile, so this must run after the rebuilding and before anyone
        // moves. A saved unit that could not be placed is skipped.
        if (saved.IsOccupied() && tiles[t]->unit) saved.RestoreConditions(*tiles[t]->unit);
    }
    GameControlQN::instance->battleLoadedFromSave = false;
}

} // namespace

void InGameSaveManager::Check(Problems& problems) const {
    // The loot is checked only within a scene that has the widget hub.
    const Ref<UIWidgets> hub = problems.scene.empty() ? nullptr : FindFirst<UIWidgets>();
    if (!hub) return;
    for (const Ref<CollectibleQN> loot : hub->collectableList) {
        if (!loot) continue;
        if (loot->isWinObjective) problems.Add("the loot holds the objective item '" + loot->collectibleName + "'");
        // LoadCollectible finds a pick-up by its name alone, so loot without a template would be
        // missing after a continue.
        if (!CollectibleQN::FindTemplate(loot->collectibleName)) {
            problems.Add("the loot '" + loot->collectibleName + "' is no pick-up that a saved battle can find again");
        }
    }
}

void InGameSaveManager::OnWake() {
    // The costly look through all tiles is made only when a saved battle exists.
    if (GameControlQN::HasSavedBattle() && !HasSnapshotOfThisBattle()) SetAsideUnreadableBattle();
}

void InGameSaveManager::SaveBattleInProgress() const {
    SaveBattleState(*GameControlQN::instance);
    const TileList& tiles = GridManager::GetAllTiles();
    for (int t = 0; t < Count(tiles); ++t) {
        const UnitSnapshot saved(t);
        saved.Write(tiles[t]->unit);
        const Ref<CollectibleQN> collectible = tiles[t]->collectible;
        // An empty name is stored too. It overwrites the name from an earlier save, so that a
        // pick-up taken since then does not come back.
        FilePrefs().SetString(saved.Key(kCollectible), collectible ? collectible->collectibleName : "");
        WriteGround(FilePrefs(), saved.Key(""), *tiles[t]);
    }
    for (int p = 0; p < PerkCount(); ++p) {
        const bool isUnlocked = PerkManagerQN::GetAllPerks()[p]->unlocked;
        // Locked perks are written as 0 for the same reason, to replace an older 1.
        FilePrefs().SetInt(PerkKey(p), isUnlocked ? 1 : 0);
        if (isUnlocked) Log::Debug("Perk Unlock Saved");
    }
    // Marked after all the records are in place, and written out together with them.
    MarkBattleInProgress();
    SavePrefs();
}

void InGameSaveManager::LoadBattleInProgress() const { RebuildBoard(SnapshotForm::Full); }

void InGameSaveManager::RestoreUnitConditions() const { RestoreConditions(SnapshotForm::Full); }

Routine InGameSaveManager::LoadPlainSnapshot() {
    RebuildBoard(SnapshotForm::Plain);
    // The rebuilt units get a frame before their conditions are put on. For the full form the
    // caller makes the second step through RestoreUnitConditions.
    co_await NextFrame();
    RestoreConditions(SnapshotForm::Plain);
}

void InGameSaveManager::ClearBattleInProgressData() {
    // Resets the perk keys alone. The tile records stay until the next save writes over them.
    for (int p = 0; p < PerkCount(); ++p) FilePrefs().SetInt(PerkKey(p), 0);
}

} // namespace sixfold
