#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/platform/frame_pacer.h"
#include "engine/render/texture.h"

namespace sixfold {

class AudioDevice;
class Renderer;
class Window;

enum class Surface {
    Window,
    /// No display is needed, and nothing of the graphics driver is touched until the first `Draw`.
    Offscreen,
};

struct ApplicationSettings {
    EngineSettings engine;
    Surface surface = Surface::Offscreen;
    int width = 1280;
    int height = 720;
};

/// There is no display, no OpenGL ES 3, or no way to write a picture. The text is one line for the player.
class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Seconds of the processor that the game has used, every thread of it counted, the drawing threads of a software
/// rasteriser among them.
double ProcessorSeconds();

/// The engine together with what it is shown on.
class Application {
public:
    /// Throws `PlatformError` and `SaveFileInUse`.
    explicit Application(ApplicationSettings settings);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// One frame of the game, without drawing.
    void Step(float realSeconds);
    /// Draws the present state and waits until the picture is finished.
    void Draw();
    /// Draws and gives the picture.
    Image Capture();
    /// Draws and writes a PNG file.
    void SaveScreenshot(const std::string& path);

    /// Without a window, does what a change of the window's size does: the next frame is laid out and drawn at
    /// this size.
    void Resize(int width, int height);

    /// Draws only what changed since the last call, as the real-time loop does: the world again, or the interface
    /// over the kept picture of it, or nothing. `redraw` asks for all, as after a change of the surface.
    FramePacer::Decision DrawChanges(bool redraw = false);
    /// How many times the 3D world has been drawn; 0 before the first picture.
    int WorldsDrawn() const;
    /// Where the world was last drawn again in pixels, when that was only a part of it.
    std::optional<Rect> LastWorldPart() const;
    /// The picture as the last drawing left it. Something must have been drawn.
    Image Picture() const;
    /// What the window shows, as the real-time loop last gave it.
    Image WindowPicture() const;
    /// Where the real-time loop last gave the window only a part of the picture.
    std::optional<Rect> LastWindowPart() const;

    /// Plays in the window, by the wall clock, until the player or the game quits.
    void Run();
    /// The same, also offscreen, while `goOn` holds; it is asked after every frame.
    void RunWhile(const std::function<bool()>& goOn);

private:
    void OpenSurface();

    ApplicationSettings settings_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<Engine> engine_;
    FramePacer pacer_;
    Vec2 drawnSize_;
};

} // namespace sixfold
