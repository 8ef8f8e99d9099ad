/*
 * Converts between screen pixels and canvas units and finds which interface object lies under a
 * point or rectangle. The searches go through the freshly laid out list of visible objects, while
 * the position helpers work out the placement of a single object through its ancestors.
 */
#include "engine/widgets/canvas.h"

#include "engine/core/screen.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/touch_area.h"
#include "engine/widgets/widget.h"

namespace sixfold {
namespace {

Rect Intersection(Rect a, Rect b) {
    const Vec2 min{std::max(a.x, b.x), std::max(a.y, b.y)};
    const Vec2 max{std::min(a.Max().x, b.Max().x), std::min(a.Max().y, b.Max().y)};
    // Rectangles that do not meet give a size of 0, never a negative one.
    return {min.x, min.y, std::max(max.x - min.x, 0.0F), std::max(max.y - min.y, 0.0F)};
}

/// Rectangles that only touch do not overlap.
bool Overlaps(Rect a, Rect b) { return a.x < b.Max().x && b.x < a.Max().x && a.y < b.Max().y && b.y < a.Max().y; }

} // namespace

// The tighter direction decides: a screen of 1920 by 1080 gives min(2, 1.5) = 1.5, and so a canvas
// of 1280 by 720.
float Canvas::Scale() { return std::min(Screen::Size().x / kMinWidth, Screen::Size().y / kMinHeight); }

Vec2 Canvas::Size() { return Screen::Size() / Scale(); }

Ref<Object> Canvas::ObjectAt(Vec2 screenPoint) {
    Ref<Object> topmost;
    for (const PlacedObject& placed : VisibleObjects()) {
        // The list runs from back to front, so the last match is the topmost and the loop must not
        // stop at the first.
        if (placed.placement.Contains(screenPoint) && !TouchAreasOf(*placed.object).empty()) topmost = placed.object;
    }
    return topmost;
}

Ref<Object> Canvas::ObjectOverlapping(Rect screenRect) {
    Ref<Object> topmost;
    for (const PlacedObject& placed : VisibleObjects()) {
        if (TouchAreasOf(*placed.object).empty()) continue;
        const Rect bounds = placed.placement.Bounds();
        const Rect shown = placed.placement.clip ? Intersection(bounds, *placed.placement.clip) : bounds;
        if (Overlaps(shown, screenRect)) topmost = placed.object;
    }
    return topmost;
}

Rect Canvas::ScreenRect(Ref<Object> object) { return PlacementOf(object).Bounds(); }

Vec2 Canvas::ShareOf(Ref<Object> object, Vec2 screenPoint) {
    const Placement placement = PlacementOf(object);
    const Vec2 local = placement.basis.Local(screenPoint);
    // An axis without extent gives 0 instead of a division by zero. Points outside the object give
    // shares below 0 or above 1.
    const auto share = [&](int axis) { return placement.size[axis] > 0 ? local[axis] / placement.size[axis] : 0; };
    return {share(kAxisX), share(kAxisY)};
}

Vec3 Canvas::LocalPositionAt(Ref<Object> object, Vec2 screenPoint) {
    const Placement parent = PlacementOf(object->Parent());
    const Ref<Widget> widget = object->Get<Widget>();
    // Mirrors how layout places an object: positions count from the widget's origin in its parent,
    // or from the parent's centre without a widget.
    const Vec2 position = parent.basis.Local(screenPoint) - (widget ? widget->Origin(parent.size) : parent.size / 2);
    return {position.x, position.y, 0};
}

void Canvas::MoveTo(Ref<Object> object, Vec2 screenPoint, Vec2 offset) {
    object->SetLocalPosition(LocalPositionAt(object, screenPoint + offset * Scale()));
}

} // namespace sixfold
