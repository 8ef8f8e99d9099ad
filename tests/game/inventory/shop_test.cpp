/*
 * Plays the shop from stocking to leaving and checks that gold, items and story progress come out
 * right. Trades use the clicks of a player: one click lifts an item from its cell, the next puts
 * it into another, and FinalizeTransaction settles the bill. The tests then compare the labels of
 * the scene with the saved prefs, which keep their old contents while a bill is unpaid. The long
 * random test uses SavedWealth as its measure, as trading may move value but not create it.
 */
#include "engine/core/lists.h"
#include "engine/core/random.h"
#include "engine/widgets/popup_list.h"
#include "engine/widgets/tween.h"
#include "game/campaign/scene_flow.h"
#include "game/inventory/inv_database.h"
#include "game/units/unit_qn.h"
#include "saved_wealth.h"
#include "shop_fixture.h"

namespace sixfold {
namespace {

// Has to equal the gold that WriteFitParty(1) leaves in the slot, since the sale tests start from
// it without setting it.
constexpr int kStartingGold = 1500;
constexpr const char* kPutItDown = "Return Selected Item to Vendor or Your Backpack";

class ShopTest : public ShopFixture {
protected:
    static int ValueOf(const ItemPtr& item) { return InventoryManager::CalculateValue(item); }

