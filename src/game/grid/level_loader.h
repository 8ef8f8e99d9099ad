#pragma once

#include <string>

namespace sixfold {

/// The level of the heroes that a `level` entry is meant for, without loading its scene.
int PartyLevelOf(const std::string& levelName);

} // namespace sixfold
