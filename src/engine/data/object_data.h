#pragma once

#include "engine/data/data_node.h"

// Spells out `base`, `with`, `repeat`, `each`, overrides by path and `remove`, leaving a plain tree of objects.
namespace sixfold {

class ContentLibrary;

DataNode ExpandScene(const ContentLibrary& library, std::string_view name);
DataNode ExpandTemplate(const ContentLibrary& library, std::string_view path);

} // namespace sixfold
