/*
 * Loads small scenes written as text, then checks which objects stay active and what font, size or
 * pose they end up with. The device, the stored prefs, the options and the screen size are shared
 * state, so a test of the start sets them before LoadObjects or LoadScene. A test of a later
 * change sets the option and then raises onSavedE before looking again. The last test drives plain
 * buttons by calling their handlers directly.
 */
#include "engine/animation/animator.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/tween.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/campaign/progress_manager.h"
#include "game/frontend/device_switches.h"
#include "game/frontend/menu_controls.h"
#include "game/frontend/option_keys.h"
#include "game/frontend/options_screen.h"
#include "support/interface_test.h"

#include <fmt/format.h>

namespace sixfold {
namespace {

using DeviceSwitchesTest = InterfaceTest;

TEST_F(DeviceSwitchesTest, EachSwitchHidesOnItsOwnCondition) {
    struct Case {
        const char* name;
        Device device;
        PrefStore::Values prefs;
        // Holds the hidden names in the order of the object list below, each followed by one
        // space, because the check compares whole strings.
        const char* hidden;
    };
    // The first case has no prefs and a default Device, yet the paid and standalone switches hide,
    // so those defaults count as a paid standalone build.
    const Case cases[] = {
        {"first run", {}, {}, "ToggleZoomSlider DisableOnBattleMode0 DisableOnPaidApp DisableOnStandalone "},
        {"free edition on Android",
         {.platform = Platform::Android, .productName = "Sixfold Free"},
         {{"BattleMode", 1}, {"DisableTouchZoomRotate", "true"}, {"LowRAMMode", "true"}},
         "DisableOnBattleMode1 DisableOnLowRAM DisableOnFreeApp DisableOnAndroid DisableOnMobile "},
        {"unlocked free edition on iOS",
         {.platform = Platform::IOS, .productName = "Sixfold Free"},
         {{"ColorGradingValue", "RGB"},
          {"ShowCamControls", "false"},
          {"Display UI Glow", "false"},
          {"EnableFog", "false"}},
         "DisableCamControls ToggleZoomSlider DisableOnBattleMode0 DisableOnNoGlow DisableOnIOS DisableOnMobile "
         "ToggleParticleEffect "},
    };
    // Doubled braces print as one, so DisableOnIOS becomes "DisableOnIOS: {DisableOnIOS: {}}": a
    // root object named after the one switch it carries. DisableOnTutorial is in the list but in
    // no expected string, so it has to stay active in all three cases.
    std::string objects;
    for (const char* name :
         {"DisableCamControls", "ToggleZoomSlider", "DisableOnBattleMode0", "DisableOnBattleMode1", "DisableOnLowRAM",
          "DisableOnNoGlow", "DisableOnTutorial", "DisableOnFreeApp", "DisableOnPaidApp", "DisableOnAndroid",
          "DisableOnIOS", "DisableOnStandalone", "DisableOnMobile", "ToggleParticleEffect"}) {
        objects += fmt::format("{0}: {{{0}: {{}}}}\n", name);
    }
    for (const Case& test : cases) {
        // The switches are loaded only after the device and prefs are in place, and DeleteAll
        // keeps one case's prefs out of the next.
        Device::Current() = test.device;
        Prefs().DeleteAll();
        for (const auto& [key, value] : test.prefs) Prefs().Set(key, value);
        LoadObjects(objects);
        std::string hidden;
        for (const Ref<Object> root : SceneRoots()) hidden += root->IsActive() ? "" : root->name + " ";
        EXPECT_EQ(hidden, test.hidden) << test.name;
    }
}

TEST_F(DeviceSwitchesTest, OnAPhoneAPressDoesWhatHoveringWould) {
    Device::Current().platform = Platform::Android;
    // Help has to stay active to take the press, so its switch is given disablerComponentOnly and
    // pointed at Help itself by the dot.
    LoadObjects(R"(
Hint: {Toggle: {}}
Help:
  Panel: {}
  TouchArea: {onHoverOver: Hint.SetValue(true), onHoverOut: Hint.SetValue(false)}
  DisableOnMobile: {disablerComponentOnly: true, eventTriggerToDisable: .}
)");
    // Resting the pointer on Help must leave Hint off on a phone. Only the press turns it on, and
    // the release turns it off again.
    MoveOnto("Help");
    EXPECT_FALSE(On<Toggle>("Hint")->Value());
    HoldMouse(true);
    EXPECT_TRUE(On<Toggle>("Hint")->Value());
    HoldMouse(false);
    EXPECT_FALSE(On<Toggle>("Hint")->Value());
}

TEST_F(DeviceSwitchesTest, TheInterfaceSizeFollowsItsOptionAsFarAsTheScreenAllows) {
    options::kUiScale.Set(0);
    LoadObjects(R"(
Bar:
  Panel: {size: [400, 100], anchor: BottomRight}
  ScaleForStandalone: {scaleByGlobalOptions: true, maxWidthShare: 0.5}
)");
    // Option 0 halves the 400 by 100 panel to 200 by 50, and its right edge stays at 1080 + 200 =
    // 1280. Option 1 gives one and a half times the size, 600 by 150, which still fits in half of
    // 1280.
    EXPECT_EQ(RectOf("Bar"), (Rect{1080, 0, 200, 50}));
    options::kUiScale.Set(1);
    options::onSavedE.Raise();
    EXPECT_EQ(RectOf("Bar"), (Rect{680, 0, 600, 150}));
    // Half of 960 is 480, less than the 600 that the option asks for, so maxWidthShare now sets
    // the width. No save is raised here: one frame has to be enough to notice the new screen.
    Screen::SetSize(960, 720);
    Step();
    EXPECT_NEAR(RectOf("Bar").width, 480, 0.01F);
}

TEST_F(DeviceSwitchesTest, TheVeryFirstStartAlwaysPlaysTheFirstSequence) {
    // Each call loads the figure anew and reports which sequence was picked. The prefs stay as
    // they are between two calls, so the second call in the loop below counts as a later start.
    const auto playsFirst = [this] {
        LoadObjects("Figure: {Animator: {enabled: false}, AnimationDirector: {heroAnim: ., enemyAnim: .}}");
        return On<Animator>("Figure")->GetBool("SequenceA");
    };
    int firstAtFirstStart = 0;
    int firstLater = 0;
    constexpr int kTries = 20;
    for (int i = 0; i < kTries; ++i) {
        Prefs().DeleteAll();
        firstAtFirstStart += playsFirst();
        firstLater += playsFirst();
    }
    EXPECT_EQ(firstAtFirstStart, kTries);
    // A later start has to pick at random, so both outcomes must turn up in twenty tries. If the
    // draw were even, all twenty would fall the same way about twice in a million runs.
    EXPECT_GT(firstLater, 0);
    EXPECT_LT(firstLater, kTries);
}

TEST_F(DeviceSwitchesTest, GlowAndGradingFollowASaveBothWays) {
    LoadObjects(R"(
Glow: {DisableOnNoGlow: {}}
Eye: {Camera: {}, ApplyPostEffects: {}}
)");
    // Starting with false means that the step to true must reach Glow while its object is
    // inactive. A switch that stopped listening once hidden would never come back.
    for (const bool on : {false, true, false}) {
        options::kUiGlow.Set(on);
        options::kPostEffects.Set(on);
        options::onSavedE.Raise();
        EXPECT_EQ(Named("Glow")->IsActive(), on);
        EXPECT_EQ(On<PostEffects>("Eye")->IsEnabled(), on);
    }
}

TEST_F(DeviceSwitchesTest, FontsAndScalesAreFittedAtTheStart) {
    Screen::SetSize(3840, 2160);
    Device::Current().platform = Platform::Android;
    LoadObjects(R"(
Page:
  scale: 2
  FontSwitcher: {uiLabelFont: Title, enableSwitch: true}
  ScaleForMobile: {scaleValueMobile: 1.5, offset: [10, 0]}
  children: {Hidden: {active: false, Label: {}}}
Banner: {TweenScale: {}, UpdateTweenScaleByScreen: {tScale: .}}
)");
    // The label sits on an inactive child, so the font switch has to search inactive objects too.
    EXPECT_EQ(On<Label>("Hidden")->font, Font::Title);
    // The mobile scale multiplies the page's own: 2 times 1.5 gives 3. The offset moves the page
    // from 0 to 10.
    EXPECT_EQ(Named("Page")->LocalPose(), (Pose{.position = {10, 0, 0}, .scale = kOne * 3}));
    EXPECT_NEAR(On<TweenScale>("Banner")->to.x, 1.266F, 0.001F);
}

TEST_F(DeviceSwitchesTest, MenusAndCampsAreGradedOnlyWhileTheOptionIsOn) {
    for (const bool on : {false, true}) {
        // The option is set before the scene loads and no save is raised, so the camera's effects
        // must read it on loading.
        options::kPostEffects.Set(on);
        for (const char* scene : {"Main Menu", "Temple"}) {
            LoadScene(scene);
            EXPECT_EQ(Camera::Main()->Get<PostEffects>()->IsEnabled(), on) << scene;
        }
    }
}

TEST_F(DeviceSwitchesTest, TheHubDecidesAboutTutorialHintsAndTheLowMemoryFont) {
    // At 2048 MB the label takes the hub's Bold font, and at 3072 MB it keeps its own Title. The
    // tutorial flag changes along with the memory, so two rounds cover both answers of both
    // components.
    for (const auto& [isTutorial, memoryMB, font] : {std::tuple{true, 2048, Font::Bold}, {false, 3072, Font::Title}}) {
        Device::Current().memoryMB = memoryMB;
        LoadScene("Shop");
        // The hub's font and tutorial flag are set before FontChanger and DisableOnTutorial are
        // added, so both find them ready when Step gives them a frame.
        UIWidgets::instance->uiLabelFont = Font::Bold;
        UIWidgets::instance->proMgr->isTutorial = isTutorial;
        const Ref<Label> label = Object::Create("Words")->Add<Label>();
        label->font = Font::Title;
        Object::Create("Fonts")->Add<FontChanger>();
        const Ref<Object> hint = Object::Create("Not for learners");
        hint->Add<DisableOnTutorial>();
        Step();
        EXPECT_EQ(label->font, font);
        EXPECT_EQ(hint->IsActive(), !isTutorial);
    }
}

TEST_F(DeviceSwitchesTest, PlainButtonsShowPagesAndMenus) {
    LoadObjects(R"(
Graphics: {}
Audio: {}
Gameplay: {}
Pages: {OptionsButtons: {graphicsObj: Graphics, audioObj: Audio, gameplayObj: Gameplay}}
Drawer: {ToggleMe: {}}
Cog: {SettingsButton: {pauseMenu: Pause}}
Pause: {active: false}
)");
    // The choice "other" names no page and has to fall back to Gameplay. Each press must also hide
    // the page shown by the one before.
    for (const auto& [choice, shown] : {std::pair{"audio", "Audio"}, {"graphics", "Graphics"}, {"other", "Gameplay"}}) {
        On<OptionsButtons>("Pages")->thisObj = choice;
        On<OptionsButtons>("Pages")->OnButtonPress();
        for (const std::string_view page : {"Graphics", "Audio", "Gameplay"})
            EXPECT_EQ(Named(page)->IsActive(), page == shown) << choice;
    }
    for (const bool shown : {false, true, false}) {
        // The check comes before the toggle, so the first round shows that Drawer hides itself on
        // loading, and the later ones that ToggleThis works while it is hidden.
        EXPECT_EQ(Named("Drawer")->IsActive(), shown);
        On<ToggleMe>("Drawer")->ToggleThis();
    }
    On<SettingsButton>("Cog")->OnPlayerClick();
    EXPECT_TRUE(Named("Pause")->IsActive());
}

} // namespace
} // namespace sixfold
