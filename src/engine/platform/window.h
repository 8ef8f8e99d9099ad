#pragma once

#include <utility>

#include "engine/platform/application.h"

struct SDL_Window;
union SDL_Event;

namespace sixfold {

/// A window, on the display or off it, with a current OpenGL ES 3 context.
class Window {
public:
    /// Throws `PlatformError`.
    Window(Surface surface, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Posts what the player did as input, and keeps the screen's size up to date.
    void PumpEvents();
    bool IsMinimised() const;
    void Present();
    /// Whether what was drawn on the window stays there after `Present`, so that the next picture need only be drawn
    /// where it differs.
    bool KeepsPicture() const { return keepsPicture_; }
    /// In pixels, which offscreen is not the screen's size.
    Vec2 PictureSize() const;
    /// Whether the window was shown, exposed or resized since the last call, and so needs a whole new picture.
    bool TakeRedrawRequest() { return std::exchange(redrawRequested_, false); }
    bool RedrawRequested() const { return redrawRequested_; }
    /// Gives a message about the saves to the game, which shows it over the screen until the player has read it.
    void Tell(const std::string& message);

private:
    void HandleOwnEvent(const SDL_Event& event);
    void ToggleFullScreen();
    void EnterFullScreen();
    void LeaveFullScreen();
    [[noreturn]] void Fail(const std::string& what);
    void Close();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    /// Where the window was before it went full screen, to go back to.
    struct {
        int x = 0, y = 0, width = 0, height = 0;
    } windowed_;
    bool shown_ = false;
    bool redrawRequested_ = true;
    bool keepsPicture_ = false;
};

} // namespace sixfold
