#pragma once

#include <string>
#include <string_view>

#include "engine/widgets/button.h"
#include "game/inventory/inv_game_item.h"

namespace sixfold {

class InvEquipment;
class InventoryManager;
class Label;
class ShopManager;
class TweenAlpha;
class UIItemStorage;
class Widget;

/// Shows one item. A click or a drag picks the item up, so that the pointer carries it; a click or a drop with an
/// item carried puts that down, swapping it with what the slot held.
class UIItemSlot : public Button {
public:
    static void Describe(Schema<UIItemSlot>& schema);

    /// The one item that the pointer carries, or null.
    static const ItemPtr& GetDraggedItem();
    /// Puts the carried item back where it was taken from if that place is still free; otherwise hands it to the
    /// caller. Either way nothing is carried afterwards.
    [[nodiscard]] static ItemPtr ReturnDraggedItem();
    static void ForgetDraggedItem();

    /// The item in the slot at this moment; the widgets follow a frame later.
    virtual ItemPtr ObservedItem() const = 0;
    void VirtualClick();
    /// The label's text while the slot is empty.
    void SetCaption(std::string_view caption);

    Ref<Sprite> icon;
    /// Takes the colour of the item's quality.
    Ref<Widget> frame;
    Ref<Label> label;
    Ref<Label> priceLabel;
    /// Shown while the slot is empty: a hint of what it takes.
    Ref<Object> placeholder;
    /// Shown while the carried item fits.
    Ref<Object> highlight;
    /// Shades an item that the party cannot afford.
    Ref<TweenAlpha> expenseTween;
    Asset<AudioClip> grabSound;
    Asset<AudioClip> placeSound;
    Asset<AudioClip> errorSound;

    /// Moves in and out change the stats of hero `owningUnitNum`.
    bool equipSlot = false;
    int owningUnitNum = 0;
    /// Moves in and out go on the shop's bill.
    bool isVendorSlot = false;
    Ref<InventoryManager> iManager;
    Ref<ShopManager> sManager;

protected:
    /// Returns what the slot held, or `item` itself when the slot refuses it.
    virtual ItemPtr Replace(const ItemPtr& item) = 0;

private:
    void OnStart() override;
    void OnFrame() override;
    void OnClick() override;
    void OnPress(bool isDown) override;
    void OnDragStart() override;
    void OnDrop() override { PutDown(); }

    void PickUp();
    void PutDown();
    void Carry(const ItemPtr& item);
    void Account(const ItemPtr& put, const ItemPtr& taken);
    static void UpdateCursor();
    void Redraw();
    void AssignExpenseShade();

    ItemPtr drawnItem_;
    int drawnValue_ = 0;
    std::string caption_;
    bool pickedUpByDrag_ = false;
};

/// Shows what one hero wears in one slot kind.
class UIEquipmentSlot final : public UIItemSlot {
public:
    static void Describe(Schema<UIEquipmentSlot>& schema);

    ItemPtr ObservedItem() const override;

    Ref<InvEquipment> equipment;
    /// The inventory manager replaces `Weapon` and `OffHand` by what the hero's class can hold.
    InvBaseItem::Slot slot = InvBaseItem::Slot::None;

private:
    ItemPtr Replace(const ItemPtr& item) override;
};

/// Shows one cell of a storage.
class UIStorageSlot final : public UIItemSlot {
public:
    static void Describe(Schema<UIStorageSlot>& schema);

    ItemPtr ObservedItem() const override;

    Ref<UIItemStorage> storage;
    int slot = 0;

private:
    ItemPtr Replace(const ItemPtr& item) override;
};

} // namespace sixfold
