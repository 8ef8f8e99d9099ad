/*
 * Checks what a battle pays out: how many rewards are drawn and how good they are, the loot that
 * falls during the rounds, and the moving of gear during and after the fight. Rewards are drawn
 * into a backpack on the spoils screen, which opens once the enemies are dead and the experience
 * screen is done. Several cases rely on chance and repeat the draw often enough to see every
 * outcome. The last one plays whole battles and compares the saved wealth before and after them.
 */
#include "engine/core/lists.h"
#include "engine/core/random.h"
#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "engine/widgets/label.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/campaign/game_over.h"
#include "game/campaign/scene_flow.h"
#include "game/frontend/option_keys.h"
#include "game/grid/tile.h"
#include "game/inventory/drop_loot_manager.h"
#include "game/inventory/hero_stat_panel.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/reward_manager.h"
#include "game/inventory/ui_item_slot.h"
#include "game/inventory/ui_item_storage.h"
#include "game/party/xp_manager.h"
#include "game/units/unit_qn.h"
#include "saved_wealth.h"
#include "support/battle_fixture.h"

namespace sixfold {
namespace {

using Quality = InvGameItem::Quality;

class RewardTest : public BattleTest {
protected:
    RewardTest() { withScreens = true; }

    // The fields replace those of the reward manager in the level, so they take effect only
    // through a new load.
    void LoadWithRewards(const std::string& fields) {
        LoadLevel("board: {map: P . a}\nunits: {a: Goblin Raider}\noverrides: {RewardManager: {RewardManager: {" +
                  fields + "}}}");
    }

    void OpenSpoils() {
        // Killing the first hostile unit wins the battle only if it is the last one, so levels
        // that use this hold a single enemy.
        Kill(UnitControl::GetAllHostile(0).at(0));
        // A failed assertion here leaves just this helper, not the test that called it.
        ASSERT_TRUE(RunUntil([] { return UIWidgets::instance->xpManager->buttonTray->IsActiveSelf(); }));
        UIWidgets::instance->OnSearchArea();
        Run(1);
    }

    static int ValueOfSpoils() {
        int value = 0;
        for (const ItemPtr& item : UIWidgets::instance->rewardBackpack->Items())
            value += InventoryManager::CalculateValue(item);
        return value;
    }

    /// Fills the backpack and empties it again.
    static std::vector<ItemPtr> DrawRewards() {
        const Ref<RewardManager> rewards = UIWidgets::instance->rManager;
        rewards->EquipRewardBackPack();
        std::vector<ItemPtr> items;
        for (int cell = 0; cell < rewards->backpack->maxItemCount; ++cell) {
            // Replacing with null takes the item out, so the next draw starts from an empty
            // backpack and its count is not mixed with this one.
            if (const ItemPtr item = rewards->backpack->Replace(cell, nullptr)) items.push_back(item);
        }
        return items;
    }
};

// Bounds of 2 and 4 give 2 or 3, as the upper one is excluded; the highest difficulty adds one,
// giving 3 or 4. When the bounds cross, 3 and 1, the lower bound of 3 is what counts.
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
        // The quality bonus keeps the draws from being worthless, since those are paid in gold and
        // would be missing from the count.
        LoadWithRewards(std::string("qualityBonus: 10, ") + c.bounds);
        std::set<std::size_t> counts;
        // With two equally likely counts, forty draws all but rule out that one of them never
        // turns up.
        for (int i = 0; i < 40; ++i) counts.insert(DrawRewards().size());
        EXPECT_EQ(counts, c.counts) << c.bounds;
    }
}

TEST_F(RewardTest, CrossedBoundsGiveTheLowerOneAndQualityStopsAtTheLast) {
    // A level reduction of 99 pushes the upper limit below the lower one, so each item gets
    // exactly the lower limit, its minimum plus the bonus of 5.
    LoadWithRewards("minRewardNum: 8, qualityBonus: 9, qualityReduction: 9, itemLevelBonus: 5, itemLevelReduction: 99");
    for (const ItemPtr& item : DrawRewards()) {
        EXPECT_EQ(item->quality, Quality::Epic);
        EXPECT_EQ(item->itemLevel, item->BaseItem()->minItemLevel + 5);
    }

    // A bonus of 40 runs far past the last quality and must stop at it. These items come at their
    // highest level in spite of the reduction.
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
    // Equal bounds fix the count at three, so each draw that yields no item adds 500 to the gold.
    EXPECT_EQ(GameControlQN::instance->winPointReward, gold + 1500);
}

TEST_F(RewardTest, LootFallsAsRoundsPassAndOnlyOnFreeGround) {
    StartBattle("board: {map: P . . h a}\nunits: {a: Post}");
    // Ending turns alone must bring loot at some point; the limit of 40 keeps the loop from
    // running forever if it does not.
    for (int round = 0; round < 40 && !At(1, 0)->collectible; ++round) EndTurn();
    ASSERT_TRUE(At(1, 0)->collectible);
    // Enough direct drops to fill both free tiles. The tiles of the hero, of the enemy and of
    // column 3 must stay empty.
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
    // The same click on the same slot is refused while the goblin lives and picks the boots up
    // once it is dead.
    EXPECT_FALSE(UIItemSlot::GetDraggedItem());

    Kill(UnitAt(2, 0));
    // The flag is set some time after the kill, so it has to be awaited before the second click.
    ASSERT_TRUE(RunUntil([] { return GameControlQN::instance->allHostilesDestroyed; }));
    boots->VirtualClick();
    EXPECT_TRUE(UIItemSlot::GetDraggedItem());
}

