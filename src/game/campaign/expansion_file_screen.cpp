/*
 * Holds the game at its first scene until the content file is there, then tests that it opens and
 * loads the next scene. Anywhere but on Android a frame is enough to go on. OnFrame looks at the
 * storage and the file on each frame, shows what is missing and starts the waiting routine once.
 * The download button copies the file and starts the routine again, and the routines share
 * downloadStarted_, so that one of them goes on.
 */
#include "game/campaign/expansion_file_screen.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scenes.h"
#include "engine/data/schema.h"
#include "engine/platform/device.h"
#include "engine/widgets/label.h"
#include "game/campaign/scene_flow.h"

#include <filesystem>
#include <fstream>

namespace sixfold {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFileScheme = "file://";
constexpr float kPollTime = 0.5F;

const RegisterComponents<ExpansionFileScreen> registered;
const RestartHook resetService([] { ExpansionFiles::Current() = {}; });

} // namespace

ExpansionFiles& ExpansionFiles::Current() {
    static ExpansionFiles files;
    return files;
}

std::optional<std::string> ExpansionFiles::Folder() const {
    // With an error code passed in, a failed query counts as a missing folder instead of throwing.
    std::error_code ignored;
    return fs::is_directory(folder, ignored) ? std::optional(folder) : std::nullopt;
}

std::optional<std::string> ExpansionFiles::MainPath() const {
    const std::string path = folder + "/" + kMainFileName;
    std::error_code ignored;
    return Folder() && fs::exists(path, ignored) ? std::optional(path) : std::nullopt;
}

void ExpansionFiles::Fetch() const {
    // The copy grows under another name and is renamed when complete, so the polling in loadLevel
    // cannot meet a half-written main file. A partial file left by a broken copy is overwritten.
    const fs::path partial = fs::path(folder) / "download.partial";
    std::error_code error;
    fs::copy_file(fs::path(storeFolder) / kMainFileName, partial, fs::copy_options::overwrite_existing, error);
    if (!error) fs::rename(partial, fs::path(folder) / kMainFileName, error);
    if (error) Log::Error("the expansion file was not fetched: " + error.message());
}

std::optional<std::string> ExpansionFiles::Load(const std::string& url) {
    if (!url.starts_with(kFileScheme)) return "not a file address";
    std::ifstream file(url.substr(kFileScheme.size()), std::ios::binary);
    // Peeking meets the end of file both when the file did not open and when it holds nothing,
    // hence one message for both.
    if (file.peek() == std::ifstream::traits_type::eof()) return "the file is empty or cannot be read";
    return std::nullopt;
}

void ExpansionFileScreen::Describe(Schema<ExpansionFileScreen>& schema) {
    schema.Field("nextScene", &ExpansionFileScreen::nextScene)
        .Field("messageLbl", &ExpansionFileScreen::messageLbl)
        .Field("buttonObj", &ExpansionFileScreen::buttonObj)
        .Handler("OnDownloadButtonPress", &ExpansionFileScreen::OnDownloadButtonPress);
}

void ExpansionFileScreen::Check(Problems& problems) const { CheckSceneLink(problems, nextScene); }

void ExpansionFileScreen::log(const std::string& line) {
    logtxt += line + "\n";
    Log::Info("MYLOG " + line);
}

void ExpansionFileScreen::OnFrame() {
    if (Device::Current().platform != Platform::Android) {
        Scenes::Load(nextScene);
        return;
    }
    const auto expPath = ExpansionFiles::Current().Folder();
    if (!expPath) {
        messageLbl->text = "External storage is not available!";
        return;
    }
    const auto mainPath = ExpansionFiles::Current().MainPath();
    // The exchange returns the old value, so the first frame with storage logs and starts the
    // routine, and later frames offer the button while the file is missing.
    if (!std::exchange(alreadyLogged_, true)) {
        log("expPath = " + *expPath);
        log("Main = " + mainPath.value_or(""));
        // Cutting off the folder's length leaves "/main.sixfold.pack".
        if (mainPath) log("Main = " + mainPath->substr(expPath->size()));
        StartRoutine(loadLevel());
    } else if (!mainPath) {
        messageLbl->text = "The game needs to download 600MB+ of game content. We recommanded using a WIFI connection.";
        buttonObj->SetActive(true);
    }
}

void ExpansionFileScreen::OnDownloadButtonPress() {
    ExpansionFiles::Current().Fetch();
    StartRoutine(loadLevel());
}

Routine ExpansionFileScreen::loadLevel() {
    std::optional<std::string> mainPath;
    while (!mainPath) {
        // The wait comes before the look, so even a file that is already there takes half a
        // second.
        co_await Seconds(kPollTime);
        mainPath = ExpansionFiles::Current().MainPath();
        log("waiting mainPath " + mainPath.value_or(""));
    }
    // The routine from the first frame may still be polling when the button starts another. The
    // first to find the file sets the flag, and the others end here.
    if (std::exchange(downloadStarted_, true)) co_return;

    const std::string url = std::string(kFileScheme) + *mainPath;
    log("downloading " + url);
    if (const auto error = ExpansionFiles::Load(url)) {
        log("wwww error " + *error);
        messageLbl->text = "The game's content could not be opened: " + *error;
        co_return;
    }
    Scenes::Load(nextScene);
}

} // namespace sixfold
