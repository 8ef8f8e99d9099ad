#include "engine/widgets/canvas.h"

#include "engine/core/screen.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/touch_area.h"
#include "engine/widgets/widget.h"

namespace sixfold {

float Canvas::Scale() { return std::min(Screen::Size().x / kMinWidth, Screen::Size().y / kMinHeight); }

Vec2 Canvas::Size() { return Screen::Size() / Scale(); }

Ref<Object> Canvas::ObjectAt(Vec2 screenPoint) {
    Ref<Object> topmost;
    for (const PlacedObject& placed : VisibleObjects()) {
        if (placed.placement.Contains(screenPoint) && !TouchAreasOf(*placed.object).empty()) topmost = placed.object;
    }
    return topmost;
}

Ref<Object> Canvas::ObjectOverlapping(Rect screenRect) {
    const auto overlaps = [&](Rect other) {
        return other.x < screenRect.Max().x && screenRect.x < other.Max().x && other.y < screenRect.Max().y &&
               screenRect.y < other.Max().y;
    };
    Ref<Object> topmost;
    for (const PlacedObject& placed : VisibleObjects()) {
        if (TouchAreasOf(*placed.object).empty()) continue;
        const Rect bounds = placed.placement.Bounds();
        if (overlaps(bounds) && (!placed.placement.clip || overlaps(*placed.placement.clip))) topmost = placed.object;
    }
    return topmost;
}

Rect Canvas::ScreenRect(Ref<Object> object) { return PlacementOf(object).Bounds(); }

Vec2 Canvas::ShareOf(Ref<Object> object, Vec2 screenPoint) {
    const Placement placement = PlacementOf(object);
    const Vec2 local = placement.basis.Local(screenPoint);
    const auto share = [&](int axis) { return placement.size[axis] > 0 ? local[axis] / placement.size[axis] : 0; };
    return {share(kAxisX), share(kAxisY)};
}

Vec3 Canvas::LocalPositionAt(Ref<Object> object, Vec2 screenPoint) {
    const Placement parent = PlacementOf(object->Parent());
    const Ref<Widget> widget = object->Get<Widget>();
    const Vec2 position = parent.basis.Local(screenPoint) - (widget ? widget->Origin(parent.size) : parent.size / 2);
    return {position.x, position.y, 0};
}

void Canvas::MoveTo(Ref<Object> object, Vec2 screenPoint, Vec2 offset) {
    object->SetLocalPosition(LocalPositionAt(object, screenPoint + offset * Scale()));
}

} // namespace sixfold
