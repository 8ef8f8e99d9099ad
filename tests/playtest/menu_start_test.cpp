// The main menu answers from its first frame: a click during its fly-in reaches the button it lands on.
#include "build_info.h"
#include "engine/core/scenes.h"
#include "game/campaign/scene_flow.h"
#include "playtest/controls.h"

#include <gtest/gtest.h>

namespace sixfold {
namespace {

TEST(MenuStartTest, AClickDuringTheFlyInReachesTheButtonUnderIt) {
    Player player{{.contentDir = std::string(kSourceDir) + "/content"}};
    player.LoadScene(kMainMenuScene);
    std::optional<VisibleControl> practice;
    // The first frame where the button is on the screen at all, well before the panels come to rest.
    ASSERT_TRUE(player.WaitUntil([&] { return (practice = FindUsableControl("Practice")).has_value(); }, 0.5F));
    const Vec2 point = *practice->point;
    player.Click(point);
    EXPECT_TRUE(player.WaitUntil([] { return Scenes::ActiveName() == "LearnerBattle"; }, 10));
}

} // namespace
} // namespace sixfold
