#pragma once

#include "engine/core/component.h"
#include "game/battle_ui/widgets/forward.h"

namespace sixfold {

/// The pause panel: the volumes and the ways out of a running battle.
class UIWidgetsPauseMenu final : public Component {
public:
    static void Describe(Schema<UIWidgetsPauseMenu>& schema);

    void Show();
    void Hide();
    /// The end of the fade: puts the panel away once it cannot be seen.
    void TogglePauseMenu();
    void SwithONPauseMenu();
    void SwithOFFPauseMenu();
    void ShowVolumes();
    void OnSFXVolume();
    void OnMusicVolume();
    void OnResumeButton();
    void OnLoadAutoSave();
    void OnRestartButton();
    /// Abandons the battle for the camp.
    void OnMenuButton();

    bool isOn = false;
    Ref<Slider> sliderVolumeSFX, sliderVolumeMusic;
    Ref<Object> fadeOutScreen;
    Ref<TweenAlpha> alTween;
    Ref<UIOptions> optionsSlider;
    Ref<UIOptions> moreOptions; ///< Opened by a button; it does not outlast the pause.
    /// Asks before the battle is given up for the camp; it does not outlast the pause either.
    Ref<UIConfirmDialog> retreatQuestion;
    /// Ways to the skill book and the inventory, for which a controller has no buttons left. Shown on a hero's turn.
    Ref<Object> heroButtons;
    Ref<Button> logCollider, loadCollider, menuCollider;

private:
    void OnWake() override;

    bool BeginExit();
};

} // namespace sixfold
