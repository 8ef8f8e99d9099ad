/*
 * Lays out child objects in columns and rows. Each pass collects the children that take part,
 * sizes the tracks of one axis from the cells they claim, and turns track starts into local
 * positions. The two axes are worked out separately by the same code, and the subclasses differ in
 * how much room a cell claims.
 */
#include "engine/widgets/arrangement.h"

#include "engine/data/schema.h"
#include "engine/widgets/canvas.h"

#include <numeric>

namespace sixfold {
namespace {

const RegisterComponents<Grid, Table> registered;

} // namespace

void Arrangement::Describe(Schema<Arrangement>& schema) {
    schema.Field("columns", &Arrangement::columns)
        .Field("spacing", &Arrangement::spacing)
        .Field("padding", &Arrangement::padding)
        .Field("align", &Arrangement::align)
        .Handler("Reposition", &Arrangement::Reposition);
}

std::vector<Ref<Object>> Arrangement::Items() const {
    std::vector<Ref<Object>> items;
    for (const Ref<Object> child : object().Children()) {
        if (!child->IsActiveSelf()) continue;
        const Ref<Widget> widget = child->Get<Widget>();
        if (!widget || widget->stretch != Stretch::Both) items.push_back(child);
    }
    return items;
}

std::size_t Arrangement::TrackOf(std::size_t index, int axis) const {
    // With 3 columns, item 7 is in column 1 of row 2.
    if (columns <= 0) return axis == kAxisX ? index : 0;
    return axis == kAxisX ? index % columns : index / columns;
}

std::vector<float> Arrangement::Tracks(const std::vector<Ref<Object>>& items, int axis) const {
    std::vector<float> tracks;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::size_t track = TrackOf(i, axis);
        // Items come in order, so a new track number is at most one past the last, and adding a
        // single track is enough.
        if (track == tracks.size()) tracks.push_back(0);
        tracks[track] = std::max(tracks[track], CellExtent(items[i]->Get<Widget>().Get(), axis));
    }
    return tracks;
}

float Arrangement::Span(const std::vector<float>& tracks, int axis) const {
    // The count is unsigned, so subtracting 1 from an empty list would wrap round.
    const float gaps = tracks.empty() ? 0 : spacing[axis] * static_cast<float>(tracks.size() - 1);
    return std::accumulate(tracks.begin(), tracks.end(), gaps + 2 * padding[axis]);
}

float Arrangement::ContentExtent(int axis) const { return Span(Tracks(Items(), axis), axis); }

void Arrangement::Reposition() {
    const Ref<Widget> frame = object().GetInParents<Widget>();
    const Vec2 room = frame ? frame->Size() : Canvas::Size();
    const std::vector<Ref<Object>> items = Items();
    for (const int axis : {kAxisX, kAxisY}) PlaceAlong(items, axis, room[axis]);
}

void Arrangement::PlaceAlong(const std::vector<Ref<Object>>& items, int axis, float room) const {
    const std::vector<float> tracks = Tracks(items, axis);
    const float span = Span(tracks, axis);
    const float alignment = AnchorPoint(align)[axis];

    // Columns run from the left, but rows from the top, against the axis.
    std::vector<float> starts;
    float used = padding[axis];
    for (const float track : tracks) {
        // Take a room of 200, tracks of 30 and 50, spacing 10, padding 5 and alignment 0.5. The
        // span is 100, so columns start at 55 and 95, and rows at 115 and 55.
        starts.push_back((room - span) * alignment + (axis == kAxisX ? used : span - used - track));
        used += track + spacing[axis];
    }

    for (std::size_t i = 0; i < items.size(); ++i) {
        const Ref<Widget> widget = items[i]->Get<Widget>();
        // The position along a stretched axis is left alone, though the item still holds its place
        // in the tracks.
        if (widget && widget->Stretches(axis)) continue;
        const std::size_t track = TrackOf(i, axis);
        // Without a widget, the object's origin goes to the middle of its cell, measured from the
        // middle of the room.
        float offset = starts[track] + tracks[track] / 2 - room / 2;
        if (widget) {
            const float extent = widget->Extent(axis);
            const float start = starts[track] + (tracks[track] - extent) * alignment;
            // A widget's position runs from its anchor in the room to its own pivot, so both are
            // taken into account.
            offset = start + extent * widget->Pivot()[axis] - room * AnchorPoint(widget->anchor)[axis];
        }
        Vec3 position = items[i]->LocalPosition();
        (axis == kAxisX ? position.x : position.y) = offset;
        if (position != items[i]->LocalPosition()) items[i]->SetLocalPosition(position);
    }
}

void Grid::Describe(Schema<Grid>& schema) { schema.Inherit<Arrangement>().Field("cell", &Grid::cell); }

void Table::Describe(Schema<Table>& schema) { schema.Inherit<Arrangement>(); }

float Table::CellExtent(const Widget* child, int axis) const {
    // A stretching widget claims nothing, so the other widgets in the track decide its size.
    return child && !child->Stretches(axis) ? child->Extent(axis) : 0;
}

} // namespace sixfold
