/*
 * Works out the rectangles of the interface whenever they are asked for, one axis at a time. A
 * stretching axis takes its extent from the nearest widget above, or from the canvas if there is
 * none; otherwise a given size stands, and a size of 0 asks the object's `Arrangement`. Panels
 * that wake with no panel above them join a shared list, from which `Roots` picks the current
 * roots.
 */
#include "engine/widgets/widget.h"

#include "engine/data/schema.h"
#include "engine/widgets/arrangement.h"
#include "engine/widgets/canvas.h"

namespace sixfold {

template <> struct Codec<Margin> {
    static void Read(Margin& margin, const DataNode& node, const ReadContext& /*context*/) {
        // [10, 20, 30, 40] becomes `leftBottom` (10, 40) and `rightTop` (30, 20). Other forms are
        // read as one `Vec2` for both corners.
        if (node.IsList() && node.Items().size() == 4) {
            const auto [left, top, right, bottom] = ReadAs<std::array<float, 4>>(node);
            margin = {{left, bottom}, {right, top}};
        } else {
            margin.leftBottom = margin.rightTop = ReadAs<Vec2>(node);
        }
    }
};

namespace {

const RegisterComponents<Widget, Panel> registered;

// An entry turns null when its panel is gone, so test it before use; `OnWake` clears such entries
// out.
std::vector<Ref<Panel>> rootPanels;

float ParentExtent(const Object& object, int axis) {
    const Ref<Widget> parent = object.Parent() ? object.Parent()->GetInParents<Widget>() : nullptr;
    return parent ? parent->Extent(axis) : Canvas::Size()[axis];
}

float Inside(const Margin& margin, float extent, int axis) {
    // Gaps of 60 and 60 in an extent of 100 give 0, not -20.
    return std::max(extent - margin.leftBottom[axis] - margin.rightTop[axis], 0.0F);
}

bool HasPanelAbove(const Object& object) { return object.Parent() && object.Parent()->GetInParents<Panel>(); }

} // namespace

Vec2 AnchorPoint(Anchor anchor) {
    // In the order of `Anchor`, whose value is the index, so the two must change together.
    constexpr Vec2 kPoints[] = {{0.5F, 0.5F}, {0, 0.5F}, {1, 0.5F}, {0.5F, 1}, {0.5F, 0},
                                {0, 1},       {1, 1},    {0, 0},    {1, 0}};
    return kPoints[static_cast<int>(anchor)];
}

void Widget::Describe(Schema<Widget>& schema) {
    schema.Field("size", &Widget::size)
        .Field("anchor", &Widget::anchor)
        .Field("pivot", &Widget::pivot)
        .Field("stretch", &Widget::stretch)
        .Field("margin", &Widget::margin)
        .Field("keepOnScreen", &Widget::keepOnScreen)
        .Field("color", &Widget::color)
        .Field("alpha", &Widget::alpha)
        .Field("depth", &Widget::depth);
}

bool Widget::Stretches(int axis) const {
    return stretch == Stretch::Both || stretch == (axis == kAxisX ? Stretch::Horizontal : Stretch::Vertical);
}

float Widget::Extent(int axis) const {
    if (Stretches(axis)) return Inside(margin, ParentExtent(object(), axis), axis);
    return size[axis] > 0 ? size[axis] : ContentExtent(axis);
}

Vec2 Widget::SizeWithin(Vec2 parentSize) const {
    const auto extent = [&](int axis) {
        return Stretches(axis) ? Inside(margin, parentSize[axis], axis) : Extent(axis);
    };
    return {extent(kAxisX), extent(kAxisY)};
}

float Widget::ContentExtent(int axis) const {
    const Ref<Arrangement> arrangement = Get<Arrangement>();
    return arrangement ? arrangement->ContentExtent(axis) : 0;
}

Vec2 Widget::Pivot() const { return AnchorPoint(pivot.value_or(anchor)); }

Vec2 Widget::Origin(Vec2 parentSize) const {
    Vec2 origin = parentSize * AnchorPoint(anchor);
    for (const int axis : {kAxisX, kAxisY}) {
        if (!Stretches(axis)) continue;
        // The margin and pivot place a stretching axis: in a parent 200 wide with gaps of 10 left
        // and 30 right, a centred pivot lies at 10 + 160 * 0.5 = 90.
        origin[axis] = margin.leftBottom[axis] + Inside(margin, parentSize[axis], axis) * Pivot()[axis];
    }
    return origin;
}

void Panel::Describe(Schema<Panel>& schema) { schema.Inherit<Widget>().Field("clip", &Panel::clip); }

std::vector<Ref<Panel>> Panel::Roots() {
    std::vector<Ref<Panel>> roots;
    for (const Ref<Panel> panel : rootPanels) {
        // A panel may have been switched off or moved under another since it woke, so both are
        // tested at each call.
        if (panel && panel->object().IsActive() && !HasPanelAbove(panel->object())) roots.push_back(panel);
    }
    return roots;
}

// With neither a size nor an arrangement a panel has nothing to measure and would come out 0 wide,
// so it fills its parent.
bool Panel::Stretches(int axis) const { return Widget::Stretches(axis) || (size[axis] <= 0 && !Get<Arrangement>()); }

void Panel::OnWake() {
    if (HasPanelAbove(object())) return;
    std::erase(rootPanels, nullptr);
    rootPanels.emplace_back(this);
}

Ref<Widget> WidgetOf(Ref<Object> object) {
    const Ref<Widget> widget = object->Get<Widget>();
    return widget ? widget : object->Add<Panel>();
}

} // namespace sixfold