    /// Stands an item on the shelf and moves it to the first hero's backpack.
    static void Take(const ItemPtr& item) {
        // Needs empty hands and a free cell in the backpack. The item lands in the first free
        // cell, which is cell 0 when nothing was saved there.
        Shelf()->Equip(0, item);
        Cell(Shelf(), 0)->VirtualClick();
        Cell(Backpack(0), IndexOf(Backpack(0)->Items(), nullptr))->VirtualClick();
    }
};

TEST_F(ShopTest, EveryPackIsSortedAndHasSomethingThatANewPartyCanAfford) {
    EnterShop();
    ASSERT_EQ(Shop()->packs.size(), 18U);
    for (const auto& [kind, pack] : Shop()->packs) {
        // Works on a copy, because the empty cells of a pack are null and have neither a value nor
        // a base item.
        std::vector<ItemPtr> stock = pack->Items();
        std::erase(stock, nullptr);
        SCOPED_TRACE(pack->object().name);
        ASSERT_GE(stock.size(), 12U);
        // The order is from cheap to dear, so the front item alone decides whether a new party can
        // afford anything.
        EXPECT_TRUE(std::ranges::is_sorted(stock, {}, ValueOf));
        EXPECT_TRUE(std::ranges::all_of(
            stock, [&, kind = kind](const ItemPtr& item) { return item->BaseItem()->slot == kind; }));
        // An ability alone is worth more than a new party has.
        if (kind != InvBaseItem::Slot::Bomb) EXPECT_LE(ValueOf(stock.front()), kStartingGold);
    }
}

TEST_F(ShopTest, SomeHeroCanWearEveryItemOfTheCatalogue) {
    EnterShop();
    // Collects two sources: the slots on the equipment screen, and the kinds that the hands of
    // each unit class take.
    std::set<InvBaseItem::Slot> wearable;
    for (const Ref<UIEquipmentSlot> slot : Inventory()->equipSlots) wearable.insert(slot->slot);
    for (const std::string& path : Templates::Paths("Units/")) {
        // The class name is what follows the slash: "Units/Grenadier Male" gives "Grenadier Male".
        const HandSlots hands = HandSlotsOf(path.substr(path.find('/') + 1));
        if (hands.weapon.kind != InvBaseItem::Slot::Weapon) wearable.insert({hands.weapon.kind, hands.offHand.kind});
    }
    for (const Asset<InvBaseItem> item : InvDatabase::Catalogue())
        EXPECT_TRUE(wearable.contains(item->slot)) << item->name;
}

TEST_F(ShopTest, OnlyWhatCostsMoreThanThePartyHasIsShaded) {
    const ItemPtr sandals = Make("Test Sandals");
    // The gold equals the price of the sandals, which tests the boundary: an exact match is
    // affordable, and the dearer boots are not.
    SetSlotGold(ValueOf(sandals));
    EnterShop();
    Shelf()->Equip(0, sandals);
    Shelf()->Equip(1, Make("Test Boots"));
    Run(0.5F);
    EXPECT_EQ(Cell(Shelf(), 0)->expenseTween->Value(), 0);
    EXPECT_GT(Cell(Shelf(), 1)->expenseTween->Value(), 0.5F);
}

TEST_F(ShopTest, BuyingAndSellingSettleTheDifference) {
    // The boots lie in cell 14, the last of the 15 saved cells, so that the sandals bought first
    // go to cell 0.
    SaveInBackpack(0, 14, Make("Test Boots"));
    EnterShop();
    Take(Make("Test Sandals"));
    EXPECT_EQ(Shop()->totalDescriptionLb->text, "You Pay:");
    EXPECT_EQ(Shop()->transactButtonLbl->text, "BUY");
    Shop()->FinalizeTransaction();
    // The sandals cost 630, which leaves 870. Selling the boots for 5530 then brings the slot to
    // 6400.
    EXPECT_EQ(SlotGold(), kStartingGold - 630);
    EXPECT_EQ(SavedName(Keys(0).Cell(0)), "Test Sandals");
    EXPECT_EQ(Shop()->spendAmountLb->text, "0");
    EXPECT_TRUE(IsTextShown("Sale Completed"));

    // Lets the message of the first sale disappear; otherwise the check at the end, that selling
    // shows none, would find the old one.
    Run(5);
    Cell(Backpack(0), 14)->VirtualClick();
    Cell(Shelf(), 0)->VirtualClick();
    EXPECT_EQ(Shop()->transactButtonLbl->text, "SELL");
    Shop()->FinalizeTransaction();
    EXPECT_EQ(SlotGold(), kStartingGold - 630 + 5530);
    EXPECT_EQ(Shop()->goldAmountLbl->text, std::to_string(SlotGold()));
    EXPECT_FALSE(IsTextShown("Sale Completed"));
}

TEST_F(ShopTest, AnUnpaidBillStopsTheSaleTheRestockAndLeaving) {
    EnterShop();
    Take(Make("Test Boots"));
    Shop()->FinalizeTransaction();
    EXPECT_TRUE(IsTextShown("Insufficient Funds. Return some items"));
    EXPECT_EQ(Shop()->totalAmountLb->color, kRed);
    Shop()->ReStockVendorBackpack();
    EXPECT_TRUE(IsTextShown("Finalize Current Sale Before Restocking Items"));
    // Cell 0 of the shelf was emptied by Take. A restock that went ahead could have filled it
    // again.
    EXPECT_FALSE(Shelf()->GetItem(0));
    Shop()->SaveInventoryAfterNoSale();
    EXPECT_FALSE(IsLeavingScene());
    EXPECT_EQ(SlotGold(), kStartingGold);
    // The boots lie in the backpack on the screen, yet the prefs must not have them before they
    // are paid for.
    EXPECT_EQ(SavedName(Keys(0).Cell(0)), "");
}

TEST_F(ShopTest, ACarriedItemStopsTheSaleTheChoiceOfAPackAndLeaving) {
    SaveInBackpack(0, 0, Make("Test Boots"));
    EnterShop();
    Cell(Backpack(0), 0)->VirtualClick();
    const std::function<void()> attempts[] = {
        [] { Shop()->FinalizeTransaction(); },
        [] { On<PopupList>("Pack Choice")->SetValue("Boots"); },
        [] { Shop()->SaveInventoryAfterNoSale(); },
    };
    for (const auto& attempt : attempts) {
        // Each attempt has to raise the message itself, so the one from the attempt before must be
        // gone first.
        ASSERT_TRUE(RunUntil([] { return !IsTextShown(kPutItDown); }));
        attempt();
        EXPECT_TRUE(IsTextShown(kPutItDown));
    }
    EXPECT_TRUE(UIItemSlot::GetDraggedItem());
    EXPECT_TRUE(Shelf()->object().IsActive());
    EXPECT_FALSE(IsLeavingScene());
}

TEST_F(ShopTest, EachChoiceOfThePopupShowsItsOwnPack) {
    using Slot = InvBaseItem::Slot;
    // The order is that of the popup's entries, as the same index is used for both. A kind added
    // to the popup needs its place here too.
    const Slot kinds[] = {
        Slot::Ammo,    Slot::Belt,   Slot::Bomb,         Slot::Boots,       Slot::Gloves,          Slot::Flamer,
        Slot::Legging, Slot::Helmet, Slot::LightningGun, Slot::MachineGun,  Slot::MissileLauncher, Slot::Shoulders,
        Slot::Pistol,  Slot::Rifle,  Slot::Shotgun,      Slot::SniperRifle, Slot::Sword,           Slot::Armour};
    EnterShop();
    const Ref<PopupList> popup = On<PopupList>("Pack Choice");
    for (int choice = 0; choice < Count(kinds); ++choice) {
        popup->SetValue(popup->items.at(choice));
        // Looks at all packs for each choice, so a pack left open from the choice before is
        // noticed as well.
        for (const auto& [kind, pack] : Shop()->packs)
            EXPECT_EQ(pack->object().IsActive(), kind == kinds[choice]) << popup->Value();
    }
}

TEST_F(ShopTest, TheRaritiesAreStockedOnceWithFineItems) {
    EnterShop();
    Click("Rarities Tab");
    Run(0.5F);
    const std::vector<ItemPtr> stock = Shop()->vendorBackPackPrem->Items();
    ASSERT_TRUE(stock.front());
    for (const ItemPtr& item : stock) {
        if (!item) continue;
        EXPECT_GE(item->quality, Quality::Enhanced);
        EXPECT_LE(item->itemLevel, item->BaseItem()->maxItemLevel);
    }
    Click("Wares Tab");
    Click("Rarities Tab");
    Run(0.5F);
    // The vectors hold pointers, so a second stocking would show even if it drew items of the same
    // kinds.
    EXPECT_EQ(Shop()->vendorBackPackPrem->Items(), stock);
}

TEST_F(ShopTest, OnlyAShopOnTheStorysRoadIsRecordedAsCompleted) {
    // The unrecorded scene comes first: the pref keeps its value between the rounds, and a name
    // stored by the other scene would still be there.
    for (const auto& [scene, recorded] : {std::pair{"QV-Shop", ""}, {"QV-C15A-SHOP", "QV-C15A-SHOP"}}) {
        EnterShop(scene);
        Shop()->SaveInventoryAfterNoSale();
        EXPECT_EQ(Prefs().GetString(SlotKey(" LastLevelCompleted")), recorded);
        EXPECT_EQ(Prefs().GetString("LevelToLoad"), "QV-CampSite");
    }
}

TEST_F(ShopTest, NoRunOfClicksMakesOrLosesAnything) {
    WriteFitParty(6);
    SetSlotGold(60000);
    const int wealth = SavedWealth();
    // The fixed seed repeats the same choices in each run, so a failure can be replayed.
    RandomSource hand(7);
    int trades = 0;
    for (int visit = 0; visit < 12; ++visit) {
        EnterShop();
        for (int input = 0; input < 400 && !IsLeavingScene(); ++input) {
            std::vector<Ref<Button>> buttons = FindAll<Button>();
            // Mostly items, or a visit would end before anything was moved.
            const bool itemsOnly = hand.Range(0, 8) > 0;
            // Keeps one kind of button: with itemsOnly set it drops those that are not item slots,
            // otherwise it drops the item slots.
            std::erase_if(buttons, [&](Ref<Button> button) { return itemsOnly == !button.As<UIItemSlot>(); });
            const Ref<Button> button =
                input % 7 == 0 ? On<Button>("Settle") : buttons.at(hand.Range(0, Count(buttons)));
            // Skips the way out for the first 300 inputs, so that a visit has time to trade. The
            // last 100 may end it.
            if (input < 300 && button->object().name == "Walk Out") continue;

            const int gold = SlotGold();
            button->ButtonClick();
            // After a click on an item a frame passes only about once in four times, so several
            // clicks also meet within one frame.
            if (!itemsOnly || hand.Range(0, 4) == 0) Step();
            trades += SlotGold() != gold;
            ASSERT_EQ(SavedWealth(), wealth) << "after " << button->object().Path();
        }
        if (IsLeavingScene()) Run(kFadeOutTime + 2);
    }
    // Guards against an empty success: wealth would also stay the same if no click ever settled a
    // trade.
    EXPECT_GT(trades, 20);
}

TEST_F(ShopTest, LeavingWithoutBuyingUndoesOnlyAnOpenBillAndStillMovesTheStoryOn) {
    for (const bool owes : {true, false}) {
        WriteFitParty(1);
        SaveInBackpack(0, 0, Make("Test Boots"));
        EnterShop("QV-C5A-Shop");
        Cell(Backpack(0), 0)->VirtualClick();
        Worn(0, GearSlot::Boot)->VirtualClick();
        // The boots are worn by now, so the sandals take the freed cell 0. Leaving with this bill
        // open must put the boots back there and clear the worn slot.
        if (owes) Take(Make("Test Sandals"));
        Click("Walk Out");
        EXPECT_EQ(SavedName(Keys(0).Gear(GearSlot::Boot)), owes ? "" : "Test Boots");
        EXPECT_EQ(SavedName(Keys(0).Cell(0)), owes ? "Test Boots" : "");
        EXPECT_EQ(Prefs().GetString(SlotKey(" LastLevelCompleted")), "QV-C5A-Shop");
        // Lets the scene finish leaving before the next round rewrites the party.
        Run(kFadeOutTime + 2);
    }
}

} // namespace
} // namespace sixfold
