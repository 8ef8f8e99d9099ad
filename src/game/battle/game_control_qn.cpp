/*
 * Holds the state and rules of the running battle and answers questions about them for other parts
 * of the game. Waking resets the turn state and reads the rule options; starting finds the
 * managers by object name and applies the presentation options. During play it turns screen
 * touches into tile previews and presses, and adds points for destroyed enemies. A separate
 * content check reports what a level lacks before it is played.
 */
#include "game/battle/game_control_qn.h"

#include "engine/animation/clip_animation.h"
#include "engine/core/clock.h"
#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/data/content_check.h"
#include "engine/data/schema.h"
#include "engine/immediate/gui.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/atmosphere.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/widgets/canvas.h"
#include "game/battle/equipment_manager.h"
#include "game/battle/faction_switcher.h"
#include "game/battle/lever_manager.h"
#include "game/battle/objective_manager.h"
#include "game/battle/patrol_manager.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/campaign/in_game_save_manager.h"
#include "game/campaign/progress_manager.h"
#include "game/campaign/scene_flow.h"
#include "game/campaign/slot_keys.h"
#include "game/frontend/camera_control.h"
#include "game/frontend/option_keys.h"
#include "game/grid/grid_manager.h"
#include "game/grid/layer_manager.h"
#include "game/grid/level_info.h"
#include "game/grid/tile.h"
#include "game/units/ability_manager_qn.h"
#include "game/units/unit_qn.h"

#include <fmt/format.h>

