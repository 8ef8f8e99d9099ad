#pragma once

#include "engine/core/math.h"

#include <string>
#include <variant>

namespace sixfold {

// clang-format off
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Escape, Return, Space, Tab, Backspace, Delete, Home, End, PageUp, PageDown, Left, Right, Up, Down,
    Shift, Control, Alt, Minus, Equals, Comma, Period
};
// clang-format on
enum class MouseButton { Left, Right, Middle };
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    Up,
    Down,
    Left,
    Right
};
/// Sticks run from -1 to 1 with right and up positive; triggers from 0 to 1.
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

// What the platform reports. Positions are screen points: pixels from the lower left corner.
struct KeyEvent {
    Key key = Key::A;
    bool down = false; ///< Sent again while the key repeats.
};
struct TextEvent {
    std::string text; ///< UTF-8.
};
struct MouseMoveEvent {
    Vec2 position;
};
struct MouseButtonEvent {
    MouseButton button = MouseButton::Left;
    bool down = false;
};
struct WheelEvent {
    float notches = 0; ///< Positive away from the player.
};
struct FingerEvent {
    enum class Change { Down, Move, Up };
    Change change = Change::Down;
    int finger = 0;
    Vec2 position;
};
struct PadButtonEvent {
    PadButton button = PadButton::A;
    bool down = false;
};
struct PadAxisEvent {
    PadAxis axis = PadAxis::LeftX;
    float value = 0;
};
/// Focus was lost or a controller unplugged: whatever is held is let go.
struct ReleaseAllEvent {};

using InputEvent = std::variant<KeyEvent, TextEvent, MouseMoveEvent, MouseButtonEvent, WheelEvent, FingerEvent,
                                PadButtonEvent, PadAxisEvent, ReleaseAllEvent>;

} // namespace sixfold
