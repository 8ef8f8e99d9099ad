/*
 * Runs the screen on which points are spent before a battle. OnStart fills the pool and the squad
 * as the load mode demands, the unit and perk tabs change the pool through UpdatePoints, and
 * OnStartBattle hands over the result before it loads the next scene. The pool and the squad are
 * static, so they outlive this object, and OnStart has to bring them into agreement again.
 */
#include "game/battle_ui/immediate/ui_setup.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scenes.h"
#include "engine/data/content_check.h"
#include "engine/data/schema.h"
#include "game/battle/global_stats_qn.h"
#include "game/battle_ui/immediate/screen_parts.h"
#include "game/battle_ui/immediate/ui.h"
#include "game/battle_ui/immediate/ui_perk_menu.h"
#include "game/battle_ui/immediate/ui_setup_unit.h"
#include "game/campaign/scene_flow.h"
#include "game/units/perk_manager_qn.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

const RegisterComponents<UISetup> registered;

} // namespace

void UISetup::Describe(Schema<UISetup>& schema) {
    schema.Field("loadMode", &UISetup::loadMode)
        .Field("startingPlayerPoint", &UISetup::startingPlayerPoint)
        .Field("mainMenu", &UISetup::mainMenu)
        .Field("nextScene", &UISetup::nextScene)
        .Field("randomNextScene", &UISetup::randomNextScene)
        .Field("nextScenes", &UISetup::nextScenes);
}

void UISetup::Check(Problems& problems) const {
    problems.Require(Get<UISetupUnit>() && Get<UIPerkMenu>(), "needs UISetupUnit and UIPerkMenu on its object");
    CheckSceneLink(problems, mainMenu);
    // Only the scenes that LoadNextScene could choose from are checked: the list when drawing at
    // random, otherwise the single one.
    for (const std::string& scene : randomNextScene ? nextScenes : std::vector{nextScene})
        CheckSceneLink(problems, scene);
}

void UISetup::OnWake() {
    // UpdatePoints and UIPerkMenu test this pointer to learn whether a set-up screen exists.
    instance = this;
    uiPerk = Get<UIPerkMenu>();
    uiUnit = Get<UISetupUnit>();
    UI::InitButtonStyle();
}

void UISetup::OnEnable() {
    GuiScreen::OnEnable();
    // The event's value is added to the pool, so it is treated as a difference and not as a new
    // total.
    GlobalStatsQN::onPlayerPointChangedE.Subscribe(this, &UISetup::UpdatePoints);
}

void UISetup::OnDisable() {
    GuiScreen::OnDisable();
    GlobalStatsQN::onPlayerPointChangedE.Unsubscribe(this);
}

void UISetup::OnStart() {
    if (loadMode == LoadMode::UsePersistantData) {
        GlobalStatsQN::Init();
        playerPoint = GlobalStatsQN::playerPoint;
        UISetupUnit::selectedUnits = GlobalStatsQN::GetPlayerUnitList();
        // Null entries have to go, because the menu and the cost sums dereference each chosen
        // unit.
        std::erase(UISetupUnit::selectedUnits, nullptr);
        // The stored points are taken as they stand; the cost of the stored squad is not
        // subtracted from them.
        return;
    }
    // With 25 starting points and a kept squad of units costing 5 and 8, 12 are left to spend.
    playerPoint = startingPlayerPoint;
    // The squad of the last visit is still chosen, and has to be paid for again.
    for (const Ref<UnitQN> unit : UISetupUnit::selectedUnits) playerPoint -= unit->pointCost;
}

void UISetup::UpdatePoints(int val) {
    if (instance) playerPoint += val;
}

void UISetup::OnGui() {
    const auto width = float(Gui::Width());
    if (Gui::Button({width - 35, 5, 30, 30}, "R", UI::buttonStyle)) Reset();
    GuiTextStyle points = Title();
    points.align = Anchor::Right;
    points.effect = TextEffect::Outline;
    Gui::Text({0, 5, width - 45, 30}, fmt::format("Point: {}", playerPoint), points);

    const bool canStart = !UISetupUnit::selectedUnits.empty();
    if (Gui::Button(CornerButton(Anchor::BottomRight), "Start\nBattle", UI::buttonStyle, canStart)) LoadNextScene();
    if (Gui::Button(CornerButton(Anchor::BottomLeft), "Main\nMenu", UI::buttonStyle)) LoadMainMenu();

    DrawTabButton(Tab::Unit, "Unit", -45);
    DrawTabButton(Tab::Perk, "Perk", 45);
    if (tab == Tab::Unit) uiUnit->DrawUnitMenu();
    else uiPerk->DrawPerkMenu(true);
}

void UISetup::DrawTabButton(Tab which, const char* text, float x) {
    // The open tab's button is larger by 3 on each side, 86 by 36 against 80 by 30, and so keeps
    // its centre.
    const Rect area = tab == which ? FromBottom(x - 3, -38, 86, 36) : FromBottom(x, -35, 80, 30);
    if (Gui::Button(area, text, UI::buttonStyle, tab == which)) tab = which;
}

void UISetup::Reset() const {
    // In the other modes the persistent points and party are a campaign's.
    if (loadMode == LoadMode::UsePersistantData) GlobalStatsQN::ResetAll();
    // The squad is static and would survive the reload, so it is emptied first.
    uiUnit->ClearSelection();
    UI::ReloadScene();
}

void UISetup::LoadMainMenu() const {
    if (mainMenu.empty()) Log::Info("Menu scene name not specified");
    else Scenes::LoadInBackground(mainMenu);
}

void UISetup::LoadNextScene() {
    std::string scene = nextScene;
    if (randomNextScene) {
        // Empty names are removed for good, so that the draw cannot pick one. If nothing remains,
        // the scene is empty and only a message is logged.
        std::erase(nextScenes, "");
        scene = nextScenes.empty() ? "" : Random::Pick(nextScenes);
    }
    if (scene.empty()) Log::Info("Next scene is not specified");
    else OnStartBattle(scene);
}

void UISetup::OnStartBattle(const std::string& sceneToLoad) const {
    if (UISetupUnit::selectedUnits.empty()) return;
    // Temporary mode passes on the squad alone, persistent mode also stores the points left, and
    // with other modes neither is written.
    if (loadMode == LoadMode::UseTemporaryData) {
        GlobalStatsQN::SetTempPlayerUnitList(UISetupUnit::selectedUnits);
    } else if (loadMode == LoadMode::UsePersistantData) {
        GlobalStatsQN::SetPlayerPoint(playerPoint);
        GlobalStatsQN::SetPlayerUnitList(UISetupUnit::selectedUnits);
    }
    PerkManagerQN::HandOver(playerPoint);
    Scenes::LoadInBackground(sceneToLoad);
}

} // namespace sixfold
