/*
 * Works the options window inside a running battle and looks at what changes there. The tests set
 * its controls, save, and then read the grid, camera, sound and rules, some of which change at
 * once and some with the next battle. The fixture starts a battle and finds the window in it, and
 * a test can call Start again to get a new battle under the saved options. The last test leaves
 * the window alone and checks that the overlays return after close views.
 */
#include "engine/audio/audio_source.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/slider.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/battle_ui/widgets/ui_widgets_overlay.h"
#include "game/frontend/camera_control.h"
#include "game/frontend/options_screen.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"
#include "playtest/controls.h"
#include "support/battle_fixture.h"

namespace sixfold {
namespace {

/// The options window of the pause menu, in a battle with all its screens.
class BattleOptionsTest : public BattleTest {
protected:
    BattleOptionsTest() {
        // Must come before Start, which builds the battle and then looks for a window that belongs
        // to these screens.
        withScreens = true;
        Start();
    }
    // The screen size is shared by later tests, so the changes made in the reach test are taken
    // back here.
    ~BattleOptionsTest() override { Screen::SetSize(1280, 720); }

    void Start() {
        StartBattle(R"(
            board: {map: "P P P P P P . . . . . . . . a"}
            units: {a: Goblin Raider})");
        for (const Ref<Object> root : SceneRoots()) {
            // The window is closed when the battle opens, so the search has to include inactive
            // objects.
            if (const auto found = root->GetInTree<SaveLoadOptions>(Include::Inactive)) screen = found;
        }
        // Fills the controls from the stored options, so that saving later writes back what a test
        // did not touch.
        screen->LoadSettings();
    }

    Ref<SaveLoadOptions> screen;
};

TEST_F(BattleOptionsTest, LooksAndSoundChangeAtOnceAndTheRulesWithTheNextBattle) {
    const Ref<MeshRenderer> farTile = At(13, 0)->Get<MeshRenderer>();
    ASSERT_FALSE(farTile->IsEnabled());
    screen->showFullGridCheckbox->SetValue(true);
    screen->postEffectsCheckbox->SetValue(true);
    screen->sfxSlider->SetValue(0);
    screen->battleModeSlider->SetValue(1);
    screen->SaveSettings();
    EXPECT_TRUE(farTile->IsEnabled());
    EXPECT_TRUE(Camera::Main()->Get<PostEffects>()->IsEnabled());
    EXPECT_EQ(AudioListener::volume, 0);

    // Looks up the hero and the tile at each call, so the same function serves the new battle
    // after Start.
    const auto pointsForAStep = [this] {
        const int before = Hero(5)->AP;
        Hero(5)->Move(At(6, 0), false);
        // Before it arrives, where a dropped tonic might give the points back.
        Run(0.1F);
        return before - Hero(5)->AP;
    };
    // The mode was saved during this battle, so a step is still free here and costs points after
    // the restart.
    EXPECT_EQ(pointsForAStep(), 0);
    Start();
    EXPECT_GT(pointsForAStep(), 0);
}

TEST_F(BattleOptionsTest, EveryControlStaysInReachAtEveryInterfaceSize) {
    // Both options are switched on and saved before the controls are collected, so that what they
    // add to the screen is tested too.
    screen->camControlCheckbox->SetValue(true);
    screen->zoomRotateCheckbox->SetValue(true);
    screen->SaveSettings();
    Run(3);
    std::vector<Ref<Object>> controls;
    for (const VisibleControl& control : VisibleControls()) {
        if (control.point) controls.push_back(control.object);
    }
    // With an empty list the loops below would pass without checking anything.
    ASSERT_GT(controls.size(), 20U);

    for (const auto& [width, height] : {std::pair{1024, 768}, {1280, 720}, {2560, 1080}}) {
        for (const float size : {0, 1}) {
            Screen::SetSize(width, height);
            screen->uiScaleSlider->SetValue(size);
            screen->SaveSettings();
            Step();
            // One pixel larger than the screen, so a control that ends right at its edge still
            // counts as inside.
            const Rect whole{0, 0, Screen::Size().x + 1, Screen::Size().y + 1};
            for (const Ref<Object> control : controls) {
                const Rect rect = Canvas::ScreenRect(control);
                // Being on the screen is not enough: the topmost object at the middle must be the
                // control or a part of it, or something else covers it.
                const Ref<Object> hit = Canvas::ObjectAt(rect.Center());
                EXPECT_TRUE(whole.Contains(rect.Min()) && whole.Contains(rect.Max()) && hit && hit->IsWithin(control))
                    << control->Path() << " at " << width << " wide, size " << size;
            }
        }
    }
}

TEST_F(BattleOptionsTest, TheOverlaysComeBackAfterTwoCloseViewsAtOnce) {
    ASSERT_TRUE(UIWidgets::instance->overlay->showUnitOverlay);
    CameraControl::ActionCam(At(0, 0), At(13, 0));
    // The second view starts while the first has the overlays hidden. If it took that state for
    // the one to restore, they would stay hidden for good.
    CameraControl::ActionCam(At(1, 0), At(13, 0));
    UnitQN::onActionCompletedE.Raise(Hero(0));
    Run(2);
    EXPECT_FALSE(CameraControl::ActionCamInAction());
    EXPECT_TRUE(UIWidgets::instance->overlay->showUnitOverlay);
}

} // namespace
} // namespace sixfold
