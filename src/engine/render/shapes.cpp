/*
 * Turns the description of a model part into a solid: points, faces that index them and a fade
 * value for each point. MakeSolid has MakePlainSolid pick a builder for the shape, then tapers,
 * leans and jitters the points it gets back. Round shapes pass a profile through Revolve, which
 * makes level loops for Loft to skin; boxes, extrusions, tubes, rings and discs hand Loft their
 * own loops, and rocks start from an icosahedron. Loops must run the same way round in each
 * builder, since their order decides which side of a face is the outside.
 */
#include "engine/render/shapes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <numeric>
#include <utility>

#include "engine/render/noise.h"

namespace sixfold {
namespace {

constexpr float kTiny = 1e-5F;

using Loop = std::vector<Vec3>;

// `closed` joins each loop's last point to its first; `capped` covers the first and the last loop.
struct LoftStyle {
    bool closed = true;
    bool capped = true;
};

/// Adds a loop's points, or a single one when it has shrunk to a tip, and returns an index for each.
std::vector<int> AddLoop(Solid& solid, const Loop& loop) {
    // A loop must hold at least one point, as the first is what the others are measured against.
    const auto nearFirst = [&](Vec3 point) { return DistanceBetween(point, loop.front()) < kTiny; };
    // Each index starts as that of the next free point. A tip leaves them all equal, and AddFace
    // then turns the four-cornered faces around it into triangles.
    std::vector<int> indices(loop.size(), int(solid.points.size()));
    if (std::ranges::all_of(loop, nearFirst)) {
        solid.points.push_back(loop.front());
        return indices;
    }
    std::iota(indices.begin(), indices.end(), indices.front());
    solid.points.insert(solid.points.end(), loop.begin(), loop.end());
    return indices;
}

void AddFace(Solid& solid, std::vector<int> corners, bool flat = false) {
    // Corners {3, 4, 9, 9} become {3, 4, 9}. Only neighbours are compared here, so a last corner
    // equal to the first is taken off separately. Faces left with fewer than three corners are
    // dropped, which also removes the cap of a tip.
    corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
    if (corners.size() > 1 && corners.front() == corners.back()) corners.pop_back();
    if (corners.size() >= 3) solid.faces.push_back({std::move(corners), flat});
}

/// Skins a stack of loops of equal length. `fade` runs from the first loop to the last.
Solid Loft(const std::vector<Loop>& loops, LoftStyle style) {
    Solid solid;
    std::vector<int> below;
    for (std::size_t level = 0; level < loops.size(); ++level) {
        const std::vector<int> above = AddLoop(solid, loops[level]);
        // Resizing fills in the new points only, so earlier levels keep their value: four loops
        // get 0, 1/3, 2/3 and 1. The lower bound of 1 avoids dividing by zero for a single loop.
        solid.fade.resize(solid.points.size(), float(level) / float(std::max<std::size_t>(1, loops.size() - 1)));
        // The order is reversed so that the first cap faces away from the loops above it.
        if (level == 0 && style.capped) AddFace(solid, {above.rbegin(), above.rend()}, true);
        // `below` is empty at the first level, so no sides are made. The 1 is added to `i` rather
        // than taken from the size, which is unsigned and would wrap at 0. An open loop skips the
        // face from last point to first.
        for (std::size_t i = 0; i + (style.closed ? 0 : 1) < below.size(); ++i) {
            const std::size_t next = (i + 1) % below.size();
            AddFace(solid, {below[i], below[next], above[next], above[i]});
        }
        below = above;
    }
    if (style.capped) AddFace(solid, below, true);
    return solid;
}

/// Unit directions around y. A flat side faces +z, and four sides fill the unit square.
std::vector<Vec2> RoundOutline(const ModelPart& part) {
    // A full turn needs three sides to enclose anything; an arc can do with one.
    const int sides = std::max(part.sides, part.arc < 360 ? 1 : 3);
    const bool whole = part.arc >= 360;
    const float step = std::min(part.arc, 360.0F) * kDegToRad / float(sides);
    // Half a step puts the middle of a side, not a corner, at +z. An arc is centred on -z instead,
    // so 90 degrees runs from 135 to 225 and the gap faces +z.
    const float start = whole ? step / 2 : kPi - part.arc * kDegToRad / 2;
    // Four sides have their corners at 45 degrees, where the sine and cosine are 0.707. Times the
    // root of 2 this gives (1, 1), the corner of the unit square.
    const float reach = whole && sides == 4 ? std::numbers::sqrt2_v<float> : 1;
    // An arc needs a point at either end: 6 sides take 7 points.
    const int points = sides + (whole ? 0 : 1);
    std::vector<Vec2> outline;
    outline.reserve(points);
    for (int i = 0; i < points; ++i)
        outline.push_back({reach * std::sin(start + step * float(i)), reach * std::cos(start + step * float(i))});
    return outline;
}

Loop LevelLoop(const std::vector<Vec2>& outline, Vec2 radius, float y) {
    Loop loop;
    for (const Vec2 direction : outline) loop.push_back({direction.x * radius.x, y, direction.y * radius.y});
    return loop;
}

LoftStyle RoundStyle(const ModelPart& part) {
    return {.closed = part.arc >= 360, .capped = part.arc >= 360 && !part.twoSided};
}

// Each profile point is a radius and a height. The profile has to run from bottom to top on the
// outside for the faces to point outwards, and a radius of 0 closes it in a tip.
Solid Revolve(const ModelPart& part, const std::vector<Vec2>& profile, Vec3 scale) {
    const std::vector<Vec2> outline = RoundOutline(part);
    std::vector<Loop> loops;
    loops.reserve(profile.size());
    for (const Vec2 point : profile)
        loops.push_back(LevelLoop(outline, Vec2{scale.x, scale.z} * point.x, point.y * scale.y));
    return Loft(loops, RoundStyle(part));
}

Solid MakeBox(const ModelPart& part) {
    const Vec3 half = part.size * 0.5F;
    // Held to 0.9 of the smallest half, so some flat remains: a box 0.2 high is bevelled by 0.09
    // at most.
    const float bevel = std::min({part.bevel, half.x * 0.9F, half.y * 0.9F, half.z * 0.9F});
    const float x = half.x - bevel, z = half.z - bevel;
    // Two points for each upright corner, which coincide when `out` is 0 and part to form the
    // bevel as it grows.
    const auto edge = [&](float y, float out) -> Loop {
        return {{x, y, z + out},   {x + out, y, z},   {x + out, y, -z}, {x, y, -z - out},
                {-x, y, -z - out}, {-x - out, y, -z}, {-x - out, y, z}, {-x, y, z + out}};
    };
    const auto square = [&](float y) -> Loop { return {{x, y, z}, {x, y, -z}, {-x, y, -z}, {-x, y, z}}; };
    if (bevel <= 0) return Loft({square(-half.y), square(half.y)}, {});

    Solid solid =
        Loft({edge(-half.y, 0), edge(bevel - half.y, bevel), edge(half.y - bevel, bevel), edge(half.y, 0)}, {});
    // The end loops hold each corner twice; welding the pairs spares the triangles without area.
    for (Solid::Face& face : std::exchange(solid.faces, {})) {
        // Points 0 to 7 and 24 to 31 are the end loops, where each odd point lies on the even one
        // before it: 25 becomes 24. This counts on each of the four loops adding eight points.
        // AddFace then drops the doubled corners.
        for (int& corner : face.corners) corner -= (corner < 8 || corner >= 24) ? corner % 2 : 0;
        AddFace(solid, face.corners, face.flat);
    }
    return solid;
}

Solid MakePrism(const ModelPart& part) {
    const Vec3 half = part.size * 0.5F;
    if (part.bevel <= 0) return Revolve(part, {{1, -1}, {1, 1}}, half);
    // The profile is in fractions of the half size, so the bevel is converted. A part of size 1 by
    // 2 by 1 with bevel 0.1 gets 0.8 here and 0.9 for `up`. An oversized bevel stops at 0, a
    // pointed end.
    const float in = std::max(0.0F, 1 - part.bevel / std::min(half.x, half.z));
    const float up = std::max(0.0F, 1 - part.bevel / half.y);
    return Revolve(part, {{in, -1}, {1, -up}, {1, up}, {in, 1}}, half);
}

Solid MakeEllipsoid(const ModelPart& part, bool dome) {
    // Without a given number, rings follow the sides: 12 sides make 4 rings for a dome and 7 for
    // an ellipsoid.
    const int rings = part.rings > 0 ? part.rings : std::max(2, dome ? part.sides / 3 : (part.sides + 2) / 2);
    std::vector<Vec2> profile;
    for (int i = 0; i <= rings; ++i) {
        const float t = float(i) / float(rings);
        const float angle = dome ? t * kPi / 2 : (t - 0.5F) * kPi;
        // A float cosine misses 0 slightly at the poles, so they are set to it exactly and become
        // tips. The foot of a dome keeps its full radius.
        const float radius = i == rings || (i == 0 && !dome) ? 0 : std::cos(angle);
        // A dome's sine covers just 0 to 1; stretching it to -1 to 1 makes the dome fill the full
        // height of the part.
        profile.push_back({radius, dome ? 2 * std::sin(angle) - 1 : std::sin(angle)});
    }
    return Revolve(part, profile, part.size * 0.5F);
}

Solid MakeIcosahedron() {
    constexpr int kBelt = 5;
    // The squares add up to about 1, so the belt lies on the same unit sphere as the two poles.
    constexpr float kBeltHeight = 0.447F, kBeltRadius = 0.894F;
    Solid solid;
    for (int i = 0; i < 2 * kBelt; ++i) {
        const float angle = float(i) * kPi / kBelt;
        solid.points.push_back(
            {kBeltRadius * std::sin(angle), i % 2 ? kBeltHeight : -kBeltHeight, kBeltRadius * std::cos(angle)});
    }
    const int bottom = 2 * kBelt, top = bottom + 1;
    solid.points.insert(solid.points.end(), {{0, -1, 0}, {0, 1, 0}});
    for (int i = 0; i < 2 * kBelt; i += 2) {
        // Even points form the lower belt and odd ones the upper. The remainder closes the belt:
        // at i = 8 the next low is 0 and the next high 1.
        const int low = i, high = i + 1, nextLow = (i + 2) % bottom, nextHigh = (i + 3) % bottom;
        AddFace(solid, {bottom, nextLow, low});
        AddFace(solid, {low, nextLow, high});
        AddFace(solid, {high, nextLow, nextHigh});
        AddFace(solid, {high, nextHigh, top});
    }
    return solid;
}

// Cuts each triangle into four, so 12 points and 20 faces become 42 and 80. The points must lie on
// the unit sphere around the origin, as the new ones are pushed out to it.
void SplitOnSphere(Solid& solid) {
    std::map<std::pair<int, int>, int> middles;
    const auto middle = [&](int a, int b) {
        // The smaller index goes first in the key, so the two triangles at an edge share one
        // middle point and no crack opens.
        const auto [entry, added] = middles.try_emplace({std::min(a, b), std::max(a, b)}, int(solid.points.size()));
        if (added) solid.points.push_back((solid.points[a] + solid.points[b]).Normalized());
        return entry->second;
    };
    // The old faces are taken out first because the loop adds to the same list.
    for (const Solid::Face& face : std::exchange(solid.faces, {})) {
        const int a = face.corners[0], b = face.corners[1], c = face.corners[2];
        const int ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
        solid.faces.insert(solid.faces.end(), {{{a, ab, ca}}, {{ab, b, bc}}, {{ca, bc, c}}, {{ab, bc, ca}}});
    }
}

Solid MakeRock(const ModelPart& part) {
    Solid solid = MakeIcosahedron();
    if (part.rings >= 2) SplitOnSphere(solid);
    const Quat tumble = Quat::Euler(35 + float(part.seed) * 71, float(part.seed) * 47, 20);
    // 0.5 brings the unit sphere to the part's size. The uncut icosahedron gets a little more, as
    // its large flat faces lie well inside the sphere.
    const float overfill = part.rings >= 2 ? 0.5F : 0.56F;
    // The turn comes before the scaling, so the rock is stretched along the part's axes whatever
    // its seed.
    for (Vec3& point : solid.points) point = tumble * point * part.size * overfill;
    return solid;
}

// Positive when `b` lies counter-clockwise of `a`, and 0 when they are in line.
float Turn(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

/// Cuts a simple counter-clockwise outline into triangles by clipping ears.
std::vector<std::array<int, 3>> Triangulate(const std::vector<Vec2>& outline) {
    std::vector<int> left(outline.size());
    std::iota(left.begin(), left.end(), 0);
    const auto corner = [&](std::size_t i) -> std::array<int, 3> {
        // The size is added before subtracting 1 because the index is unsigned and would wrap at
        // 0.
        return {left[(i + left.size() - 1) % left.size()], left[i], left[(i + 1) % left.size()]};
    };
    const auto isEar = [&](std::array<int, 3> ear) {
        const Vec2 a = outline[ear[0]], b = outline[ear[1]], c = outline[ear[2]];
        // An ear turns left and has no other remaining corner inside it or on its border.
        return Turn(b - a, c - b) > 0 && std::ranges::none_of(left, [&](int other) {
                   const Vec2 p = outline[other];
                   return std::ranges::find(ear, other) == ear.end() && Turn(b - a, p - a) >= 0 &&
                          Turn(c - b, p - b) >= 0 && Turn(a - c, p - c) >= 0;
               });
    };
    std::vector<std::array<int, 3>> triangles;
    // Each round cuts off one corner, so the loop ends with two triangles fewer than corners. When
    // no ear is found, `tip` has reached the last corner and that one is cut.
    while (left.size() >= 3) {
        std::size_t tip = 0;
        while (tip + 1 < left.size() && !isEar(corner(tip))) ++tip;
        triangles.push_back(corner(tip));
        left.erase(left.begin() + std::ptrdiff_t(tip));
    }
    return triangles;
}

std::vector<Vec2> Inset(const std::vector<Vec2>& outline, float distance) {
    constexpr float kSharpestMitre = 0.25F;
    std::vector<Vec2> inset;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 in = (outline[i] - outline[(i + outline.size() - 1) % outline.size()]).Normalized();
        const Vec2 out = (outline[(i + 1) % outline.size()] - outline[i]).Normalized();
        // The sum of the left-hand normals of both edges, which points inwards only for a
        // counter-clockwise outline.
        const Vec2 inward{-in.y - out.y, in.x + out.x};
        // Dividing by 1 plus the cosine keeps the point `distance` away from both edges: a square
        // corner moves by `distance` along each axis, a straight one by `distance` in all. The
        // lower bound stops sharp corners from shooting far off.
        inset.push_back(outline[i] + inward * distance / std::max(kSharpestMitre, 1 + Dot(in, out)));
    }
    return inset;
}

Solid MakeExtrusion(const ModelPart& part) {
    std::vector<Vec2> outline = part.profile;
    // Repeated points would make edges of no length, which have no direction for Inset to use.
    outline.erase(std::unique(outline.begin(), outline.end()), outline.end());
    if (outline.size() > 1 && outline.front() == outline.back()) outline.pop_back();
    if (outline.size() < 3) return {};
    float area = 0;
    // Sums to twice the signed area. The unit square taken clockwise gives -2 and is reversed,
    // since Inset, Triangulate and the side faces need counter-clockwise order.
    for (std::size_t i = 0; i < outline.size(); ++i) area += Turn(outline[i], outline[(i + 1) % outline.size()]);
    if (area < 0) std::ranges::reverse(outline);

    const auto at = [](const std::vector<Vec2>& points, float z) {
        Loop loop;
        for (const Vec2 point : points) loop.push_back({point.x, point.y, z});
        return loop;
    };
    const float half = part.depth / 2;
    const std::vector<Vec2> face = part.bevel > 0 ? Inset(outline, part.bevel) : outline;
    std::vector<Loop> loops{at(face, -half), at(face, half)};
    // With a bevel the full outline sits halfway through and both faces are inset, so the sides
    // rise to a ridge.
    if (part.bevel > 0) loops.insert(loops.begin() + 1, at(outline, 0));
    Solid solid = Loft(loops, {.capped = false});
    // The front loop was added last: two loops of 6 points put it at 6, three at 12.
    const int front = int(solid.points.size() - outline.size());
    // Inset keeps the number and order of points, so one set of triangles serves both ends. The
    // back takes them reversed to face the other way.
    for (const auto& [a, b, c] : Triangulate(outline)) {
        AddFace(solid, {c, b, a}, true);
        AddFace(solid, {front + a, front + b, front + c}, true);
    }
    return solid;
}

float TubeRadius(const ModelPart& part, std::size_t index) {
    if (part.radii.size() == part.path.size()) return part.radii[index];
    if (part.radii.empty()) return 0.02F;
    // Runs evenly from the first radius to the last: with 5 path points and radii 0.1 and 0.02,
    // index 2 gets 0.06. The divisor needs at least two path points, which MakeTube has checked.
    return Lerp(part.radii.front(), part.radii.back(), float(index) / float(part.path.size() - 1));
}

Solid MakeTube(const ModelPart& part) {
    const std::vector<Vec3>& path = part.path;
    if (path.size() < 2) return {};
    const std::vector<Vec2> outline = RoundOutline(part);
    std::vector<Loop> loops;
    // Carried from one loop to the next, so the loops stay lined up and the tube does not twist at
    // bends.
    Vec3 across{1, 0, 0};
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Runs from the previous point to the next, so a loop at a bend leans halfway. The ends
        // use their one neighbour.
        const Vec3 along = (path[std::min(i + 1, path.size() - 1)] - path[i > 0 ? i - 1 : 0]).Normalized();
        // When nearly parallel to the path, `across` would have almost nothing left after the next
        // step, so a new one is chosen at right angles.
        if (std::abs(Dot(across, along)) > 0.99F) across = Cross(along, std::abs(along.y) < 0.9F ? kUp : kForward);
        across = (across - along * Dot(across, along)).Normalized();
        const Vec3 ahead = Cross(across, along);
        Loop& loop = loops.emplace_back();
        for (const Vec2 direction : outline)
            loop.push_back(path[i] + (across * direction.x + ahead * direction.y) * TubeRadius(part, i));
    }
    return Loft(loops, RoundStyle(part));
}

Vec2 Shrunk(Vec2 radius, float by) { return {std::max(radius.x - by, 0.0F), std::max(radius.y - by, 0.0F)}; }

Solid MakeRing(const ModelPart& part) {
    const std::vector<Vec2> outline = RoundOutline(part);
    const Vec2 outer = Vec2{part.size.x, part.size.z} * 0.5F;
    // Without a depth the ring is as thick as it is high.
    const Vec2 inner = Shrunk(outer, part.depth > 0 ? part.depth : part.size.y);
    const float half = part.size.y / 2;
    const auto loop = [&](Vec2 radius, float y) { return LevelLoop(outline, radius, y); };
    // The first loop is repeated at the end to close the inner wall, so no caps are needed for a
    // full turn.
    return Loft({loop(inner, -half), loop(outer, -half), loop(outer, half), loop(inner, half), loop(inner, -half)},
                {.closed = part.arc >= 360, .capped = false});
}

Solid MakeDisc(const ModelPart& part) {
    const std::vector<Vec2> outline = RoundOutline(part);
    const Vec2 outer = Vec2{part.size.x, part.size.z} * 0.5F;
    const Vec2 inner = part.depth > 0 ? Shrunk(outer, part.depth) : Vec2{};
    // Going from the rim inwards makes the faces point up. Without a depth the inner loop shrinks
    // to a single point.
    Solid solid = Loft({LevelLoop(outline, outer, 0), LevelLoop(outline, inner, 0)},
                       {.closed = part.arc >= 360, .capped = false});
    // Loft counts from the rim; turned round, the middle is 0 and the rim 1.
    for (float& fade : solid.fade) fade = 1 - fade;
    return solid;
}

Solid MakePlainSolid(const ModelPart& part) {
    switch (part.shape) {
    case Shape::Group: return {};
    case Shape::Box: return MakeBox(part);
    case Shape::Prism: return MakePrism(part);
    case Shape::Cone: return Revolve(part, {{1, -1}, {0, 1}}, part.size * 0.5F);
    case Shape::Ellipsoid: return MakeEllipsoid(part, false);
    case Shape::Dome: return MakeEllipsoid(part, true);
    case Shape::Rock: return MakeRock(part);
    case Shape::Lathe: return Revolve(part, part.profile, kOne);
    case Shape::Extrude: return MakeExtrusion(part);
    case Shape::Tube: return MakeTube(part);
    case Shape::Ring: return MakeRing(part);
    case Shape::Disc: return MakeDisc(part);
    }
    return {};
}

} // namespace

