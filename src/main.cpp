/*
 * Reads the command line, builds the application around a content index and a data folder, loads
 * the first scene and runs until the application ends. Failures anywhere below travel as
 * exceptions to main, which reports them and returns 1.
 */
#include <CLI/CLI.hpp>

#include <iostream>
#include <random>

#include "build_info.h"
#include "engine/core/scenes.h"
#include "engine/data/content_index.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/platform/failure_window.h"
#include "engine/platform/folders.h"
#include "game/campaign/scene_flow.h"

namespace sixfold {
namespace {

// An empty folder name stands for the default one, which Play fills in.
struct Arguments {
    std::string dataDir;
    std::string content;
    std::string scene = kFirstScene;
};

void Play(const Arguments& arguments) {
    Device::Current() = Device::Detect();
    const auto content = std::make_shared<ContentIndex>();
    content->AddFolder(arguments.content.empty() ? DefaultContentFolder() : arguments.content);
    const std::string dataDir = arguments.dataDir.empty() ? DefaultDataFolder() : arguments.dataDir;
    Application application({.engine = {content, dataDir, std::random_device()()}, .surface = Surface::Window});
    // The scene is loaded once the application exists and before it runs; an unknown name becomes
    // an exception, so Run never starts without a scene.
    if (!Scenes::Load(arguments.scene)) throw std::runtime_error("there is no scene '" + arguments.scene + "'");
    application.Run();
}

int Main(int count, char** words) {
    Arguments arguments;
    CLI::App commandLine("Sixfold, a turn-based tactics game. F11 switches to full screen and back.", "sixfold");
    commandLine.set_version_flag("--version", std::string("Sixfold ") + kVersion);
    commandLine.add_option("--data-dir", arguments.dataDir, "Where saves and the log are kept")->type_name("DIR");
    commandLine.add_option("--content", arguments.content, "Play the content of this folder")->type_name("DIR");
    commandLine.add_option("--scene", arguments.scene, "Start in this scene")->type_name("NAME");
    // The macro returns from Main itself after --help, --version or a bad option, so Play is
    // reached only with arguments that parsed.
    CLI11_PARSE(commandLine, count, words);
    Play(arguments);
    return 0;
}

} // namespace
} // namespace sixfold

int main(int count, char** words) {
    try {
        return sixfold::Main(count, words);
    } catch (const std::exception& error) {
        std::cerr << "sixfold: " << error.what() << '\n';
        // Started from the desktop, there is no terminal to read.
        sixfold::ShowStartFailure(error.what());
        return 1;
    }
}
