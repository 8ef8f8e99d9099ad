/*
 * Moves the game's options between the preferences and the widgets of the options screen, and
 * picks the quality level at start-up. Two tables tie checkboxes and sliders to their options, and
 * loading, saving, resetting and schema registration all walk them. Preferences reach the widgets
 * through LoadSettings and return through SaveSettings, which then raises onSavedE for listeners
 * such as SetQualityOnPopUp. ResetOptions changes the widgets alone, so its result still has to be
 * saved. The remaining components erase the preferences and switch between pages.
 */
#include "game/frontend/options_screen.h"

#include "engine/core/lists.h"
#include "engine/core/scenes.h"
#include "engine/data/schema.h"
#include "engine/platform/device.h"
#include "engine/prefs/prefs.h"
#include "engine/render/quality.h"
#include "engine/widgets/label.h"
#include "engine/widgets/popup_list.h"
#include "engine/widgets/slider.h"
#include "game/campaign/scene_flow.h"
#include "game/frontend/option_keys.h"
#include "game/frontend/option_labels.h"

namespace sixfold {
namespace {

using namespace options;
using Widgets = SaveLoadOptions;

const RegisterComponents<QualityManager, SaveLoadOptions, ResetOptions, DeletePrefs, OptionToggle, OptionsButtons>
    registered;

/// Stricter than `IsMemoryLow`: such a device is put into low-memory mode at start-up.
constexpr int kLowRamModeBelowMB = 2600;
constexpr int kLowRamQuality = 0;
constexpr int kUsualQuality = 1;
constexpr int kHighPolyQuality = 3;

// Shared by LoadModes and ResetToDefault so that both select the same entry of gameModeList.
constexpr const char* kFactionPerMove = "Faction Per Move";

// Ties one checkbox to its option. The widget is a pointer to member because the table exists
// once, while the screen it applies to is known only at the point of use, as in
// this->*row.checkbox. A new checkbox needs a member in SaveLoadOptions and a row in the table;
// loading, saving and resetting then pick it up.
struct CheckboxRow {
    const char* field;
    Ref<Toggle> Widgets::*checkbox;
    // Must refer to the shared option object itself, not to a copy: ShownState and SaveSettings
    // recognise options by address.
    const FlagOption& option;
    /// What the reset button makes of it; none leaves it as it is.
    std::optional<bool> afterReset;
    /// Cannot be on together with low-memory mode.
    bool isHeavy = false;
};

// The last two columns are afterReset and isHeavy. The fog row, for example, is passed over by the
// reset loop, which handles fog separately, and is cleared when low-memory mode is ticked.
const CheckboxRow kCheckboxRows[] = {
    {"globalFogCheckbox", &Widgets::globalFogCheckbox, kGlobalFog, false, true},
    {"lowRAMModeCheckbox", &Widgets::lowRAMModeCheckbox, kLowRamMode, std::nullopt},
    {"fogCheckbox", &Widgets::fogCheckbox, kFog, std::nullopt, true},
    {"camControlCheckbox", &Widgets::camControlCheckbox, kShowCamControls, true},
    {"ambiantSoundCheckbox", &Widgets::ambiantSoundCheckbox, kAmbientSounds, std::nullopt},
    {"dynamicCamCheckbox", &Widgets::dynamicCamCheckbox, kDynamicCam, true},
    {"persistantCorpses", &Widgets::persistantCorpses, kPersistentCorpses, true},
    {"highPolyModelsCheckbox", &Widgets::highPolyModelsCheckbox, kHighPoly, false, true},
    {"actionCamCheckbox", &Widgets::actionCamCheckbox, kActionCam, false},
    {"showFullGridCheckbox", &Widgets::showFullGridCheckbox, kFullGrid, std::nullopt},
    {"showUIGlowEffects", &Widgets::showUIGlowEffects, kUiGlow, std::nullopt},
    {"postEffectsCheckbox", &Widgets::postEffectsCheckbox, kPostEffects, false, true},
    {"extraDetailCheckbox", &Widgets::extraDetailCheckbox, kExtraDetail, false, true},
    {"zoomRotateCheckbox", &Widgets::zoomRotateCheckbox, kDisableTouchZoomRotate, false},
};

struct SliderRow {
    const char* field;
    Ref<Slider> Widgets::*slider;
    const NumberOption& option;
    /// The label whose text is stored beside the value, if any.
    const char* labelField = nullptr;
    // Given together with labelField or not at all, because the code tests only this pointer
    // before using either.
    Ref<Label> Widgets::*label = nullptr;
    // False keeps ResetToDefault away from the slider, as for the interface scale and the battle
    // speed.
    bool resets = true;
};

const SliderRow kSliderRows[] = {
    {"graphicsSlider", &Widgets::graphicsSlider, kGraphics, "graphicsLbl", &Widgets::graphicsLbl},
    {"saveSlider", &Widgets::saveSlider, kSaveFrequency, "saveLbl", &Widgets::saveLbl},
    {"zoomSlider", &Widgets::zoomSlider, kZoomSpeed, "zoomLbl", &Widgets::zoomLbl},
    {"panRotateSlider", &Widgets::panRotateSlider, kPanSpeed, "panRotateLbl", &Widgets::panRotateLbl},
    {"gameplaySlider", &Widgets::gameplaySlider, kDifficulty, "gameplayLbl", &Widgets::gameplayLbl},
    {"musicSlider", &Widgets::musicSlider, kMusic, "musicLbl", &Widgets::musicLbl},
    {"sfxSlider", &Widgets::sfxSlider, kSfx, "sfxLbl", &Widgets::sfxLbl},
    {"playerSoundFrequnecy", &Widgets::playerSoundFrequnecy, kSpeakFrequency},
    {.field = "uiScaleSlider", .slider = &Widgets::uiScaleSlider, .option = kUiScale, .resets = false},
    {.field = "gameplaySpeedSlider",
     .slider = &Widgets::gameplaySpeedSlider,
     .option = kBattleTimeScale,
     .resets = false},
};

/// Until they are stored, two checkboxes follow the device's memory.
bool ShownState(const FlagOption& option) {
    // Addresses single out the two options. On a low-memory device with nothing stored, the
    // low-memory box shows on and the fog box off; on other devices it is the reverse.
    if (!option.IsStored() && &option == &kLowRamMode) return IsMemoryLow();
    if (!option.IsStored() && &option == &kFog) return !IsMemoryLow();
    return option.IsOn();
}

// Stores the choice as well as applying it, so later starts come here through kLowRamMode.IsOn()
// whatever memory is reported. SaveSettings skips kLowRamMode, so saving the options screen does
// not undo this.
void EnterLowRamMode() {
    Quality::SetLevel(kLowRamQuality);
    kGraphics.Set(0);
    kLowRamMode.Set(true);
    kHighPoly.Set(false);
    kPostEffects.Set(false);
}

} // namespace

// The order settles who decides the quality level: the high-poly option sets it first, low-memory
// mode overrides that, and a level stored on an earlier run replaces both.
void QualityManager::OnStart() {
    Quality::SetLevel(kHighPoly.IsOn() ? kHighPolyQuality : kUsualQuality);
    if (Device::Current().memoryMB < kLowRamModeBelowMB || kLowRamMode.IsOn()) EnterLowRamMode();

    Prefs().SetInt(kBattleModeKey, 0);
    // The braced lists hold copies of the options. That is enough for EnsureStored but would
    // defeat a comparison by address such as the one in ShownState.
    for (const FlagOption& option : {kAmbientSounds, kFullGrid}) option.EnsureStored();
    for (const NumberOption& option : {kMusic, kSfx, kSpeakFrequency, kUiScale, kBattleTimeScale}) {
        option.EnsureStored();
    }

    // On the first run the level reached above is recorded. On later runs the stored level is
    // applied, so a choice made through SetQualityOnPopUp survives a restart.
    if (kQualityLevelSet.IsStored()) {
        Quality::SetLevel(Prefs().GetCount(kQualityLevelKey, Count(Quality::kLevels) - 1, Quality::Level()));
    } else {
        kQualityLevelSet.Set(true);
        Prefs().SetInt(kQualityLevelKey, Quality::Level());
    }
}

void SaveLoadOptions::Describe(Schema<SaveLoadOptions>& schema) {
    for (const CheckboxRow& row : kCheckboxRows) schema.Field(row.field, row.checkbox);
    for (const SliderRow& row : kSliderRows) {
        schema.Field(row.field, row.slider);
        // Some rows have no label, and their null pointer to member must not be registered as a
        // field.
        if (row.label) schema.Field(row.labelField, row.label);
    }
    schema.Field("gameModeList", &Widgets::gameModeList)
        .Field("battleModeSlider", &Widgets::battleModeSlider)
        .Field("battleModeLbl", &Widgets::battleModeLbl)
        .Field("battleModeDetailLbl", &Widgets::battleModeDetailLbl)
        .Handler("LoadSettings", &Widgets::LoadSettings)
        .Handler("SaveSettings", &Widgets::SaveSettings)
        .Handler("OnLowRAMModeToggle", &Widgets::OnLowRAMModeToggle)
        .Handler("OnGraphicsOptionsToggle", &Widgets::OnGraphicsOptionsToggle);
}

void SaveLoadOptions::LoadSettings() {
    LoadModes();
    // Setting a box can call the two toggle handlers. Without the flag, a heavy option shown as on
    // could clear the low-memory box while the screen is still being filled.
    settingBoxes_ = true;
    for (const CheckboxRow& row : kCheckboxRows) (this->*row.checkbox)->SetValue(ShownState(row.option));
    settingBoxes_ = false;
    for (const SliderRow& row : kSliderRows) {
        // Sliders count from 0, options from their lowest value. With a lowest of 0.5, a stored
        // 1.25 puts the slider at 0.75, and SaveSettings adds the 0.5 back. EnsureStored comes
        // first so that the value exists before it is read.
        row.option.EnsureStored();
        (this->*row.slider)->SetValue(row.option.Value() - row.option.lowest);
        // Written after the slider has moved, so the stored caption replaces any text the move
        // itself produced.
        if (row.label) (this->*row.label)->text = row.option.Caption();
    }
}

void SaveLoadOptions::LoadModes() {
    // An empty mode is replaced in the preferences too, so the next line finds a usable one. Any
    // value other than "Faction" is shown as "Unit Per Move".
    if (Prefs().GetString(kActivationModeKey).empty()) Prefs().SetString(kActivationModeKey, "Faction");
    gameModeList->SetValue(Prefs().GetString(kActivationModeKey) == "Faction" ? kFactionPerMove : "Unit Per Move");

    const bool costsActionPoints = BattleMode() != 0;
    battleModeSlider->SetValue(costsActionPoints ? 1 : 0);
    battleModeLbl->text = costsActionPoints ? "COMPLEX" : "SIMPLE";
    battleModeDetailLbl->text = BattleModeDetail(battleModeLbl->text, costsActionPoints);
}

void SaveLoadOptions::SaveSettings() {
    for (const CheckboxRow& row : kCheckboxRows) {
        // Only the device decides about low-memory mode; the box is a short cut for clearing the heavy ones.
        if (&row.option != &kLowRamMode) row.option.Set((this->*row.checkbox)->Value());
    }
    for (const SliderRow& row : kSliderRows) {
        const float value = (this->*row.slider)->Value() + row.option.lowest;
        // The caption is stored with the number, which lets LoadSettings show it again through
        // Caption() without working out the name.
        if (row.label) row.option.Set(value, (this->*row.label)->text);
        else row.option.Set(value);
    }
    Prefs().SetInt(kBattleModeKey, battleModeSlider->Value() != 0 ? 1 : 0);
    // Has to follow the loop that stores kHighPoly and precede the event, because
    // SetQualityOnPopUp rereads the level when onSavedE is raised.
    if (kHighPoly.IsOn()) Quality::SetLevel(kHighPolyQuality);
    onSavedE.Raise();
}

// Acts only when the box is ticked; unticking it leaves the heavy options as they are. The flag
// stops the cleared boxes from running OnGraphicsOptionsToggle in turn.
void SaveLoadOptions::OnLowRAMModeToggle() {
    if (settingBoxes_ || !lowRAMModeCheckbox->Value()) return;
    settingBoxes_ = true;
    for (const CheckboxRow& row : kCheckboxRows) {
        if (row.isHeavy) (this->*row.checkbox)->SetValue(false);
    }
    settingBoxes_ = false;
}

// The other half of the rule: a heavy box that is on unticks low-memory mode. OnLowRAMModeToggle
// returns at once for an unticked box, so the flag need not be set here.
void SaveLoadOptions::OnGraphicsOptionsToggle() {
    if (settingBoxes_) return;
    const auto isHeavyAndOn = [this](const CheckboxRow& row) { return row.isHeavy && (this->*row.checkbox)->Value(); };
    if (std::ranges::any_of(kCheckboxRows, isHeavyAndOn)) lowRAMModeCheckbox->SetValue(false);
}

void ResetOptions::Describe(Schema<ResetOptions>& schema) {
    schema.Field("screen", &ResetOptions::screen).Handler("ResetToDefault", &ResetOptions::ResetToDefault);
}

void ResetOptions::ResetToDefault() {
    Widgets& widgets = *screen;
    for (const SliderRow& row : kSliderRows) {
        if (!row.resets) continue;
        (widgets.*row.slider)->SetValue(row.option.firstRun);
        if (row.label) (widgets.*row.label)->text = row.option.firstRunCompanion;
    }
    for (const CheckboxRow& row : kCheckboxRows) {
        // Rows without a value keep their tick here; fog and low-memory mode get theirs from the
        // device further down.
        if (row.afterReset) (widgets.*row.checkbox)->SetValue(*row.afterReset);
    }
    widgets.gameModeList->SetValue(kFactionPerMove);
    // The two boxes get opposite values, so fog and low-memory mode are never left on together.
    // They match what ShownState gives while nothing is stored.
    widgets.fogCheckbox->SetValue(!IsMemoryLow());
    widgets.lowRAMModeCheckbox->SetValue(IsMemoryLow());
}

void DeletePrefs::Describe(Schema<DeletePrefs>& schema) {
    schema.Field("restartsGame", &DeletePrefs::restartsGame).Handler("OnClick", &DeletePrefs::OnClick);
}

void DeletePrefs::OnClick() {
    // This also removes the mark that a quality level was stored, so QualityManager takes its
    // first-run branch when the first scene loads again.
    Prefs().DeleteAll();
    if (restartsGame) Scenes::Load(kFirstScene);
}

void OptionToggle::Describe(Schema<OptionToggle>& schema) {
    schema.Field("thisTab", &OptionToggle::thisTab)
        .Field("audioTab", &OptionToggle::audioTab)
        .Field("graphicsTab", &OptionToggle::graphicsTab)
        .Field("gameplayTab", &OptionToggle::gameplayTab)
        .Field("skillTab", &OptionToggle::skillTab)
        .Field("moraleTab", &OptionToggle::moraleTab)
        .Field("audioSettings", &OptionToggle::audioSettings)
        .Field("graphicsSettings", &OptionToggle::graphicsSettings)
        .Field("gameplaySettings", &OptionToggle::gameplaySettings)
        .Field("skillSettings", &OptionToggle::skillSettings)
        .Field("moraleSettings", &OptionToggle::moraleSettings)
        .Handler("SelectTab", &OptionToggle::SelectTab);
}

void OptionToggle::SelectTab() {
    struct Page {
        std::string_view name;
        Ref<Toggle> tab;
        Ref<Object> panel;
    };
    std::vector<Page> pages{{"audio", audioTab, audioSettings},
                            {"graphics", graphicsTab, graphicsSettings},
                            {"gameplay", gameplayTab, gameplaySettings}};
    if (skillTab && moraleTab) {
        pages.push_back({"skills", skillTab, skillSettings});
        pages.push_back({"morale", moraleTab, moraleSettings});
    }
    // An unknown name, or "skills" without both optional tabs, changes nothing. Without this check
    // the loop would hide every panel.
    if (std::ranges::find(pages, thisTab, &Page::name) == pages.end()) return;
    for (const Page& page : pages) {
        page.tab->SetValue(page.name == thisTab);
        page.panel->SetActive(page.name == thisTab);
    }
}

void OptionsButtons::Describe(Schema<OptionsButtons>& schema) {
    schema.Field("thisObj", &OptionsButtons::thisObj)
        .Field("graphicsObj", &OptionsButtons::graphicsObj)
        .Field("audioObj", &OptionsButtons::audioObj)
        .Field("gameplayObj", &OptionsButtons::gameplayObj)
        .Handler("OnButtonPress", &OptionsButtons::OnButtonPress);
}

// Unlike SelectTab, this has a fallback: a name that is neither "graphics" nor "audio" shows the
// gameplay page, so exactly one page is switched on.
void OptionsButtons::OnButtonPress() {
    graphicsObj->SetActive(thisObj == "graphics");
    audioObj->SetActive(thisObj == "audio");
    gameplayObj->SetActive(thisObj != "graphics" && thisObj != "audio");
}

} // namespace sixfold
