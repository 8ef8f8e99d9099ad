// The main menu answers from its first frame: a click during its fly-in reaches the button it lands on, a click where
// a button will rest brings the menu in at once and reaches that button, and a key brings it in at once.
#include "build_info.h"
#include "engine/core/scenes.h"
#include "engine/input/input.h"
#include "game/campaign/scene_flow.h"
#include "playtest/controls.h"

#include <gtest/gtest.h>

namespace sixfold {
namespace {

constexpr const char* kButton = "Practice";
constexpr const char* kButtonLeadsTo = "LearnerBattle";

bool HasLeftForTheButtonsScene() { return Scenes::ActiveName() == kButtonLeadsTo; }

class MenuStartTest : public testing::Test {
protected:
    /// The menu once its first picture is on the screen, and where the button rests once it has come in.
    Vec2 MenuComingIn() {
        player_.LoadScene(kMainMenuScene);
        const Vec2 resting = *WaitForControl(player_, kButton).point;
        player_.LoadScene(kMainMenuScene);
        player_.Step(1);
        return resting;
    }

    Player player_{{.contentDir = std::string(kSourceDir) + "/content"}};
};

TEST_F(MenuStartTest, AClickDuringTheFlyInReachesTheButtonUnderIt) {
    player_.LoadScene(kMainMenuScene);
    std::optional<VisibleControl> practice;
    // The first frame where the button is on the screen at all, well before the panels come to rest.
    ASSERT_TRUE(player_.WaitUntil([&] { return (practice = FindUsableControl(kButton)).has_value(); }, 0.5F));
    player_.Click(*practice->point);
    EXPECT_TRUE(player_.WaitUntil(HasLeftForTheButtonsScene, 10));
}

TEST_F(MenuStartTest, AClickWhereTheButtonWillRestReachesItBeforeItHasComeIn) {
    const Vec2 resting = MenuComingIn();
    ASSERT_FALSE(FindUsableControl(kButton).has_value()) << "the button should still be on its way";
    player_.Click(resting);
    EXPECT_TRUE(player_.WaitUntil(HasLeftForTheButtonsScene, 10));
}

TEST_F(MenuStartTest, AKeyDuringTheFlyInBringsTheMenuInAtOnce) {
    const Vec2 resting = MenuComingIn();
    ASSERT_FALSE(FindUsableControl(kButton).has_value());
    player_.Press(Key::A);
    const std::optional<VisibleControl> practice = FindUsableControl(kButton);
    ASSERT_TRUE(practice.has_value());
    EXPECT_LT(DistanceBetween(*practice->point, resting), 1);
    EXPECT_FALSE(HasLeftForTheButtonsScene()) << "a key that means nothing on the menu only brings it in";
}

TEST_F(MenuStartTest, AClickMadeBeforeTheMenuWasShownNeitherBringsItInNorReachesIt) {
    const Vec2 resting = MenuComingIn();
    // Made while the splash was still up, to skip it: the game takes it in only once the menu has loaded.
    Scenes::Load(kMainMenuScene);
    for (const InputEvent& event :
         {InputEvent{MouseMoveEvent{resting}}, InputEvent{MouseButtonEvent{MouseButton::Left, true}},
          InputEvent{MouseButtonEvent{MouseButton::Left, false}}})
        Input::Post(event);
    player_.Step(3);
    EXPECT_FALSE(HasLeftForTheButtonsScene()) << "a click meant for the splash started what the menu offers";
    EXPECT_FALSE(FindUsableControl(kButton).has_value()) << "the menu should still be on its way";
    // Once the menu is on the screen, the same click is the player's.
    player_.Click(resting);
    EXPECT_TRUE(player_.WaitUntil(HasLeftForTheButtonsScene, 10));
}

} // namespace
} // namespace sixfold