TEST_F(RewardTest, ChangingGearNeitherKillsAWoundedHeroNorRaisesAFallenOne) {
    StartBattle("board: {map: P P . a}\nunits: {a: Post}");
    const Ref<InventoryManager> inventory = UIWidgets::instance->invManager;
    const ItemPtr jack = MakeItem(Assets<InvBaseItem>::Find("Quilted Jack"), Quality::Epic, 50);
    const Ref<UnitQN> wounded = Hero(0);
    const Ref<UnitQN> fallen = Hero(1);
    inventory->EquipPlayerEquipment(jack, 0);
    // The hero has less health left than the jack gave, so subtracting its full amount would kill.
    wounded->HP = 2;
    Kill(fallen);
    RunUntilIdle();
    // The fallen hero's object must still exist, or equipping it would not reach anybody.
    ASSERT_TRUE(fallen);

    inventory->UnequipPlayerEquipment(jack, 0);
    inventory->EquipPlayerEquipment(jack, 1);
    EXPECT_FALSE(wounded->IsDestroyed());
    EXPECT_TRUE(fallen->IsDestroyed());
    // In place of figures that it no longer has, the panel says what became of the hero.
    HeroStatPanel& panel = *inventory->statPanel;
    inventory->UpdateUnitDisplayStats(1);
    EXPECT_FALSE(panel.lines->IsActiveSelf());
    EXPECT_TRUE(panel.absentNote->IsActiveSelf());
    EXPECT_NE(panel.absentNote->Get<Label>()->text.find("Knocked out"), std::string::npos);
    inventory->UpdateUnitDisplayStats(0);
    EXPECT_TRUE(panel.lines->IsActiveSelf());
    EXPECT_FALSE(panel.absentNote->IsActiveSelf());
    EXPECT_EQ(panel.values.at(HeroStatPanel::Line::Life)->text, std::to_string(wounded->fullHP));
}

// Clicks at random on the spoils, the backpacks and the worn gear, over eight battles that build
// on one another's saves. Whatever is clicked, the total value must stay the same: items may move
// but not double or vanish.
TEST_F(RewardTest, NoRunOfClicksOnTheSpoilsMakesOrLosesAnything) {
    partyLevel = 6;
    const std::string level = LoadLevel(R"(
        board: {map: P P P . a}
        units: {a: Post}
        overrides: {RewardManager: {RewardManager: {minRewardNum: 8, qualityBonus: 4}}})");
    // The seed is fixed, so a failing run of clicks can be repeated.
    RandomSource hand(11);
    int leftCarrying = 0;
    for (int battle = 0; battle < 8; ++battle) {
        // Gold is taken off the total, because winning changes it and only the items are to be
        // compared.
        const int itemsBefore = SavedWealth() - SlotGold();
        LoadScene(level);
        BeginFight();
        Kill(Hero(battle % 3));
        RunUntilIdle();
        OpenSpoils();
        const int gold = SlotGold();
        const int spoils = ValueOfSpoils();
        ASSERT_GT(spoils, 0);

        // Even battles go on past 400 clicks until something is in hand. Battles 0, 2, 4 and 6
        // thus end with a carried item, which is why at least 4 are expected at the end.
        for (int input = 0; input < 400 || (battle % 2 == 0 && !UIItemSlot::GetDraggedItem()); ++input) {
            if (input % 20 == 0) {
                FindObject("Hero Tab " + std::to_string(hand.Range(0, kPartySize)))->Get<Button>()->ButtonClick();
                Step(2);
            }
            // The slots are collected anew for each click, since changing the hero tab can change
            // which of them are there.
            const std::vector<Ref<UIItemSlot>> slots = FindAll<UIItemSlot>();
            slots.at(hand.Range(0, Count(slots)))->ButtonClick();
            // Some clicks share a frame and others do not, so both kinds of sequence are tried.
            if (hand.Range(0, 4) == 0) Step();
        }
        leftCarrying += UIItemSlot::GetDraggedItem() != nullptr;
        FindFirst<ConfirmGameOver>()->ContinueWithDiscard();
        ASSERT_TRUE(IsLeavingScene());
        EXPECT_EQ(SlotGold(), gold);
        // What was owned before plus what was taken from the spoils must be saved, including an
        // item still in hand. With 1000 owned and spoils of 600, of which 200 are left behind,
        // 1400 must be found.
        ASSERT_EQ(SavedWealth() - gold, itemsBefore + spoils - ValueOfSpoils()) << "battle " << battle;
        // Lets the scene finish leaving before the next battle measures the wealth and loads the
        // level again.
        Run(kFadeOutTime + 2);
    }
    EXPECT_GE(leftCarrying, 4);
}

} // namespace
} // namespace sixfold