// Group, Lathe, Extrude and Tube do not read `size`, and Disc has no height to take from it.
bool IsSized(Shape shape) {
    return shape != Shape::Group && shape != Shape::Lathe && shape != Shape::Extrude && shape != Shape::Tube &&
           shape != Shape::Disc;
}

Solid MakeSolid(const ModelPart& part) {
    Solid solid = MakePlainSolid(part);
    // Measured before any point moves, so heights refer to the plain solid.
    Bounds bounds;
    for (const Vec3 point : solid.points) bounds.Add(point);
    // Rocks come without fade values and need the room for the loop below.
    solid.fade.resize(solid.points.size());

    // A tube keeps its fade along the path, and a disc its fade from middle to rim.
    const bool fadesWithHeight = part.shape != Shape::Tube && part.shape != Shape::Disc;
    Dice dice(part.seed);
    for (std::size_t i = 0; i < solid.points.size(); ++i) {
        Vec3& point = solid.points[i];
        // The lower bound avoids dividing by zero for a flat solid, whose points all get height 0
        // and so neither taper nor lean.
        const float height = (point.y - bounds.min.y) / std::max(bounds.Size().y, kTiny);
        // Taper and lean apply in full at the top and not at all at the bottom: a taper of 0.5
        // scales by 0.75 halfway up.
        const Vec2 level = Vec2{point.x, point.z} * Lerp(Vec2{1, 1}, part.taper, height) + part.lean * height;
        // Faces share points by index, so jitter bends them without tearing them apart. It scales
        // with the bounds, which keeps a flat solid flat.
        point = Vec3{level.x, point.y, level.y} + dice.InCube() * bounds.Size() * part.jitter;
        if (fadesWithHeight) solid.fade[i] = height;
    }
    return solid;
}

} // namespace sixfold
