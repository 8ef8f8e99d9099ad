#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "game/campaign/slot_keys.h"
#include "game/inventory/hero_inventory.h"

namespace sixfold {

/// Keeps the backpacks and ten of the equipment slots of an inventory screen in a store of its own, which belongs to
/// no save slot and holds templates by id. Nothing is copied between it and the party's inventory.
class ShopInventoryManager final : public Component {
public:
    static void Describe(Schema<ShopInventoryManager>& schema);

    void SaveInventoryOnExit();
    void LoadInventoryOnEnter();
    void UpdateItemSlotEffect(const ItemPtr& item);
    // This store has no units to change: these two only leave a trace in the log.
    static void ReplacePlayerEquipment(int unitNum);
    void EquipInitialInventory();

    std::array<Ref<HeroInventory>, kPartySize> heroes;
    std::vector<InvStat> itemStats;

private:
    bool inventoryInitialized_ = false;
};

} // namespace sixfold
