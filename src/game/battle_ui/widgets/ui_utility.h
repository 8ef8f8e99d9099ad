#pragma once

#include "engine/widgets/canvas.h"

namespace sixfold {

/// What lies on the interface at a screen point. The canvas has no camera or layer to choose.
struct UIUtility {
    static bool IsCursorOnUI(Vec2 point) { return Canvas::IsOverInterface(point); }
    /// The object whose touch area is topmost there, or null.
    static Ref<Object> returnColliderUnderCursor(Vec2 point) { return Canvas::ObjectAt(point); }
};

} // namespace sixfold
