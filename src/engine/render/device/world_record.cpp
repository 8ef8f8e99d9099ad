/*
 * Finds the part of a view that must be drawn again by comparing records of what two pictures of
 * it were drawn from. Take turns the view, its pieces and its lamps into prints, and Measure then
 * adds the world boxes that Differences reads. Differences gives the boxes of what changed,
 * widened for shadows and lamp light, or nothing when the change may show anywhere. PixelsCovering
 * projects those boxes to one rectangle of pixels. A value that affects the picture but goes into
 * no print changes unnoticed.
 */
#include "engine/render/device/world_record.h"

#include <cmath>

#include "engine/core/fingerprint.h"
#include "engine/render/atmosphere.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/quality.h"

namespace sixfold {
namespace {

/// Pixels to spare around a projected box, for smoothed edges and the rounding of the rasteriser.
constexpr int kSparePixels = 2;
/// A sun lower than this lays shadows too long to bound.
constexpr float kLowestSun = 0.05F;
/// Receivers look up their shadow this far towards the sun and off their surface, and blur it a little.
constexpr float kShadowLookupShift = 0.1F;
constexpr float kShadowBlurPerRadius = 0.001F;
constexpr int kShadowFilterTexels = 3;

// Padding bytes hold no set value, so if a corner had some, two equal corners could give different
// prints.
static_assert(sizeof(BlendList::Corner) == sizeof(Vec3) + sizeof(Vec2) + sizeof(PackedColor),
              "corners are taken into prints whole");

// The mesh counts by its address, the material by its address and its fields, so a colour changed
// in place still gives a new print.
std::uint64_t PrintOf(const PosedMesh& posed) {
    Fingerprint print;
    print.AddPointer(posed.mesh);
    print.AddPointer(posed.material);
    posed.material->AddTo(print);
    print.AddAll(std::span(posed.bones));
    print.Add(posed.layer);
    return print.Value();
}

// Takes in the corners' values and not their index numbers, so a piece that merely moves along in
// the list, because an earlier one grew, keeps its print.
std::uint64_t PrintOf(const BlendList& list, const BlendList::Run& piece) {
    Fingerprint print;
    for (const std::uint32_t index : std::span(list.Indices()).subspan(piece.firstIndex, piece.count))
        print.Add(list.Corners()[index]);
    print.Add(piece.textured);
    print.Add(piece.overEverything);
    return print.Value();
}

/// Where the mesh's corners are, posed.
Bounds BoxOf(const PosedMesh& posed) {
    if (posed.bones.empty()) return posed.bounds;
    Bounds box;
    for (const Vertex& vertex : posed.mesh->vertices) box.Add(posed.bones[vertex.bone].Point(vertex.position));
    return box;
}

Bounds BoxOf(const BlendList& list, const BlendList::Run& piece) {
    Bounds box;
    for (const std::uint32_t index : std::span(list.Indices()).subspan(piece.firstIndex, piece.count))
        box.Add(list.Corners()[index].position);
    return box;
}

void AddAir(Fingerprint& print, const Lighting& lighting) {
    if (const Atmosphere* air = lighting.air) {
        for (const Color color : {air->sky, air->horizon, air->ambientAbove, air->ambientBelow, air->fogColor})
            print.Add(color);
        for (const float distance : {air->shadowRadius, air->hazeStart, air->hazeEnd, air->fogStart, air->fogEnd})
            print.Add(distance);
        print.Add(air->centre);
    }
    print.Add(lighting.sunRotation);
    print.Add(lighting.sun);
    print.Add(lighting.shadows);
    print.Add(lighting.mist);
    // Lamps switch the lit shader's lamp light on or off; each lamp reaches only so far.
    print.Add(lighting.lamps.empty());
}

void AddLamp(Fingerprint& print, const Lighting::Lamp& lamp) {
    print.Add(lamp.position);
    print.Add(lamp.range);
    print.Add(lamp.color);
}

// Must compare the same fields that AddLamp takes in, or Print would report a change for which
// Differences finds no box.
bool SameLamp(const Lighting::Lamp& one, const Lighting::Lamp& other) {
    return one.position == other.position && one.range == other.range && one.color == other.color;
}

/// Lighting is worked out at the corners of triangles, so a lamp changes the triangles that have a corner within
/// its reach, and those lie no further from it than their longest side beyond that.
std::optional<Bounds> LitBy(const Lighting::Lamp& lamp, const Bounds& box, float longestEdge) {
    const Vec3 nearest{Clamp(lamp.position.x, box.min.x, box.max.x), Clamp(lamp.position.y, box.min.y, box.max.y),
                       Clamp(lamp.position.z, box.min.z, box.max.z)};
    if (DistanceBetween(nearest, lamp.position) > lamp.range) return std::nullopt;
    // With a lamp at x 12, range 5 and longest side 2 the reach is 7, so a box from 0 to 10 is cut
    // to 5 to 10. An infinite longest side leaves the box whole.
    const Vec3 spread = kOne * (lamp.range + longestEdge);
    Bounds lit = box;
    lit.min = {std::max(lit.min.x, lamp.position.x - spread.x), std::max(lit.min.y, lamp.position.y - spread.y),
               std::max(lit.min.z, lamp.position.z - spread.z)};
    lit.max = {std::min(lit.max.x, lamp.position.x + spread.x), std::min(lit.max.y, lamp.position.y + spread.y),
               std::min(lit.max.z, lamp.position.z + spread.z)};
    return lit;
}

/// The box together with the shadow it may lay on anything down to `floor`.
Bounds WithShadow(const Bounds& box, Vec3 sunlight, float floor, float spread) {
    Bounds shadow = box;
    for (unsigned corner = 0; corner < 8; ++corner) {
        const Vec3 point{corner & 1U ? box.max.x : box.min.x, corner & 2U ? box.max.y : box.min.y,
                         corner & 4U ? box.max.z : box.min.z};
        // Follows the light down to the floor, which needs sunlight.y below zero. From height 3 to
        // floor 1 with sunlight (0.6, -0.8, 0) the factor is 2 / 0.8 = 2.5, which moves the point
        // 1.5 along x and 2 down. A corner below the floor stays put.
        shadow.Add(point + sunlight * (std::max(point.y - floor, 0.0F) / -sunlight.y));
    }
    shadow.min = shadow.min - kOne * spread;
    shadow.max = shadow.max + kOne * spread;
    return shadow;
}

} // namespace

PixelBox PixelBox::Of(const Rect& rect) {
    // The width is rounded by itself, so it does not vary with x: 0.4 and 10.4 give 0 to 10, where
    // rounding the far edge at 10.8 would give 11.
    return {RoundToInt(rect.x), RoundToInt(rect.y), RoundToInt(rect.x) + RoundToInt(rect.width),
            RoundToInt(rect.y) + RoundToInt(rect.height)};
}

PixelBox PixelBox::Within(const PixelBox& other) const {
    return {std::max(left, other.left), std::max(bottom, other.bottom), std::min(right, other.right),
            std::min(top, other.top)};
}

void PixelBox::Take(const PixelBox& other) {
    // An empty box still has edges, which the minimum and maximum below would let stretch the
    // result; the same goes for this box when it is empty.
    if (other.Empty()) return;
    if (Empty()) {
        *this = other;
        return;
    }
    *this = {std::min(left, other.left), std::min(bottom, other.bottom), std::max(right, other.right),
             std::max(top, other.top)};
}

void ViewRecord::Take(const View& view, const Lighting& lighting, std::span<const PosedMesh* const> lit,
                      const BlendList& blended, std::span<const PosedMesh* const> casters) {
    Fingerprint whole;
    whole.Add(view.viewProjection);
    whole.Add(view.eye);
    AddAir(whole, lighting);
    whole.Add(std::ranges::count_if(lit, [](const PosedMesh* posed) { return posed->material->color.a < 1; }));
    whole_ = whole.Value();

    // Pieces kept from an earlier Take hold their old boxes until Measure runs. Print does not
    // read the boxes, but Differences does.
    lit_.resize(lit.size());
    for (std::size_t i = 0; i < lit.size(); ++i) lit_[i].print = PrintOf(*lit[i]);
    const std::vector<BlendList::Run>& pieces = blended.Pieces();
    blended_.resize(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) blended_[i].print = PrintOf(blended, pieces[i]);
    casters_.resize(casters.size());
    for (std::size_t i = 0; i < casters.size(); ++i) casters_[i].print = PrintOf(*casters[i]);
    lamps_ = lighting.lamps;

    sunlight_ = lighting.sunRotation * kForward;
    const float radius = lighting.air ? lighting.air->shadowRadius : 0;
    const int mapSize = std::max(Quality::Current().shadowMapSize, 1);
    // The shadow map spans twice the radius, so a texel is 2 * radius / mapSize wide. A radius of
    // 20 and a map of 1000 give 0.1 + 20 * (0.001 + 0.006) = 0.24.
    shadowSpread_ = kShadowLookupShift + radius * (kShadowBlurPerRadius + 2.0F * kShadowFilterTexels / float(mapSize));
}

// Take has sized the pieces, so a longer list here would write past their end.
void ViewRecord::Measure(std::span<const PosedMesh* const> lit, const BlendList& blended,
                         std::span<const PosedMesh* const> casters) {
    for (std::size_t i = 0; i < lit.size(); ++i) {
        lit_[i].box = BoxOf(*lit[i]);
        lit_[i].longestEdge = lit[i]->longestEdge;
    }
    const std::vector<BlendList::Run>& pieces = blended.Pieces();
    for (std::size_t i = 0; i < pieces.size(); ++i) blended_[i].box = BoxOf(blended, pieces[i]);
    for (std::size_t i = 0; i < casters.size(); ++i) casters_[i].box = BoxOf(*casters[i]);
}

std::uint64_t ViewRecord::Print() const {
    Fingerprint print;
    print.Add(whole_);
    for (const Pieces* pieces : {&lit_, &blended_, &casters_}) {
        for (const Piece& piece : *pieces) print.Add(piece.print);
    }
    for (const Lighting::Lamp& lamp : lamps_) AddLamp(print, lamp);
    return print.Value();
}

// Where a piece moved, its old box must be repainted as well as its new one. Going from A, B, C to
// A, C gives the boxes of B and C for the second place and of C for the third, so a removal early
// in the order marks all that follows.
void ViewRecord::AddDiffering(const Pieces& was, const Pieces& now, std::vector<Bounds>& boxes) {
    for (std::size_t i = 0; i < std::max(was.size(), now.size()); ++i) {
        const bool bothThere = i < was.size() && i < now.size();
        if (bothThere && was[i].print == now[i].print) continue;
        if (i < was.size()) boxes.push_back(was[i].box);
        if (i < now.size()) boxes.push_back(now[i].box);
    }
}

std::optional<std::vector<Bounds>> ViewRecord::Differences(const ViewRecord& was, const ViewRecord& now) {
    if (was.whole_ != now.whole_) return std::nullopt;
    std::vector<Bounds> boxes;
    AddDiffering(was.lit_, now.lit_, boxes);
    AddDiffering(was.blended_, now.blended_, boxes);

    std::vector<Bounds> casters;
    AddDiffering(was.casters_, now.casters_, casters);
    if (!casters.empty()) {
        // Refuses a sun near or above the horizon, which also keeps WithShadow from dividing by
        // zero. The sun's rotation is part of whole_, so at this point both records share one
        // sunlight.
        if (now.sunlight_.y > -kLowestSun) return std::nullopt;
        // The lowest bottom of the lit pieces in either record is as far down as a shadow is
        // followed. With no lit pieces it stays huge, and the casters' boxes are not drawn out.
        float floor = std::numeric_limits<float>::max();
        for (const Pieces* pieces : {&was.lit_, &now.lit_}) {
            for (const Piece& piece : *pieces) floor = std::min(floor, piece.box.min.y);
        }
        for (const Bounds& caster : casters)
            boxes.push_back(WithShadow(caster, now.sunlight_, floor, now.shadowSpread_));
    }

    for (std::size_t i = 0; i < std::max(was.lamps_.size(), now.lamps_.size()); ++i) {
        const bool bothThere = i < was.lamps_.size() && i < now.lamps_.size();
        if (bothThere && SameLamp(was.lamps_[i], now.lamps_[i])) continue;
        // The light a lamp used to give must be wiped out as well as its new light drawn, so both
        // records' lamps are tried on both records' pieces.
        for (const std::vector<Lighting::Lamp>* lamps : {&was.lamps_, &now.lamps_}) {
            if (i >= lamps->size()) continue;
            for (const Pieces* pieces : {&was.lit_, &now.lit_}) {
                for (const Piece& piece : *pieces) {
                    if (const std::optional<Bounds> lit = LitBy((*lamps)[i], piece.box, piece.longestEdge))
                        boxes.push_back(*lit);
                }
            }
        }
    }
    return boxes;
}

PixelBox PixelsCovering(std::span<const Bounds> boxes, const Mat4& viewProjection, const PixelBox& viewport) {
    // Nearer to the eye's plane than this, a point would be projected beyond any whole number of pixels.
    constexpr float kNearestDivisor = 1e-3F;
    PixelBox covered;
    for (const Bounds& box : boxes) {
        if (box.Empty()) continue;
        std::array<Vec3, 8> corners;
        std::array<float, 8> divisors{};
        for (unsigned corner = 0; corner < 8; ++corner) {
            corners[corner] = {corner & 1U ? box.max.x : box.min.x, corner & 2U ? box.max.y : box.min.y,
                               corner & 4U ? box.max.z : box.min.z};
            divisors[corner] = viewProjection.Divisor(corners[corner]);
        }
        // The part of the box before the eye: its corners there, and where its edges leave that side.
        std::vector<Vec3> seen;
        for (unsigned corner = 0; corner < 8; ++corner) {
            if (divisors[corner] >= kNearestDivisor) seen.push_back(corners[corner]);
            // Setting one bit steps to the neighbour along one axis. A bit that is set already
            // changes nothing and is skipped, so each of the twelve edges is visited once.
            for (const unsigned axis : {1U, 2U, 4U}) {
                const unsigned other = corner | axis;
                if (other == corner) continue;
                const float from = divisors[corner], to = divisors[other];
                if ((from < kNearestDivisor) == (to < kNearestDivisor)) continue;
                // The divisor changes evenly along an edge, so a plain ratio finds the crossing:
                // from -1 to 3 it lies at 1.001 / 4, about a quarter of the way. The ends are on
                // different sides here, so the difference is not zero.
                seen.push_back(Lerp(corners[corner], corners[other], (kNearestDivisor - from) / (to - from)));
            }
        }
        if (seen.empty()) continue;
        Vec2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        Vec2 high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
        for (const Vec3 point : seen) {
            // Rounding may leave a crossing point's divisor a touch below the limit, hence the
            // maximum.
            const Vec3 projected =
                viewProjection.Point(point) * (1 / std::max(viewProjection.Divisor(point), kNearestDivisor));
            const Vec2 pixel{float(viewport.left) + (projected.x * 0.5F + 0.5F) * float(viewport.Width()),
                             float(viewport.bottom) + (projected.y * 0.5F + 0.5F) * float(viewport.Height())};
            low = {std::min(low.x, pixel.x), std::min(low.y, pixel.y)};
            high = {std::max(high.x, pixel.x), std::max(high.y, pixel.y)};
        }
        // Far outside the view a corner can lie at any distance, more than a whole number holds.
        const auto across = [&](float value, int from, int to) {
            return std::clamp(value, float(from - kSparePixels), float(to + kSparePixels));
        };
        // Rounds outwards, so a pixel touched in part counts. A box wholly to the right of a
        // viewport from 0 to 800 is clamped to 802 on both sides, grows to 800 to 804 and is cut
        // to 800 to 800, which is empty and adds nothing.
        const PixelBox pixels{int(std::floor(across(low.x, viewport.left, viewport.right))),
                              int(std::floor(across(low.y, viewport.bottom, viewport.top))),
                              int(std::ceil(across(high.x, viewport.left, viewport.right))),
                              int(std::ceil(across(high.y, viewport.bottom, viewport.top)))};
        // The result is a single rectangle, so two small boxes far apart also take in the pixels
        // between them.
        covered.Take(pixels.Grown(kSparePixels).Within(viewport));
    }
    return covered;
}

} // namespace sixfold
