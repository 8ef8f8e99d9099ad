/*
 * Runs a team selection screen from its start to its exits. OnStart fills the point pool before it
 * builds the unit lists, because choosing a unit draws on that pool through the static
 * UpdatePoints. The exits towards a battle put the team into GlobalStatsQN, in a form that depends
 * on loadMode and isTeamReselect, and then change scenes through LeaveFor. Static callers reach
 * the screen through instance, which OnWake sets.
 */
#include "game/party/ui_widgets_setup.h"

#include <algorithm>

#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scenes.h"
#include "engine/data/content_check.h"
#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/global_stats_qn.h"
#include "game/battle_ui/widgets/floating_messages.h"
#include "game/battle_ui/widgets/ui_widgets_perk_menu.h"
#include "game/battle_ui/widgets/widgets_item_codec.h"
#include "game/campaign/scene_flow.h"
#include "game/party/hero_classes.h"
#include "game/party/ui_widgets_unit_selection.h"
#include "game/units/perk_manager_qn.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

const RegisterComponents<UIWidgetsSetup> registered;

/// Where the available list holds the quick team, by party position.
constexpr int kQuickTeamPlaces[] = {0, 10, 8, 1, 9, 6};

constexpr float kMessageReadingTime = 1.25F;

// The search respects case, so "elect" without its first letter finds both "Select" and "select".
constexpr std::string_view kSelectionSceneMarks[] = {"Team", "elect", "Ritual"};

const SpriteNameInCode kCurrentTab("Dark");
const SpriteNameInCode kOtherTab("Button");

// The open tab's button is disabled, so it cannot be pressed a second time, and its sprite sets it
// apart from the other tab.
void MarkTab(WidgetsButton& tab, bool isCurrent) {
    tab.uiButton->SetInteractable(!isCurrent);
    tab.spriteBG->spriteName = isCurrent ? kCurrentTab : kOtherTab;
}

} // namespace

void UIWidgetsSetup::Describe(Schema<UIWidgetsSetup>& schema) {
    using Self = UIWidgetsSetup;
    // Handler names need not match the methods behind them: "OnDisplayMessage" runs
    // DoDisplayMessage, and two names lead to the same DoManualAnimationCleanup.
    schema.Field("loadMode", &Self::loadMode)
        .Field("isTeamReselect", &Self::isTeamReselect)
        .Field("startingPlayerPoint", &Self::startingPlayerPoint)
        .Field("mainMenu", &Self::mainMenu)
        .Field("nextScene", &Self::nextScene)
        .Field("randomNextScene", &Self::randomNextScene)
        .Field("nextScenes", &Self::nextScenes)
        .Field("uiUnitSelection", &Self::uiUnitSelection)
        .Field("uiPerk", &Self::uiPerk)
        .Field("buttonTabUnit", &Self::buttonTabUnit)
        .Field("buttonTabPerk", &Self::buttonTabPerk)
        .Field("lbPoint", &Self::lbPoint)
        .Field("fadeOutScreen", &Self::fadeOutScreen)
        .Field("lbGlobalMessage", &Self::lbGlobalMessage)
        .Handler("OnTabUnitButton", &Self::OnTabUnitButton)
        .Handler("OnTabPerkButton", &Self::OnTabPerkButton)
        .Handler("OnMenuButton", &Self::OnMenuButton)
        .Handler("OnNextSceneButton", &Self::OnNextSceneButton)
        .Handler("OnNextScenPreChosenTeam", &Self::OnNextScenPreChosenTeam)
        .Handler("OnResetAllStats", &Self::OnResetAllStats)
        .Handler("DoManualAnimationCleanup", &GameControlQN::DoManualAnimationCleanup)
        .Handler("DoManualAnimationCleanup2", &GameControlQN::DoManualAnimationCleanup)
        .Handler("OnDisplayMessage", &Self::DoDisplayMessage);
}

bool UIWidgetsSetup::IsSelectionSceneName(std::string_view scene) {
    return std::ranges::any_of(kSelectionSceneMarks,
                               [&](std::string_view mark) { return scene.find(mark) != std::string_view::npos; });
}

void UIWidgetsSetup::Check(Problems& problems) const {
    // An empty scene name passes, as there is nothing to judge.
    problems.Require(problems.scene.empty() || IsSelectionSceneName(problems.scene),
                     "a team selection screen needs 'Team', 'elect' or 'Ritual' in its scene's name");
    for (const std::string& scene : nextScenes) CheckSceneLink(problems, scene);
    // These two may stay blank: OnMenuButton and OnLoadNextScene answer a blank name with a
    // warning in the log and stay on the screen.
    for (const std::string& scene : {nextScene, mainMenu}) {
        if (!scene.empty()) CheckSceneLink(problems, scene);
    }
}

void UIWidgetsSetup::OnStart() {
    // The pool has to be set before Init, which may already choose units in a scene with a given
    // party, and each choice checks and lowers playerPoint.
    playerPoint = StartingPool();
    // Adding 0 leaves the pool alone but writes it to the label.
    UpdatePoints(0);
    uiUnitSelection->Init();
    // Remembered now, so that OnDestroy needs neither the perk menu nor the manager to decide.
    sellsPerks_ = uiPerk && PerkManagerQN::instance;
    if (!uiPerk) return;
    buttonTabUnit.Init();
    buttonTabPerk.Init();
    uiPerk->showPlayerPoint = false;
    uiPerk->UpdatePoint();
}

// Whichever way the screen is left, what it sold is not lost, although the battle's perk manager locks every perk
// anew. The perks outlive the scene's objects, which may already be gone.
void UIWidgetsSetup::OnDestroy() {
    if (sellsPerks_) PerkManagerQN::HandOverToNextCampaignBattle();
}

