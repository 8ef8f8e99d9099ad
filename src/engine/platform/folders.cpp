/*
 * Works out where the game's files lie from the program's own folder, the build's source folder
 * and the environment, without creating any folder.
 */
#include "engine/platform/folders.h"

#include <SDL.h>

#include <filesystem>

#include "build_info.h"
#include "engine/platform/application.h"

namespace sixfold {

namespace fs = std::filesystem;

namespace {

fs::path ProgramFolder() {
    const std::unique_ptr<char, decltype(&SDL_free)> folder(SDL_GetBasePath(), SDL_free);
    // The path copies the characters before SDL_free releases them.
    return folder ? folder.get() : ".";
}

fs::path InstalledOr(const char* name, const fs::path& parentWhenBuilt) {
    // A program in /usr/bin/ gives /usr/share/sixfold/content, worked out from the text alone.
    const fs::path installed = (ProgramFolder() / "../share/sixfold" / name).lexically_normal();
    // With an error code, a failed look-up counts as not installed instead of throwing.
    std::error_code ignored;
    return fs::is_directory(installed, ignored) ? installed : parentWhenBuilt / name;
}

} // namespace

std::string DefaultContentFolder() { return InstalledOr("content", kSourceDir); }

std::string AssetFolder() { return InstalledOr("assets", ProgramFolder()); }

std::string DefaultDataFolder() {
    const char* data = SDL_getenv("XDG_DATA_HOME");
    // A relative path is passed over for HOME.
    if (data && fs::path(data).is_absolute()) return fs::path(data) / "sixfold";
    const char* home = SDL_getenv("HOME");
    if (!home || !*home) throw PlatformError("there is no home folder to keep saves in; name one with --data-dir");
    return fs::path(home) / ".local/share/sixfold";
}

} // namespace sixfold
