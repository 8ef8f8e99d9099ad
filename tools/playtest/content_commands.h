#pragma once

#include <string>
#include <vector>

namespace sixfold {

/// The scenes that are battles, in the content's order.
std::vector<std::string> BattleScenes();

} // namespace sixfold
