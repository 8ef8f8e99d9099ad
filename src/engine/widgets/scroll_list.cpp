/*
 * Scrolls by moving the content's own local position, whose y is the offset; no second copy is
 * kept. Dragging, the wheel and the jumps to either end all pass through `SetOffset`, which limits
 * the offset and updates the bar.
 */
#include "engine/widgets/scroll_list.h"

#include "engine/data/schema.h"
#include "engine/widgets/widget.h"

namespace sixfold {
namespace {

const RegisterComponents<ScrollList> registered;

constexpr float kUnitsPerNotch = 48;
constexpr float kShortestBar = 24;

} // namespace

void ScrollList::Describe(Schema<ScrollList>& schema) {
    schema.Inherit<TouchArea>()
        .Field("content", &ScrollList::content)
        .Field("bar", &ScrollList::bar)
        .Handler("ScrollToTop", &ScrollList::ScrollToTop)
        .Handler("ScrollToBottom", &ScrollList::ScrollToBottom);
}

// Content 500 high in a view of 300 can move 200; content that fits gives 0.
float ScrollList::Range() const { return std::max(content->Height() - Get<Widget>()->Height(), 0.0F); }

float ScrollList::Offset() const { return content->object().LocalPosition().y; }

void ScrollList::SetOffset(float offset) {
    const float range = Range();
    offset = Clamp(offset, 0.0F, range);
    content->object().SetLocalPosition({content->object().LocalPosition().x, offset, 0});
    if (!bar) return;

    const float view = Get<Widget>()->Height();
    bar->SetEnabled(range > 0);
    // Also keeps the division by `range` below from dividing by zero.
    if (range <= 0) return;
    // With a view of 300 and a range of 200 the bar is 180 high. At offset 100 it sits at -60,
    // half of its way down.
    bar->size.y = std::max(view * view / (view + range), kShortestBar);
    bar->object().SetLocalPosition({bar->object().LocalPosition().x, (bar->size.y - view) * offset / range, 0});
}

void ScrollList::OnScroll(float notches) { SetOffset(Offset() - notches * kUnitsPerNotch); }

} // namespace sixfold
