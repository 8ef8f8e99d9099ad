#pragma once

#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "game/campaign/slot_keys.h"
#include "game/inventory/hand_slots.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/item_keys.h"

namespace sixfold {

/// The saved gold and the value of the saved items. As the price is the same both ways, no trade changes it.
inline int SavedWealth() {
    const auto valueAt = [](const ItemKeys& keys) {
        const Asset<InvBaseItem> baseItem = Assets<InvBaseItem>::Find(Prefs().GetString(keys.baseItem));
        return baseItem ? InventoryManager::CalculateValue(keys.Read(baseItem)) : 0;
    };
    int wealth = SlotGold();
    for (int hero = 0; hero < kPartySize; ++hero) {
        const HeroItemKeys saved = HeroItemKeys::InActiveSlot(hero);
        for (int cell = 0; cell < Prefs().GetInt(saved.Quantity()); ++cell) wealth += valueAt(saved.Cell(cell));
        for (int gear = 0; gear < kGearSlotCount; ++gear) wealth += valueAt(saved.Gear(static_cast<GearSlot>(gear)));
        const bool savedTwice = HandSlotsOf(Prefs().GetString(HeroKey(hero, " Class"))).IsTwoHanded();
        if (savedTwice) wealth -= valueAt(saved.Gear(GearSlot::Shield));
    }
    return wealth;
}

} // namespace sixfold
