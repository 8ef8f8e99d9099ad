#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "game/inventory/inv_game_item.h"

namespace sixfold {

/// A mount on a figure that shows the model of the item equipped in one slot kind.
class InvAttachmentPoint final : public Component {
public:
    static void Describe(Schema<InvAttachmentPoint>& schema);

    /// Swaps the attached model for a copy of this template, or for none, and returns what is attached now.
    Ref<Object> Attach(Ref<Object> model);

    InvBaseItem::Slot slot = InvBaseItem::Slot::None;

private:
    Ref<Object> model_;
    Ref<Object> copy_;
};

/// What one hero wears: one item for each slot kind.
class InvEquipment final : public Component {
public:
    using Items = std::array<ItemPtr, static_cast<std::size_t>(InvBaseItem::Slot::LastDoNotUse)>;

    /// Returns what the slot held, or `item` itself when it does not belong there.
    ItemPtr Replace(InvBaseItem::Slot slot, const ItemPtr& item);
    /// `Replace` in the item's own slot kind.
    ItemPtr Equip(const ItemPtr& item);
    ItemPtr Unequip(const ItemPtr& item);
    ItemPtr Unequip(InvBaseItem::Slot slot) { return Replace(slot, nullptr); }

    bool HasEquipped(const ItemPtr& item) const;
    bool HasEquipped(InvBaseItem::Slot slot) const;
    ItemPtr GetItem(InvBaseItem::Slot slot) const;
    const Items& EquippedItems() const { return items_; }

private:
    void ShowModel(InvBaseItem::Slot slot, Asset<InvBaseItem> baseItem);

    Items items_;
    std::optional<std::vector<Ref<InvAttachmentPoint>>> attachments_;
};

/// Dresses its object in random items of the listed templates when it starts, then removes itself.
class EquipItems final : public Component {
public:
    static void Describe(Schema<EquipItems>& schema);

    std::vector<int> itemIDs;

private:
    void OnStart() override;
};

/// A button that equips a random item of the catalogue.
class EquipRandomItem final : public Component {
public:
    static void Describe(Schema<EquipRandomItem>& schema);

    void OnClick();

    Ref<InvEquipment> equipment;
};

void WarnOfUnknownItem(int itemID);

} // namespace sixfold
