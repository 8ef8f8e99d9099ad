/*
 * Stocks the vendor with random items, keeps a running bill and settles it against the gold of the
 * save slot. Sums come in through AddSpendAmount and AddSoldAmount, and UpdateTotalAmount has to
 * follow, since the total and its labels change only there. FinalizeTransaction is where gold is
 * charged and saved, and it clears the bill afterwards so that nothing is charged twice. The ways
 * out of the shop save the items only when the total is zero, then share Leave.
 */
#include "game/inventory/shop_manager.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/tween.h"
#include "game/battle/game_control_qn.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/campaign/load_specified_level.h"
#include "game/campaign/progress_manager.h"
#include "game/campaign/scene_flow.h"
#include "game/frontend/audio_manager.h"
#include "game/frontend/window_kit.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/ui_item_slot.h"
#include "game/inventory/ui_item_storage.h"

namespace sixfold {
namespace {

const RegisterComponents<ShopManager> registered;

using Quality = InvGameItem::Quality;
using StatId = InvStat::Identifier;

constexpr int kFewestDraws = 25;
constexpr int kMostDraws = 29;
constexpr DrawRange kPackQualities{Rank(Quality::Crude), Rank(Quality::Epic)};
constexpr DrawRange kPremiumQualities{Rank(Quality::Enhanced), Rank(Quality::Legendary)};
/// How far below its template's highest level a premium item can be.
constexpr int kPremiumLevelSpread = 15;

// One fitting stat is enough for an item. AbilityIndex passes with any amount, even 0, while other
// stats need at least 1.
bool IsFitForPack(const InvStat& stat) { return stat.id == StatId::AbilityIndex || stat.amount >= 1; }

// Stricter than for the packs: AbilityIndex needs an amount of at least 1 too, and Other does not
// count at all.
bool IsFitForPremium(const InvStat& stat) { return stat.id != StatId::Other && stat.amount >= 1; }

} // namespace

void ShopManager::Describe(Schema<ShopManager>& schema) {
    schema.Field("packs", &ShopManager::packs)
        .Field("vendorBackPack", &ShopManager::vendorBackPack)
        .Field("vendorBackPackCheap", &ShopManager::vendorBackPackCheap)
        .Field("vendorBackPackPrem", &ShopManager::vendorBackPackPrem)
        .Field("BPCheapObj", &ShopManager::BPCheapObj)
        .Field("BPPremObj", &ShopManager::BPPremObj)
        .Field("itemsInBackPack", &ShopManager::itemsInBackPack)
        .Field("iManager", &ShopManager::iManager)
        .Field("leaveSceneHandler", &ShopManager::leaveSceneHandler)
        .Field("shopUI", &ShopManager::shopUI)
        .Field("invenItemsTween", &ShopManager::invenItemsTween)
        .Field("spendAmountLb", &ShopManager::spendAmountLb)
        .Field("soldAmountLb", &ShopManager::soldAmountLb)
        .Field("totalAmountLb", &ShopManager::totalAmountLb)
        .Field("totalDescriptionLb", &ShopManager::totalDescriptionLb)
        .Field("transactButtonLbl", &ShopManager::transactButtonLbl)
        .Field("message", &ShopManager::message)
        .Field("goldAmountLbl", &ShopManager::goldAmountLbl)
        .Field("saleCompletedClip", &ShopManager::saleCompletedClip)
        .Field("insufficientFundsClip", &ShopManager::insufficientFundsClip)
        .Handler("EquipVendorBackPackPrem", &ShopManager::EquipVendorBackPackPrem)
        .Handler("ReStockVendorBackpack", &ShopManager::ReStockVendorBackpack)
        .Handler("RefreshBackBackHighlights", &ShopManager::RefreshBackBackHighlights)
        .Handler("FinalizeTransaction", &ShopManager::FinalizeTransaction)
        .Handler("SaveInventoryAfterNoSale", &ShopManager::SaveInventoryAfterNoSale)
        .Handler("LeaveWithoutBuying", &ShopManager::LeaveWithoutBuying);
}

void ShopManager::OnStart() {
    // The text is taken before ClearBill, because that runs UpdateTotalAmount, which writes
    // origMessage back into the label. The gold has to be read before it too, for the gold label
    // and the colour of the total.
    origMessage = message->text;
    playerCash = SlotGold();
    ClearBill();
    EquipVendorBackPack();
    for (const Ref<Object> panel : {BPCheapObj, BPPremObj}) {
        if (panel) panel->SetActive(false);
    }
    for (const auto& [kind, pack] : packs) pack->object().SetActive(false);
}

// True tells the caller to stop; the player has then already been told why.
bool ShopManager::RefuseWhileCarrying() {
    if (!UIItemSlot::GetDraggedItem()) return false;
    GameControlQN::ShowGlobalMessage("Return Selected Item to Vendor or Your Backpack");
    return true;
}

void ShopManager::EquipVendorBackPack() {
    for (const auto& [kind, pack] : packs) EquipSortedItemBackpack(pack, InvDatabase::Catalogue(), kind);
}

void ShopManager::EquipSortedItemBackpack(Ref<UIItemStorage> itemPack, ItemTemplates allItems,
                                          InvBaseItem::Slot itemSlot) {
    // The list is this call's own copy, so the filter does not shorten the caller's catalogue.
    std::erase_if(allItems, [&](Asset<InvBaseItem> baseItem) { return baseItem->slot != itemSlot; });
    // With no template of this kind there is nothing to pick, and the pack stays as it is.
    if (allItems.empty()) return;

    std::vector<ItemPtr> stock;
    // Range stops short of its upper end, hence the added 1: 25 to 29 draws.
    for (int draws = Random::Range(kFewestDraws, kMostDraws + 1); draws > 0; --draws) {
        const Asset<InvBaseItem> baseItem = Random::Pick(allItems);
        const ItemPtr item = DrawItem(baseItem, kPackQualities, {baseItem->minItemLevel, baseItem->maxItemLevel + 1});
        // An unfit draw is dropped and not repeated, so 27 draws can give fewer than 27 items.
        if (std::ranges::any_of(item->CalculateStats(), IsFitForPack)) stock.push_back(item);
    }
    // Sorted by value, with equal values left in the order they were drawn. Sorting before the
    // cells are filled is what puts the cheapest item in cell 0.
    std::ranges::stable_sort(stock, {}, &InventoryManager::CalculateValue);
    for (int cell = 0; cell < Count(stock); ++cell) itemPack->Equip(cell, stock[cell]);
}

void ShopManager::EquipVendorBackPackPrem() {
    const ItemTemplates catalogue = InvDatabase::Catalogue();
    if (catalogue.empty()) return;

    for (int cell = 0; cell < itemsInBackPack; ++cell) {
        const Asset<InvBaseItem> baseItem = Random::Pick(catalogue);
        // A template with a highest level of 60 gives the bounds 45 and 60.
        const DrawRange levels{baseItem->maxItemLevel - kPremiumLevelSpread, baseItem->maxItemLevel};
        const ItemPtr item = DrawItem(baseItem, kPremiumQualities, levels);
        // Here the cell belongs to the draw, so an unfit item leaves its cell unchanged, where the
        // packs close such gaps. The premium stock is not sorted either.
        if (std::ranges::any_of(item->CalculateStats(), IsFitForPremium)) vendorBackPackPrem->Equip(cell, item);
    }
}

void ShopManager::ReStockVendorBackpack() {
    // A total of either sign blocks the restocking, whether the player would pay or be paid.
    if (totalAmt != 0) {
        GameControlQN::ShowGlobalMessage("Finalize Current Sale Before Restocking Items");
        return;
    }
    EquipVendorBackPack();
}

void ShopManager::RefreshBackBackHighlights() {
    Log::Debug("HIGHLIGHTS REFRESHED");
    for (const Ref<UIItemStorage> stock : {vendorBackPack, vendorBackPackCheap, vendorBackPackPrem}) {
        // A shop may be set up without some of these three stocks.
        if (!stock) continue;
        for (const Ref<UIStorageSlot> cell : stock->object().GetAllInTree<UIStorageSlot>()) {
            // Compared with playerCash alone, which changes only at a settlement; sums on the open
            // bill are not taken off first.
            if (InventoryManager::CalculateValue(cell->ObservedItem()) > playerCash) cell->icon->SetEnabled(false);
        }
    }
}

// Adds to the running sum and its own label only; the total stays as it was until
// UpdateTotalAmount.
void ShopManager::AddSpendAmount(int amountSpent) {
    spendAmt += amountSpent;
    spendAmountLb->text = std::to_string(spendAmt);
}

void ShopManager::AddSoldAmount(int amountSold) {
    soldAmt += amountSold;
    soldAmountLb->text = std::to_string(soldAmt);
}

void ShopManager::UpdateTotalAmount() {
    // With 300 spent and 450 sold the total is -150, shown as "You Get:", SELL and 150. The sign
    // is kept in totalAmt and dropped only in the label. A total of zero takes the same wording.
    totalAmt = spendAmt - soldAmt;
    totalDescriptionLb->text = totalAmt > 0 ? "You Pay:" : "You Get:";
    transactButtonLbl->text = totalAmt > 0 ? "BUY" : "SELL";
    totalAmountLb->text = std::to_string(std::abs(totalAmt));
    totalAmountLb->color = totalAmt > playerCash ? kRed : kGreen;
    // Takes back the notice about insufficient funds once the bill can be paid again; until then
    // the notice stays.
    if (totalAmt <= playerCash) message->text = origMessage;
}

// playerCash must already hold its new value, because the gold label is written only here.
void ShopManager::ClearBill() {
    spendAmt = soldAmt = 0;
    spendAmountLb->text = soldAmountLb->text = "0";
    UpdateTotalAmount();
    goldAmountLbl->text = std::to_string(playerCash);
}

void ShopManager::FinalizeTransaction() {
    // The test for leaving comes first, so no message about a carried item appears once the scene
    // is being left.
    if (IsLeavingScene() || RefuseWhileCarrying()) return;
    // The bill stays open after a refusal, so the player can return items and try again.
    if (playerCash < totalAmt) {
        AudioManager::PlaySound(insufficientFundsClip);
        message->text = "Insufficient Funds. Return some items to the vendor and try again or select the leave without "
                        "buying option.";
        UIWidgets::DisplayMessage("Insufficient Funds");
        return;
    }

    AudioManager::PlaySound(saleCompletedClip);
    // A negative total adds gold: 200 in cash and a total of -150 make 350.
    playerCash -= totalAmt;
    SetSlotGold(playerCash);
    // Gold and items are saved in the same step. With only one of them saved, the slot would hold
    // goods that were not paid for, or a payment without its goods.
    iManager->SaveInventoryOnExit();
    if (totalAmt > 0) UIWidgets::DisplayMessage("Sale Completed");
    // Comes last, since it sets totalAmt to zero and the lines above still need it.
    ClearBill();
}

void ShopManager::SaveInventoryAfterNoSale() {
    // An open bill or a carried item keeps the player in the shop here, unlike in
    // LeaveWithoutBuying. The total is a difference, so 200 taken and 200 given counts as nothing
    // owed.
    if (IsLeavingScene() || RefuseWhileCarrying() || totalAmt != 0) return;

    iManager->SaveInventoryOnExit();
    Leave();
}

void ShopManager::LeaveWithoutBuying() {
    if (IsLeavingScene()) return;
    // The carried item is tested before it is forgotten, because the answer decides whether to
    // save. Without the save, the slot keeps the items of the last settlement.
    if (totalAmt == 0 && !UIItemSlot::GetDraggedItem()) iManager->SaveInventoryOnExit();
    UIItemSlot::ForgetDraggedItem();
    Leave();
}

// Does no checks and saves no items itself, so callers test IsLeavingScene and settle what is to
// be saved beforehand.
void ShopManager::Leave() {
    shopUI->CloseUI();
    invenItemsTween->PlayForward();
    UIWidgets::instance->proMgr->UpdateLevelCompleted();
    leaveSceneHandler->CallClickButton();
}

} // namespace sixfold
