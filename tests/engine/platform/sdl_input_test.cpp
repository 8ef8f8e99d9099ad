/*
 * Feeds hand-built SDL events through TranslateEvent and checks the engine events that come out.
 * The Translated helper passes a window half the screen's size, so one window unit covers two
 * pixels.
 */
#include "engine/platform/sdl_input.h"

#include "engine/core/screen.h"

#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

namespace sixfold {
namespace {

template <class Wanted> Wanted Translated(const SDL_Event& event) {
    // Both steps throw on a mismatch: value() when the event translates to nothing, std::get when
    // it becomes another kind.
    return std::get<Wanted>(TranslateEvent(event, Screen::Size() / 2).value());
}

TEST(SdlInput, PointsBecomePixelsFromTheLowerLeftOnADenseDisplay) {
    const Vec2 mouse = Translated<MouseMoveEvent>({.motion = {.type = SDL_MOUSEMOTION, .x = 100, .y = 10}}).position;
    // Window column 100 covers two pixels whose shared middle is (100 + 0.5) * 2 = 201; likewise
    // row 10 gives 21, taken from the top.
    EXPECT_NEAR(mouse.x, 201, 0.01F);
    EXPECT_NEAR(mouse.y, Screen::Size().y - 21, 0.01F);
    const auto finger = Translated<FingerEvent>({.tfinger = {.type = SDL_FINGERUP, .fingerId = -1, .x = 0.5F, .y = 1}});
    EXPECT_EQ(finger.position, (Vec2{Screen::Size().x / 2, 0}));
    EXPECT_GE(finger.finger, 0) << "a negative finger would pass for the mouse";
}

TEST(SdlInput, KeysMapToTheEndsOfTheirRuns) {
    const std::pair<SDL_Keycode, Key> cases[] = {
        {SDLK_z, Key::Z}, {SDLK_9, Key::Digit9}, {SDLK_F12, Key::F12}, {SDLK_AC_BACK, Key::Escape}};
    for (const auto& [code, key] : cases)
        EXPECT_EQ(Translated<KeyEvent>({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = code}}}).key, key);
    EXPECT_FALSE(TranslateEvent({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_CAPSLOCK}}}, Screen::Size()));
}

TEST(SdlInput, AStickPushedUpIsPositiveAndAnUnpluggedControllerLetsGo) {
    // SDL counts a stick's y downwards and runs from -32768 to 32767, so the value must be flipped
    // and still end at exactly 1.
    const SDL_Event up{.caxis = {.type = SDL_CONTROLLERAXISMOTION, .axis = SDL_CONTROLLER_AXIS_LEFTY, .value = -32768}};
    EXPECT_EQ(Translated<PadAxisEvent>(up).value, 1);
    EXPECT_NO_THROW(Translated<ReleaseAllEvent>({.type = SDL_CONTROLLERDEVICEREMOVED}));
}

} // namespace
} // namespace sixfold
