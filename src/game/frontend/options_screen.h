#pragma once

#include "engine/core/component.h"

namespace sixfold {

class Label;
class PopupList;
class Slider;
class Toggle;

/// Writes the first-run options and sets the quality level. It also puts "BattleMode" back to 0, so only the game's
/// first scene holds one.
class QualityManager final : public Component {
public:
    static void Describe(Schema<QualityManager>& /*schema*/) {}

private:
    void OnStart() override;
};

/// Fills the options screen from the preferences, and stores it back.
class SaveLoadOptions final : public Component {
public:
    static void Describe(Schema<SaveLoadOptions>& schema);

    /// Also undoes the changes that were not saved.
    void LoadSettings();
    void SaveSettings();
    void OnLowRAMModeToggle();
    void OnGraphicsOptionsToggle();

    Ref<PopupList> gameModeList;

    Ref<Toggle> globalFogCheckbox;
    Ref<Toggle> lowRAMModeCheckbox;
    Ref<Toggle> fogCheckbox;
    Ref<Toggle> camControlCheckbox;
    Ref<Toggle> ambiantSoundCheckbox;
    Ref<Toggle> dynamicCamCheckbox;
    Ref<Toggle> persistantCorpses;
    Ref<Toggle> highPolyModelsCheckbox;
    Ref<Toggle> actionCamCheckbox;
    Ref<Toggle> showFullGridCheckbox;
    Ref<Toggle> showUIGlowEffects;
    Ref<Toggle> postEffectsCheckbox;
    Ref<Toggle> extraDetailCheckbox;
    Ref<Toggle> zoomRotateCheckbox;

    Ref<Slider> graphicsSlider;
    Ref<Label> graphicsLbl;
    Ref<Slider> saveSlider;
    Ref<Label> saveLbl;
    Ref<Slider> zoomSlider;
    Ref<Label> zoomLbl;
    Ref<Slider> panRotateSlider;
    Ref<Label> panRotateLbl;
    Ref<Slider> gameplaySlider;
    Ref<Label> gameplayLbl;
    Ref<Slider> musicSlider;
    Ref<Label> musicLbl;
    Ref<Slider> sfxSlider;
    Ref<Label> sfxLbl;
    Ref<Slider> gameplaySpeedSlider;
    Ref<Slider> uiScaleSlider;
    Ref<Slider> playerSoundFrequnecy;

    Ref<Slider> battleModeSlider;
    Ref<Label> battleModeLbl;
    Ref<Label> battleModeDetailLbl;

private:
    void OnStart() override { LoadSettings(); }
    void LoadModes();

    /// While several boxes are set at once, their changes are not the player's and clear nothing.
    bool settingBoxes_ = false;
};

/// Puts the widgets of an options screen back to their defaults; saving is left to the player.
class ResetOptions final : public Component {
public:
    static void Describe(Schema<ResetOptions>& schema);

    void ResetToDefault();

    Ref<SaveLoadOptions> screen;
};

/// Erases every option and every save slot.
class DeletePrefs final : public Component {
public:
    static void Describe(Schema<DeletePrefs>& schema);

    void OnClick();

    /// Goes back to the first scene afterwards, so that no screen keeps showing what is gone.
    bool restartsGame = false;
};

/// The tabs of the options screen. The skill and morale tabs are optional, but only together.
class OptionToggle final : public Component {
public:
    static void Describe(Schema<OptionToggle>& schema);

    void SelectTab();

    /// "audio", "graphics", "gameplay", "skills" or "morale".
    std::string thisTab;
    Ref<Toggle> audioTab;
    Ref<Toggle> graphicsTab;
    Ref<Toggle> gameplayTab;
    Ref<Toggle> skillTab;
    Ref<Toggle> moraleTab;
    Ref<Object> audioSettings;
    Ref<Object> graphicsSettings;
    Ref<Object> gameplaySettings;
    Ref<Object> skillSettings;
    Ref<Object> moraleSettings;
};

/// Shows one of three pages, for plain buttons in place of tabs.
class OptionsButtons final : public Component {
public:
    static void Describe(Schema<OptionsButtons>& schema);

    void OnButtonPress();

    /// "graphics", "audio", or anything else for the gameplay page.
    std::string thisObj;
    Ref<Object> graphicsObj;
    Ref<Object> audioObj;
    Ref<Object> gameplayObj;
};

} // namespace sixfold
