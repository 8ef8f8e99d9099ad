/*
 * Works out where each interface object lies on the screen, from the roots down. `Place` derives a
 * child's placement from its parent's, and two routes use it: `VisibleObjects` collects the whole
 * tree for painting and hit tests, and `PlacementOf` climbs the ancestors of one object. Both
 * arrange a parent's children before placing them, because arrangements and scroll lists may move
 * them.
 */
#include "engine/widgets/layout.h"

#include "engine/core/screen.h"
#include "engine/widgets/arrangement.h"
#include "engine/widgets/scroll_list.h"

namespace sixfold {
namespace {

Rect Intersection(Rect a, Rect b) {
    const Vec2 min{std::max(a.x, b.x), std::max(a.y, b.y)};
    const Vec2 max{std::min(a.Max().x, b.Max().x), std::min(a.Max().y, b.Max().y)};
    return {min.x, min.y, std::max(max.x - min.x, 0.0F), std::max(max.y - min.y, 0.0F)};
}

void KeepOnScreen(Placement& placement) {
    const Rect bounds = placement.Bounds();
    // Both axes shrink by the same factor, which keeps the proportions: bounds 1250 wide on a
    // screen of 1000 give 0.8. The shift is measured afterwards, from the smaller bounds.
    const float shrink = std::min({1.0F, Screen::Size().x / bounds.width, Screen::Size().y / bounds.height});
    placement.basis.x *= shrink;
    placement.basis.y *= shrink;
    placement.basis.origin += ShiftOntoScreen(placement.Bounds());
}

Placement Place(const Placement& parent, const Object& object, const Widget* widget) {
    // Starting from a copy passes on alpha, shade, depth and clip. An object without a widget also
    // keeps the parent's size and is centred in it.
    Placement placement = parent;
    Vec2 origin = parent.size / 2;
    Vec2 pivot{0.5F, 0.5F};
    if (widget) {
        placement.size = widget->SizeWithin(parent.size);
        placement.alpha *= widget->alpha;
        placement.shade *= widget->shade;
        placement.depth += widget->depth;
        origin = widget->Origin(parent.size);
        pivot = widget->Pivot();
    }

    // The interface is flat: of a turn in space it shows what a viewer far in front would see.
    const Pose& pose = object.LocalPose();
    const Vec3 right = pose.rotation * kRight * pose.scale.x;
    const Vec3 up = pose.rotation * kUp * pose.scale.y;
    Basis& basis = placement.basis;
    basis.x = parent.basis.Direction({right.x, right.y});
    basis.y = parent.basis.Direction({up.x, up.y});
    // The pivot is placed first, then the origin steps back to the lower left corner: a 100 by 40
    // widget with a central pivot at (300, 200), unscaled, starts at (250, 180).
    basis.origin =
        parent.basis.Point(origin + Vec2{pose.position.x, pose.position.y}) - basis.Direction(placement.size * pivot);

    if (widget && widget->keepOnScreen) KeepOnScreen(placement);
    if (const auto* panel = dynamic_cast<const Panel*>(widget); panel && panel->clip) {
        // Nested clips only ever narrow; without an inherited one the panel's own bounds are used.
        placement.clip = Intersection(placement.Bounds(), parent.clip.value_or(placement.Bounds()));
    }
    return placement;
}

void ArrangeChildren(const Object& object) {
    if (const Ref<Arrangement> arrangement = object.Get<Arrangement>(); arrangement && arrangement->IsEnabled()) {
        arrangement->Reposition();
    }
    if (const Ref<ScrollList> list = object.Get<ScrollList>()) list->Settle();
}

void Collect(Object& object, const Placement& parent, std::vector<PlacedObject>& visible) {
    Widget* widget = object.Get<Widget>().Get();
    // Leaving here or at a collapsed basis drops the whole subtree, so hidden branches are not
    // arranged either.
    if (widget && parent.alpha * widget->alpha < kInvisibleAlpha) return;
    const Placement placement = Place(parent, object, widget);
    if (placement.basis.IsCollapsed()) return;
    // A parent is listed before its children, which puts them in front of it at equal depth.
    visible.push_back({&object, widget, placement});
    if (object.Children().empty()) return;

    ArrangeChildren(object);
    for (const Ref<Object> child : object.Children()) {
        if (child->IsActiveSelf()) Collect(*child, placement, visible);
    }
}

} // namespace

bool Basis::IsCollapsed() const {
    constexpr float kLeastArea = 1e-6F;
    return std::abs(Area()) < kLeastArea;
}

Vec2 Basis::Local(Vec2 point) const {
    if (IsCollapsed()) return {};
    const Vec2 offset = point - origin;
    // Inverts the two axes by their determinant: with axes (2, 0) and (0, 4), an offset of (6, 8)
    // becomes (24, 16) / 8 = (3, 2).
    return Vec2{offset.x * y.y - offset.y * y.x, offset.y * x.x - offset.x * x.y} / Area();
}

Rect Placement::Bounds() const {
    const Vec2 across = basis.x * size.x;
    const Vec2 up = basis.y * size.y;
    // The upright box around a turned rectangle: 100 by 40 after a quarter turn covers 40 by 100.
    const Vec2 extent{std::abs(across.x) + std::abs(up.x), std::abs(across.y) + std::abs(up.y)};
    const Vec2 corner = basis.Point(size / 2) - extent / 2;
    return {corner.x, corner.y, extent.x, extent.y};
}

bool Placement::Contains(Vec2 screenPoint) const {
    if (basis.IsCollapsed() || (clip && !clip->Contains(screenPoint))) return false;
    return Rect{0, 0, size.x, size.y}.Contains(basis.Local(screenPoint));
}

// Uses the same alpha product as `Collect` but needs no layout; clipping and collapsed scales do
// not count here.
bool IsObjectShown(const Object& object) {
    float alpha = 1;
    for (const Object* at = &object; at; at = at->Parent().Get()) {
        if (const Ref<Widget> widget = at->Get<Widget>()) alpha *= widget->alpha;
    }
    return object.IsActive() && alpha >= kInvisibleAlpha;
}

Vec2 ShiftOntoScreen(Rect rect) {
    Vec2 shift;
    for (const int axis : {kAxisX, kAxisY}) {
        // Takes the smallest shift within the allowed range: a span from -30 to 70 moves by 30,
        // and one already on the screen by 0.
        shift[axis] = Clamp(0.0F, -rect.Min()[axis], Screen::Size()[axis] - rect.Max()[axis]);
    }
    return shift;
}

Placement PlacementOf(Ref<Object> object) {
    // The recursion ends here, with a basis that turns canvas units into pixels from the lower
    // left corner.
    if (!object) return {.basis = {.x = {Canvas::Scale(), 0}, .y = {0, Canvas::Scale()}}, .size = Canvas::Size()};
    const Placement parent = PlacementOf(object->Parent());
    if (object->Parent()) ArrangeChildren(*object->Parent());
    return Place(parent, *object, object->Get<Widget>().Get());
}

std::vector<PlacedObject> VisibleObjects() {
    std::vector<PlacedObject> visible;
    for (const Ref<Panel> root : Panel::Roots()) Collect(root->object(), PlacementOf(root->object().Parent()), visible);
    // The sort must be stable, so that objects of equal depth stay in tree order.
    std::ranges::stable_sort(visible, {}, [](const PlacedObject& placed) { return placed.placement.depth; });
    return visible;
}

} // namespace sixfold
