#pragma once

#include <array>
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "game/campaign/slot_keys.h"
#include "game/inventory/hero_inventory.h"

namespace sixfold {

class HeroStatPanel;
class UnitQN;

/// The party's backpacks and equipment in a battle or a shop, and the only place where items change units.
/// It lives on an object tagged "InventoryManager" that stays active while the screen is hidden.
class InventoryManager final : public Component {
public:
    static void Describe(Schema<InventoryManager>& schema);

    /// The price both ways; 0 for null.
    static int CalculateValue(const ItemPtr& item);

    // Equipping (inventory_manager.cpp). For a hero that is dead or absent the first three do nothing.
    /// Also gives the ability that has the name of the item's template; it stays for the rest of the battle.
    void EquipPlayerEquipment(const ItemPtr& newItem, int unitNum);
    void UnequipPlayerEquipment(const ItemPtr& oldItem, int unitNum);
    void ReplacePlayerEquipment(const ItemPtr& newItem, const ItemPtr& oldItem, int unitNum);
    static void InitializePlayerEquipment(const ItemPtr& newItem, Ref<UnitQN> currentUnit);
    /// Applies everything that is worn: once in a battle, to fresh units.
    void EquipAllInventory();
    void UnequipAllInventory();
    /// Applies every slot but for broken items, without their abilities, unless the hub says that it has been done.
    void EquipInitialInventory();
    void UpdateItemSlotEffect(const ItemPtr& item) { itemStats = item->CalculateStats(); }

    // Saving (inventory_save.cpp)
    /// Adds the active slot's items to the screen; loading again changes nothing.
    void LoadInventoryOnEnter();
    /// Does nothing before the first load. A carried item is put down first.
    void SaveInventoryOnExit();

    // The screen (inventory_display.cpp)
    void UpdateUnitStats() { UpdateUnitDisplayStats(selectedUnitPortraitNum); }
    void UpdateUnitDisplayStats(int unitNumb);
    void UpdateInfoBox(const ItemPtr& item);
    void ClearInfoBox();
    void ShowEquipableSlot(const ItemPtr& equipItem);
    void HideSlotHighlights();

    /// The heroes by party position; null for one that is absent, and perhaps a corpse for one that has fallen.
    std::array<Ref<UnitQN>, kPartySize> p1Units;
    std::array<Ref<HeroInventory>, kPartySize> heroes;
    /// The slots whose items count at the start of a battle and that light up for a carried item.
    std::vector<Ref<UIEquipmentSlot>> equipSlots;
    std::vector<InvStat> itemStats;
    int selectedUnitPortraitNum = 0;

    Ref<HeroStatPanel> statPanel;
    Ref<Label> playerGold;
    /// Active exactly while an item is carried.
    Ref<Object> infoBox;
    Ref<Sprite> infoBoxIcon;
    Ref<Label> infoBoxDesc;

private:
    /// Saved items that the screen has no place for, kept so that the next save does not lose them.
    struct Unshown {
        std::map<GearSlot, ItemPtr> gear;
        std::vector<ItemPtr> loose;
    };

    void OnWake() override;
    void OnStart() override;

    void BindHeroes();
    void BindHero(int hero);
    /// Null for a hero that is absent or has fallen.
    Ref<UnitQN> Wearer(int unitNum) const;
    /// Came to the battle, and no longer stands.
    bool HasFallen(int unitNum) const { return cameToBattle_[unitNum] && !Wearer(unitNum); }
    void HighlightSlots(std::optional<InvBaseItem::Slot> kind);
    void LoadBackpack(int hero);
    void LoadGear(int hero);
    void Stow(const ItemPtr& item, int hero);
    void StowUnshownItems(int hero);
    void SaveHero(int hero);

    std::array<Unshown, kPartySize> unshown_;
    std::array<bool, kPartySize> cameToBattle_{};
    bool loaded_ = false;
};

} // namespace sixfold
