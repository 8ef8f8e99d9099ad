#pragma once

#include <string>

namespace sixfold {

/// The content that was installed with the running program, or else the source tree's.
std::string DefaultContentFolder();

/// The fonts and icons that were installed with the running program, or else those that the build put beside it.
std::string AssetFolder();

/// The player's own folder for saves and the log. Throws `PlatformError` when the system names no home.
std::string DefaultDataFolder();

} // namespace sixfold
