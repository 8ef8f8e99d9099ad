/*
 * Describes the machine through SDL, counting any system but Android and iOS as a desktop;
 * `Current` begins with defaults and the version, without detecting anything.
 */
#include "engine/platform/device.h"

#include "build_info.h"

#include <SDL.h>

namespace sixfold {

Device& Device::Current() {
    static Device current{.version = kVersion};
    return current;
}

Device Device::Detect() {
    const std::string_view system = SDL_GetPlatform();
    Device device{.memoryMB = SDL_GetSystemRAM(), .version = kVersion};
    if (system == "Android") device.platform = Platform::Android;
    if (system == "iOS") device.platform = Platform::IOS;
    return device;
}

} // namespace sixfold