/// The stored points are shared by all games, and an earlier one may have spent them: there is always enough to
/// fill the team.
int UIWidgetsSetup::StartingPool() const {
    // Outside persistent mode the pool is the screen's own setting, whatever earlier games left
    // behind. The stored pool is read after GlobalStatsQN::Init.
    if (loadMode != LoadMode::UsePersistantData) return startingPlayerPoint;
    GlobalStatsQN::Init();
    int pool = GlobalStatsQN::playerPoint;
    for (const Ref<UnitQN> unit : uiUnitSelection->availableUnitList) {
        // The dearest unit sets the floor: a stored pool of 12, six places and a top cost of 5
        // give max(12, 30) = 30, while a stored pool of 40 stays at 40.
        pool = std::max(pool, unit->pointCost * uiUnitSelection->maxSelectedUnitCount);
    }
    return pool;
}

// Without a screen the pool itself stays unchanged too, not just the label. With 25 points, a call
// with -5 shows "Point: 20".
void UIWidgetsSetup::UpdatePoints(int val) {
    if (!instance) return;
    playerPoint += val;
    instance->lbPoint->text = "Point: " + std::to_string(playerPoint);
}

// One panel opens as the other closes. Both branches use uiPerk, so this is for screens that have
// a perk tab.
void UIWidgetsSetup::ShowTab(bool showUnits) {
    MarkTab(buttonTabUnit, showUnits);
    MarkTab(buttonTabPerk, !showUnits);
    if (showUnits) {
        uiPerk->Hide();
        uiUnitSelection->Show();
    } else {
        uiPerk->Show();
        uiUnitSelection->Hide();
    }
}

void UIWidgetsSetup::DisplayMessage(const std::string& msg) {
    if (instance) instance->DoDisplayMessage(msg);
}

// A screen without a pattern line drops the message silently. Every message runs as a routine of
// its own, and they share msgList_ to know of one another.
void UIWidgetsSetup::DoDisplayMessage(const std::string& msg) {
    if (lbGlobalMessage) StartRoutine(FloatMessage(&msgList_, lbGlobalMessage, msg, kMessageReadingTime));
}

void UIWidgetsSetup::LeaveFor(const std::string& scene) const {
    ChangeScene({.target = scene, .fadeScreen = fadeOutScreen});
}

void UIWidgetsSetup::OnMenuButton() {
    if (mainMenu.empty()) {
        Log::Warning("Menu scene name not specified");
        return;
    }
    LeaveFor(mainMenu);
}

void UIWidgetsSetup::OnLoadNextScene() {
    std::string choice = nextScene;
    // In random mode nextScene is ignored. Blank entries are erased from the field itself before
    // the draw: "", "A", "B" leaves "A" and "B" to pick from, and a list with nothing left ends at
    // the warning below.
    if (randomNextScene) {
        std::erase(nextScenes, "");
        choice = nextScenes.empty() ? "" : Random::Pick(nextScenes);
    }
    if (choice.empty()) {
        Log::Warning("Next scene is not specified");
        return;
    }
    OnStartBattle(choice);
}

void UIWidgetsSetup::OnStartBattle(const std::string& sceneToLoad) {
    // A second press while the scene is already changing must not store the team or leave again.
    if (IsLeavingScene()) return;
    // StoreSelection calls front() on this list when it replaces a hero, so an empty selection has
    // to be turned away first.
    if (uiUnitSelection->selectedUnitList.empty()) {
        DisplayMessage("No unit is selected!");
        return;
    }
    StoreSelection();
    LeaveFor(sceneToLoad);
}

// Temporary mode keeps just the team. Persistent mode keeps either the team with its remaining
// points or one replaced hero. Other modes store nothing.
void UIWidgetsSetup::StoreSelection() const {
    const UnitList& selected = uiUnitSelection->selectedUnitList;
    if (loadMode == LoadMode::UseTemporaryData) GlobalStatsQN::tempPlayerUnitList = selected;
    if (loadMode != LoadMode::UsePersistantData) return;

    if (!isTeamReselect) {
        GlobalStatsQN::SetPlayerPoint(playerPoint);
        GlobalStatsQN::SetPlayerUnitList(selected);
        return;
    }
    Log::Debug("Entered non team select screen");
    UnitList party = GlobalStatsQN::GetPlayerUnitList();
    const int position = Prefs().GetInt(SlotKey(kHeroToSwapKey));
    // The stored position must be valid for a party and also exist in this one: position 3 in a
    // party of three has no hero to replace, so nothing is stored.
    if (!IsPartyPosition(position) || !HasIndex(party, position)) return;
    // The first chosen unit takes the place; the other heroes keep their positions, and the stored
    // points are not touched.
    party[position] = selected.front();
    GlobalStatsQN::SetPlayerUnitList(party);
}

void UIWidgetsSetup::OnNextScenPreChosenTeam() {
    if (IsLeavingScene()) return;
    // Reselect screens and the other load modes leave without storing anything.
    if (loadMode == LoadMode::UsePersistantData && !isTeamReselect) {
        const UnitList& available = uiUnitSelection->availableUnitList;
        UnitList team;
        for (const int place : kQuickTeamPlaces) {
            // Places beyond the end of the list are left out and the later ones move up: nine
            // available units give the team 0, 8, 1, 6.
            if (HasIndex(available, place)) team.push_back(available[place]);
        }
        GlobalStatsQN::SetPlayerPoint(playerPoint);
        GlobalStatsQN::SetPlayerUnitList(team);
    }
    LeaveFor(nextScene);
}

// Loading the active scene again runs OnStart anew, so the pool and the lists are built from the
// reset data.
void UIWidgetsSetup::OnResetAllStats() {
    GlobalStatsQN::ResetAll();
    LeaveFor(Scenes::ActiveName());
}

} // namespace sixfold
