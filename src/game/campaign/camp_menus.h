#pragma once

#include "engine/core/component.h"

namespace sixfold {

class KitWindow;
class Slider;
class UIConfirmDialog;
class UIFXShutters;

/// The camp's back key: closes the open window, or else asks whether to quit. It trusts its flags, which the
/// windows' own buttons keep up to date.
class CampBackButtonHandler final : public Component {
public:
    static void Describe(Schema<CampBackButtonHandler>& schema);

    void EnableMissionUIFlag() { missionUIOpen = true; }
    void DisableMissionUIFlag() { missionUIOpen = false; }
    void EnableExtraMissionUIFlag() { extraMissionUiOpen = true; }
    void DisableExtraMissionUIFlag() { extraMissionUiOpen = false; }
    void EnableTeamUIOpenFlag() { teamUIOpen = true; }
    void DisableTeamUIOpenFlag() { teamUIOpen = false; }
    void EnableTrainingUIOpenFlag() { trainingUIOpen = true; }
    void DisableTrainingUIOpenFlag() { trainingUIOpen = false; }
    /// Opens the quit question, or closes it.
    void OnEscapeKey();

    Ref<UIConfirmDialog> quitConfirmUI;
    Ref<UIFXShutters> shuttersUI;
    Ref<KitWindow> QuestMenuUI, extraMissionsUI, teamReselectUI, gameRulesUI;
    Ref<Object> pauseMenu;

    bool missionUIOpen = false;
    /// This window and the rules are opened from the quest menu, whose flag stays set meanwhile.
    bool extraMissionUiOpen = false;
    bool trainingUIOpen = false;
    bool teamUIOpen = false;
    bool confirmShowing = false;

private:
    void OnFrame() override;
    void Close(Ref<KitWindow> window) const;
};

/// The camp's panel with the two volumes and the way to the menu.
class CampPauseMenu final : public Component {
public:
    static void Describe(Schema<CampPauseMenu>& schema);
    void Check(Problems& problems) const override;

    void OnSFXVolume() const;
    void OnMusicVolume() const;
    void OnMenuButton() const;
    void OnResumeButton() const { pauseMenu->SetActive(false); }

    Ref<Slider> sliderVolumeSFX, sliderVolumeMusic;
    Ref<Object> pauseMenu;
    std::string levelToLoadOnMenu;

private:
    void OnStart() override;
};

/// Lets the tavern's or the temple's explanation show on the first visit only.
class ControlInstructions final : public Component {
public:
    static void Describe(Schema<ControlInstructions>& schema);

    Ref<Object> explanationMenuObj;
    bool isTavern = false;

private:
    void OnStart() override;
};

} // namespace sixfold
