#include "engine/platform/window.h"

#include <EGL/egl.h>
#include <SDL.h>

#include <algorithm>

#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/platform/sdl_input.h"
#include "engine/prefs/prefs.h"

namespace sixfold {
namespace {

constexpr int kLeastWidth = 640;
constexpr int kLeastHeight = 480;
/// Offscreen pictures go to a target of their own, so the window behind them can be any size.
constexpr int kOffscreenSize = 16;

/// SDL falls back on drivers that show nothing, where a player would wait for a window for ever.
bool HasRealDisplay() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return SDL_GetHint(SDL_HINT_VIDEODRIVER) || (driver != "offscreen" && driver != "dummy" && driver != "evdev");
}

bool IsFullScreenKey(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN) return false;
    const SDL_Keysym& key = event.key.keysym;
    return key.sym == SDLK_F11 || (key.sym == SDLK_RETURN && (key.mod & KMOD_ALT));
}

/// Asks the surface being drawn on to keep its picture when it is shown, which a driver may refuse.
bool KeepPictureWhenShown() {
    // Through SDL, which has loaded the library, so that the game needs no more than it does already.
    const auto display = reinterpret_cast<PFNEGLGETCURRENTDISPLAYPROC>(SDL_GL_GetProcAddress("eglGetCurrentDisplay"));
    const auto surface = reinterpret_cast<PFNEGLGETCURRENTSURFACEPROC>(SDL_GL_GetProcAddress("eglGetCurrentSurface"));
    const auto set = reinterpret_cast<PFNEGLSURFACEATTRIBPROC>(SDL_GL_GetProcAddress("eglSurfaceAttrib"));
    const auto query = reinterpret_cast<PFNEGLQUERYSURFACEPROC>(SDL_GL_GetProcAddress("eglQuerySurface"));
    if (!display || !surface || !set || !query) return false;
    const EGLDisplay current = display();
    const EGLSurface drawn = surface(EGL_DRAW);
    if (current == EGL_NO_DISPLAY || drawn == EGL_NO_SURFACE) return false;
    EGLint behaviour = 0;
    return set(current, drawn, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED) &&
           query(current, drawn, EGL_SWAP_BEHAVIOR, &behaviour) && behaviour == EGL_BUFFER_PRESERVED;
}

} // namespace

Window::Window(Surface surface, int width, int height) {
    const bool shown = surface == Surface::Window;
    shown_ = shown;
    if (!shown) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        width = height = kOffscreenSize;
    }
    // The game tells fingers and the mouse apart itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Through GLX a missing driver would end the program before it could say so.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw PlatformError(std::string("there is no display to play on: ") + SDL_GetError());
    if (shown && !HasRealDisplay()) {
        Close();
        throw PlatformError("there is no display to play on");
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    // A window larger than the screen would hide the edges of every screen, where the buttons are.
    if (SDL_Rect usable{}; shown && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        width = std::min(width, usable.w);
        height = std::min(height, usable.h);
    }
    window_ = SDL_CreateWindow(Device::Current().productName.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (!context_) Fail("OpenGL ES 3 is not available");
    // Offscreen the surface is a buffer of pixels, which showing leaves as it is.
    keepsPicture_ = !shown || KeepPictureWhenShown();
    if (!shown) return;

    SDL_SetWindowMinimumSize(window_, kLeastWidth, kLeastHeight);
    SDL_GL_SetSwapInterval(1);
    // Play goes on without controllers if this fails.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

Window::~Window() { Close(); }

void Window::Fail(const std::string& what) {
    const std::string message = what + ": " + SDL_GetError();
    Close();
    throw PlatformError(message);
}

void Window::Close() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::PumpEvents() {
    SDL_PumpEvents();
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    // Offscreen, the small window only holds the context: the game keeps the size it was given.
    if (shown_) Screen::SetSize(width, height);
    SDL_GetWindowSize(window_, &width, &height);

    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (IsFullScreenKey(event)) {
            if (!event.key.repeat) ToggleFullScreen();
            continue;
        }
        HandleOwnEvent(event);
        if (auto input = TranslateEvent(event, {float(width), float(height)})) Input::Post(std::move(*input));
    }
}

void Window::HandleOwnEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: Engine::RequestQuit(); break;
    case SDL_CONTROLLERDEVICEADDED: SDL_GameControllerOpen(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED:
        SDL_GameControllerClose(SDL_GameControllerFromInstanceID(event.cdevice.which));
        break;
    case SDL_APP_WILLENTERBACKGROUND: SavePrefs(); break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SavePrefs();
        // A picture kept from before may be gone or the wrong size.
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_SHOWN || event.window.event == SDL_WINDOWEVENT_RESTORED)
            redrawRequested_ = true;
        break;
    default: break;
    }
}

void Window::ToggleFullScreen() {
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) LeaveFullScreen();
    else EnterFullScreen();
}

// Where no window manager answers the request for full screen, the window would keep its size while SDL reported the
// display's, and the picture would be cut to the window's corner. So the window is first made to cover the display
// by hand, and afterwards given back its place.
void Window::EnterFullScreen() {
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) != 0) return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::LeaveFullScreen() {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    // Full screen that the window manager chose is left to it to undo.
    if (windowed_.width <= 0) return;
    SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
}

Vec2 Window::PictureSize() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return {float(width), float(height)};
}

bool Window::IsMinimised() const { return SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED; }

void Window::Present() { SDL_GL_SwapWindow(window_); }

// Not the system's message box, which needs fonts that many systems lack and takes the press that closes it.
void Window::Tell(const std::string& message) { AddSaveNotice(message); }

} // namespace sixfold
