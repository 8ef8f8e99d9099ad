#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace sixfold {

class Painter;

/// The two axes, as indices of a `Vec2`.
inline constexpr int kAxisX = 0;
inline constexpr int kAxisY = 1;

/// One of the nine points of a rectangle.
enum class Anchor { Center, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

/// The point as a share of the width and height, measured from the lower left corner.
Vec2 AnchorPoint(Anchor anchor);

/// The directions in which a widget takes its parent's size.
enum class Stretch { None, Horizontal, Vertical, Both };

/// Written as one number for all sides, as [across, down], or as [left, top, right, bottom].
struct Margin {
    Vec2 leftBottom;
    Vec2 rightTop;
};

/// A rectangle of the interface, in canvas units with y up. It draws nothing itself; an object has at most one.
///
/// The object's local position is an offset from the `anchor` point of the parent's rectangle, so tweens move a
/// widget without fighting its layout. An object without a widget hands its parent's rectangle on to its children.
/// Layout is worked out when it is asked for: write the fields freely, nothing needs refreshing.
class Widget : public Component {
public:
    static void Describe(Schema<Widget>& schema);

    float Width() const { return Extent(kAxisX); }
    float Height() const { return Extent(kAxisY); }
    float Extent(int axis) const;
    Vec2 Size() const { return {Width(), Height()}; }
    /// The same for a caller that knows the parent's size already.
    Vec2 SizeWithin(Vec2 parentSize) const;

    /// The point of this rectangle that sits on the object's position and that it turns and scales about.
    Vec2 Pivot() const;
    /// Where local position (0, 0) lies, measured from the lower left corner of a parent of that size.
    Vec2 Origin(Vec2 parentSize) const;
    virtual bool Stretches(int axis) const;

    /// Draws into a rectangle from (0, 0) to `size`. Not called while the component is disabled.
    virtual void Paint(Painter& /*painter*/, Vec2 /*size*/) const {}

    /// A width or height of 0 fits the content: the text, the picture, or the children of a `Table` or `Grid`.
    Vec2 size;
    Anchor anchor = Anchor::Center;
    /// Follows `anchor` unless set, so that a widget lies inside the corner it is anchored to.
    std::optional<Anchor> pivot;
    Stretch stretch = Stretch::None;
    /// Gaps to the parent's edges in the directions that stretch.
    Margin margin;
    /// Moves the widget, and shrinks it if it must, so that none of it leaves the screen.
    bool keepOnScreen = false;

    /// Tints this widget only.
    Color color = kWhite;
    /// Fades this widget and everything below it. What is faded out takes no input.
    float alpha = 1;
    /// Darkens this widget and everything below it; controls show their state with it.
    float shade = 1;
    /// Added to the parent's depth. Greater depths are drawn later; equal depths are drawn in tree order.
    int depth = 0;

protected:
    /// The extent that a size of 0 stands for.
    virtual float ContentExtent(int axis) const;
};

/// A group of widgets that fills its parent unless it is given a size. A panel with no panel above it fills the
/// screen and is a root of the interface: only widgets under a root are drawn and take input.
class Panel final : public Widget {
public:
    static void Describe(Schema<Panel>& schema);

    /// The active panels that have no panel above them, in the order they woke.
    static std::vector<Ref<Panel>> Roots();

    bool Stretches(int axis) const override;

    /// Cuts the widgets below off at the panel's edges.
    bool clip = false;

private:
    void OnWake() override;
};

/// The object's widget. One that has none is given a panel, which changes nothing about its layout.
Ref<Widget> WidgetOf(Ref<Object> object);

} // namespace sixfold
