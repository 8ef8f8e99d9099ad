/*
 * Starts the game's quality manager at chosen memory sizes, works the real options window and
 * checks what is stored, what is read back and what the player is told. Prefs last from one
 * StartUp to the next within a test, so a second call acts as a later start. The window's controls
 * take effect in two ways: some act at once, such as the music volume, and others only when
 * SaveSettings runs. The remaining tests wire single list and slider handlers to small scenes.
 */
#include "engine/audio/audio_source.h"
#include "engine/prefs/prefs.h"
#include "engine/render/quality.h"
#include "engine/widgets/label.h"
#include "engine/widgets/popup_list.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/touch_area.h"
#include "game/frontend/option_keys.h"
#include "game/frontend/option_labels.h"
#include "game/frontend/options_screen.h"
#include "game/frontend/window_kit.h"
#include "support/interface_test.h"

#include <gmock/gmock.h>

#include <climits>
#include <cmath>
#include <fmt/format.h>
#include <functional>

namespace sixfold {
namespace {

using namespace options;

class OptionsTest : public InterfaceTest {
protected:
    // QualityManager picks the memory mode and quality level as it loads, so the memory size has
    // to be set first.
    void StartUp(int memoryMB) {
        Device::Current().memoryMB = memoryMB;
        LoadObjects("Start: {QualityManager: {}}");
    }

