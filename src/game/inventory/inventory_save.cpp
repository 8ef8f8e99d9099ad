/*
 * Moves the party's items between the active save slot and the screen without losing those the
 * screen cannot show. Loading places each item in its cell or gear slot and keeps the rest in
 * unshown_. Saving first tries to stow the carried and loose items, then writes backpacks and gear
 * together with whatever is still unshown. Saving depends on loaded_, which only a load sets.
 */
#include "engine/core/lists.h"
#include "engine/prefs/prefs.h"
#include "game/inventory/inv_database.h"
#include "game/inventory/inv_equipment.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/ui_item_slot.h"
#include "game/inventory/ui_item_storage.h"

namespace sixfold {
namespace {

/// Null when the saved name is no template's.
ItemPtr RecreateItem(const ItemKeys& keys) {
    const Asset<InvBaseItem> baseItem = InvDatabase::FindByName(Prefs().GetString(keys.baseItem));
    return baseItem ? keys.Read(baseItem) : nullptr;
}

/// A cell that is marked empty may still hold an old name.
ItemPtr RecreateItemFromBackPack(const ItemKeys& cell) { return cell.IsMarkedEmpty() ? nullptr : RecreateItem(cell); }

// Compares contents because the two hands are loaded as separate objects. Null is like nothing,
// not even another null.
bool AreAlike(const ItemPtr& a, const ItemPtr& b) {
    return a && b && a->BaseItem() == b->BaseItem() && a->quality == b->quality && a->itemLevel == b->itemLevel;
}

} // namespace

void InventoryManager::LoadInventoryOnEnter() {
    // Binding sets the kinds of the hand slots, which LoadGear compares with each item. Clearing
    // the unshown items next keeps a repeated load from collecting them twice.
    BindHeroes();
    unshown_ = {};
    for (int hero = 0; hero < kPartySize; ++hero) {
        LoadBackpack(hero);
        LoadGear(hero);
    }
    loaded_ = true;
}

void InventoryManager::LoadBackpack(int hero) {
    const HeroItemKeys keys = HeroItemKeys::InActiveSlot(hero);
    const int quantity = keys.SavedQuantity();
    for (int cell = 0; cell < quantity; ++cell) {
        const ItemPtr item = RecreateItemFromBackPack(keys.Cell(cell));
        // Getting the same item back means that the cell did not take it.
        if (item && heroes[hero]->backPack->Equip(cell, item) == item) unshown_[hero].loose.push_back(item);
    }
}

void InventoryManager::LoadGear(int hero) {
    for (int i = 0; i < kGearSlotCount; ++i) {
        const auto gear = static_cast<GearSlot>(i);
        const ItemPtr item = RecreateItem(HeroItemKeys::InActiveSlot(hero).Gear(gear));
        if (!item) continue;
        const Ref<UIEquipmentSlot> slot = heroes[hero]->Slot(gear);
        // A hand's kind follows the hero's class, so a saved weapon may not fit the slot it was
        // saved in.
        if (item->BaseItem()->slot == slot->slot) {
            slot->equipment->Equip(item);
        } else {
            unshown_[hero].gear[gear] = item;
        }
    }
}

void InventoryManager::SaveInventoryOnExit() {
    // Before a load the screen does not reflect the save, and writing it out would replace the
    // saved items.
    if (!loaded_) return;
    if (const ItemPtr carried = UIItemSlot::ReturnDraggedItem()) {
        Stow(carried, selectedUnitPortraitNum);
        ClearInfoBox();
        HideSlotHighlights();
    }
    // All heroes are stowed before any is saved, because Stow may use a comrade's backpack. In a
    // single loop, an item given to a hero already written would be missing from the save.
    for (int hero = 0; hero < kPartySize; ++hero) StowUnshownItems(hero);
    for (int hero = 0; hero < kPartySize; ++hero) SaveHero(hero);
}

/// Into the hero's backpack, else a comrade's, else past the end of its own until there is room.
void InventoryManager::Stow(const ItemPtr& item, int hero) {
    for (int offset = 0; offset < kPartySize; ++offset) {
        // The search wraps round: after the last hero comes position 0.
        if (heroes.at((hero + offset) % kPartySize)->backPack->PutInFreeCell(item)) return;
    }
    unshown_.at(hero).loose.push_back(item);
}

/// An item that its slot cannot show stays saved in that slot for as long as nothing else is worn there.
void InventoryManager::StowUnshownItems(int hero) {
    Unshown& unshown = unshown_[hero];
    // The list is emptied before the loop because Stow may append to it again when every backpack
    // is full.
    for (const ItemPtr& item : std::exchange(unshown.loose, {})) Stow(item, hero);

    const bool displaced = std::ranges::any_of(
        unshown.gear, [&](const auto& entry) { return heroes[hero]->Slot(entry.first)->ObservedItem() != nullptr; });
    if (!displaced) return;
    // One worn item in any of these positions moves the whole kept set to the backpacks. SaveHero
    // then writes what is worn instead.
    auto gear = std::exchange(unshown.gear, {});
    // A two-handed weapon is saved in both hands.
    if (AreAlike(gear[GearSlot::Weapon], gear[GearSlot::Shield])) gear.erase(GearSlot::Shield);
    for (const auto& [slot, item] : gear) {
        // The lookups by hand above insert null entries for hands that held nothing.
        if (item) Stow(item, hero);
    }
}

void InventoryManager::SaveHero(int hero) {
    const HeroItemKeys keys = HeroItemKeys::InActiveSlot(hero);
    const Unshown& unshown = unshown_[hero];

    std::vector<ItemPtr> cells = heroes[hero]->backPack->Items();
    // Loose items take the cell numbers after the backpack's: 20 cells and 2 loose items are saved
    // as 22, with the loose ones in cells 20 and 21. The next load offers them to the backpack
    // again.
    cells.insert(cells.end(), unshown.loose.begin(), unshown.loose.end());
    Prefs().SetInt(keys.Quantity(), Count(cells));
    for (int cell = 0; cell < Count(cells); ++cell) keys.Cell(cell).Write(cells[cell]);

    for (int i = 0; i < kGearSlotCount; ++i) {
        const auto gear = static_cast<GearSlot>(i);
        // A kept item takes precedence, which hides nothing: StowUnshownItems has already emptied
        // the set if something was worn in its place.
        keys.Gear(gear).Write(unshown.gear.contains(gear) ? unshown.gear.at(gear)
                                                          : heroes[hero]->Slot(gear)->ObservedItem());
    }
}

} // namespace sixfold
