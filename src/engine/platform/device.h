#pragma once

#include <string>

namespace sixfold {

enum class Platform { Desktop, Android, IOS };

/// What the game runs on and as.
struct Device {
    int memoryMB = 8192;
    Platform platform = Platform::Desktop;
    std::string productName = "Sixfold";
    std::string version;

    /// Filled in from the real machine by the game's own program; tests and tools assign to it. A restart of the
    /// engine leaves it alone.
    static Device& Current();
    static Device Detect();
};

} // namespace sixfold
