#pragma once

#include "engine/input/input_event.h"

#include <string_view>
#include <vector>

namespace sixfold {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    /// The finger that the mouse acts as while its left button is down.
    static constexpr int kMouseFinger = -1;

    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 delta; ///< Since the last frame.
};

/// A key or button in this frame.
struct ButtonState {
    bool held = false;
    bool pressed = false;  ///< Went down in this frame.
    bool released = false; ///< Came up in this frame.
};

/// The name of a button or axis that the code asks for. Each is declared at namespace scope, so that the content check
/// can find every one of them bound before anyone presses it.
class InputName {
public:
    explicit InputName(std::string_view name);
    std::string_view Text() const { return name_; }
    /// Every name declared, in no particular order.
    static const std::vector<std::string_view>& All();

private:
    std::string_view name_;
};

/// The state of all input in this frame, derived from the events posted before it.
class Input {
public:
    /// Takes effect in the next frame. A press and its release never fall into the same frame.
    static void Post(InputEvent event);
    static bool HasPendingEvents();
    /// The events that this frame took in, for text fields and other layers that want them raw.
    static const std::vector<InputEvent>& Events();

    static const std::vector<Touch>& Touches();
    static Vec2 MousePosition();
    static Vec2 MouseDelta();
    static float Wheel();

    static ButtonState Of(Key key);
    static ButtonState Of(MouseButton button);
    static ButtonState Of(PadButton button);
    static float Of(PadAxis axis);
    /// Any key, button or finger went down in this frame.
    static bool AnyPressed();

    /// The named buttons and axes, bound by the content's `input` entries. An unknown name is a fault.
    static ButtonState Button(const InputName& name) { return Button(name.Text()); }
    static float Axis(const InputName& name) { return Axis(name.Text()); }
    /// The same for a name that the content gives, which its component checks with `IsBound`.
    static ButtonState Button(std::string_view name);
    static float Axis(std::string_view name);
    static bool IsBound(std::string_view name);

    /// While a text field has the keyboard, keys read as idle, named or not; `Events` still has them.
    static void SetTyping(bool typing);
    static bool IsTyping();
};

} // namespace sixfold
