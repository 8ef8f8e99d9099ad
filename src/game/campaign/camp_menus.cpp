/*
 * Handles the camp's Escape key, its volume sliders and the explanation that is shown once. The
 * back handler chooses what to close from its flags alone and clears them itself, because a close
 * by key does not pass through the windows' buttons. The volume panel loads the stored values at
 * start, and its handlers send later changes to AudioManager. The explanation depends on a stored
 * flag that outlives the scene.
 */
#include "game/campaign/camp_menus.h"

#include "engine/core/scenes.h"
#include "engine/data/schema.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/widgets/slider.h"
#include "game/campaign/scene_flow.h"
#include "game/campaign/slot_keys.h"
#include "game/frontend/audio_manager.h"
#include "game/frontend/option_keys.h"
#include "game/frontend/window_kit.h"

namespace sixfold {
namespace {

const RegisterComponents<CampBackButtonHandler, CampPauseMenu, ControlInstructions> registered;

} // namespace

void CampBackButtonHandler::Describe(Schema<CampBackButtonHandler>& schema) {
    using Self = CampBackButtonHandler;
    schema.Field("quitConfirmUI", &Self::quitConfirmUI)
        .Field("shuttersUI", &Self::shuttersUI)
        .Field("QuestMenuUI", &Self::QuestMenuUI)
        .Field("extraMissionsUI", &Self::extraMissionsUI)
        .Field("teamReselectUI", &Self::teamReselectUI)
        .Field("gameRulesUI", &Self::gameRulesUI)
        .Field("pauseMenu", &Self::pauseMenu)
        .Handler("EnableMissionUIFlag", &Self::EnableMissionUIFlag)
        .Handler("DisableMissionUIFlag", &Self::DisableMissionUIFlag)
        .Handler("EnableExtraMissionUIFlag", &Self::EnableExtraMissionUIFlag)
        .Handler("DisableExtraMissionUIFlag", &Self::DisableExtraMissionUIFlag)
        .Handler("EnableTeamUIOpenFlag", &Self::EnableTeamUIOpenFlag)
        .Handler("DisableTeamUIOpenFlag", &Self::DisableTeamUIOpenFlag)
        .Handler("EnableTrainingUIOpenFlag", &Self::EnableTrainingUIOpenFlag)
        .Handler("DisableTrainingUIOpenFlag", &Self::DisableTrainingUIOpenFlag)
        .Handler("OnEscapeKey", &Self::OnEscapeKey);
}

void CampBackButtonHandler::OnFrame() {
    if (!Input::Of(Key::Escape).pressed) return;
    // One press closes one thing at most. The mission flag stays set under the extra missions and
    // the rules, so it means the quest menu itself only when both other flags are off. With the
    // mission and training flags set, for example, the first two tests fail and, unless the team
    // flag is set, the rules window is closed.
    if (missionUIOpen && !trainingUIOpen && !extraMissionUiOpen) {
        Close(QuestMenuUI);
        missionUIOpen = false;
    } else if (missionUIOpen && extraMissionUiOpen) {
        Close(extraMissionsUI);
        // Both flags are cleared together; were the mission flag left set, the next press would
        // try to close the quest menu instead of going on to the later cases.
        missionUIOpen = extraMissionUiOpen = false;
    } else if (teamUIOpen) {
        Close(teamReselectUI);
        teamUIOpen = false;
    } else if (missionUIOpen && trainingUIOpen) {
        Close(gameRulesUI);
        missionUIOpen = trainingUIOpen = false;
    } else if (pauseMenu && pauseMenu->IsActive()) {
        pauseMenu->SetActive(false);
    } else {
        // With no flag set and the pause menu inactive, the first press opens the quit question
        // and the next one lands here again and closes it.
        OnEscapeKey();
    }
}

void CampBackButtonHandler::Close(Ref<KitWindow> window) const {
    window->CloseUI();
    shuttersUI->CloseShutters();
}

void CampBackButtonHandler::OnEscapeKey() {
    // This flag is the only record here of whether the question is showing. A button that
    // dismisses the question has to come through this handler too, or the next press would take
    // the wrong side of the toggle.
    confirmShowing = !confirmShowing;
    if (!confirmShowing) return Close(quitConfirmUI);
    shuttersUI->OpenShutters();
    quitConfirmUI->OpenUI();
}

void CampPauseMenu::Describe(Schema<CampPauseMenu>& schema) {
    schema.Field("sliderVolumeSFX", &CampPauseMenu::sliderVolumeSFX)
        .Field("sliderVolumeMusic", &CampPauseMenu::sliderVolumeMusic)
        .Field("pauseMenu", &CampPauseMenu::pauseMenu)
        .Field("levelToLoadOnMenu", &CampPauseMenu::levelToLoadOnMenu)
        .Handler("OnSFXVolume", &CampPauseMenu::OnSFXVolume)
        .Handler("OnMusicVolume", &CampPauseMenu::OnMusicVolume)
        .Handler("OnMenuButton", &CampPauseMenu::OnMenuButton)
        .Handler("OnResumeButton", &CampPauseMenu::OnResumeButton);
}

void CampPauseMenu::Check(Problems& problems) const { CheckSceneLink(problems, levelToLoadOnMenu); }

// Without this the sliders would start where content put them rather than at the stored volumes.
void CampPauseMenu::OnStart() {
    sliderVolumeSFX->SetValue(options::kSfx.Value());
    sliderVolumeMusic->SetValue(options::kMusic.Value());
}

void CampPauseMenu::OnSFXVolume() const { AudioManager::SetSFXVolume(sliderVolumeSFX->Value()); }

void CampPauseMenu::OnMusicVolume() const { AudioManager::SetMusicVolume(sliderVolumeMusic->Value()); }

void CampPauseMenu::OnMenuButton() const { Scenes::LoadInBackground(levelToLoadOnMenu); }

void ControlInstructions::Describe(Schema<ControlInstructions>& schema) {
    schema.Field("explanationMenuObj", &ControlInstructions::explanationMenuObj)
        .Field("isTavern", &ControlInstructions::isTavern);
}

// Only ever hides the explanation, so content must have it active for the first visit. The tavern
// and the temple use different keys, so seeing one does not use up the other.
void ControlInstructions::OnStart() {
    const std::string key = SlotKey(isTavern ? " Tavern Explanation Given" : " Temple Explanation Given");
    // The flag is read before it is set: the first visit finds it unset and leaves the object
    // alone, and the second finds it set and hides the object. In the opposite order the
    // explanation would be hidden from the start.
    if (Prefs().GetFlag(key)) explanationMenuObj->SetActive(false);
    Prefs().SetFlag(key, true);
}

} // namespace sixfold