    // Loads two sources in the Music group beside the window. Only the first ignores the
    // listener's volume, which is how music is told from ambience. The second of running gives the
    // window time to open before a test touches its controls.
    Ref<SaveLoadOptions> OpenOptions() {
        LoadObjects(R"(
Music: {AudioSource: {group: Music, volume: 0.5, ignoreListenerVolume: true}}
Air: {AudioSource: {group: Music}}
Window: {base: ui/OptionsWindow}
)");
        On<KitWindow>("Window")->OpenUI();
        Run(1);
        return FindFirst<SaveLoadOptions>();
    }
};

TEST_F(OptionsTest, TheTwoMemoryThresholdsDecideTheFirstStart) {
    struct Case {
        int memoryMB;
        bool lowRamMode;
        int quality;
        bool showsMist;
    };
    // One threshold lies between 2000 and 2400 MB and decides about mist. The other lies between
    // 2400 and 2600 MB and decides about the low memory mode and the quality level.
    for (const Case test : {Case{2000, true, 0, false}, {2400, true, 0, true}, {2600, false, 1, true}}) {
        SCOPED_TRACE(test.memoryMB);
        // Without this the second case would be a later start and keep the first one's choices.
        Prefs().DeleteAll();
        StartUp(test.memoryMB);
        EXPECT_EQ(kLowRamMode.IsOn(), test.lowRamMode);
        EXPECT_EQ(Quality::Level(), test.quality);
        EXPECT_EQ(Prefs().GetInt(kQualityLevelKey, -1), test.quality);
        EXPECT_EQ(Prefs().GetFloat("Sound"), 0.5F);

        const Ref<SaveLoadOptions> screen = OpenOptions();
        EXPECT_EQ(screen->fogCheckbox->Value(), test.showsMist);
        EXPECT_EQ(screen->lowRAMModeCheckbox->Value(), test.lowRamMode);
        EXPECT_EQ(screen->highPolyModelsCheckbox->object().IsActiveSelf(), !test.lowRamMode);
    }
}

/// A setting as its control stores it, and as the game reads it back.
struct Setting {
    const char* key;
    // Both ends are themselves valid: a control can store them and they read back unchanged.
    float lowest;
    float highest;
    // The default, which is also what an unusable stored value must read as.
    float firstRun;
    // Goes through the game's own reading code, not the raw pref, because that is where a bad
    // value is caught.
    std::function<float()> read;
    /// Stored as a whole number.
    bool isWhole = false;
    /// Set by a control of the options screen.
    bool isOnScreen = true;
};

TEST_F(OptionsTest, ASettingThatItsControlCannotSetIsToldAndReadsAsItsDefault) {
    // The inner lambda keeps a reference to the option, which holds because the options passed in
    // outlive the test. A temporary would leave it dangling.
    const auto number = [](const NumberOption& option) { return [&option] { return option.Value(); }; };
    const Setting settings[] = {
        {"Battle Time Scale", 1, 2, 1, number(kBattleTimeScale)},
        {"PanSpeedMod", 0, 1, 0.5F, number(kPanSpeed)},
        {"ZoomSpeedMod", 0, 1, 0.5F, number(kZoomSpeed)},
        {"GraphicsValue", 0, 1, 0.5F, number(kGraphics)},
        {"SaveFreqMod", 0, 1, 0.5F, number(kSaveFrequency)},
        {"DifficultyValue", 0, 1, 0.5F, number(kDifficulty)},
        {"Global UI Scale Value", 0, 1, 0.5F, number(kUiScale)},
        {"Player Speak Frequency", 0, 1, 1, number(kSpeakFrequency)},
        {"MusicValue", 0, 1, 0.5F, number(kMusic)},
        {"SFXValue", 0, 1, 0.5F, number(kSfx)},
        // The effects volume's twin, which the controls' own sounds play at.
        {"Sound", 0, 1, 1, InterfaceSoundVolume},
        {"BattleMode", 0, 1, 0, [] { return float(BattleMode()); }, true},
        {"Graphics Quality Level", 0, float(Quality::kLevels.size() - 1), 1,
         [this] {
             // The level is applied as the game starts, so reading it back takes a whole StartUp.
             StartUp(4096);
             return float(Quality::Level());
         },
         true, false},
    };

    // The ends of every control on the screen are the ends of its setting.
    StartUp(4096);
    const Ref<SaveLoadOptions> screen = OpenOptions();
    for (const float end : {0.0F, 1.0F}) {
        // Sliders run from 0 to 1 whatever the range of their setting, so Battle Time Scale has to
        // store 1 at one end and 2 at the other. Include::Inactive reaches sliders that are not
        // showing.
        for (const Ref<Slider> slider : FindObject("Window")->GetAllInTree<Slider>(Include::Inactive)) {
            slider->SetValue(end);
        }
        screen->SaveSettings();
        for (const Setting& setting : settings) {
            if (!setting.isOnScreen) continue;
            SCOPED_TRACE(setting.key);
            const float stored = setting.isWhole ? float(Prefs().GetInt(setting.key)) : Prefs().GetFloat(setting.key);
            EXPECT_EQ(stored, end == 0 ? setting.lowest : setting.highest);
            EXPECT_EQ(setting.read(), stored);
        }
    }
    // Storing the exact ends must not count as damage, so the range test has to include them.
    EXPECT_THAT(TakeSaveNotices(), testing::IsEmpty());

    for (const Setting& setting : settings) {
        // Whole settings get values one step outside, such as -1 and 2 for BattleMode. The others
        // get 0.01 outside, huge numbers and NaN. NaN compares false with everything, so a check
        // that only asks "below lowest or above highest" would let it through.
        const std::vector<PrefStore::Value> absurd =
            setting.isWhole
                ? std::vector<PrefStore::Value>{int(setting.lowest) - 1, int(setting.highest) + 1, INT_MAX}
                : std::vector<PrefStore::Value>{
                      setting.lowest - 0.01F, setting.highest + 0.01F, -1.0F, 0.0F, 1e30F, 3e38F, std::nanf("")};
        for (const PrefStore::Value& value : absurd) {
            // Zero is a proper value where the range starts at 0. It stays in for Battle Time
            // Scale, where it must read as 1.
            if (value == PrefStore::Value(0.0F) && setting.lowest == 0) continue;
            SCOPED_TRACE(std::string(setting.key) + " at " +
                         std::visit([](auto v) { return fmt::format("{}", v); }, value));
            Prefs().Set(setting.key, value);
            // The value is read before the notices are taken, so a notice told on reading is there
            // to be found. ElementsAre with one matcher demands exactly one notice, naming this
            // key.
            EXPECT_EQ(setting.read(), setting.firstRun);
            EXPECT_THAT(TakeSaveNotices(), testing::ElementsAre(testing::HasSubstr(setting.key)));
            Restart(); // Each damaged key is told once in a run.
        }
    }
}

TEST_F(OptionsTest, ALaterStartKeepsTheChoicesButNotTheBattleModeOrWhatLowMemoryForbids) {
    StartUp(4096);
    kMusic.Set(0.1F, "10%");
    kHighPoly.Set(true);
    // Both are written straight to the prefs. The next start must keep the quality level but put
    // the battle mode back to 0.
    Prefs().SetInt(kBattleModeKey, 1);
    Prefs().SetInt(kQualityLevelKey, 2);
    StartUp(4096);
    EXPECT_EQ(kMusic.Value(), 0.1F);
    EXPECT_EQ(Quality::Level(), 2);
    EXPECT_EQ(BattleMode(), 0);

    // A start with little memory turns the low memory mode on and high-poly models off, even
    // though this is not the first start. Both stay that way when the memory is back at 4096 MB.
    StartUp(2000);
    StartUp(4096);
    EXPECT_TRUE(kLowRamMode.IsOn());
    EXPECT_FALSE(kHighPoly.IsOn());
}

TEST_F(OptionsTest, TheLowMemoryBoxAndTheHeavyOptionsClearEachOther) {
    const Ref<SaveLoadOptions> screen = OpenOptions();
    screen->highPolyModelsCheckbox->SetValue(true);
    screen->lowRAMModeCheckbox->SetValue(true);
    EXPECT_TRUE(screen->lowRAMModeCheckbox->Value());
    // Ticking the low memory box must clear both heavy boxes, and ticking a heavy one further down
    // must clear the low memory box.
    EXPECT_FALSE(screen->fogCheckbox->Value() || screen->highPolyModelsCheckbox->Value());
    screen->SaveSettings();
    EXPECT_FALSE(kLowRamMode.IsStored());

    screen->highPolyModelsCheckbox->SetValue(true);
    EXPECT_FALSE(screen->lowRAMModeCheckbox->Value());
    screen->SaveSettings();
    EXPECT_EQ(Quality::Level(), 3);
}

TEST_F(OptionsTest, TheMusicFollowsItsSliderAndReturnsWhenNothingIsSaved) {
    // The slider is heard at once, before anything is saved. Closing the window without
    // SaveSettings must put the volume back to 0.5.
    OpenOptions()->musicSlider->SetValue(0.9F);
    EXPECT_EQ(On<AudioSource>("Music")->volume, 0.9F);
    EXPECT_EQ(On<AudioSource>("Air")->volume, 1) << "ambience follows the effects";
    On<KitWindow>("Window")->CloseUI();
    EXPECT_EQ(On<AudioSource>("Music")->volume, 0.5F);
    EXPECT_EQ(kMusic.Value(), 0.5F);
}

TEST_F(OptionsTest, ListEntriesThatMeanNothingAreIgnored) {
    LoadObjects(R"(
List:
  PopupList: {items: [Low, Medium, High, Ultra], onChange: [.OnQualityPopChange, .OnListChange]}
  SetQualityOnPopUp: {qualityPopUp: .}
  SetResolutionOnChange: {screenResPopUp: .}
)");
    On<PopupList>("List")->SetValue("High");
    // Both handlers hear each entry. "Cinematic" is no quality level, "x" and "1080x" lack
    // numbers, and 99999999999 is too large for a 32-bit int. None may throw or disturb level 2,
    // which "High" has just set.
    for (const char* entry : {"Cinematic", "x", "1080x", "99999999999x1"}) On<PopupList>("List")->SetValue(entry);
    EXPECT_EQ(Quality::Level(), 2);
    EXPECT_EQ(Prefs().GetInt(kQualityLevelKey), 2);
}

TEST_F(OptionsTest, DifficultySlidersFollowTheLeaderAndKeepTheirNameBetweenQuarters) {
    LoadObjects(R"(
S$i: {repeat: 3, Slider: {onChange: Names.UpdateLabel}, Label: {}}
Names: {DifficultyLabel: {diffSlider: [S*], diffLabel: [S*], diffSliderNum: 1}}
)");
    // The slider numbered 1 leads, so the other two copy it. At 0.75 the name becomes "Hard", and
    // 0.6 lies between quarters, so the name stays while the value moves.
    On<Slider>("S1")->SetValue(0.75F);
    On<Slider>("S1")->SetValue(0.6F);
    EXPECT_EQ(On<Slider>("S0")->Value(), 0.6F);
    EXPECT_EQ(On<Label>("S2")->text, "Hard");
}

TEST_F(OptionsTest, ALiveDifficultySliderStoresItsValueAndLeadsItsTwin) {
    kDifficulty.Set(0.25F, "Easy");
    LoadObjects(R"(
Twin: {Slider: {}, Label: {}}
Main:
  Label: {}
  Slider: {onChange: [.UpdateLabel, .OnDiffSliderChange]}
  DifficultyLabel: {diffSlider: [.], diffLabel: [.]}
  UpdateDifficultyOnChange: {diffSlider: ., diffLabel: ., twinDiffSlider: Twin, twinDiffLabel: Twin}
)");
    EXPECT_EQ(On<Label>("Main")->text, "Easy");
    On<Slider>("Main")->SetValue(1);
    EXPECT_EQ(kDifficulty.Value(), 1);
    // Moving the live slider stores the number alone. The caption is still the one given to Set
    // above, though the twin's label already reads "Extreme".
    EXPECT_EQ(kDifficulty.Caption(), "Easy");
    EXPECT_EQ(On<Label>("Twin")->text, "Extreme");
}

} // namespace
} // namespace sixfold
