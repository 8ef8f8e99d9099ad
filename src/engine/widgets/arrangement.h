#pragma once

#include <vector>

#include "engine/widgets/widget.h"

namespace sixfold {

/// Sets the local positions of its object's active children, row by row. It does so by itself before the interface
/// is drawn or touched. A child that stretches in both directions is a background and is left alone.
class Arrangement : public Component {
public:
    static void Describe(Schema<Arrangement>& schema);

    /// Lays the children out now, for code that reads their positions.
    void Reposition();
    /// The room that the children and the padding take.
    float ContentExtent(int axis) const;

    /// Children in a row; 0 puts them all in one.
    int columns = 1;
    Vec2 spacing;
    Vec2 padding;
    /// Where the children lie as a block in the object's rectangle, and each of them in its cell.
    Anchor align = Anchor::Center;

protected:
    /// The room that one child claims; `child` is null for an object without a widget.
    virtual float CellExtent(const Widget* child, int axis) const = 0;

private:
    std::vector<Ref<Object>> Items() const;
    /// The column (across) or row (up) of the item at `index`.
    std::size_t TrackOf(std::size_t index, int axis) const;
    /// The width of each column or the height of each row.
    std::vector<float> Tracks(const std::vector<Ref<Object>>& items, int axis) const;
    float Span(const std::vector<float>& tracks, int axis) const;
    void PlaceAlong(const std::vector<Ref<Object>>& items, int axis, float room) const;
};

/// Cells of one size.
class Grid final : public Arrangement {
public:
    static void Describe(Schema<Grid>& schema);

    Vec2 cell{64, 64};

private:
    float CellExtent(const Widget*, int axis) const override { return cell[axis]; }
};

/// Each column as wide, and each row as high, as its largest widget.
class Table final : public Arrangement {
public:
    static void Describe(Schema<Table>& schema);

private:
    float CellExtent(const Widget* child, int axis) const override;
};

} // namespace sixfold
