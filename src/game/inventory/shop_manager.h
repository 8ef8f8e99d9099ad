#pragma once

#include <map>
#include <string>

#include "engine/core/component.h"
#include "game/inventory/inv_database.h"

namespace sixfold {

struct AudioClip;
class InventoryManager;
class Label;
class LoadSpecifiedLevel;
class TweenPosition;
class UIItemStorage;
class UIUpgrades;

/// The vendor: stocks the packs, keeps the bill of a visit and settles it. Its object is tagged "ShopManager".
/// Gold and items reach the save slot only at a settlement, or on leaving with nothing owed either way.
class ShopManager final : public Component {
public:
    static void Describe(Schema<ShopManager>& schema);

    /// Tells the player to put the carried item down, if there is one.
    static bool RefuseWhileCarrying();

    void EquipVendorBackPack();
    /// Fills the pack from its first cell on, cheapest first; later cells keep what they hold.
    static void EquipSortedItemBackpack(Ref<UIItemStorage> itemPack, ItemTemplates allItems,
                                        InvBaseItem::Slot itemSlot);
    void EquipVendorBackPackPrem();
    void ReStockVendorBackpack();
    /// Hides the icons of what the party cannot afford in the general, cheap and premium stock.
    void RefreshBackBackHighlights();

    void AddSpendAmount(int amountSpent);
    void AddSoldAmount(int amountSold);
    void UpdateTotalAmount();
    void FinalizeTransaction();
    void SaveInventoryAfterNoSale();
    /// Always leaves. With a bill open or an item carried, all that was moved since the last settlement is undone.
    void LeaveWithoutBuying();

    int playerCash = 0;
    /// The values taken from and given to the vendor since the last settlement.
    int spendAmt = 0;
    int soldAmt = 0;
    /// Positive when the player pays.
    int totalAmt = 0;
    std::string origMessage;

    /// One pack for each slot kind on sale.
    std::map<InvBaseItem::Slot, Ref<UIItemStorage>> packs;
    Ref<UIItemStorage> vendorBackPack, vendorBackPackCheap, vendorBackPackPrem;
    Ref<Object> BPCheapObj, BPPremObj;
    /// The number of draws for the premium stock.
    int itemsInBackPack = 0;

    Ref<InventoryManager> iManager;
    Ref<LoadSpecifiedLevel> leaveSceneHandler;
    Ref<UIUpgrades> shopUI;
    Ref<TweenPosition> invenItemsTween;
    Ref<Label> spendAmountLb, soldAmountLb, totalAmountLb, totalDescriptionLb, transactButtonLbl, message,
        goldAmountLbl;
    Asset<AudioClip> saleCompletedClip, insufficientFundsClip;

private:
    void OnStart() override;
    void ClearBill();
    void Leave();
};

} // namespace sixfold
