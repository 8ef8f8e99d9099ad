/*
 * Plays the game in this process, in frames of fixed length, by posted input events. Start builds
 * the application from the options, the content index and the data folder, and a restart goes
 * through it once the old game is gone. Input goes out through Send, which steps until the game
 * has taken it in. Clicks, drags, taps, keys and text also leave a note, from which Whereabouts
 * tells what led to a failure.
 */
#include "playtest/player.h"

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/scenes.h"
#include "engine/data/content_index.h"
#include "engine/input/input.h"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>

namespace sixfold {

TempFolder::TempFolder() : path_((std::filesystem::temp_directory_path() / "sixfold-XXXXXX").string()) {
    // mkdtemp writes the final name over the X's in place, so `path_` names the real folder from
    // here on.
    if (!mkdtemp(path_.data())) throw std::runtime_error("cannot make a temporary folder");
}

TempFolder::~TempFolder() {
    // With an error code a failed removal is passed over; an exception leaving a destructor would
    // end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

Player::Player(PlayOptions options) : options_(std::move(options)), content_(std::make_shared<ContentIndex>()) {
    content_->AddFolder(options_.contentDir);
    if (options_.dataDir.empty()) throwAwaySaves_.emplace();
    Start();
}

std::string Player::DataDir() const { return throwAwaySaves_ ? throwAwaySaves_->Path() : options_.dataDir; }

void Player::Start() {
    // The new application is built before the assignment drops an old one, so callers reset
    // `game_` first, or two would share one data folder.
    game_ = std::make_unique<Application>(
        ApplicationSettings{{content_, DataDir(), options_.seed}, options_.surface, options_.width, options_.height});
}

void Player::Restart() {
    game_.reset();
    Start();
}

void Player::Kill() {
    namespace fs = std::filesystem;
    const TempFolder onDisk;
    // Copied while the game still runs: what its shutdown then writes into these files is
    // overwritten from the copy.
    fs::copy(DataDir(), onDisk.Path(), fs::copy_options::recursive);
    game_.reset();
    fs::copy(onDisk.Path(), DataDir(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    Start();
}

void Player::StartAfresh(std::uint64_t seed) {
    // The game goes first, because emplace deletes the folder that held its throw-away saves.
    game_.reset();
    options_.seed = seed;
    throwAwaySaves_.emplace();
    Start();
}

void Player::StartAfresh(std::uint64_t seed, Surface surface) {
    options_.surface = surface;
    StartAfresh(seed);
}

void Player::ReadContentAfresh() {
    content_ = std::make_shared<ContentIndex>();
    content_->AddFolder(options_.contentDir);
}

void Player::Step(int frames) {
    for (int i = 0; i < frames; ++i) game_->Step(kFrameTime);
}

void Player::Wait(float seconds) { Step(RoundToInt(seconds / kFrameTime)); }

bool Player::WaitUntil(const std::function<bool()>& done, float seconds) {
    // Tests before the first frame and again after the last: 30 seconds give up to 900 frames and
    // 901 tests, 0 seconds a single test.
    for (int frames = RoundToInt(seconds / kFrameTime); !done(); --frames) {
        if (frames <= 0) return false;
        Step();
    }
    return true;
}

void Player::LoadScene(const std::string& name) {
    // A change that the game has already asked for would win over this one.
    if (!WaitUntil([] { return !Scenes::IsChangePending(); })) throw PlayFailure("a scene change never ends");
    if (!Scenes::Load(name)) throw PlayFailure("there is no scene '" + name + "'");
    Step();
}

void Player::Send(InputEvent event) {
    Input::Post(std::move(event));
    while (Input::HasPendingEvents()) Step();
}

void Player::MoveMouse(Vec2 point) { Send(MouseMoveEvent{point}); }

void Player::Click(Vec2 point, MouseButton button) {
    Note(fmt::format("{} click at {:.0f},{:.0f}", EnumName(button), point.x, point.y));
    MoveMouse(point);
    // Sent apart, so that the press has been taken in before the release is posted.
    Send(MouseButtonEvent{button, true});
    Send(MouseButtonEvent{button, false});
}

void Player::Drag(Vec2 from, Vec2 to, int frames) {
    Note(fmt::format("drag from {:.0f},{:.0f} to {:.0f},{:.0f}", from.x, from.y, to.x, to.y));
    MoveMouse(from);
    Send(MouseButtonEvent{MouseButton::Left, true});
    // Starts at 1, as the mouse is at `from` already: ten frames from x 0 to 100 pass 10, 20 and
    // so on, up to 100.
    for (int i = 1; i <= frames; ++i) MoveMouse(Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    Send(MouseButtonEvent{MouseButton::Left, false});
}

void Player::Tap(Vec2 point) {
    Note(fmt::format("tap at {:.0f},{:.0f}", point.x, point.y));
    Send(FingerEvent{FingerEvent::Change::Down, 0, point});
    Send(FingerEvent{FingerEvent::Change::Up, 0, point});
}

void Player::Press(Key key) {
    Note(fmt::format("key {}", EnumName(key)));
    Send(KeyEvent{key, true});
    Send(KeyEvent{key, false});
}

void Player::Press(PadButton button) {
    Note(fmt::format("pad {}", EnumName(button)));
    Send(PadButtonEvent{button, true});
    Send(PadButtonEvent{button, false});
}

void Player::Type(const std::string& text) {
    Note("type " + text);
    Send(TextEvent{text});
}

void Player::Note(std::string action) {
    constexpr std::size_t kActionsKept = 16;
    lastActions_.push_back(std::move(action));
    if (lastActions_.size() > kActionsKept) lastActions_.pop_front();
}

std::string Player::Whereabouts() const {
    return fmt::format("seed {}, scene '{}', last inputs:\n  {}", options_.seed, Scenes::ActiveName(),
                       fmt::join(lastActions_, "\n  "));
}

int Player::Faults() {
    // The total runs on through restarts, as none of them sets it back.
    faults_ += static_cast<int>(Log::TakeFaults().size());
    return faults_;
}

} // namespace sixfold
