/*
 * Runs the game loop and owns the window, renderer, audio and engine behind it. Each turn pumps
 * events, steps the engine, lets the pacer decide from the prepared frame how much to draw, shows
 * the result, and then rests as long as the pacer allows. Offscreen use goes through the same
 * stepping and drawing, but opens the window and renderer only when something is first drawn.
 */
#include "engine/platform/application.h"

#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>
#include <utility>

#include "engine/animation/clip_driver.h"
#include "engine/audio/audio_device.h"
#include "engine/core/clock.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/platform/window.h"
#include "engine/prefs/prefs.h"
#include "engine/render/device/renderer.h"
#include "engine/render/particle_system.h"

namespace sixfold {
namespace {

using WallClock = std::chrono::steady_clock;

// Whole microseconds, so 16666, which lets the loop reach a hair over 60 frames a second.
constexpr std::chrono::microseconds kShortestFrame{1'000'000 / 60};
constexpr std::chrono::milliseconds kMinimisedNap{100};
/// After a stall the game slows down rather than jumps.
constexpr float kLongestStep = 0.1F;

/// A burst of sparks or smoke plays once and must be seen whole; a looping flame may idle.
bool AnyEffectPlayingOnce() {
    return std::ranges::any_of(ParticleSystem::Running(),
                               [](const ParticleSystem* effect) { return !effect->loop && effect->IsPlaying(); });
}

} // namespace

double ProcessorSeconds() {
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

Application::Application(ApplicationSettings settings) : settings_(std::move(settings)) {
    // Set first, so that the size is already in place while the engine is being built.
    Screen::SetSize(settings_.width, settings_.height);
    engine_ = std::make_unique<Engine>(settings_.engine);
    if (settings_.surface != Surface::Window) return;
    OpenSurface();
    audio_ = std::make_unique<AudioDevice>();
}

// Defined here, where the window, renderer and audio types are complete, as their owning pointers
// require. Members go in reverse order: the engine first, while audio and renderer still exist,
// and the window last.
Application::~Application() = default;

void Application::OpenSurface() {
    window_ = std::make_unique<Window>(settings_.surface, settings_.width, settings_.height);
    renderer_ = std::make_unique<Renderer>();
}

void Application::Resize(int width, int height) {
    settings_.width = width;
    settings_.height = height;
    Screen::SetSize(width, height);
}

void Application::Step(float realSeconds) { engine_->Step(realSeconds); }

void Application::Draw() {
    if (!renderer_) OpenSurface();
    renderer_->DrawFrame();
    Renderer::WaitUntilDrawn();
}

Image Application::Capture() {
    Draw();
    return renderer_->ReadFrame();
}

void Application::SaveScreenshot(const std::string& path) {
    Image image = Capture();
    // The surface borrows the pixels of `image` rather than copying them, so `image` is declared
    // first and outlives it. A row takes 4 bytes a pixel, 5120 for a width of 1280.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height, 32, image.width * 4,
                                           SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0)
        throw PlatformError("cannot write " + path + ": " + SDL_GetError());
}

FramePacer::Decision Application::DrawChanges(bool redraw) {
    if (!renderer_) OpenSurface();
    const Renderer::Prints prints = renderer_->Prepare();
    // The size of the screen is compared with the one noted earlier, so a resize leads to a redraw
    // without the caller asking for it.
    const FramePacer::Decision decision = pacer_.Decide({
        .places = prints.places,
        .looks = prints.looks,
        .interface = prints.interface,
        .busy = ClipDriver::AnyInMotion() || AnyEffectPlayingOnce(),
        .input = !Input::Events().empty(),
        .redraw = redraw || std::exchange(drawnSize_, Screen::Size()) != Screen::Size(),
        .paused = Clock::TimeScale() == 0,
        .now = Clock::RealTime(),
    });
    if (decision.Any()) renderer_->DrawPrepared(decision.world);
    return decision;
}

int Application::WorldsDrawn() const { return renderer_ ? renderer_->WorldsDrawn() : 0; }

std::optional<Rect> Application::LastWorldPart() const {
    const std::optional<PixelBox> part = renderer_ ? renderer_->LastWorldPart() : std::nullopt;
    return part ? std::optional(part->ToRect()) : std::nullopt;
}

Image Application::Picture() const { return renderer_->ReadFrame(); }

Image Application::WindowPicture() const {
    const Vec2 size = window_->PictureSize();
    return RenderTarget::ReadWindow(RoundToInt(size.x), RoundToInt(size.y));
}

std::optional<Rect> Application::LastWindowPart() const {
    const std::optional<PixelBox> part = renderer_ ? renderer_->LastWindowPart() : std::nullopt;
    return part ? std::optional(part->ToRect()) : std::nullopt;
}

void Application::Run() {
    for (;;) {
        RunWhile([] { return true; });
        // Saved here, while the game can still say that it failed. It then goes on until the player has read why and
        // quits again, which ends it whether that save fails or not; a quit after more play waits again.
        if (!SavePrefsBeforeQuit()) return;
        // Without this the quit request would still stand, and `RunWhile` would return before its
        // first frame.
        Engine::WithdrawQuit();
    }
}

void Application::RunWhile(const std::function<bool()>& goOn) {
    if (!window_) OpenSurface();
    WallClock::time_point lastFrame = WallClock::now();
    WallClock::time_point restUntil = lastFrame;
    while (!Engine::IsQuitRequested()) {
        // Comes before the test for rest, which has to see input that has just arrived.
        window_->PumpEvents();
        const WallClock::time_point now = WallClock::now();
        // At rest the game only looks out for the player as often as it would draw, and answers at once.
        if (now < restUntil && !Input::HasPendingEvents() && !window_->RedrawRequested()) {
            // Sleeps in slices of one frame at most, so a rest of 100 ms is broken about every 17
            // ms to look for input.
            std::this_thread::sleep_until(std::min(now + kShortestFrame, restUntil));
            continue;
        }
        // `lastFrame` stands still during a rest, so the next step covers all of it: after 50 ms
        // of rest the game advances 0.05 s. It does move on while minimised, so that time is
        // dropped and the game stands still.
        const std::chrono::duration<float> elapsed = now - std::exchange(lastFrame, now);
        if (window_->IsMinimised()) {
            std::this_thread::sleep_for(kMinimisedNap);
            continue;
        }
        Step(std::min(elapsed.count(), kLongestStep));
        // Read after the step, so the cost given to the pacer is that of drawing and showing
        // alone. It is processor time, in which sleeping does not count.
        const double busyBefore = ProcessorSeconds();
        const FramePacer::Decision decision = DrawChanges(window_->TakeRedrawRequest());
        if (decision.Any()) {
            renderer_->CopyFrameToWindow(window_->KeepsPicture());
            // Shown, the picture is done: a software rasteriser has drawn it all by now.
            window_->Present();
        }
        // Frames that drew only the interface, or nothing, are left out of the cost.
        if (decision.world) pacer_.TakeCost(ProcessorSeconds() - busyBefore);
        if (!goOn()) return;
        // Counted from the start of the frame, so the work just done is part of the rest. A rest
        // of 0 leaves the next turn free to run at once.
        restUntil = now + std::chrono::duration_cast<WallClock::duration>(std::chrono::duration<double>(pacer_.Rest()));
        // Returns immediately when the frame has already taken longer than this.
        std::this_thread::sleep_until(now + kShortestFrame);
    }
}

} // namespace sixfold
