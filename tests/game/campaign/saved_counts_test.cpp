// Counts, indices and lengths in a save that no game could have written: each is told to the player and sizes nothing.
#include "engine/prefs/prefs.h"
#include "game/battle/global_stats_qn.h"
#include "game/inventory/item_keys.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

#include <climits>

namespace sixfold {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using SavedCountsTest = EngineTest;

TEST_F(SavedCountsTest, APartyListLongerThanAPartyOrNegativeIsLeftOutAndTold) {
    for (const int count : {7, 5'000'000, INT_MAX, -1}) {
        SCOPED_TRACE(count);
        GlobalStatsQN::ResetAll();
        Prefs().SetInt("PlayerUnitCount", count);
        Prefs().SetInt("PlayerUnit0", 4);
        GlobalStatsQN::LoadData();
        EXPECT_THAT(GlobalStatsQN::playerUnitIDList, IsEmpty());
        EXPECT_THAT(TakeSaveNotices(), ElementsAre(HasSubstr("\"PlayerUnitCount\" holds " + std::to_string(count))));
        Restart(); // Each damaged key is told once in a run.
    }
}

TEST_F(SavedCountsTest, AWholePartyListLoadsAsSavedWithoutANotice) {
    GlobalStatsQN::ResetAll();
    Prefs().SetInt("PlayerUnitCount", 6);
    for (int i = 0; i < 6; ++i) Prefs().SetInt("PlayerUnit" + std::to_string(i), 10 + i);
    GlobalStatsQN::LoadData();
    EXPECT_THAT(GlobalStatsQN::playerUnitIDList, ElementsAre(10, 11, 12, 13, 14, 15));
    EXPECT_THAT(TakeSaveNotices(), IsEmpty());
}

TEST_F(SavedCountsTest, ABackpackThatNoHeroCouldCarryReadsAsEmptyAndIsTold) {
    const HeroItemKeys stores[] = {HeroItemKeys::InActiveSlot(1), HeroItemKeys::InShopStore(2)};
    for (const HeroItemKeys& keys : stores) {
        for (const int count : {1001, INT_MAX, -5}) {
            SCOPED_TRACE(keys.Quantity() + " " + std::to_string(count));
            Prefs().SetInt(keys.Quantity(), count);
            EXPECT_EQ(keys.SavedQuantity(), 0);
            EXPECT_THAT(TakeSaveNotices(), ElementsAre(HasSubstr(std::to_string(count))));
            Restart();
        }
        Prefs().SetInt(keys.Quantity(), 20);
        EXPECT_EQ(keys.SavedQuantity(), 20);
        EXPECT_THAT(TakeSaveNotices(), IsEmpty());
    }
}

} // namespace
} // namespace sixfold
