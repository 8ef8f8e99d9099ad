#include "engine/platform/folders.h"

#include <SDL.h>

#include <filesystem>

#include "build_info.h"
#include "engine/platform/application.h"

namespace sixfold {

namespace fs = std::filesystem;

std::string DefaultContentFolder() {
    const std::unique_ptr<char, decltype(&SDL_free)> programFolder(SDL_GetBasePath(), SDL_free);
    if (programFolder) {
        const fs::path installed = (fs::path(programFolder.get()) / "../share/sixfold/content").lexically_normal();
        std::error_code ignored;
        if (fs::is_directory(installed, ignored)) return installed;
    }
    return fs::path(kSourceDir) / "content";
}

std::string DefaultDataFolder() {
    const char* data = SDL_getenv("XDG_DATA_HOME");
    if (data && fs::path(data).is_absolute()) return fs::path(data) / "sixfold";
    const char* home = SDL_getenv("HOME");
    if (!home || !*home) throw PlatformError("there is no home folder to keep saves in; name one with --data-dir");
    return fs::path(home) / ".local/share/sixfold";
}

} // namespace sixfold
