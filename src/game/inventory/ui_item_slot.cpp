/*
 * Draws an item slot and moves items between slots through one carried item that all slots share.
 * Clicks, drags and drops lead to `PickUp` or `PutDown`. Both let the derived slot's `Replace`
 * change the real store, then `Account` reports the move to the managers, and `Carry` sets the
 * pointer's item last. The widgets do not follow a move directly: each frame compares the observed
 * item with the drawn one and redraws on a difference.
 */
#include "game/inventory/ui_item_slot.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/data/schema.h"
#include "engine/widgets/cursor.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/tween.h"
#include "game/battle/game_control_qn.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/inventory/inv_equipment.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/shop_manager.h"
#include "game/inventory/ui_item_storage.h"

namespace sixfold {
namespace {

// `UIItemSlot` has pure virtual methods and cannot be made itself, so just its two concrete kinds
// are registered.
const RegisterComponents<UIEquipmentSlot, UIStorageSlot> registered;

constexpr Color kEmptySlotColor{0.5F, 0.5F, 0.5F, 1};
/// How much smaller than its frame an icon is drawn.
constexpr Vec2 kIconInset{16, 16};

// Shared by all slots, so that one slot can pick up what another puts down.
ItemPtr draggedItem;
// The slot that carried last. It is not cleared with the item, so it means something only while
// `draggedItem` is set.
Ref<UIItemSlot> draggedFrom;
// A static outlives the scene, so without this an item could still be carried after a restart.
const RestartHook forgetOnRestart([] { draggedItem = nullptr; });

/// Gear is changed in the shop, and in a battle once the fighting is over.
bool ItemsMayMove() { return UIWidgets::instance->isShopScreen || GameControlQN::instance->allHostilesDestroyed; }

template <class T> Ref<T> FindTagged(std::string_view tag) {
    const Ref<Object> tagged = FindObjectWithTag(tag);
    return tagged ? tagged->Get<T>() : nullptr;
}

} // namespace

// `sManager` is no field here: `OnStart` finds it by its tag, and for vendor slots alone.
void UIItemSlot::Describe(Schema<UIItemSlot>& schema) {
    schema.Inherit<Button>()
        .Field("icon", &UIItemSlot::icon)
        .Field("frame", &UIItemSlot::frame)
        .Field("label", &UIItemSlot::label)
        .Field("priceLabel", &UIItemSlot::priceLabel)
        .Field("placeholder", &UIItemSlot::placeholder)
        .Field("highlight", &UIItemSlot::highlight)
        .Field("expenseTween", &UIItemSlot::expenseTween)
        .Field("grabSound", &UIItemSlot::grabSound)
        .Field("placeSound", &UIItemSlot::placeSound)
        .Field("errorSound", &UIItemSlot::errorSound)
        .Field("equipSlot", &UIItemSlot::equipSlot)
        .Field("owningUnitNum", &UIItemSlot::owningUnitNum)
        .Field("isVendorSlot", &UIItemSlot::isVendorSlot)
        .Field("iManager", &UIItemSlot::iManager)
        .Handler("VirtualClick", &UIItemSlot::VirtualClick);
}

const ItemPtr& UIItemSlot::GetDraggedItem() { return draggedItem; }

// Goes through `PutDown` so that the accounts are undone too: a vendor's item worth 50 added 50 to
// the spending when taken and now adds 50 to the sales. After a swap the slot of origin is full,
// so the displaced item goes to the caller. A slot that refuses the item leaves it in
// `draggedItem`, and it is handed over as well.
ItemPtr UIItemSlot::ReturnDraggedItem() {
    if (draggedItem && draggedFrom && !draggedFrom->ObservedItem()) draggedFrom->PutDown();
    ItemPtr homeless = draggedItem;
    ForgetDraggedItem();
    return homeless;
}

void UIItemSlot::ForgetDraggedItem() {
    draggedItem = nullptr;
    UpdateCursor();
}

void UIItemSlot::OnStart() {
    if (isVendorSlot) sManager = FindTagged<ShopManager>("ShopManager");
    // A manager set in the scene data wins over the tagged one.
    if (!iManager) iManager = FindTagged<InventoryManager>("InventoryManager");
    if (!iManager) Log::Error("Error iManager is null");
    Redraw();
}

// Comparing here also catches items that were changed in the store without a click on this slot.
// The shade is renewed even without a redraw, because the party's cash can change while the item
// stays.
void UIItemSlot::OnFrame() {
    if (ObservedItem() != drawnItem_) Redraw();
    AssignExpenseShade();
}

void UIItemSlot::SetCaption(std::string_view caption) {
    caption_ = caption;
    Redraw();
}

// An item without a template still counts as an item: the frame takes its quality colour and the
// placeholder hides, but icon, name and price stay empty.
void UIItemSlot::Redraw() {
    drawnItem_ = ObservedItem();
    drawnValue_ = InventoryManager::CalculateValue(drawnItem_);
    const Asset<InvBaseItem> baseItem = drawnItem_ ? drawnItem_->BaseItem() : nullptr;

    frame->color = drawnItem_ ? drawnItem_->QualityColor() : kEmptySlotColor;
    icon->SetEnabled(bool(baseItem));
    if (baseItem) {
        icon->spriteName = baseItem->iconName;
        icon->color = baseItem->color;
        // A frame of 128 by 128 gives an icon of 112 by 112.
        icon->size = frame->Size() - kIconInset;
    }
    if (label) {
        // The label's own text becomes the caption before it is first written over, unless
        // `SetCaption` came earlier.
        if (caption_.empty()) caption_ = label->text;
        label->text = baseItem ? drawnItem_->Name() : caption_;
    }
    if (priceLabel) priceLabel->text = baseItem ? std::to_string(drawnValue_) : "";
    if (placeholder) placeholder->SetActive(!drawnItem_);
}

void UIItemSlot::AssignExpenseShade() {
    // An item that costs exactly the cash at hand is not shaded.
    if (isVendorSlot) expenseTween->Play(drawnItem_ && drawnValue_ > sManager->playerCash);
}

// Each press starts afresh. A drag that ended elsewhere brings no click here to clear the flag,
// and the next real click would be swallowed.
void UIItemSlot::OnPress(bool isDown) {
    if (isDown) pickedUpByDrag_ = false;
}

void UIItemSlot::OnDragStart() {
    // With an item already carried, `VirtualClick` would put it down at the start of the drag.
    if (draggedItem) return;
    VirtualClick();
    pickedUpByDrag_ = true;
}

void UIItemSlot::OnClick() {
    // A shaky click begins as a drag: its release must not put the item straight back.
    if (!std::exchange(pickedUpByDrag_, false)) VirtualClick();
}

void UIItemSlot::VirtualClick() {
    if (!ItemsMayMove()) return;
    if (draggedItem) {
        PutDown();
    } else {
        PickUp();
    }
}

// An empty slot gives null and nothing happens, not even a sound.
void UIItemSlot::PickUp() {
    const ItemPtr taken = Replace(nullptr);
    if (!taken) return;

    Account(nullptr, taken);
    iManager->UpdateInfoBox(taken);
    iManager->ShowEquipableSlot(taken);
    PlayInterfaceSound(grabSound);
    Carry(taken);
}

void UIItemSlot::PutDown() {
    const ItemPtr put = draggedItem;
    if (!put) {
        // Empty hands on a full slot leave it be; on an empty one there is nothing to do at all, and the player hears
        // it.
        if (!ObservedItem()) PlayInterfaceSound(errorSound);
        return;
    }
    const ItemPtr taken = Replace(put);
    // Getting the same item back means that the slot refused it. It stays on the pointer, and
    // nothing may be accounted for.
    if (taken == put) {
        PlayInterfaceSound(errorSound);
        return;
    }

    Account(put, taken);
    if (taken) {
        // After a swap the info box tells of the item just placed, while the highlights show where
        // the one now carried fits.
        iManager->UpdateInfoBox(put);
        iManager->ShowEquipableSlot(taken);
    } else {
        iManager->ClearInfoBox();
        iManager->HideSlotHighlights();
    }
    PlayInterfaceSound(taken ? grabSound : placeSound);
    Carry(taken);
}

/// Passes a move on to the hero's stats and the shop's bill. One of the two items may be null.
void UIItemSlot::Account(const ItemPtr& put, const ItemPtr& taken) {
    // `PickUp` passes a taken item and `PutDown` a put one, so the last branch has an item in
    // `taken`.
    if (equipSlot) {
        if (put && taken) {
            iManager->ReplacePlayerEquipment(put, taken, owningUnitNum);
        } else if (put) {
            iManager->EquipPlayerEquipment(put, owningUnitNum);
        } else {
            iManager->UnequipPlayerEquipment(taken, owningUnitNum);
        }
        iManager->UpdateUnitStats();
    }
    // Seen from the party: what leaves a vendor slot is bought, what enters it is sold. Swapping
    // an item worth 50 for one worth 80 adds 80 to the spending and 50 to the sales.
    if (isVendorSlot) {
        sManager->AddSpendAmount(InventoryManager::CalculateValue(taken));
        sManager->AddSoldAmount(InventoryManager::CalculateValue(put));
        sManager->UpdateTotalAmount();
    }
}

// Null empties the pointer.
void UIItemSlot::Carry(const ItemPtr& item) {
    draggedItem = item;
    draggedFrom = this;
    UpdateCursor();
}

void UIItemSlot::UpdateCursor() {
    if (const Asset<InvBaseItem> baseItem = draggedItem ? draggedItem->BaseItem() : nullptr) {
        Cursor::SetIcon(baseItem->iconName, baseItem->color);
    } else {
        Cursor::ClearIcon();
    }
}

void UIEquipmentSlot::Describe(Schema<UIEquipmentSlot>& schema) {
    schema.Inherit<UIItemSlot>().Field("equipment", &UIEquipmentSlot::equipment).Field("slot", &UIEquipmentSlot::slot);
}

// A slot without equipment looks empty, and `Replace` below refuses items by returning them.
ItemPtr UIEquipmentSlot::ObservedItem() const { return equipment ? equipment->GetItem(slot) : nullptr; }

ItemPtr UIEquipmentSlot::Replace(const ItemPtr& item) { return equipment ? equipment->Replace(slot, item) : item; }

void UIStorageSlot::Describe(Schema<UIStorageSlot>& schema) {
    schema.Inherit<UIItemSlot>().Field("storage", &UIStorageSlot::storage).Field("slot", &UIStorageSlot::slot);
}

ItemPtr UIStorageSlot::ObservedItem() const { return storage ? storage->GetItem(slot) : nullptr; }

// Without a storage the item comes straight back, which `PutDown` reads as a refusal.
ItemPtr UIStorageSlot::Replace(const ItemPtr& item) { return storage ? storage->Replace(slot, item) : item; }

} // namespace sixfold
