#pragma once

#include <vector>

#include "engine/core/component.h"
#include "game/inventory/inv_game_item.h"

namespace sixfold {

class Widget;

/// A backpack, a vendor's pack or the rewards: a row-by-row grid of cells. It holds items before its cells exist,
/// which is not until it is first shown.
class UIItemStorage final : public Component {
public:
    static void Describe(Schema<UIItemStorage>& schema);

    /// One entry for each cell; null for an empty one.
    const std::vector<ItemPtr>& Items();
    ItemPtr GetItem(int slot);
    /// Returns what the cell held, or `item` itself when there is no such cell.
    ItemPtr Replace(int slot, const ItemPtr& item);
    /// `Replace` that also hands back an item without a template.
    ItemPtr Equip(int slot, const ItemPtr& item);
    /// False when every cell is taken.
    bool PutInFreeCell(const ItemPtr& item);

    int maxItemCount = 8;
    int maxRows = 4;
    int maxColumns = 4;
    /// One cell, carrying a `UIStorageSlot`.
    Ref<Object> cellTemplate;
    /// Sized to cover the grid.
    Ref<Widget> background;
    int spacingX = 128;
    int spacingY = 128;
    int padding = 10;

private:
    void OnStart() override;
    void MakeCell(int index);

    std::vector<ItemPtr> items_;
};

} // namespace sixfold
