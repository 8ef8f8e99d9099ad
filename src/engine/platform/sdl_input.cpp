/*
 * Turns one SDL event at a time into at most one of the game's input events. `Window::PumpEvents`
 * passes on each event that it has not used up for full screen, and posts what comes back.
 * `TranslateEvent` chooses by type and leaves the details to the helpers, where a key, button or
 * axis that is not in their tables gives an empty result and so is dropped. Positions are scaled
 * by `Screen::Size`, which is why the pump updates the size of a shown window before it polls.
 */
#include "engine/platform/sdl_input.h"

#include <SDL.h>

#include <climits>
#include <map>

#include "engine/core/screen.h"

namespace sixfold {
namespace {

// Empty when the table lacks the key. The mouse and pad callers name `From` as int, because their
// event fields are of a narrower type and the compiler could not settle on one type for table and
// key.
template <class From, class To> std::optional<To> LookUp(const std::map<From, To>& table, From key) {
    const auto found = table.find(key);
    return found == table.end() ? std::nullopt : std::optional(found->second);
}

// Goes by the symbol that the keyboard layout gives, not by where the key sits. Runs of keys are
// worked out by counting, and the rest are looked up.
std::optional<Key> KeyOf(const SDL_Keysym& symbol) {
    // Relies on `Key` holding A to Z, the digits and F1 to F12 each in an unbroken run, in SDL's
    // order: SDLK_c is 2 past SDLK_a, so it becomes the key 2 past `Key::A`. A new key put inside
    // a run would shift those after it.
    const auto after = [](Key first, int steps) { return static_cast<Key>(static_cast<int>(first) + steps); };
    if (symbol.sym >= SDLK_a && symbol.sym <= SDLK_z) return after(Key::A, symbol.sym - SDLK_a);
    if (symbol.sym >= SDLK_0 && symbol.sym <= SDLK_9) return after(Key::Digit0, symbol.sym - SDLK_0);
    if (symbol.sym >= SDLK_F1 && symbol.sym <= SDLK_F12) return after(Key::F1, symbol.sym - SDLK_F1);
    // Left and right modifiers become one key, and so do Return and the keypad's Enter, so later
    // code cannot tell them apart. SDLK_AC_BACK is the back button of Android, which here does
    // what Escape does.
    static const std::map<SDL_Keycode, Key> keys{{SDLK_ESCAPE, Key::Escape},
                                                 {SDLK_AC_BACK, Key::Escape},
                                                 {SDLK_RETURN, Key::Return},
                                                 {SDLK_KP_ENTER, Key::Return},
                                                 {SDLK_SPACE, Key::Space},
                                                 {SDLK_TAB, Key::Tab},
                                                 {SDLK_BACKSPACE, Key::Backspace},
                                                 {SDLK_DELETE, Key::Delete},
                                                 {SDLK_HOME, Key::Home},
                                                 {SDLK_END, Key::End},
                                                 {SDLK_PAGEUP, Key::PageUp},
                                                 {SDLK_PAGEDOWN, Key::PageDown},
                                                 {SDLK_LEFT, Key::Left},
                                                 {SDLK_RIGHT, Key::Right},
                                                 {SDLK_UP, Key::Up},
                                                 {SDLK_DOWN, Key::Down},
                                                 {SDLK_LSHIFT, Key::Shift},
                                                 {SDLK_RSHIFT, Key::Shift},
                                                 {SDLK_LCTRL, Key::Control},
                                                 {SDLK_RCTRL, Key::Control},
                                                 {SDLK_LALT, Key::Alt},
                                                 {SDLK_RALT, Key::Alt},
                                                 {SDLK_MINUS, Key::Minus},
                                                 {SDLK_KP_MINUS, Key::Minus},
                                                 {SDLK_EQUALS, Key::Equals},
                                                 {SDLK_KP_PLUS, Key::Equals},
                                                 {SDLK_COMMA, Key::Comma},
                                                 {SDLK_PERIOD, Key::Period}};
    return LookUp(keys, symbol.sym);
}

// Presses and releases arrive in the same struct, and only `state` tells them apart. Other
// buttons, such as the side ones, are dropped.
std::optional<InputEvent> TranslateMouseButton(const SDL_MouseButtonEvent& event) {
    static const std::map<int, MouseButton> buttons{{SDL_BUTTON_LEFT, MouseButton::Left},
                                                    {SDL_BUTTON_RIGHT, MouseButton::Right},
                                                    {SDL_BUTTON_MIDDLE, MouseButton::Middle}};
    const auto button = LookUp<int>(buttons, event.button);
    if (!button) return std::nullopt;
    return MouseButtonEvent{*button, event.state == SDL_PRESSED};
}

// The directional pad arrives as four buttons, not as axes. A button without an entry, such as the
// guide button, is dropped.
std::optional<InputEvent> TranslatePadButton(const SDL_ControllerButtonEvent& event) {
    static const std::map<int, PadButton> buttons{{SDL_CONTROLLER_BUTTON_A, PadButton::A},
                                                  {SDL_CONTROLLER_BUTTON_B, PadButton::B},
                                                  {SDL_CONTROLLER_BUTTON_X, PadButton::X},
                                                  {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
                                                  {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
                                                  {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
                                                  {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadButton::LeftStick},
                                                  {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadButton::RightStick},
                                                  {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
                                                  {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
                                                  {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::Up},
                                                  {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::Down},
                                                  {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::Left},
                                                  {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::Right}};
    const auto button = LookUp<int>(buttons, event.button);
    if (!button) return std::nullopt;
    return PadButtonEvent{*button, event.state == SDL_PRESSED};
}

std::optional<InputEvent> TranslatePadAxis(const SDL_ControllerAxisEvent& event) {
    static const std::map<int, PadAxis> axes{{SDL_CONTROLLER_AXIS_LEFTX, PadAxis::LeftX},
                                             {SDL_CONTROLLER_AXIS_LEFTY, PadAxis::LeftY},
                                             {SDL_CONTROLLER_AXIS_RIGHTX, PadAxis::RightX},
                                             {SDL_CONTROLLER_AXIS_RIGHTY, PadAxis::RightY},
                                             {SDL_CONTROLLER_AXIS_TRIGGERLEFT, PadAxis::LeftTrigger},
                                             {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, PadAxis::RightTrigger}};
    const auto axis = LookUp<int>(axes, event.axis);
    if (!axis) return std::nullopt;
    // The raw range is lopsided, -32768 to 32767, so a stick pushed fully one way would come to
    // about -1.00003 without the clamp.
    const float value = Clamp(float(event.value) / SDL_JOYSTICK_AXIS_MAX, -1.0F, 1.0F);
    // SDL counts a stick pulled down as positive. The flip makes up positive, as in `ScreenPoint`;
    // since it follows the clamp, a raw -32768 on a Y axis gives exactly 1.
    return PadAxisEvent{*axis, axis == PadAxis::LeftY || axis == PadAxis::RightY ? -value : value};
}

/// From fractions of the window, measured from its top left.
Vec2 ScreenPoint(float x, float y) { return Vec2{x, 1 - y} * Screen::Size(); }

// SDL's finger ids are 64 bits wide. The mask keeps the low 31, so the number fits an int and is
// never negative, and one finger keeps its number from down through move to up. The position needs
// no window size, as SDL already gives touches as fractions.
FingerEvent TranslateFinger(const SDL_TouchFingerEvent& event, FingerEvent::Change change) {
    return {change, static_cast<int>(event.fingerId & INT_MAX), ScreenPoint(event.x, event.y)};
}

} // namespace

std::optional<InputEvent> TranslateEvent(const SDL_Event& event, Vec2 windowSize) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // SDL repeats SDL_KEYDOWN while a key is held, and each repeat comes out as another press,
        // since `repeat` is not looked at here.
        if (const auto key = KeyOf(event.key.keysym)) return KeyEvent{*key, event.type == SDL_KEYDOWN};
        return std::nullopt;
    case SDL_TEXTINPUT: return TextEvent{event.text.text};
    case SDL_MOUSEMOTION:
        // The mouse position is a whole unit, and the half aims at its middle: in a window 100
        // wide, 0 becomes 0.005 and 99 becomes 0.995. Dividing by the window's size in the same
        // units keeps the point right on a dense display, where the drawable has more pixels.
        return MouseMoveEvent{
            ScreenPoint((float(event.motion.x) + 0.5F) / windowSize.x, (float(event.motion.y) + 0.5F) / windowSize.y)};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return TranslateMouseButton(event.button);
    // The precise value keeps the fractions of a step that smooth wheels and touchpads send.
    case SDL_MOUSEWHEEL: return WheelEvent{event.wheel.preciseY};
    case SDL_FINGERDOWN: return TranslateFinger(event.tfinger, FingerEvent::Change::Down);
    case SDL_FINGERMOTION: return TranslateFinger(event.tfinger, FingerEvent::Change::Move);
    case SDL_FINGERUP: return TranslateFinger(event.tfinger, FingerEvent::Change::Up);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: return TranslatePadButton(event.cbutton);
    case SDL_CONTROLLERAXISMOTION: return TranslatePadAxis(event.caxis);
    // A pad that is gone can send no more releases, so what was held on it would otherwise stay
    // down.
    case SDL_CONTROLLERDEVICEREMOVED: return ReleaseAllEvent{};
    case SDL_WINDOWEVENT:
        // What is let go while another window has the focus may not be reported here, so
        // everything is released at once.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return ReleaseAllEvent{};
        return std::nullopt;
    default: return std::nullopt;
    }
}

} // namespace sixfold
