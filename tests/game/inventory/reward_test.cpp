#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "game/battle/game_control_qn.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/frontend/option_keys.h"
#include "game/grid/tile.h"
#include "game/inventory/drop_loot_manager.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/reward_manager.h"
#include "game/inventory/ui_item_slot.h"
#include "game/inventory/ui_item_storage.h"
#include "support/battle_fixture.h"

namespace sixfold {
namespace {

using Quality = InvGameItem::Quality;

class RewardTest : public BattleTest {
protected:
    RewardTest() { withScreens = true; }

    void LoadWithRewards(const std::string& fields) {
        LoadLevel("board: {map: P . a}\nunits: {a: Goblin Raider}\noverrides: {RewardManager: {RewardManager: {" +
                  fields + "}}}");
    }

    /// Fills the backpack and empties it again.
    static std::vector<ItemPtr> DrawRewards() {
        const Ref<RewardManager> rewards = UIWidgets::instance->rManager;
        rewards->EquipRewardBackPack();
        std::vector<ItemPtr> items;
        for (int cell = 0; cell < rewards->backpack->maxItemCount; ++cell) {
            if (const ItemPtr item = rewards->backpack->Replace(cell, nullptr)) items.push_back(item);
        }
        return items;
    }
};

TEST_F(RewardTest, TheCountStaysBelowItsUpperBoundAndRisesOnExtreme) {
    const struct {
        float difficulty;
        const char* bounds;
        std::set<std::size_t> counts;
    } cases[] = {
        {0.5F, "minRewardNum: 2, maxRewardNum: 4", {2, 3}},
        {1, "minRewardNum: 2, maxRewardNum: 4", {3, 4}},
        {0.5F, "minRewardNum: 3, maxRewardNum: 1", {3}},
    };
    for (const auto& c : cases) {
        options::kDifficulty.Set(c.difficulty, "Test");
        LoadWithRewards(std::string("qualityBonus: 10, ") + c.bounds);
        std::set<std::size_t> counts;
        for (int i = 0; i < 40; ++i) counts.insert(DrawRewards().size());
        EXPECT_EQ(counts, c.counts) << c.bounds;
    }
}

TEST_F(RewardTest, CrossedBoundsGiveTheLowerOneAndQualityStopsAtTheLast) {
    LoadWithRewards("minRewardNum: 8, qualityBonus: 9, qualityReduction: 9, itemLevelBonus: 5, itemLevelReduction: 99");
    for (const ItemPtr& item : DrawRewards()) {
        EXPECT_EQ(item->quality, Quality::Epic);
        EXPECT_EQ(item->itemLevel, item->BaseItem()->minItemLevel + 5);
    }

    LoadWithRewards("minRewardNum: 8, qualityBonus: 40, itemLevelReduction: 99");
    const std::vector<ItemPtr> items = DrawRewards();
    ASSERT_EQ(items.size(), 8U);
    for (const ItemPtr& item : items) {
        EXPECT_EQ(item->quality, Quality::Legendary);
        EXPECT_EQ(item->itemLevel, item->BaseItem()->maxItemLevel);
    }
}

TEST_F(RewardTest, AWorthlessDrawIsPaidInGold) {
    LoadWithRewards("minRewardNum: 3, maxRewardNum: 3, qualityBonus: 0, qualityReduction: 11");
    const int gold = GameControlQN::instance->winPointReward;
    EXPECT_TRUE(DrawRewards().empty());
    EXPECT_EQ(GameControlQN::instance->winPointReward, gold + 1500);
}

TEST_F(RewardTest, LootFallsAsRoundsPassAndOnlyOnFreeGround) {
    StartBattle("board: {map: P . . h a}\nunits: {a: Post}");
    for (int round = 0; round < 40 && !At(1, 0)->collectible; ++round) EndTurn();
    ASSERT_TRUE(At(1, 0)->collectible);
    for (int i = 0; i < 60; ++i) UIWidgets::instance->lootMgr->DropLoot();
    for (int column = 0; column < 5; ++column)
        EXPECT_EQ(bool(At(column, 0)->collectible), column == 1 || column == 2) << column;
}

TEST_F(RewardTest, GearStaysPutWhileEnemiesRemain) {
    LoadLevel("board: {map: P . a}\nunits: {a: Goblin Raider}");
    HeroItemKeys::InActiveSlot(0)
        .Gear(GearSlot::Boot)
        .Write(MakeItem(Assets<InvBaseItem>::Find("Soft Treads"), Quality::Sturdy, 30));
    BeginFight();
    UIWidgets::instance->OnInvenMenuButton();
    Run(1);
    const Ref<UIEquipmentSlot> boots = UIWidgets::instance->invManager->heroes[0]->Slot(GearSlot::Boot);
    boots->VirtualClick();
    EXPECT_FALSE(UIItemSlot::GetDraggedItem());

    Kill(UnitAt(2, 0));
    ASSERT_TRUE(RunUntil([] { return GameControlQN::instance->allHostilesDestroyed; }));
    boots->VirtualClick();
    EXPECT_TRUE(UIItemSlot::GetDraggedItem());
}

} // namespace
} // namespace sixfold