namespace sixfold {

namespace {

const RegisterComponents<GameControlQN> registered;

constexpr float kHardDifficulty = 0.75F;
constexpr int kHardCastFrequency = 2;
constexpr float kOpeningZoom = 0.75F;

// Null both when no object has the name and when the object lacks the component.
template <class T> Ref<T> FindManager(std::string_view objectName) {
    const Ref<Object> found = FindObject(objectName);
    return found ? found->Get<T>() : nullptr;
}

/// A battle is lit by its sun alone.
void SetUpLights() {
    const auto lights = FindAll<Light>();
    if (lights.empty()) Log::Info("Baked Lighting Object Not Found - Is Null");
    for (const Ref<Light> light : lights) {
        if (light->type != LightType::Directional) light->object().SetActive(false);
        else light->shadows = options::kHighPoly.IsOn() ? LightShadows::Soft : LightShadows::None;
    }
}

int CountDeploymentTiles() {
    return static_cast<int>(
        std::ranges::count_if(FindAll<Tile>(), [](Ref<Tile> tile) { return tile->openForPlacement; }));
}

/// What the battle's parts look for by name or tag and take to be there, idle or not.
bool CheckCompanions(Problems& problems, bool inCampaign) {
    // Hands the result back, so that a caller can report a problem and collect the outcome in one
    // step.
    const auto require = [&](bool present, std::string_view what) {
        problems.Require(present, fmt::format("a battle needs {}", what));
        return present;
    };
    // The results are joined with `&=`, which does not short-circuit, so every missing manager is
    // reported in one run. Only these four decide the return value; Check relies on it before
    // calling LevelCountsRounds, which uses three of them without testing for null.
    bool complete = require(bool(FindManager<PatrolManager>("PatrolManager")), "a PatrolManager named so");
    complete &= require(bool(FindManager<LeverManager>("LeverManager")), "a LeverManager named so");
    complete &= require(bool(FindManager<EquipmentManager>("EquipmentManager")), "an EquipmentManager named so");
    complete &= require(bool(FindFirst<ObjectiveManager>()), "an ObjectiveManager");
    // Without it, nobody is made weaker or stronger by the difficulty.
    require(bool(FindFirst<FactionSwitcher>()), "a FactionSwitcher");
    if (inCampaign) require(bool(FindManager<ProgressManager>("ProgressManager")), "a ProgressManager named so");
    // The remaining demands concern the widget screens, so a scene without a hub is done here.
    if (!FindFirst<UIWidgets>()) return complete;

    const auto tagged = [](std::string_view tag) { return bool(FindObjectWithTag(tag)); };
    require(tagged("XPManager"), "an object tagged XPManager");
    require(tagged("InventoryManager"), "an object tagged InventoryManager");
    const auto starts = [](Ref<CloseScreenOnClick> button) { return button->battleStart; };
    require(std::ranges::any_of(FindAll<CloseScreenOnClick>(), starts), "a start window whose button starts it");
    return complete;
}

// Any one of survival, a time limit, a locked door or expected patrols is enough. The three
// managers must exist.
bool LevelCountsRounds() {
    const auto objective = FindFirst<ObjectiveManager>();
    return objective->winObj == WinObjective::survival || objective->lossObj == LossCondition::winWithinTimeLimit ||
           FindFirst<LeverManager>()->IsDoorLocked() || FindFirst<PatrolManager>()->maxPatrolsToAppear > 0;
}

} // namespace

void GameControlQN::Describe(Schema<GameControlQN>& schema) {
    using Self = GameControlQN;
    schema.Field("turnMode", &Self::turnMode)
        .Field("moveOrder", &Self::moveOrder)
        .Field("loadMode", &Self::loadMode)
        .Field("playerFactionID", &Self::playerFactionID)
        .Field("usesSaveSlot", &Self::usesSaveSlot)
        .Field("hotseat", &Self::hotseat)
        .Field("enableUnitPlacement", &Self::enableUnitPlacement)
        .Field("enableCover", &Self::enableCover)
        .Field("enableFogOfWar", &Self::enableFogOfWar)
        .Field("allowMovementAfterAttack", &Self::allowMovementAfterAttack)
        .Field("allowAbilityAfterAttack", &Self::allowAbilityAfterAttack)
        .Field("actionCamFrequency", &Self::actionCamFrequency)
        .Field("AICastFrequency", &Self::AICastFrequency)
        .Field("winPointReward", &Self::winPointReward)
        .Field("newRoundCD", &Self::newRoundCD)
        .Field("nextScene", &Self::nextScene)
        .Field("mainMenu", &Self::mainMenu)
        .Handler("LoadMainMenu", &Self::LoadMainMenu);
}

void GameControlQN::Check(Problems& problems) const {
    // Only scenes that hold a LevelInfo are held to these demands.
    if (problems.scene.empty() || !FindFirst<LevelInfo>()) return;
    problems.Require(!nextScene.empty(), "a level needs a nextScene");
    problems.Require(!mainMenu.empty(), "a level needs a mainMenu to return to");
    for (const std::string& scene : {nextScene, mainMenu}) {
        if (!scene.empty()) CheckSceneLink(problems, scene);
    }
    if (CheckCompanions(problems, usesSaveSlot)) {
        problems.Require(turnMode != TurnMode::SingleUnitRealTimeNoRound || !LevelCountsRounds(),
                         "doors, patrols, survival and time limits need rounds, which this turn mode has none of");
    }
    // Applies where the party is placed on a fixed board. A battle that brings its own units needs
    // no deployment tiles, and a board randomized at the start is not counted here.
    if (loadMode != LoadMode::UseCurrentData && !FindFirst<GridManager>()->randomizeGridUponStart) {
        problems.Require(CountDeploymentTiles() >= kPartySize, "a level that deploys the party needs six tiles for it");
    }
    const auto progress = FindFirst<ProgressManager>();
    // A missing ProgressManager has already been reported by CheckCompanions, so it is passed over
    // here. Tutorials may use another load mode.
    if (usesSaveSlot && progress && !progress->isTutorial) {
        problems.Require(loadMode == LoadMode::UsePersistantData, "a campaign battle's loadMode is UsePersistantData");
    }
}

// Each battle must begin from these values. If `battleEnded` were still true, for example,
// BattleEnded and DeclareVictory would return at once and the battle could not be won or lost.
void GameControlQN::OnWake() {
    instance = this;
    turnID = -1;
    turnIDLoop = 1;
    roundCounter = 0;
    playerFactionTurnID.clear();
    playerFactionExisted = false;
    battleEnded = false;
    actionInProgress = false;
    overwatchAttackInProgress = false;
    unitSwitchingLocked = false;

    // There is at least one player faction from here on; a level that names none gets the heroes'
    // faction.
    if (playerFactionID.empty()) playerFactionID.push_back(kHeroFactionID);
    enablePerkMenu = loadMode != LoadMode::UseCurrentData;
    // A battle that brings its own units is never continued.
    if (usesSaveSlot && loadMode == LoadMode::UseCurrentData) ClearBattleInProgress();
    ReadRuleOptions();
    AbilityManagerQN::LoadUnitAbility();
}

// Read once, on waking, and not again when options are saved, so the rules stay the same through a
// battle.
void GameControlQN::ReadRuleOptions() {
    // From 0.75 upwards the difficulty replaces the level's own cast frequency with 2; below that,
    // the level's value stays.
    if (options::kDifficulty.Value() >= kHardDifficulty) AICastFrequency = kHardCastFrequency;

    battleMode = options::BattleMode();
    // In mode 1 each tile and each attack costs points, and points are refilled every round. In
    // the other modes moving and attacking cost none.
    const bool actionsCostPoints = battleMode == 1;
    fullAPOnNewRound = actionsCostPoints;
    movementAPCostRule = actionsCostPoints ? MovementAPCostRule::PerTile : MovementAPCostRule::None;
    attackAPCostRule = actionsCostPoints ? AttackAPCostRule::PerAttack : AttackAPCostRule::None;
}

void GameControlQN::OnEnable() {
    UnitQN::onActionCompletedE.Subscribe(this, &GameControlQN::OnActionCompleted);
    UnitQN::onTurnDepletedE.Subscribe(this, &GameControlQN::UnitActionDepleted);
    UnitQN::onUnitDestroyedE.Subscribe(this, &GameControlQN::OnUnitDestroyed);
}

void GameControlQN::OnDisable() {
    UnitQN::onActionCompletedE.Unsubscribe(this);
    UnitQN::onTurnDepletedE.Unsubscribe(this);
    UnitQN::onUnitDestroyedE.Unsubscribe(this);
}

void GameControlQN::OnStart() {
    if (CameraControl::instance) CameraControl::instance->lastZoomPosition = kOpeningZoom;

    patrolManager = FindManager<PatrolManager>("PatrolManager");
    enablePatrols = true;
    leverManager = FindManager<LeverManager>("LeverManager");
    equipMgr = FindManager<EquipmentManager>("EquipmentManager");
    if (!equipMgr) Log::Warning("Equipment Manger is Null");

    ReadPresentationOptions();
    // Unlike the rules, sound and picture settings follow the options during the battle: each save
    // of the options reads them afresh.
    options::onSavedE.Subscribe(this, &GameControlQN::ReadPresentationOptions);
}

void GameControlQN::ReadPresentationOptions() {
    playerSpeakFrequency = options::kSpeakFrequency.Value();
    dynamicCamEnabled = options::kDynamicCam.IsOn();
    Atmosphere::SetFog(options::kGlobalFog.IsOn());
    SetUpLights();
}

void GameControlQN::OnFrame() {
    const std::vector<Touch>& touches = Input::Touches();
    // Only a single finger in the frame it comes down counts. Holding, dragging or adding a second
    // finger does nothing here.
    if (touches.size() != 1 || touches.front().phase != TouchPhase::Began) return;
    TouchBoard(touches.front().position);
}

void GameControlQN::TouchBoard(Vec2 screenPoint) {
    if (IsCursorOnUI(screenPoint) || !Camera::Main()) return;
    TouchTile(TileAtScreenPoint(screenPoint));
    // TouchTile has already updated `lastTileTouched`, so listeners get null after a second touch
    // on a tile or a touch beside the board.
    onUnitInfoE.Raise(lastTileTouched);
}

/// The first touch on a tile previews it and the second presses it. A hero answers to the first.
void GameControlQN::TouchTile(Ref<Tile> tile) {
    if (tile && tile == lastTileTouched) {
        // Forgotten before the press, so a third touch on the same tile previews it again:
        // preview, press, preview.
        lastTileTouched = nullptr;
        tile->OnTouchMouseDown();
        return;
    }
    // The old tile's hover must end before the new tile's begins. This also runs when the touch
    // missed the board, which clears the preview.
    if (lastTileTouched) lastTileTouched->OnTouchMouseExit();
    lastTileTouched = tile;
    if (!tile) return;

    tile->OnTouchMouseEnter();
    const bool holdsHero = tile->unit && tile->unit->factionID == kHeroFactionID;
    // While a target is being chosen, a hero's tile needs the second touch like any other, so a
    // first touch cannot pick it as the target by mistake.
    if (holdsHero && !GridManager::IsInTargetTileSelectMode()) tile->OnTouchMouseDown();
}

// The ray tests the tile layer alone, so colliders on other layers do not block it. Null without a
// camera, without a hit, or when what was hit has no Tile.
Ref<Tile> GameControlQN::TileAtScreenPoint(Vec2 screenPoint) {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return nullptr;
    const auto hit = Physics::Raycast(camera->ScreenPointToRay(screenPoint), kInfinity, MaskOf(LayerManager::tile));
    return hit ? hit->collider->Get<Tile>() : nullptr;
}

// The canvas widgets and the immediate-mode interface are separate systems, so both are asked.
bool GameControlQN::IsCursorOnUI(Vec2 screenPoint) {
    return Canvas::IsOverInterface(screenPoint) || Gui::Covers(screenPoint);
}

bool GameControlQN::IsObjectOnUI(Vec3 position) {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return false;
    const Vec3 point = camera->WorldToScreenPoint(position);
    return IsCursorOnUI({point.x, point.y});
}

// Without a controller, the stored battle alone decides. With one, a battle that does not use the
// save slot never counts as saved.
bool GameControlQN::HasSavedBattle() { return (!instance || instance->usesSaveSlot) && IsBattleInProgress(); }

// EquipmentManager uses the hub and its save manager untested when this is true, so both belong to
// the condition.
bool GameControlQN::IsResumingBattle() {
    const Ref<UIWidgets> hub = UIWidgets::instance;
    return IsUnitPlacementState() && HasSavedBattle() && hub && hub->saveMgr;
}

void GameControlQN::LoadBattleInProgress() { StartRoutine(InGameSaveManager::LoadPlainSnapshot()); }

bool GameControlQN::IsPlayerFaction(int ID) { return Contains(instance->playerFactionID, ID); }

// The two lists run in parallel: the position found in one is the index into the other. With turn
// positions {0, 2} and factions {0, 3}, a `turnID` of 2 is at position 1 and gives faction 3. On
// another side's turn the answer is -1.
int GameControlQN::GetCurrentPlayerFactionID() {
    const int position = IndexOf(playerFactionTurnID, turnID);
    return position < 0 ? -1 : instance->playerFactionID.at(position);
}

bool GameControlQN::IsPlayerTurn() {
    if (!playerFactionExisted) {
        Log::Debug("FLOW ERROR - Player Faction Does not Exist!");
        return false;
    }
    // When single units take turns, the side of the selected unit decides. Without a selection,
    // the turn position is used as in the other modes.
    if (GetTurnMode() == TurnMode::SingleUnitPerTurn && UnitControl::selectedUnit) {
        return IsPlayerFaction(UnitControl::selectedUnit->factionID);
    }
    return Contains(playerFactionTurnID, turnID);
}

void GameControlQN::UnitPlacementCompleted() {
    // Listeners hear of the start once from this controller, however often placement is reported
    // complete.
    if (std::exchange(instance->startRaised_, true)) return;
    onBattleStartE.Raise();
}

void GameControlQN::EnterBattle() {
    battleStarted = true;
    // Entering can be asked for more than once, and a late call must not overwrite a won or lost
    // state.
    if (!battleEnded) gameState = GameState::InBattle;
    EnableUnitSounds();
}

void GameControlQN::EnableUnitSounds() {
    for (const Ref<UnitQN> unit : UnitControl::GetAllUnit()) unit->enableSounds = true;
}

void GameControlQN::GainPoint(int points) {
    if (instance) instance->pointGain += points;
}

void GameControlQN::OnUnitDestroyed(Ref<UnitQN> unit) {
    // Points are for enemies destroyed by play against the computer: none in hotseat, none for the
    // player's own units, and none before a player faction exists. BattleEnded adds the win reward
    // to the same total.
    if (playerFactionExisted && !hotseat && !IsPlayerFaction(unit->factionID)) GainPoint(unit->pointReward);
}

// At normal speed or faster this stops the clock; below it, which includes a stopped clock, it
// restores the battle's own speed. With a battle speed of 2, the scale goes from 2 to 0 and back
// to 2. Returns whether the battle is now paused.
bool GameControlQN::TogglePause() {
    const float normal = instance->battleTimeScale;
    Clock::SetTimeScale(Clock::TimeScale() >= normal ? 0 : normal);
    return IsPaused();
}

bool GameControlQN::IsPaused() { return Clock::TimeScale() == 0; }

std::vector<Ref<Object>> GameControlQN::AllChilds(Ref<Object> root) {
    std::vector<Ref<Object>> descendants;
    Searcher(descendants, root);
    // Tree begins with the root itself, which is not its own child.
    descendants.erase(descendants.begin());
    return descendants;
}

void GameControlQN::Searcher(std::vector<Ref<Object>>& list, Ref<Object> root) {
    std::ranges::copy(root->Tree(), std::back_inserter(list));
}

void GameControlQN::DoManualAnimationCleanup() {
    for (const Ref<ClipAnimation> animation : FindAll<ClipAnimation>()) animation->RemoveAllClips();
}

} // namespace sixfold
