#pragma once

#include "engine/data/content_check.h"

namespace sixfold {

/// The scenes that no chain of `links` leads to from the start screen. Those that others are built on need none.
std::vector<std::string> UnreachableScenes(const SceneLinks& links);

} // namespace sixfold
