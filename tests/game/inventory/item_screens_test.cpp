/*
 * Checks the small components that show, hide and fill the inventory's screens. Most cases splice
 * extra objects into a shop whose opener is inactive, so that the component under test, and not
 * the shop, decides what becomes visible or loaded. They then call the component or let time pass,
 * and read which objects are active and which cells are filled.
 */
#include "game/inventory/item_screens.h"

#include "engine/widgets/popup_list.h"
#include "engine/widgets/sprite.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/inventory/inv_equipment.h"
#include "game/inventory/inventory_buttons.h"
#include "game/inventory/reward_manager.h"
#include "game/inventory/shop_screens.h"
#include "shop_fixture.h"

namespace sixfold {
namespace {

/// A shop that does not open by itself, with the components that a screen can be given besides.
class ItemScreensTest : public ShopFixture {
protected:
    // The children are inserted into an open brace list, so they must be comma-separated entries
    // without braces of their own around them.
    void EnterWith(const std::string& children) {
        AddContent("scene Workshop: {base: Shop, children: {Shop Opener: {active: false}, " + children + "}}");
        EnterShop("Workshop");
    }
};

TEST_F(ItemScreensTest, TheLootPanelBeginsHiddenAndTheShopsPanelShown) {
    EnterWith("Loot: {LootScreen: {}}, Stall: {ShopInventory: {}}");
    EXPECT_FALSE(Named("Loot")->IsActive());
    EXPECT_TRUE(Named("Stall")->IsActive());
    On<LootScreen>("Loot")->Show();
    On<ShopInventory>("Stall")->Hide();
    // A few frames pass so that the starting state, if it were applied late, could not undo the
    // two calls unnoticed.
    Step(3);
    EXPECT_TRUE(Named("Loot")->IsActive());
    EXPECT_FALSE(Named("Stall")->IsActive());
}

TEST_F(ItemScreensTest, APopupShowsOneOfThreeVendorPanels) {
    // Four choices share three panels: the first shows the low one, and the last, "d", the high
    // one. The popup and the toggle sit on the same object.
    EnterWith("Low: {}, Med: {}, High: {}, Grade: {PopupList: {items: [a, b, c, d]}, "
              "ToggleVendorBackpacks: {vendLow: Low, vendMed: Med, vendHigh: High, vendFilter: .}}");
    EXPECT_TRUE(Named("Low")->IsActive() && !Named("Med")->IsActive());
    On<PopupList>("Grade")->SetValue("d");
    On<ToggleVendorBackpacks>("Grade")->OnValueChange();
    EXPECT_TRUE(Named("High")->IsActive() && !Named("Low")->IsActive());
}

TEST_F(ItemScreensTest, TheInventoryCanOpenAfterADelay) {
    EnterWith("Stall: {active: false}, "
              "Timer: {ShowInventory: {shopGUI: UIWidgets, vendorWindow: Stall, instructionWindow: Stall}}");
    // Checked before any time passes, so that the window is known to open through the delay and
    // not on entry.
    EXPECT_FALSE(UIWidgets::instance->isInvenOn);
    Run(1);
    EXPECT_TRUE(UIWidgets::instance->isInvenOn);
    EXPECT_TRUE(Named("Stall")->IsActive());
}

TEST_F(ItemScreensTest, ButtonsLoadTheInventoryAndHandOutRandomItems) {
    SaveInBackpack(0, 0, Make("Test Boots"));
    EnterWith(
        "Buttons: {LoadInvenOnClick: {equipMgr: EquipmentManager}, EquipBackpack: {backPack: Hero Page 1/Backpack}, "
        "InvEquipment: {}, EquipRandomItem: {equipment: .}}");
    // The saved boots are not in the cell yet, since the inactive opener has loaded nothing.
    EXPECT_FALSE(Backpack(0)->GetItem(0));
    On<LoadInvenOnClick>("Buttons")->OnClick();
    EXPECT_TRUE(Backpack(0)->GetItem(0));

    On<EquipBackpack>("Buttons")->OnClick();
    EXPECT_TRUE(Backpack(1)->GetItem(1));
    On<EquipRandomItem>("Buttons")->OnClick();
    // The list can hold null entries for empty slots, so the items are counted instead of taking
    // its size.
    EXPECT_EQ(std::ranges::count_if(On<InvEquipment>("Buttons")->EquippedItems(),
                                    [](const ItemPtr& item) { return bool(item); }),
              1);
}

TEST_F(ItemScreensTest, TheIconsOfWhatThePartyCannotAffordCanBeHidden) {
    EnterShop();
    Shop()->vendorBackPack = Shelf();
    Shelf()->Equip(0, Make("Test Sandals"));
    Shelf()->Equip(1, Make("Test Boots"));
    // Gives the cells a frame to take up their new items before the icons are judged by price.
    Step();
    Shop()->RefreshBackBackHighlights();
    EXPECT_TRUE(Cell(Shelf(), 0)->icon->IsEnabled());
    EXPECT_FALSE(Cell(Shelf(), 1)->icon->IsEnabled());
}

} // namespace
} // namespace sixfold
