/*
 * Saves the backpacks and part of the equipment of the party to preferences and rebuilds the items
 * from there. Saving and loading walk the same heroes, key names and gear list, so a change to one
 * side has to be made on the other. Items go out through WriteByID and come back through
 * RecreateItem, which has to find the template for the id before level and quality can be read.
 */
#include "game/inventory/shop_inventory_manager.h"

#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "game/inventory/inv_database.h"
#include "game/inventory/inv_equipment.h"
#include "game/inventory/ui_item_slot.h"
#include "game/inventory/ui_item_storage.h"

namespace sixfold {
namespace {

const RegisterComponents<ShopInventoryManager> registered;

// Bomb, Trinkit, Belt and Cloak are left out, so they are neither saved nor filled by this store.
constexpr GearSlot kStoredGear[] = {
    GearSlot::Amulet, GearSlot::Boot,   GearSlot::Bracer,   GearSlot::Helmet, GearSlot::Leg,
    GearSlot::Ring,   GearSlot::Shield, GearSlot::Shoulder, GearSlot::Torso,  GearSlot::Weapon,
};

/// Null for an empty place, one that was never saved, and an id that is no template's.
ItemPtr RecreateItem(const ItemKeys& keys) {
    // The default makes a place that was never saved look like an empty one, as both give -999.
    const int id = Prefs().GetInt(keys.baseItem, kNoItemNumber);
    // Template ids start at 1, so the empty number ends here without a warning. Only a positive id
    // that matches no template is warned about.
    if (id <= 0) return nullptr;
    const Asset<InvBaseItem> baseItem = InvDatabase::FindByID(id);
    if (!baseItem) WarnOfUnknownItem(id);
    return baseItem ? keys.Read(baseItem) : nullptr;
}

} // namespace

void ShopInventoryManager::Describe(Schema<ShopInventoryManager>& schema) {
    schema.Field("heroes", &ShopInventoryManager::heroes)
        .Handler("SaveInventoryOnExit", &ShopInventoryManager::SaveInventoryOnExit)
        .Handler("LoadInventoryOnEnter", &ShopInventoryManager::LoadInventoryOnEnter)
        .Handler("EquipInitialInventory", &ShopInventoryManager::EquipInitialInventory);
}

void ShopInventoryManager::UpdateItemSlotEffect(const ItemPtr& item) {
    // The list is replaced, not added to, and the item is used without a test, so it must not be
    // null.
    itemStats = item->CalculateStats();
    if (!itemStats.empty()) Log::Debug("Item Stats:" + std::string(InvStat::GetName(itemStats.front().id)));
}

void ShopInventoryManager::ReplacePlayerEquipment(int unitNum) {
    Log::Debug("Update Equipment Called");
    if (unitNum >= kPartySize) Log::Error("ERROR - Unit Num got too big");
}

void ShopInventoryManager::EquipInitialInventory() {
    Log::Debug("Initial Equipment Called");
    // The exchange sets the flag and returns its old value: the first call gets false and goes on,
    // later ones return here.
    if (std::exchange(inventoryInitialized_, true)) return;
    if (heroes[0]->Slot(GearSlot::Amulet)->ObservedItem()) Log::Debug("Amulet Slot being initialized");
}

void ShopInventoryManager::SaveInventoryOnExit() {
    for (int hero = 0; hero < kPartySize; ++hero) {
        const HeroItemKeys keys = HeroItemKeys::InShopStore(hero);
        const std::vector<ItemPtr>& cells = heroes[hero]->backPack->Items();
        // The count bounds what loading reads. When a backpack shrinks from 30 cells to 24, the
        // entries of cells 24 to 29 stay in the preferences but are not read.
        Prefs().SetInt(keys.Quantity(), Count(cells));
        for (int cell = 0; cell < Count(cells); ++cell) keys.Cell(cell).WriteByID(cells[cell]);
        for (const GearSlot gear : kStoredGear) keys.Gear(gear).WriteByID(heroes[hero]->Slot(gear)->ObservedItem());
    }
}

void ShopInventoryManager::LoadInventoryOnEnter() {
    for (int hero = 0; hero < kPartySize; ++hero) {
        const HeroItemKeys keys = HeroItemKeys::InShopStore(hero);
        const int quantity = keys.SavedQuantity();
        // An empty cell is passed on as null under its own number, so the items after it keep
        // their places.
        for (int cell = 0; cell < quantity; ++cell) heroes[hero]->backPack->Equip(cell, RecreateItem(keys.Cell(cell)));
        for (const GearSlot gear : kStoredGear) {
            // Unlike a backpack cell, a gear slot saved as empty is skipped and keeps what it
            // holds.
            if (const ItemPtr item = RecreateItem(keys.Gear(gear))) heroes[hero]->Slot(gear)->equipment->Equip(item);
        }
    }
}

} // namespace sixfold
