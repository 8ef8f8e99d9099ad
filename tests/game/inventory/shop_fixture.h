/*
 * Prepares a slot for the shop and gives tests short ways to reach what is in it. The constructor
 * registers three items and writes the party before a scene loads; a test then seeds backpack
 * cells, calls EnterShop and works on the live scene. Keys and SavedName read the prefs, while
 * Backpack, Worn and Shelf read the scene, so comparing the two shows whether a change was stored.
 */
#pragma once

#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "engine/widgets/label.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/shop_manager.h"
#include "game/inventory/ui_item_slot.h"
#include "game/inventory/ui_item_storage.h"
#include "playtest/controls.h"
#include "playtest/fit_party.h"
#include "support/interface_test.h"

namespace sixfold {

/// A new slot with the ready-made party, about to visit the shop. The first hero has a launcher and a sword hand; the
/// others hold one weapon in both.
class ShopFixture : public InterfaceTest {
protected:
    using Quality = InvGameItem::Quality;

    ShopFixture() {
        AddContent(R"(
item Test Boots:
  {id16: 901, slot: Boots, iconName: boots, description: Dry., stats: [HP 12, DodgeChance 5%, AP -1, CounterMod 9]}
item Test Sandals: {id16: 902, slot: Boots, iconName: boots, stats: [HP 2]}
item Test Rifle: {id16: 903, slot: Rifle, iconName: musket, stats: [DamageMinMissile 3]})");
        WriteFitParty(1);
        Prefs().SetFlag("Shown Shop Explanation", true);
    }

    void EnterShop(std::string_view scene = "Shop") {
        LoadScene(scene);
        Run(1.2F);
    }

    static ItemPtr Make(std::string_view name, Quality quality = Quality::Sturdy, int level = 50) {
        return MakeItem(Assets<InvBaseItem>::Find(name), quality, level);
    }
    static HeroItemKeys Keys(int hero) { return HeroItemKeys::InActiveSlot(hero); }
    static void SaveInBackpack(int hero, int cell, const ItemPtr& item) {
        // Keeps the written cell inside the saved count: cell 14 leaves 15 cells, cell 20 makes it
        // 21. A later call with a lower cell sets the count back to 15, so the highest cell goes
        // last.
        Prefs().SetInt(Keys(hero).Quantity(), std::max(15, cell + 1));
        Keys(hero).Cell(cell).Write(item);
    }
    static std::string SavedName(const ItemKeys& keys) { return Prefs().GetString(keys.baseItem); }

    static Ref<InventoryManager> Inventory() { return FindFirst<InventoryManager>(); }
    static Ref<ShopManager> Shop() { return FindFirst<ShopManager>(); }
    static Ref<UIEquipmentSlot> Worn(int hero, GearSlot gear) { return Inventory()->heroes[hero]->Slot(gear); }
    static Ref<UIItemStorage> Backpack(int hero) { return Inventory()->heroes[hero]->backPack; }
    static Ref<UIItemSlot> Cell(Ref<UIItemStorage> storage, int index) {
        return storage->object().Children().at(index)->Get<UIItemSlot>();
    }
    /// The pack that is on show when the shop opens.
    static Ref<UIItemStorage> Shelf() { return Shop()->packs.at(InvBaseItem::Slot::Ammo); }
    // The reference points into the live label: copy the text to compare it before and after a
    // change.
    static const std::string& Stat(const char* line) { return Named(line)->FindChild("Value")->Get<Label>()->text; }
};

} // namespace sixfold
