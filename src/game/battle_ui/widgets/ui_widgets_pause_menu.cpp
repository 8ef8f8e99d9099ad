/*
 * Runs the pause panel of a battle: its fade, its volume sliders and the buttons that resume,
 * reload, restart or retreat. Show copies the current volumes into the sliders before setting
 * isOn, and the slider handlers write back to the audio manager only while isOn is set, so filling
 * the sliders changes nothing. Hide clears isOn first and then fades out, after which
 * TogglePauseMenu deactivates the object. The three ways out pass through BeginExit, which claims
 * the hub's shared exitingLevel flag so that a second departure cannot start.
 */
#include "game/battle_ui/widgets/ui_widgets_pause_menu.h"

#include "engine/core/clock.h"
#include "engine/data/schema.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/tween.h"
#include "game/battle/game_control_qn.h"
#include "game/battle_ui/widgets/screen_support.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/battle_ui/widgets/ui_widgets_ability_buttons.h"
#include "game/frontend/audio_manager.h"
#include "game/frontend/camera_control.h"
#include "game/frontend/window_kit.h"

namespace sixfold {
namespace {

const RegisterComponents<UIWidgetsPauseMenu> registered;

} // namespace

// The strings are the names under which the members are looked up, so their spelling, odd as in
// SwithONPauseMenu, has to match whatever refers to them.
void UIWidgetsPauseMenu::Describe(Schema<UIWidgetsPauseMenu>& schema) {
    schema.Field("sliderVolumeSFX", &UIWidgetsPauseMenu::sliderVolumeSFX)
        .Field("sliderVolumeMusic", &UIWidgetsPauseMenu::sliderVolumeMusic)
        .Field("fadeOutScreen", &UIWidgetsPauseMenu::fadeOutScreen)
        .Field("alTween", &UIWidgetsPauseMenu::alTween)
        .Field("optionsSlider", &UIWidgetsPauseMenu::optionsSlider)
        .Field("moreOptions", &UIWidgetsPauseMenu::moreOptions)
        .Field("retreatQuestion", &UIWidgetsPauseMenu::retreatQuestion)
        .Field("heroButtons", &UIWidgetsPauseMenu::heroButtons)
        .Field("logCollider", &UIWidgetsPauseMenu::logCollider)
        .Field("loadCollider", &UIWidgetsPauseMenu::loadCollider)
        .Field("menuCollider", &UIWidgetsPauseMenu::menuCollider)
        .Handler("TogglePauseMenu", &UIWidgetsPauseMenu::TogglePauseMenu)
        .Handler("SwithONPauseMenu", &UIWidgetsPauseMenu::SwithONPauseMenu)
        .Handler("SwithOFFPauseMenu", &UIWidgetsPauseMenu::SwithOFFPauseMenu)
        .Handler("OnSFXVolume", &UIWidgetsPauseMenu::OnSFXVolume)
        .Handler("OnMusicVolume", &UIWidgetsPauseMenu::OnMusicVolume)
        .Handler("OnResumeButton", &UIWidgetsPauseMenu::OnResumeButton)
        .Handler("OnLoadAutoSave", &UIWidgetsPauseMenu::OnLoadAutoSave)
        .Handler("OnRestartButton", &UIWidgetsPauseMenu::OnRestartButton)
        .Handler("OnMenuButton", &UIWidgetsPauseMenu::OnMenuButton)
        .Handler("ShowVolumes", &UIWidgetsPauseMenu::ShowVolumes);
}

void UIWidgetsPauseMenu::OnWake() { SwithOFFPauseMenu(); }

void UIWidgetsPauseMenu::Show() {
    ShowVolumes();
    isOn = true;
    const Ref<UIWidgetsAbilityButtons> bar = UIWidgets::instance->uiAbilityButtons;
    // The hero buttons need both a selected unit and the player's turn; without an ability bar
    // they stay hidden.
    SetShown(heroButtons, bar && bar->selectedUnit && GameControlQN::IsPlayerTurn());
    CameraControl::Disable();
    SwithONPauseMenu();
    PlayTween(alTween, true);
    if (optionsSlider) optionsSlider->OpenUI();
}

void UIWidgetsPauseMenu::ShowVolumes() {
    SetBar(sliderVolumeSFX, AudioManager::GetSFXVolume());
    SetBar(sliderVolumeMusic, AudioManager::GetMusicVolume());
}

void UIWidgetsPauseMenu::Hide() {
    isOn = false;
    CameraControl::Enable();
    if (optionsSlider) optionsSlider->CloseUI();
    // Both windows are converted to their common base so that one list can hold them; either may
    // be absent.
    for (const Ref<KitWindow> window : {Ref<KitWindow>(moreOptions), Ref<KitWindow>(retreatQuestion)}) {
        if (window) window->ResetUI();
    }
    // With a tween the object has to stay active until the fade is over. Without one there is no
    // fade to wait for, so it is put away at once.
    if (alTween) alTween->PlayReverse();
    else SwithOFFPauseMenu();
}

void UIWidgetsPauseMenu::TogglePauseMenu() {
    // The value is 0 only when the panel has faded out, so the end of a fade-in leaves it active.
    if (alTween->Value() == 0) SwithOFFPauseMenu();
}

void UIWidgetsPauseMenu::SwithONPauseMenu() { object().SetActive(true); }

void UIWidgetsPauseMenu::SwithOFFPauseMenu() { object().SetActive(false); }

void UIWidgetsPauseMenu::OnSFXVolume() {
    if (isOn) AudioManager::SetSFXVolume(sliderVolumeSFX->Value());
}

void UIWidgetsPauseMenu::OnMusicVolume() {
    if (isOn) AudioManager::SetMusicVolume(sliderVolumeMusic->Value());
}

void UIWidgetsPauseMenu::OnResumeButton() {
    // Once an exit has begun, resuming is refused, as it would set the battle's time scale again
    // over the one BeginExit chose.
    if (!isOn || UIWidgets::instance->exitingLevel) return;
    // TogglePause flips the state, so calling it while the battle is running would pause it.
    if (GameControlQN::IsPaused()) GameControlQN::TogglePause();
    // The battle speed may have been changed in the options meanwhile.
    UIWidgets::instance->SetBattleTimeScale();
    UIWidgets::OnResume();
}

bool UIWidgetsPauseMenu::BeginExit() {
    // The exchange sets the flag and returns its old value, so the first caller goes on and later
    // ones get false.
    if (std::exchange(UIWidgets::instance->exitingLevel, true)) return false;
    for (const Ref<Button> button : {logCollider, loadCollider, menuCollider}) {
        if (button) button->SetInteractable(false);
    }
    // The way out runs at normal speed, whatever time scale the battle was using.
    Clock::SetTimeScale(1);
    return true;
}

void UIWidgetsPauseMenu::OnLoadAutoSave() {
    // The flag is only read here, not claimed. If there is no save, the battle goes on through
    // OnResumeButton, which would refuse if BeginExit had already set the flag.
    if (UIWidgets::instance->exitingLevel) return;
    if (!GameControlQN::HasSavedBattle()) {
        UIWidgets::DisplayMessage("No Auto Save to Load");
        OnResumeButton();
        return;
    }
    if (BeginExit()) ReloadBattle(fadeOutScreen);
}

void UIWidgetsPauseMenu::OnRestartButton() {
    if (!BeginExit()) return;
    // Forgetting the battle and saving the inventory come before the reload, which then starts
    // from that state.
    ForgetBattle(CampOfThisCampaign());
    SaveInventory();
    ReloadBattle(fadeOutScreen);
}

void UIWidgetsPauseMenu::OnMenuButton() {
    if (BeginExit()) Retreat(fadeOutScreen);
}

} // namespace sixfold
