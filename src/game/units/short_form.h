#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/data/data_node.h"

// What the short forms of units, abilities and perks have in common.
namespace sixfold {

/// A key that stands for a field whose value is written more conveniently.
struct ShortKey {
    std::string_view key;
    std::string_view field;
    /// Applied to the value, or to each item of a list; null keeps it.
    DataNode (*convert)(const DataNode& value) = nullptr;
};

/// The entry laid over the mixins that it is `like`, with its short keys replaced by their fields.
DataNode ExpandShortForm(const DataNode& entry, std::span<const ShortKey> keys);

DataNode AbilityIDOf(const DataNode& name);
DataNode EffectTemplate(const DataNode& name);
DataNode ShotTemplate(const DataNode& name);
DataNode UnitTemplate(const DataNode& name);

} // namespace sixfold
