#pragma once

#include "engine/data/data_node.h"

namespace sixfold {

/// Bounds inheritance, so that an entry which starts from itself is an error and not a crash.
inline constexpr int kDeepestInheritance = 48;

/// Replaces each `$name` and `$(name)` that the map `values` has, in keys and texts. Others stay for a later pass.
DataNode Substituted(const DataNode& node, const DataNode& values);

/// `entry` with its `params` filled in from `arguments` or their defaults. Arguments that it does not declare are
/// added to its `with`, for its base.
DataNode WithArguments(const DataNode& entry, const DataNode& arguments);

/// The last pass: turns `$$` into a dollar and fails on a parameter that nothing filled in.
DataNode WithoutParameters(const DataNode& node);

} // namespace sixfold
