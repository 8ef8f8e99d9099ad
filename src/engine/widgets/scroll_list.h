#pragma once

#include "engine/widgets/touch_area.h"

namespace sixfold {

class Widget;

/// Moves `content` up and down behind the clipping panel on its object, by dragging or with the wheel.
class ScrollList final : public TouchArea {
public:
    static void Describe(Schema<ScrollList>& schema);

    /// How far the content has moved up, in canvas units.
    float Offset() const;
    void SetOffset(float offset);
    void ScrollToTop() { SetOffset(0); }
    void ScrollToBottom() { SetOffset(Range()); }
    /// Keeps the content in range and the bar in step; done before the interface is drawn or touched.
    void Settle() { SetOffset(Offset()); }

    bool TakesDrag() const override { return Range() > 0; }
    bool TakesScroll() const override { return true; }
    void OnDrag(Vec2 moved) override { SetOffset(Offset() + moved.y); }
    void OnScroll(float notches) override;

    /// A child anchored to the top.
    Ref<Widget> content;
    /// A child anchored to the top right that shows which part is in view.
    Ref<Widget> bar;

private:
    float Range() const;
};

} // namespace sixfold
