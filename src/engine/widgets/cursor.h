#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"

namespace sixfold {

/// The pointer as the interface sees it, whichever of mouse, finger and controller moved it last.
class Cursor {
public:
    static Vec2 ScreenPoint();
    /// The object whose touch area is under the pointer, or null.
    static Ref<Object> HoveredObject();
    /// It went down in this frame.
    static bool WasPressed();
    static bool WasReleased();
    static bool IsHeld();
    /// False until something has moved it, and after a finger has lifted.
    static bool IsPresent();
    static bool IsMovedByPad();
    /// This frame's turn of the wheel, or of what a controller has in its place.
    static float ScrollNotches();
    /// Raised when a press goes down where there is no control, before it is taken: a screen still on its way in
    /// can arrive at once, and the press then finds what is there.
    static Event<>& PressOverNothing();

    /// Carries a picture with the pointer until `ClearIcon` or the end of the scene.
    static void SetIcon(std::string spriteName, Color color = kWhite);
    static void ClearIcon() { SetIcon({}); }
    static const std::string& Icon();
};

/// While one is enabled, a controller's left stick moves the pointer and its right stick scrolls.
class VirtualCursor final : public Component {
public:
    static void Describe(Schema<VirtualCursor>& schema);

    Vec2 ScreenPoint() const { return Cursor::ScreenPoint(); }

    /// Canvas units a second at full tilt.
    float speed = 700;
    /// Whether the A button presses what is under the pointer. Off where a screen handles that button itself.
    bool clicks = true;

private:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace sixfold
