/*
 * Keeps a grid's items in a plain list and builds the cells that show them. The list works without
 * any cells: each access goes through `Items`, which first brings it up to size. `OnStart` makes
 * the cells, and each `UIStorageSlot` then reads and changes the list by its index.
 */
#include "game/inventory/ui_item_storage.h"

#include "engine/core/lists.h"
#include "engine/data/schema.h"
#include "engine/widgets/widget.h"
#include "game/inventory/inv_equipment.h"
#include "game/inventory/ui_item_slot.h"

namespace sixfold {
namespace {

const RegisterComponents<UIItemStorage> registered;

/// More cells, rows or columns than any screen holds.
constexpr int kMostCells = 1000;

} // namespace

void UIItemStorage::Describe(Schema<UIItemStorage>& schema) {
    schema.Field("maxItemCount", &UIItemStorage::maxItemCount, 0, kMostCells)
        .Field("maxRows", &UIItemStorage::maxRows, 0, kMostCells)
        .Field("maxColumns", &UIItemStorage::maxColumns, 0, kMostCells)
        .Field("template", &UIItemStorage::cellTemplate)
        .Field("background", &UIItemStorage::background)
        .Field("spacingX", &UIItemStorage::spacingX)
        .Field("spacingY", &UIItemStorage::spacingY)
        .Field("padding", &UIItemStorage::padding);
}

const std::vector<ItemPtr>& UIItemStorage::Items() {
    // Grows but never shrinks, so lowering `maxItemCount` loses no items.
    if (Count(items_) < maxItemCount) items_.resize(maxItemCount);
    return items_;
}

// `Items()` must run before `items_` is indexed, since the list may still be empty.
ItemPtr UIItemStorage::GetItem(int slot) { return HasIndex(Items(), slot) ? items_[slot] : nullptr; }

ItemPtr UIItemStorage::Replace(int slot, const ItemPtr& item) {
    return HasIndex(Items(), slot) ? std::exchange(items_[slot], item) : item;
}

ItemPtr UIItemStorage::Equip(int slot, const ItemPtr& item) {
    // Null leaves the cell as it was; emptying a cell takes `Replace`.
    if (!item) return nullptr;
    if (!item->BaseItem()) {
        WarnOfUnknownItem(item->BaseItemID());
        return item;
    }
    return Replace(slot, item);
}

bool UIItemStorage::PutInFreeCell(const ItemPtr& item) {
    // An empty cell is a null entry, so the first null is the first free cell.
    const int cell = IndexOf(Items(), nullptr);
    if (cell >= 0) items_[cell] = item;
    return cell >= 0;
}

void UIItemStorage::OnStart() {
    const int cellCount = std::min(maxItemCount, maxRows * maxColumns);
    // Past this line `maxColumns` is not zero, which the divisions below and in `MakeCell` rely
    // on.
    if (!cellTemplate || cellCount <= 0) return;

    for (int index = 0; index < cellCount; ++index) MakeCell(index);
    if (!background) return;
    const int columns = std::min(cellCount, maxColumns);
    // Rounds up, so that a partly filled last row is covered. The defaults give 8 cells in 4
    // columns and 2 rows, and a background of 532 by 276.
    const int rows = (cellCount + maxColumns - 1) / maxColumns;
    background->size = {static_cast<float>(2 * padding + columns * spacingX),
                        static_cast<float>(2 * padding + rows * spacingY)};
}

// Cells run left to right, then downwards, hence the negative height. With the defaults index 5 is
// column 1, row 1, and its centre lies at (202, -202).
void UIItemStorage::MakeCell(int index) {
    const auto centre = [this](int step, int spacing) {
        return static_cast<float>(padding) + (static_cast<float>(step) + 0.5F) * static_cast<float>(spacing);
    };
    const Ref<Object> cell = Instantiate(cellTemplate, object());
    cell->name = object().name + " Cell " + std::to_string(index);
    cell->SetLocalPosition({centre(index % maxColumns, spacingX), -centre(index / maxColumns, spacingY), 0});
    if (const Ref<UIStorageSlot> slot = cell->Get<UIStorageSlot>()) {
        slot->storage = this;
        slot->slot = index;
    }
}

} // namespace sixfold
