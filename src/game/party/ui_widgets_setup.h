#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "game/battle/battle_types.h"
#include "game/battle_ui/widgets/widgets_item.h"

namespace sixfold {

class UIWidgetsPerkMenu;
class UIWidgetsUnitSelection;

/// The controller of a team selection screen: its point pool, its two tabs, its messages and its exits.
class UIWidgetsSetup final : public Component {
public:
    static void Describe(Schema<UIWidgetsSetup>& schema);
    void Check(Problems& problems) const override;

    // Without such a screen in the scene, the last two do nothing.
    static bool IsSetupScene() { return bool(instance); }
    /// The perk menu tells these screens from battles by their names alone.
    static bool IsSelectionSceneName(std::string_view scene);
    static void DisplayMessage(const std::string& msg);
    /// Adds a signed amount to the pool.
    static void UpdatePoints(int val);

    void OnTabUnitButton() { ShowTab(true); }
    void OnTabPerkButton() { ShowTab(false); }
    void OnMenuButton();
    void OnNextSceneButton() { OnLoadNextScene(); }
    void OnLoadNextScene();
    /// Stores the selection as the load mode asks, and leaves for the scene.
    void OnStartBattle(const std::string& sceneToLoad);
    /// Leaves with the quick team in place of whatever was selected.
    void OnNextScenPreChosenTeam();
    void OnResetAllStats();
    void DoDisplayMessage(const std::string& msg);

    static inline Ref<UIWidgetsSetup> instance;
    static inline int playerPoint = 0;

    LoadMode loadMode = LoadMode::UsePersistantData;
    /// The screen replaces one hero of the party.
    bool isTeamReselect = false;
    int startingPlayerPoint = 25;
    std::string mainMenu;
    std::string nextScene;
    bool randomNextScene = false;
    std::vector<std::string> nextScenes;

    Ref<UIWidgetsUnitSelection> uiUnitSelection;
    /// A screen without a perk tab leaves these three empty. Perks bought in the tab go into the next battle.
    Ref<UIWidgetsPerkMenu> uiPerk;
    WidgetsButton buttonTabUnit, buttonTabPerk;
    Ref<Label> lbPoint;
    Ref<Object> fadeOutScreen;
    /// The pattern of a message line, which also gives the newest one its place.
    Ref<Object> lbGlobalMessage;

private:
    void OnWake() override { instance = this; }
    void OnStart() override;
    void OnDestroy() override;

    int StartingPool() const;
    void ShowTab(bool showUnits);
    void StoreSelection() const;
    void LeaveFor(const std::string& scene) const;

    /// Oldest first.
    std::vector<Ref<Object>> msgList_;
    bool sellsPerks_ = false;
};

} // namespace sixfold
