#pragma once

#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/blend_list.h"
#include "engine/render/lighting.h"

namespace sixfold {

/// Whole pixels from the lower left corner up to, but not including, the upper right one.
struct PixelBox {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;

    static PixelBox Of(const Rect& rect);
    Rect ToRect() const { return {float(left), float(bottom), float(Width()), float(Height())}; }
    bool Empty() const { return right <= left || top <= bottom; }
    int Width() const { return right - left; }
    int Height() const { return top - bottom; }
    PixelBox Grown(int by) const { return {left - by, bottom - by, right + by, top + by}; }
    PixelBox Within(const PixelBox& other) const;
    /// Grows to hold `other` too; an empty box adds nothing.
    void Take(const PixelBox& other);
    bool operator==(const PixelBox&) const = default;
};

/// What one view's picture is drawn from, thing by thing in drawing order, so that the next picture of it can be
/// drawn again only where something differs. Idle motion (a breath, a flickering lamp, a pulsing ring) then costs
/// the pixels it moves rather than the whole screen.
class ViewRecord {
public:
    /// Takes in what the view is drawn from: `lit` in drawing order, `blended` finished, and the moving meshes that
    /// cast shadows into the sun's map.
    void Take(const View& view, const Lighting& lighting, std::span<const PosedMesh* const> lit,
              const BlendList& blended, std::span<const PosedMesh* const> casters);
    /// Works out what each piece covers in the world, which only a record of a drawn picture needs. It must get
    /// what `Take` got.
    void Measure(std::span<const PosedMesh* const> lit, const BlendList& blended,
                 std::span<const PosedMesh* const> casters);

    /// What reaches every pixel of the view: the eye, the sun, the air, the order of solid and see-through things.
    std::uint64_t Whole() const { return whole_; }
    /// All that the picture is drawn from.
    std::uint64_t Print() const;

    /// Boxes in the world outside which the two records give the same pixels; none when that may be anywhere.
    /// Both must have been measured.
    static std::optional<std::vector<Bounds>> Differences(const ViewRecord& was, const ViewRecord& now);

private:
    struct Piece {
        std::uint64_t print = 0;
        Bounds box;
        float longestEdge = std::numeric_limits<float>::infinity();
    };
    using Pieces = std::vector<Piece>;

    /// Adds the boxes of the pieces that differ, place by place in the drawing order.
    static void AddDiffering(const Pieces& was, const Pieces& now, std::vector<Bounds>& boxes);

    std::uint64_t whole_ = 0;
    Pieces lit_;
    Pieces blended_;
    Pieces casters_;
    std::vector<Lighting::Lamp> lamps_;
    /// The way the sun shines, and how far beyond a caster's outline its shadow's edge may blur.
    Vec3 sunlight_;
    float shadowSpread_ = 0;
};

/// The pixels of a view that the boxes may cover, with a little to spare, within `viewport`.
PixelBox PixelsCovering(std::span<const Bounds> boxes, const Mat4& viewProjection, const PixelBox& viewport);

} // namespace sixfold
