#pragma once

#include "engine/immediate/gui.h"
#include "game/battle/battle_types.h"

namespace sixfold {

class UIPerkMenu;
class UISetupUnit;

/// The immediate-mode screen before a skirmish: a pool of points is spent on units and perks, and the choice is
/// handed to the battle.
class UISetup final : public GuiScreen {
public:
    enum class Tab { Unit, Perk };

    static void Describe(Schema<UISetup>& schema);
    void Check(Problems& problems) const override;

    static inline Ref<UISetup> instance;
    /// Still to spend.
    static inline int playerPoint = 0;

    /// Does nothing in a scene without this screen.
    static void UpdatePoints(int val);
    void LoadNextScene();
    /// Does nothing until a unit has been chosen.
    void OnStartBattle(const std::string& sceneToLoad) const;

    void OnGui() override;

    Tab tab = Tab::Unit;
    /// Where the points come from and where the choice goes.
    LoadMode loadMode = LoadMode::UsePersistantData;
    /// The pool, unless the persistent points are used.
    int startingPlayerPoint = 25;
    std::string mainMenu;
    std::string nextScene;
    /// Draws one of `nextScenes` in place of `nextScene`.
    bool randomNextScene = false;
    std::vector<std::string> nextScenes;

    Ref<UIPerkMenu> uiPerk;
    Ref<UISetupUnit> uiUnit;

private:
    void OnWake() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    void Reset() const;
    void LoadMainMenu() const;
    void DrawTabButton(Tab which, const char* text, float x);
};

} // namespace sixfold
