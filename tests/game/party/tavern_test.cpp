/*
 * Checks what the tavern and the temple charge for and what they refuse. Each test sets the gold,
 * loads the scene and calls the buttons' methods, then reads the gold and the slot's keys from the
 * prefs. Refusals matter as much as purchases here: they must name their reason and leave the gold
 * as it was.
 */
#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "game/campaign/scene_flow.h"
#include "game/inventory/item_keys.h"
#include "game/party/hero_classes.h"
#include "game/party/merc_manager.h"
#include "game/party/tavern_vendor.h"
#include "game/party/temple_vendor.h"
#include "playtest/controls.h"
#include "playtest/fit_party.h"
#include "support/interface_test.h"

namespace sixfold {
namespace {

class TavernTest : public InterfaceTest {
protected:
    TavernTest() { WriteFitParty(1); }

    void Enter(std::string_view scene, int gold) {
        // The gold is written before the scene loads, so that the scene opens with this amount.
        SetSlotGold(gold);
        LoadScene(scene);
    }
    static Ref<CharacterSwitchButton> Swap(int hero) {
        return On<CharacterSwitchButton>("Swap " + std::to_string(hero));
    }
    static ItemPtr Make(std::string_view name) {
        // An empty name gives null, and writing null marks a hand or cell as empty.
        return name.empty() ? nullptr : MakeItem(Assets<InvBaseItem>::Find(name), InvGameItem::Quality::Epic, 21);
    }
};

TEST_F(TavernTest, OneContractRunsAtATimeAndMustBePaidFor) {
    Enter("Tavern", 1199);
    FindFirst<TavernVendor>()->PurchaseMerc(2);
    EXPECT_TRUE(IsTextShown("Insufficient Gold for Contract"));
    EXPECT_FALSE(Prefs().GetFlag(SlotKey(kMercEmployedKey)));

    Enter("Tavern", 5000);
    FindFirst<TavernVendor>()->PurchaseMerc(2);
    EXPECT_EQ(SlotGold(), 5000 - 2 * FindFirst<TavernVendor>()->mercRatePerBattle);
    EXPECT_EQ(Prefs().GetInt(SlotKey(kMercBattlesLeftKey)), 2);
    EXPECT_EQ(Prefs().GetString("LevelToLoad"), "MercSelector");

    // The contract from the visit before is still in the prefs. The gold is filled up again, so a
    // balance of exactly 5000 shows that the refusal cost nothing.
    Enter("Tavern", 5000);
    FindFirst<TavernVendor>()->PurchaseMerc(1);
    EXPECT_TRUE(IsTextShown("Mercenary Already Employed"));
    EXPECT_EQ(SlotGold(), 5000);
}

TEST_F(TavernTest, ASwapIsPaidForOnceHoweverManyButtonsArePressed) {
    Enter("Tavern", 5000);
    const int cost = Swap(3)->switchCost;
    // The three calls follow each other without a frame between them. The first one pays and
    // stores position 3, and the others must find the visit already decided.
    Swap(3)->OnClickCharButton();
    Swap(4)->OnClickCharButton();
    FindFirst<TavernVendor>()->PurchaseMerc(1);
    EXPECT_EQ(SlotGold(), 5000 - cost);
    EXPECT_EQ(Prefs().GetInt(SlotKey(kHeroToSwapKey)), 3);
    EXPECT_TRUE(RunUntil([] { return Scenes::ActiveName() == "TeamReselector"; }));
}

TEST_F(TavernTest, TheHandsAreEmptiedIntoFreeCellsOrNotAtAll) {
    // A free cell 15 does not help, so cells 0 to 14 are the ones that count. The shield goes
    // first: with 3, 5 and 6 free it takes 3 and the weapon takes 5. The Drum Gun in both hands is
    // a single item and fills one cell, yet it is refused unless two are free.
    const struct {
        const char* weapon;
        const char* shield;
        std::set<int> freeCells;
        bool fits;
        std::map<int, std::string> moved;
    } cases[] = {
        {"", "", {}, true, {}},
        {"Coach Gun", "", {14}, true, {{14, "Coach Gun"}}},
        {"Coach Gun", "", {15}, false, {}},
        {"Coach Gun", "Oak Buckler", {3, 5, 6}, true, {{3, "Oak Buckler"}, {5, "Coach Gun"}}},
        {"Coach Gun", "Oak Buckler", {3}, false, {}},
        {"Drum Gun", "Drum Gun", {13, 14}, true, {{13, "Drum Gun"}}},
        {"Drum Gun", "Drum Gun", {14}, false, {}},
    };
    Enter("Tavern", 0);
    const HeroItemKeys keys = HeroItemKeys::InActiveSlot(1);
    Prefs().SetInt(keys.Quantity(), 16);
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        keys.Gear(GearSlot::Weapon).Write(Make(c.weapon));
        keys.Gear(GearSlot::Shield).Write(Make(c.shield));
        for (int cell = 0; cell < 16; ++cell)
            keys.Cell(cell).Write(c.freeCells.contains(cell) ? nullptr : Make("Rope Belt"));

        // Without the gold the swap is refused either way, but only after the hands are emptied.
        Swap(1)->OnClickCharButton();
        EXPECT_TRUE(IsTextShown(c.fits ? "Insufficient Gold" : "Move Hand Items to Backback First"));
        // Both hands are cleared or the move is refused as a whole.
        EXPECT_EQ(keys.Gear(GearSlot::Weapon).IsMarkedEmpty() && keys.Gear(GearSlot::Shield).IsMarkedEmpty(), c.fits);
        std::map<int, std::string> moved;
        for (const int cell : c.freeCells) {
            if (!keys.Cell(cell).IsMarkedEmpty()) moved[cell] = Prefs().GetString(keys.Cell(cell).baseItem);
        }
        EXPECT_EQ(moved, c.moved);
    }
    EXPECT_FALSE(IsLeavingScene());
}

TEST_F(TavernTest, TheTempleTakesDonationsWhileTheGoldLasts) {
    Enter("Temple", 500);
    const Ref<TempleVendor> temple = FindFirst<TempleVendor>();
    temple->OnBuyButton();
    EXPECT_TRUE(IsTextShown("Divine Blessing Received"));
    temple->OnBuyButton();
    EXPECT_TRUE(IsTextShown("Not Enough Gold"));
    // One donation takes the whole 500, so the second is refused and must not add favour. The 3
    // points were there from the start.
    EXPECT_EQ(SlotGold(), 0);
    EXPECT_EQ(Prefs().GetInt("Slot 0 Perk Point Total"), 3 + temple->favourPerDonation);
}

} // namespace
} // namespace sixfold
