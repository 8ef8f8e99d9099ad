/*
 * Checks which scenes UnreachableScenes reports as lost for a small set of links.
 */
#include "game/campaign/scene_reach.h"

#include "game/campaign/scene_flow.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

namespace sixfold {
namespace {

using testing::IsSupersetOf;
using testing::Not;

using SceneReachTest = EngineTest;

TEST_F(SceneReachTest, LinksCountOnlyFromTheStartAndBasesNeedNone) {
    AddContent("scene Pattern: {}\nscene Near: {base: Pattern}\nscene Far: {}\nscene Isle: {}\nscene Islet: {}");
    const std::vector<std::string> lost = UnreachableScenes(
        {{kFirstScene, {"Near"}}, {"Near", {"Far"}}, {"Far", {"Near"}}, {"Isle", {"Islet"}}, {"Islet", {"Isle"}}});
    // Isle and Islet link to each other, but no path from the first scene leads to them. Pattern
    // has no link either, yet it counts as used because Near is built on it.
    EXPECT_THAT(lost, IsSupersetOf({"Isle", "Islet"}));
    for (const char* scene : {"Pattern", "Near", "Far"}) EXPECT_THAT(lost, Not(testing::Contains(scene)));
}

} // namespace
} // namespace sixfold
