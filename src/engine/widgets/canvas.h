#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace sixfold {

/// The surface that the interface is laid out on: at least 960 by 720 units, grown in one direction to the shape of
/// the screen. Screen points are pixels from the lower left corner.
class Canvas {
public:
    static constexpr float kMinWidth = 960;
    static constexpr float kMinHeight = 720;

    static Vec2 Size();
    /// Screen pixels in one canvas unit.
    static float Scale();

    /// True where a visible touch area, even a disabled control, keeps a press from the board.
    static bool IsOverInterface(Vec2 screenPoint) { return bool(ObjectAt(screenPoint)); }
    /// The topmost visible object with a touch area at that point, or null. This walks the whole interface:
    /// what asks about the pointer in every frame uses `Cursor::HoveredObject`.
    static Ref<Object> ObjectAt(Vec2 screenPoint);
    /// The topmost visible object whose touch area, even a disabled control's, overlaps the rectangle of screen
    /// pixels, or null.
    static Ref<Object> ObjectOverlapping(Rect screenRect);

    /// The pixels that an interface object covers. Use this in place of `Object::Position`, which knows no anchors.
    static Rect ScreenRect(Ref<Object> object);
    /// A screen point as a share of the object's rectangle: (0, 0) is its lower left corner, (1, 1) its upper right.
    static Vec2 ShareOf(Ref<Object> object, Vec2 screenPoint);
    /// The local position that would put the object's pivot on a screen point.
    static Vec3 LocalPositionAt(Ref<Object> object, Vec2 screenPoint);
    /// Puts the object's pivot on a screen point, plus an offset in canvas units. With a camera's screen point this
    /// pins a widget to something in the world.
    static void MoveTo(Ref<Object> object, Vec2 screenPoint, Vec2 offset = {});
};

} // namespace sixfold
