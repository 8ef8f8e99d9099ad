#pragma once

#include <string_view>

#include "game/inventory/inv_base_item.h"

namespace sixfold {

/// What one hand of a hero class can hold, and the caption of the empty slot.
struct HandSlot {
    InvBaseItem::Slot kind;
    std::string_view label;
};

struct HandSlots {
    HandSlot weapon;
    HandSlot offHand;

    /// Both slots then show the same item.
    bool IsTwoHanded() const { return weapon.kind == offHand.kind; }
};

/// For a class string such as "Recon Male". An unknown class holds a plain `Weapon` in both hands.
HandSlots HandSlotsOf(std::string_view heroClass);

} // namespace sixfold
