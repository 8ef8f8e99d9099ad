#pragma once

#include <array>

#include "engine/core/component.h"
#include "game/inventory/item_keys.h"

namespace sixfold {

class Label;
class Sprite;
class UIEquipmentSlot;
class UIItemStorage;

/// One hero's page of the inventory screen.
class HeroInventory final : public Component {
public:
    static void Describe(Schema<HeroInventory>& schema);

    Ref<UIEquipmentSlot> Slot(GearSlot gear) const { return slots.at(static_cast<std::size_t>(gear)); }

    Ref<Label> nameLabel;
    Ref<Sprite> portrait;
    Ref<UIItemStorage> backPack;
    /// In the order of `GearSlot`.
    std::array<Ref<UIEquipmentSlot>, kGearSlotCount> slots;
};

} // namespace sixfold
