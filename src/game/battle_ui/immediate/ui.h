#pragma once

#include "engine/immediate/gui.h"

namespace sixfold {

class UIAbilityButtons;
class UIGameOver;
class UIHUD;
class UIOverlay;
class UIPerkMenu;
class UIUnitPlacement;

/// The root of the immediate-mode battle screens. It switches the other screens on its object by the battle's events,
/// and draws the pause menu.
class UI final : public GuiScreen {
public:
    static void Describe(Schema<UI>&) {}
    void Check(Problems& problems) const override;

    static inline Ref<UI> instance;

    // The look that all immediate-mode screens share.
    static constexpr Color colorH{1, 0.6F, 0, 1};
    static constexpr Color colorN{1, 0.85F, 0.75F, 1};
    /// A white sprite, tinted for every bar.
    static constexpr const char* texBar = "Textures/Bar";
    static inline GuiButtonStyle buttonStyle;
    static inline GuiButtonStyle buttonStyleAlt;
    static void InitButtonStyle();

    void OnBattleStart();
    void OnBattleEnd(int vicFactionID);
    void OnUnitPlacement();

    void TogglePause();
    static void OnPerkMenu();
    /// Loads the running scene again, without the loading scene.
    static void ReloadScene();

    void OnGui() override;
    void PauseMenu();

    Ref<UIHUD> uiHUD;
    Ref<UIOverlay> uiOverlay;
    Ref<UIAbilityButtons> uiAbility;
    Ref<UIPerkMenu> uiPerkMenu;
    Ref<UIGameOver> uiGameOver;
    Ref<UIUnitPlacement> uiUnitPlacement;

    /// From the end of deployment until the result shows.
    bool battleStarted = false;
    bool pause = false;
    float musicVol = 0.7F;
    float sfxVol = 0.7F;

private:
    void OnWake() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;

    void OnEscape();
    Routine ShowResult(int vicFactionID);
};

} // namespace sixfold
