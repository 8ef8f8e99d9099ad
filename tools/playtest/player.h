#pragma once

#include "engine/input/input_event.h"
#include "engine/platform/application.h"

#include <deque>
#include <functional>
#include <optional>

namespace sixfold {

/// Something that a script or the bot expected did not hold.
class PlayFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A new folder under the system's temporary one, removed with this object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

struct PlayOptions {
    std::uint64_t seed = 1;
    std::string contentDir;
    /// Empty for throw-away saves.
    std::string dataDir;
    int width = 1280;
    int height = 720;
    /// A real window shows every picture that the real-time loop draws, as on a player's screen.
    Surface surface = Surface::Offscreen;
};

/// The real game on a simulated clock, and the hands of the one who plays it. It starts in an empty scene.
class Player {
public:
    static constexpr float kFrameTime = 1.0F / 30;
    /// How long to wait for a control, a text or a scene, in seconds.
    static constexpr float kPatience = 30;

    explicit Player(PlayOptions options);

    const PlayOptions& Options() const { return options_; }
    Application& Game() { return *game_; }
    ContentIndex& Content() { return *content_; }

    void Step(int frames = 1);
    void Wait(float seconds);
    /// Steps until `done` holds; false if it does not within `seconds`.
    [[nodiscard]] bool WaitUntil(const std::function<bool()>& done, float seconds = kPatience);

    /// Enters a scene directly and runs its first frame.
    void LoadScene(const std::string& name);
    /// Quits and starts again on the same saves, in an empty scene.
    void Restart();
    /// Likewise, but as after a crash: whatever the game had not committed is lost.
    void Kill();
    /// Starts again as on a new machine, with this seed. Only for throw-away saves.
    void StartAfresh(std::uint64_t seed);
    /// Likewise, on this kind of surface from now on.
    void StartAfresh(std::uint64_t seed, Surface surface);
    /// Reads the content folder again, as the program does when it starts, so that the next start finds nothing of
    /// it already worked out.
    void ReadContentAfresh();

    // Each of these steps the game until its events have been taken in. Points are screen points.
    void Send(InputEvent event);
    void MoveMouse(Vec2 point);
    void Click(Vec2 point, MouseButton button = MouseButton::Left);
    void Drag(Vec2 from, Vec2 to, int frames = 10);
    void Tap(Vec2 point); ///< With a finger.
    void Press(Key key);
    void Press(PadButton button);
    void Type(const std::string& text);

    /// Remembers what is being done, for the report of a failure.
    void Note(std::string action);
    /// The seed, the scene and the last actions.
    std::string Whereabouts() const;
    /// How many faults the game has logged so far.
    int Faults();

private:
    void Start();
    std::string DataDir() const;

    PlayOptions options_;
    std::optional<TempFolder> throwAwaySaves_;
    std::shared_ptr<ContentIndex> content_;
    std::unique_ptr<Application> game_;
    std::deque<std::string> lastActions_;
    int faults_ = 0;
};

} // namespace sixfold
