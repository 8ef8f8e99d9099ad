/*
 * Drives the shop's inventory through clicks, drags and saves, and checks the items, the heroes'
 * stats and the saved keys that result. A typical case writes items under their keys, enters the
 * shop so that they are loaded and applied to the heroes, moves them between backpack cells and
 * worn slots, and then reads the outcome. The order matters: items written after entering would
 * not be the ones that were loaded. The carried item is shared by all slots, so a click picks up,
 * puts down or swaps depending on what is carried at that moment.
 */
#include "engine/audio/audio_clip.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/inventory/hero_stat_panel.h"
#include "game/inventory/shop_inventory_manager.h"
#include "game/party/heroes.h"
#include "game/units/unit_qn.h"
#include "shop_fixture.h"

namespace sixfold {
namespace {

using InventoryTest = ShopFixture;

// Picking an item up fills the info box and lights the matching slot of other heroes too, here
// that of hero 3. A slot of the wrong kind leaves the item in hand and the stats alone; the right
// one ends the carrying and clears both the box and the highlights.
TEST_F(InventoryTest, ACarriedItemIsDescribedLightsItsSlotsAndFitsNowhereElse) {
    SaveInBackpack(0, 0, Make("Test Boots"));
    EnterShop();
    const int life = FindHero(0)->fullHP;

    Cell(Backpack(0), 0)->VirtualClick();
    EXPECT_EQ(Inventory()->infoBoxDesc->text,
              "[FFFFFF]Sturdy Test Boots[-]\n[AFAFAF]Boots\n[00FF00]+12 Life[-]\n[00FF00]+5% Evasion[-]\n"
              "[FF0000]-1 Action Points[-]\n[FFFFFF]Dry.\n\n[00FF00]5530 Gold");
    EXPECT_TRUE(Worn(3, GearSlot::Boot)->highlight->IsActiveSelf());
    EXPECT_FALSE(Worn(0, GearSlot::Helmet)->highlight->IsActiveSelf());

    Worn(0, GearSlot::Helmet)->VirtualClick();
    EXPECT_TRUE(UIItemSlot::GetDraggedItem());
    EXPECT_EQ(FindHero(0)->fullHP, life);

    Worn(0, GearSlot::Boot)->VirtualClick();
    EXPECT_FALSE(UIItemSlot::GetDraggedItem());
    EXPECT_FALSE(Inventory()->infoBox->IsActiveSelf());
    EXPECT_FALSE(Worn(3, GearSlot::Boot)->highlight->IsActiveSelf());
    EXPECT_EQ(Stat("Life"), std::to_string(life + 12));
}

// The boots give 12 life and the sandals 2. Swapping them must take the hero from bare + 12 to
// bare + 2, not to bare + 14, and picking the sandals up again must lead back to the bare value.
TEST_F(InventoryTest, ASwapChangesTheHeroByTheDifferenceAndTakingOffUndoesIt) {
    Keys(0).Gear(GearSlot::Boot).Write(Make("Test Boots"));
    SaveInBackpack(0, 0, Make("Test Sandals"));
    EnterShop();
    const int bareLife = Templates::Find<UnitQN>("Units/Breacher Female")->fullHP;
    EXPECT_EQ(FindHero(0)->fullHP, bareLife + 12);

    Cell(Backpack(0), 0)->VirtualClick();
    Worn(0, GearSlot::Boot)->VirtualClick();
    EXPECT_EQ(FindHero(0)->fullHP, bareLife + 2);
    EXPECT_EQ(UIItemSlot::GetDraggedItem()->Name(), "Sturdy Test Boots");

    // The boots are still in hand after the swap. They go into a free cell first, so that the next
    // click on the worn slot picks the sandals up instead of swapping again.
    Cell(Backpack(0), 4)->VirtualClick();
    Worn(0, GearSlot::Boot)->VirtualClick();
    EXPECT_EQ(FindHero(0)->fullHP, bareLife);
}

TEST_F(InventoryTest, ItemsCanBeDraggedAndADropWithEmptyHandsDoesNothing) {
    SaveInBackpack(0, 0, Make("Test Boots"));
    EnterShop();
    MoveOnto("Backpack Cell 0");
    HoldMouse(true);
    // Passing over another cell with the button held must not drop the item there; the slot under
    // the cursor at release receives it.
    MoveOnto("Backpack Cell 7");
    MoveOnto("Boot Slot");
    HoldMouse(false);
    ASSERT_TRUE(Worn(0, GearSlot::Boot)->ObservedItem());

    Worn(0, GearSlot::Boot)->Drop();
    EXPECT_TRUE(Worn(0, GearSlot::Boot)->ObservedItem());
    EXPECT_FALSE(UIItemSlot::GetDraggedItem());
}

TEST_F(InventoryTest, AnEmptyHandedDropSoundsTheErrorOnAnEmptySlotOnly) {
    SaveInBackpack(0, 0, Make("Test Boots"));
    EnterShop();
    std::vector<std::string> heard;
    onInterfaceSoundE.Subscribe(Inventory(), [&heard](Asset<AudioClip>& clip) { heard.push_back(clip->name); });

    Cell(Backpack(0), 1)->Drop();
    EXPECT_EQ(heard, std::vector<std::string>{"ui-error"});
    EXPECT_FALSE(Cell(Backpack(0), 1)->ObservedItem());

    // Cleared so that the next check covers the second drop alone. A filled slot stays silent and
    // keeps its item, and nothing gets into the hand.
    heard.clear();
    Cell(Backpack(0), 0)->Drop();
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(Cell(Backpack(0), 0)->ObservedItem());
    EXPECT_FALSE(UIItemSlot::GetDraggedItem());
}

TEST_F(InventoryTest, AWeaponInBothHandsCountsOnceAndAnItemAbilityIsGivenOnce) {
    // The rifle is written to both hand slots, as one weapon that takes two hands. Its 3 points
    // must be added once: with the level bonus of 1 the hero gains 4, where counting each hand
    // would give 7.
    for (const GearSlot hand : {GearSlot::Weapon, GearSlot::Shield}) Keys(3).Gear(hand).Write(Make("Test Rifle"));
    Keys(0).Gear(GearSlot::Bomb).Write(Make("Hand Grenade"));
    EnterShop();
    const int levelBonus = 1;
    EXPECT_EQ(FindHero(3)->rangeDamageMin,
              Templates::Find<UnitQN>("Units/Observer Male")->rangeDamageMin + levelBonus + 3);

    // The grenade is picked up and put back, so its ability is taken away and given again. A
    // leftover from the first time would make the list two long.
    Worn(0, GearSlot::Bomb)->VirtualClick();
    Worn(0, GearSlot::Bomb)->VirtualClick();
    ASSERT_EQ(FindHero(0)->unitItemAbilityList.size(), 1U);
    EXPECT_EQ(FindHero(0)->unitItemAbilityList[0]->name, "Hand Grenade");
}

TEST_F(InventoryTest, TheStatPanelShowsNothingForTheKindOfAttackThatAHeroLacks) {
    EnterShop();
    // The fields are written directly, so the panel has to be refreshed by hand. The melee chance
    // of 12.5 percent reads 12, and the ranged one of 250 percent is shown as 200.
    FindHero(0)->criticalMelee = 0.125F;
    FindHero(0)->criticalRange = 2.5F;
    Inventory()->UpdateUnitStats();
    EXPECT_EQ(Stat("Critical"), "12 / 200");

    Click("Hero Tab 3");
    // This hero has no melee attack, so the first half is 0 and the second holds the real range.
    EXPECT_EQ(Stat("Range"), "0 / " + std::to_string(FindHero(3)->attackRangeMax));
}

TEST_F(InventoryTest, TheShopShowsNoHeroUnderAComradesAura) {
    EnterShop();
    // Gives an aura time to reach its neighbours. Comparing at once could succeed merely because
    // nothing had been applied yet.
    Run(3);
    // The observer and the officer have the auras.
    for (const Ref<UnitQN> hero : {FindHero(0), FindHero(1), FindHero(2), FindHero(5)}) {
        // The template is the unit as it is without company, so any difference in these two stats
        // would come from outside the hero.
        const Ref<UnitQN> alone = Templates::Find<UnitQN>("Units/" + hero->unitName);
        EXPECT_EQ(hero->attRange, alone->attRange) << hero->unitName;
        EXPECT_EQ(hero->critDef, alone->critDef) << hero->unitName;
    }
}

TEST_F(InventoryTest, SavingWritesEveryPlaceUnderItsKey) {
    EnterShop();
    Backpack(2)->Equip(7, Make("Test Boots", Quality::Crude, 33));
    Inventory()->SaveInventoryOnExit();
    // The quantity is the number of cells, 15, and not the number of items, which is one here.
    EXPECT_EQ(Prefs().GetInt("Slot 0 u2BackPackItemQuantity"), 15);
    EXPECT_EQ(Prefs().GetString("Slot 0 u2BackPackItem_BaseItemID_7"), "Test Boots");
    EXPECT_EQ(Prefs().GetInt("Slot 0 u2BackPackItem_ItemLevel_7"), 33);
    EXPECT_EQ(Prefs().GetString("Slot 0 u2BackPackItem_Quality_7"), "Crude");
    // The fallback "unset" tells a key that was never written from one that was saved for an empty
    // slot.
    EXPECT_EQ(Prefs().GetString("Slot 0 u5TrinkitSlotBaseItemID", "unset"), "");
    EXPECT_EQ(Prefs().GetInt("Slot 0 u5BombSlotItemLevel"), -999);
    EXPECT_EQ(Prefs().GetString("Slot 0 u5LegSlotQuality"), "Empty");

    EnterShop();
    // The saved word and the shown one differ: the quality is stored as "Crude", but the item's
    // name begins with "Worn".
    EXPECT_EQ(Backpack(2)->GetItem(7)->Name(), "Worn Test Boots");
    EXPECT_EQ(Backpack(2)->GetItem(7)->itemLevel, 33);
}

TEST_F(InventoryTest, NothingIsSavedBeforeTheItemsAreLoaded) {
    SaveInBackpack(0, 0, Make("Test Boots"));
    // With the opener inactive the items are never loaded, so the slots are empty while the keys
    // are not. A save at this point must not write that emptiness over the stored boots.
    AddContent("scene Closed Shop: {base: Shop, children: {Shop Opener: {active: false}}}");
    EnterShop("Closed Shop");
    Inventory()->SaveInventoryOnExit();
    EXPECT_EQ(SavedName(Keys(0).Cell(0)), "Test Boots");
}

TEST_F(InventoryTest, ACarriedItemSurvivesAnotherHerosPageAndIsPutDownForASave) {
    Keys(0).Gear(GearSlot::Boot).Write(Make("Test Boots"));
    SaveInBackpack(0, 0, Make("Test Sandals"));
    EnterShop();
    Worn(0, GearSlot::Boot)->VirtualClick();
    Click("Hero Tab 4");
    Step(2);
    ASSERT_TRUE(UIItemSlot::GetDraggedItem());
    // Saving with an item in hand returns it to the slot it came from, even though another hero's
    // page is open.
    Inventory()->SaveInventoryOnExit();
    EXPECT_EQ(SavedName(Keys(0).Gear(GearSlot::Boot)), "Test Boots");

    // After a swap its old place is taken.
    Click("Hero Tab 0");
    Cell(Backpack(0), 0)->VirtualClick();
    Worn(0, GearSlot::Boot)->VirtualClick();
    // The sandals now occupy the slot that the boots were taken from, so the boots end up in cell
    // 0, which the sandals left.
    Inventory()->SaveInventoryOnExit();
    EXPECT_EQ(SavedName(Keys(0).Gear(GearSlot::Boot)), "Test Sandals");
    EXPECT_EQ(SavedName(Keys(0).Cell(0)), "Test Boots");
}

TEST_F(InventoryTest, ASavedItemThatNoSlotCanShowIsKept) {
    // Hero 0 is a breacher, whose hands take a launcher and a sword, so the rifle has no slot to
    // appear in. It must still be there after a save.
    Keys(0).Gear(GearSlot::Weapon).Write(Make("Test Rifle"));
    SaveInBackpack(0, 0, Make("Pipe Launcher"));
    // Cell 17 lies beyond the 15 cells of a backpack; the item is moved to a free cell, here cell
    // 0, instead of being dropped.
    SaveInBackpack(1, 17, Make("Test Sandals"));
    EnterShop();
    Inventory()->SaveInventoryOnExit();
    EXPECT_EQ(SavedName(Keys(0).Gear(GearSlot::Weapon)), "Test Rifle");
    EXPECT_EQ(SavedName(Keys(1).Cell(0)), "Test Sandals");
    EXPECT_EQ(Prefs().GetInt(Keys(1).Quantity()), 15);

    Cell(Backpack(0), 0)->VirtualClick();
    // Equipping the launcher claims the place that the hidden rifle held, so the rifle moves to
    // the backpack cell that the launcher left.
    Worn(0, GearSlot::Weapon)->VirtualClick();
    Inventory()->SaveInventoryOnExit();
    EXPECT_EQ(SavedName(Keys(0).Gear(GearSlot::Weapon)), "Pipe Launcher");
    EXPECT_EQ(SavedName(Keys(0).Cell(0)), "Test Rifle");
}

TEST_F(InventoryTest, AnAbsentHerosItemsStillMoveAndChangeNobody) {
    WriteFitParty(1, {"Recon Male", "Bastion Male"});
    SaveInBackpack(0, 0, Make("Test Boots"));
    EnterShop();
    // Hero 1 is present and hero 5 is not. Equipping and removing on the absent hero's page must
    // not spill over to somebody who is there.
    const int life = FindHero(1)->fullHP;
    Cell(Backpack(0), 0)->VirtualClick();
    Click("Hero Tab 5");
    Worn(5, GearSlot::Boot)->VirtualClick();
    EXPECT_TRUE(Worn(5, GearSlot::Boot)->ObservedItem());
    Worn(5, GearSlot::Boot)->VirtualClick();
    EXPECT_EQ(FindHero(1)->fullHP, life);
    // Nobody stands there, and nobody fell there.
    EXPECT_EQ(Stat("Life"), "-");
    EXPECT_FALSE(Inventory()->statPanel->absentNote->IsActiveSelf());
}

TEST_F(InventoryTest, InitialEquipmentSkipsBrokenItemsAndIsAppliedOnce) {
    Keys(0).Gear(GearSlot::Boot).Write(Make("Test Boots"));
    Keys(1).Gear(GearSlot::Boot).Write(Make("Test Boots", Quality::Broken));
    EnterShop();
    // Entering the shop has already applied the equipment, so it is taken off first to measure the
    // bare values.
    Inventory()->UnequipAllInventory();
    const int bare[] = {FindHero(0)->fullHP, FindHero(1)->fullHP};
    Inventory()->EquipInitialInventory();
    // The second call must add nothing: the boots count for 12 life, not 24.
    Inventory()->EquipInitialInventory();
    EXPECT_EQ(FindHero(0)->fullHP, bare[0] + 12);
    EXPECT_EQ(FindHero(1)->fullHP, bare[1]);
}

TEST_F(InventoryTest, TheShopsOwnStoreGoesByTemplateIDAndBelongsToNoSlot) {
    // What a key that was never written would name if it read as 0.
    AddContent("item Test Nought: {id16: 0, slot: Helmet, iconName: boots, stats: [HP 50]}");
    // The store is given the slots of the scene's own inventory, so whatever it saves or loads
    // passes through the same cells that the checks read. Entering the shop comes first, because
    // those slots exist only then.
    const auto openStore = [this] {
        EnterShop();
        const Ref<ShopInventoryManager> store = Object::Create("Store")->Add<ShopInventoryManager>();
        store->heroes = Inventory()->heroes;
        return store;
    };
    Keys(1).Gear(GearSlot::Boot).Write(Make("Test Boots", Quality::Epic));
    SaveInBackpack(0, 2, Make("Test Sandals"));
    openStore()->SaveInventoryOnExit();
    // These keys carry no save slot prefix and hold the template's number instead of its name.
    EXPECT_EQ(Prefs().GetInt("u0BackPackItem_BaseItemID_2"), 902);
    // With this key gone, the helmet must come back empty and not as the item whose number is 0.
    Prefs().DeleteKey("u2HelmetSlotBaseItemID");

    // Another save slot with a new party is active now, yet the store brings back what was saved
    // under slot 0.
    SetActiveSlot(1);
    WriteFitParty(1);
    openStore()->LoadInventoryOnEnter();
    EXPECT_EQ(Backpack(0)->GetItem(2)->Name(), "Sturdy Test Sandals");
    EXPECT_EQ(Worn(1, GearSlot::Boot)->ObservedItem()->Name(), "Epic Test Boots");
    EXPECT_FALSE(Worn(2, GearSlot::Helmet)->ObservedItem());
    EXPECT_FALSE(Backpack(0)->GetItem(0));
}

} // namespace
} // namespace sixfold
