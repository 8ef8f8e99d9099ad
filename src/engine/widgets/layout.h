#pragma once

#include <optional>
#include <vector>

#include "engine/widgets/canvas.h"

namespace sixfold {

class Widget;

/// A flat coordinate system: two axes and an origin.
struct Basis {
    Vec2 x{1, 0};
    Vec2 y{0, 1};
    Vec2 origin;

    Vec2 Direction(Vec2 local) const { return x * local.x + y * local.y; }
    Vec2 Point(Vec2 local) const { return origin + Direction(local); }
    /// Undoes `Point`; zero when the axes have collapsed.
    Vec2 Local(Vec2 point) const;
    /// The signed area of a unit square.
    float Area() const { return x.x * y.y - x.y * y.x; }
    bool IsCollapsed() const;
};

/// Where an interface object lies on the screen and what it inherits from its ancestors.
struct Placement {
    /// From canvas units, measured from the rectangle's lower left corner, to screen pixels.
    Basis basis;
    Vec2 size;
    float alpha = 1;
    float shade = 1;
    int depth = 0;
    std::optional<Rect> clip;

    Rect Bounds() const;
    bool Contains(Vec2 screenPoint) const;
};

/// Below this alpha a widget is neither drawn nor touched.
inline constexpr float kInvisibleAlpha = 0.01F;

/// Active, and not faded out by its own widget or an ancestor's.
bool IsObjectShown(const Object& object);

/// The shift that brings a rectangle back onto the screen.
Vec2 ShiftOntoScreen(Rect rect);

/// A null object stands for the screen.
Placement PlacementOf(Ref<Object> object);

struct PlacedObject {
    Object* object;
    /// Null for an object that has none.
    Widget* widget;
    Placement placement;
};

/// Lays out the whole interface and lists what is visible of it from back to front.
std::vector<PlacedObject> VisibleObjects();

} // namespace sixfold
