// The real screens as the real-time loop draws them while the player only looks: idle motion is drawn again in part,
// and each such picture must be the one a whole drawing gives.
#include "build_info.h"
#include "engine/core/scenes.h"
#include "engine/render/quality.h"
#include "game/campaign/scene_flow.h"
#include "game/grid/level_loader.h"
#include "playtest/battle_bot.h"
#include "playtest/controls.h"
#include "playtest/fit_party.h"

#include <gtest/gtest.h>

namespace sixfold {
namespace {

constexpr float kFrame = 1.0F / 60;
constexpr int kLookingFrames = 150;
constexpr const char* kBattle = "QV-C1A";

class PacedPicturesTest : public testing::Test {
protected:
    ~PacedPicturesTest() override { Quality::SetLevel(Quality::kDefaultLevel); }

    /// Looks at the screen for a while; every picture of the world drawn in part is checked against a whole one.
    void Look(const std::string& where) {
        player.Wait(3);
        player.Game().DrawChanges(true);
        int parts = 0;
        for (int frame = 0; frame < kLookingFrames; ++frame) {
            player.Game().Step(kFrame);
            if (!player.Game().DrawChanges().world || !player.Game().LastWorldPart()) continue;
            ++parts;
            const Image paced = player.Game().Picture();
            ASSERT_TRUE(paced.pixels == player.Game().Capture().pixels) << where << ", frame " << frame;
        }
        EXPECT_GT(parts, 0) << where << ": nothing idles there in part";
    }

    Player player{{.contentDir = std::string(kSourceDir) + "/content", .width = 480, .height = 270}};
};

TEST_F(PacedPicturesTest, TheMenuTheCampAndABattleLookTheSameDrawnInPart) {
    for (const int level : {Quality::kDefaultLevel, int(Quality::kLevels.size()) - 1}) {
        Quality::SetLevel(level);
        const std::string quality = Quality::Current().name;
        player.StartAfresh(1);
        player.LoadScene(kMainMenuScene);
        WaitForControl(player, "Practice");
        Look("the menu, " + quality);

        WriteFitParty(1);
        player.LoadScene("QV-CampSite");
        Look("the camp, " + quality);

        WriteFitParty(PartyLevelOf(kBattle));
        player.LoadScene(kBattle);
        BeginBattle(player);
        Look("a battle, " + quality);
    }
}

} // namespace
} // namespace sixfold
