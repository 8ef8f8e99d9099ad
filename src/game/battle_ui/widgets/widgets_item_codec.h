#pragma once

// Lets content give an item by its object's name, and a list of items as `Slot *`. Include it beside `Describe`.

#include "engine/data/schema.h"
#include "game/battle_ui/widgets/widgets_item.h"

namespace sixfold {

template <std::derived_from<WidgetsItem> Item> struct Codec<Item> {
    static void Read(Item& item, const DataNode& node, const ReadContext& context) {
        ReadValue(item.rootObj, node, context);
    }
    static void Remap(Item& item, const Remapping& remapping) { RemapValue(item.rootObj, remapping); }
};

template <std::derived_from<WidgetsItem> Item> struct Codec<std::vector<Item>> {
    static void Read(std::vector<Item>& items, const DataNode& node, const ReadContext& context) {
        items.clear();
        for (const Ref<Object> object : ReadAs<std::vector<Ref<Object>>>(node, context)) {
            items.emplace_back().rootObj = object;
        }
    }
    static void Remap(std::vector<Item>& items, const Remapping& remapping) {
        for (Item& item : items) RemapValue(item, remapping);
    }
};

} // namespace sixfold
