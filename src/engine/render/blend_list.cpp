/*
 * Gathers the see-through things of one view into shared corner and index lists and puts them in
 * drawing order. `Begin` has to come first, because it empties those lists and stores the view
 * whose eye gives distances and facing. The add methods append corners and indices, and `EndItem`
 * claims the indices that came since the item before. `Finish` sorts the items, leaves the corners
 * where they are and copies the indices into a second list, from which runs and pieces are cut;
 * until then that list still holds the previous result.
 */
#include "engine/render/blend_list.h"

#include "engine/core/clock.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/noise.h"
#include "engine/render/particle_system.h"
#include "engine/render/projector.h"
#include "engine/render/sprite_atlas.h"

namespace sixfold {
namespace {

// Lower orders are drawn first: contact shadows lie under flat particles, and those under lines
// and the other particles.
constexpr int kContactShadowOrder = -20;
constexpr int kFlatParticleOrder = 5;
constexpr int kParticleOrder = 10;
/// Things laid on the ground hover this far above it.
constexpr Vec3 kGroundGap{0, 0.025F, 0};

// The alpha that is left says how much of the background is covered. With an alpha of 0.5,
// `additive` 0 keeps 0.5, while `additive` 1 leaves 0, so the colour is added and hides nothing.
PackedColor Premultiplied(Color color, float additive) {
    return Pack(Shaded(color, color.a).WithAlpha(color.a * (1 - additive)));
}

// Pitch and roll are dropped, so a decal stays flat on the ground when its object tilts.
Quat YawOf(const Object& object) { return Quat::Euler(0, object.Rotation().EulerAngles().y, 0); }

/// The same line with corners that jump to new places many times a second.
std::vector<Vec3> Jagged(const std::vector<Vec3>& points, float jitter) {
    constexpr float kStep = 0.3F, kJumpsPerSecond = 22;
    constexpr int kMostSteps = 60;
    // The seed changes only 22 times a second, so frames within one step get the same shape, and
    // the line holds still while the clock does.
    Dice dice(std::uint32_t(Clock::Time() * kJumpsPerSecond));
    std::vector<Vec3> jagged{points.front()};
    for (std::size_t i = 1; i < points.size(); ++i) {
        // A stretch of 1 unit gives 3 + 1 = 4 steps of 0.25. The cap takes hold at about 18 units,
        // beyond which the steps grow longer than `kStep`.
        const int steps = std::min(TruncateToInt(DistanceBetween(points[i - 1], points[i]) / kStep) + 1, kMostSteps);
        for (int step = 1; step < steps; ++step) {
            jagged.push_back(Lerp(points[i - 1], points[i], float(step) / float(steps)) + dice.InCube() * jitter);
        }
        // The given points go in without jitter, so both ends of the line stay where they belong.
        jagged.push_back(points[i]);
    }
    return jagged;
}

} // namespace

void BlendList::Begin(const View& view) {
    view_ = view;
    corners_.clear();
    indices_.clear();
    items_.clear();
}

void BlendList::EndItem(Vec3 centre, int order, bool textured, bool overEverything) {
    // After an item that starts at 6 and has 12 indices, the next starts at 18. The caller must
    // have added all indices of its item by now, or the next item takes them over.
    const std::size_t first = items_.empty() ? 0 : items_.back().run.firstIndex + items_.back().run.count;
    items_.push_back(
        {order, DistanceBetween(centre, view_.eye), {first, indices_.size() - first, textured, overEverything}});
}

void BlendList::AddMesh(const PosedMesh& posed) {
    constexpr double kPulseSpeed = 3.5;
    const Material& material = *posed.material;
    const bool additive = material.shader == Shader::Additive;
    Color color = additive ? material.color * material.tint : material.color;
    // The wave runs from 0 to 1, so a pulse of 0.4 moves alpha between 60% and 100% of its value.
    // It follows real time, not the clock that drives the jagged lines.
    color.a *= 1 - material.pulse * float(0.5 + 0.5 * std::sin(Clock::RealTime() * kPulseSpeed));

    const auto first = std::uint32_t(corners_.size());
    for (const Vertex& vertex : posed.mesh->vertices) {
        corners_.push_back({posed.bones[vertex.bone].Point(vertex.position),
                            {},
                            Premultiplied(Unpack(vertex.color) * color, additive ? 1 : 0)});
    }
    // A mesh counts its corners from 0, but the list is shared: with 100 corners already there,
    // index 2 becomes 102.
    for (const std::uint32_t index : posed.mesh->indices) indices_.push_back(first + index);
    EndItem(posed.bounds.Centre(), material.order, false, material.overEverything);
}

// `right` and `up` reach from the centre to the edges, so the quad is twice as long as each of
// them.
void BlendList::AddQuad(Vec3 centre, Vec3 right, Vec3 up, const Paint& paint) {
    const auto first = std::uint32_t(corners_.size());
    const PackedColor color = Premultiplied(paint.color, paint.additive);
    for (const Vec2 corner : {Vec2{-1, -1}, Vec2{-1, 1}, Vec2{1, 1}, Vec2{1, -1}}) {
        corners_.push_back(
            {centre + right * corner.x + up * corner.y, SpriteAtlas::Place(paint.sprite, corner), color});
    }
    indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    EndItem(centre, paint.order, true);
}

// Needs at least one point. The whole ribbon is sorted by the distance of its first point, however
// far it runs.
void BlendList::AddRibbon(const std::vector<Vec3>& points, float width, const Paint& paint) {
    const PackedColor color = Premultiplied(paint.color, paint.additive);
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The direction at a point runs from its neighbour before to its neighbour after, so two
        // pieces that meet share one edge. At the ends the point stands in for the neighbour it
        // lacks.
        const Vec3 along = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
        // Square to both the line and the line of sight, which turns the flat side of the ribbon
        // to the eye.
        const Vec3 side = Cross(along, points[i] - view_.eye).Normalized() * (width / 2);
        const auto at = std::uint32_t(corners_.size());
        corners_.push_back({points[i] - side, SpriteAtlas::Place(paint.sprite, {-1, 0}), color});
        corners_.push_back({points[i] + side, SpriteAtlas::Place(paint.sprite, {1, 0}), color});
        // Each point adds two corners, so `at - 2` and `at - 1` are the pair of the point before.
        // The first point has no such pair and adds no triangles.
        if (i > 0) indices_.insert(indices_.end(), {at - 2, at, at + 1, at - 2, at + 1, at - 1});
    }
    EndItem(points.front(), paint.order, true);
}

void BlendList::AddParticle(const ParticleLook& look) {
    const Emitter& emitter = *look.emitter;
    Paint paint{emitter.sprite, look.color, emitter.additive, kParticleOrder};
    const float half = look.size / 2;
    const Vec3 sight = (look.position - view_.eye).Normalized();
    switch (emitter.facing) {
    case ParticleFacing::Camera: {
        // Brought towards the eye, so that the ground and the figure it belongs to do not cut it.
        const Quat turn = view_.rotation * Quat::Euler(0, 0, look.angle);
        AddQuad(look.position - sight * (half * 0.8F), turn * kRight * half, turn * kUp * (half * emitter.stretch),
                paint);
        break;
    }
    case ParticleFacing::Ground: {
        const Quat turn = Quat::Euler(0, look.angle, 0);
        paint.order = kFlatParticleOrder;
        AddQuad(look.position + kGroundGap, turn * kRight * half, turn * kForward * half, paint);
        break;
    }
    case ParticleFacing::Motion: {
        // The long side follows the flight, and the other turns about it to face the eye.
        const Vec3 along = look.velocity.Normalized();
        AddQuad(look.position, Cross(along, sight).Normalized() * half, along * (half * emitter.stretch), paint);
        break;
    }
    case ParticleFacing::Upright: {
        // The position is the middle of the lower edge, hence the centre is raised by `up`. The
        // quad turns to the eye about the vertical only.
        const Vec3 up = kUp * (half * emitter.stretch);
        AddQuad(look.position + up, Cross(kUp, sight).Normalized() * half, up, paint);
        break;
    }
    }
}

void BlendList::AddLine(const LineRenderer& line) {
    constexpr float kCoreWidth = 0.4F;
    // One point has no direction, and the steps below read the first point without asking whether
    // there is one.
    if (line.points.size() < 2) return;
    std::vector<Vec3> points = line.points;
    if (!line.worldSpace) {
        for (Vec3& point : points) point = line.object().WorldPose().Apply(point);
    }
    if (line.jitter > 0) points = Jagged(points, line.jitter);
    AddRibbon(points, line.width, {line.sprite, line.color, line.additive, kParticleOrder});
    // The core has the same order and the same first point as the ribbon around it, so they tie in
    // the sort. Being added second keeps it on top.
    if (line.core.a > 0)
        AddRibbon(points, line.width * kCoreWidth, {line.sprite, line.core, line.additive, kParticleOrder});
}

void BlendList::AddDecal(const Projector& decal) {
    constexpr int kWedges = 32;
    const Object& object = decal.object();
    const Vec3 centre = object.Position() + kGroundGap;
    const float half = decal.size * object.WorldScale().x / 2;
    const Vec3 right = YawOf(object) * kRight * half, up = YawOf(object) * kForward * half;
    if (decal.fill >= 1) return AddQuad(centre, right, up, {decal.sprite, decal.color, decal.additive, decal.order});

    const PackedColor color = Premultiplied(decal.color, decal.additive);
    const auto hub = std::uint32_t(corners_.size());
    corners_.push_back({centre, SpriteAtlas::Place(decal.sprite, {}), color});
    // A fan from the hub, starting at `up` and turning towards `right`: a fill of 0.25 ends at a
    // quarter turn, with the rim at (1, 0). The wedges shrink with the fill and stay 32 in number,
    // which takes 33 rim corners.
    for (std::uint32_t i = 0; i <= kWedges; ++i) {
        const float angle = 2 * kPi * Clamp01(decal.fill) * float(i) / kWedges;
        const Vec2 rim{std::sin(angle), std::cos(angle)};
        corners_.push_back({centre + right * rim.x + up * rim.y, SpriteAtlas::Place(decal.sprite, rim), color});
        if (i > 0) indices_.insert(indices_.end(), {hub, hub + i, hub + i + 1});
    }
    EndItem(centre, decal.order, true);
}

void BlendList::AddContactShadow(const MeshRenderer& renderer, Vec3 sunlight) {
    constexpr Color kShade{0.02F, 0.03F, 0.08F, 0.42F};
    const float radius = renderer.contactShadow * renderer.object().WorldScale().x;
    // Half the gap keeps the shadow just below decals, which hover at the full one.
    const Vec3 foot = renderer.object().Position() + kGroundGap * 0.5F;
    AddQuad(foot, kRight * radius, kForward * radius, {SpriteShape::Shade, kShade, 0, kContactShadowOrder});
    // A longer smudge stands in for the cast shadow when the sun draws none.
    const Vec3 away = Vec3{sunlight.x, 0, sunlight.z}.Normalized() * radius;
    // Centred 1.1 radii away and reaching 1.7 to each side, the smudge runs from 0.6 radii behind
    // the foot to 2.8 in front, so it overlaps the round shadow.
    AddQuad(foot + away * 1.1F, Cross(kUp, away) * 0.8F, away * 1.7F,
            {SpriteShape::Shade, kShade.WithAlpha(0.3F), 0, kContactShadowOrder});
}

void BlendList::AddSceneEffects(Vec3 sunlight) {
    constexpr float kDebugLineWidth = 0.02F;
    for (const MeshRenderer* renderer : MeshRenderer::Running()) {
        if (renderer->contactShadow > 0 && view_.Shows(renderer->object().layer)) AddContactShadow(*renderer, sunlight);
    }
    for (const Projector* decal : Projector::Running()) {
        if (view_.Shows(decal->object().layer)) AddDecal(*decal);
    }
    for (const LineRenderer* line : LineRenderer::Running()) {
        if (view_.Shows(line->object().layer)) AddLine(*line);
    }
    // Debug lines are not checked against the layers of the view.
    for (const DebugLines::Line& line : DebugLines::Current()) {
        AddRibbon({line.from, line.to}, kDebugLineWidth, {SpriteShape::Solid, line.color, 0, kParticleOrder});
    }
    std::vector<ParticleLook> looks;
    for (ParticleSystem* system : ParticleSystem::Running()) {
        if (view_.Shows(system->object().layer)) system->Collect(looks);
    }
    for (const ParticleLook& look : looks) AddParticle(look);
}

void BlendList::Finish() {
    // Lower orders come first, and within an order the farthest, so that nearer things blend over
    // those behind. The sort must be stable, because ties keep the order in which they were added.
    std::ranges::stable_sort(items_, {}, [](const Item& item) { return std::pair(item.order, -item.distance); });
    sorted_.clear();
    runs_.clear();
    pieces_.clear();
    for (const Item& item : items_) {
        const Run& run = item.run;
        // The size of `sorted_` is where this item will start, so it is read before the indices
        // are appended.
        pieces_.push_back({sorted_.size(), run.count, run.textured, run.overEverything});
        // Only neighbours that are drawn alike are joined, which keeps the order intact. Textured
        // items of 6 and 12 indices followed by an untextured one of 30 give two runs: 18 from 0,
        // and 30 from 18.
        if (runs_.empty() || runs_.back().textured != run.textured ||
            runs_.back().overEverything != run.overEverything) {
            runs_.push_back({sorted_.size(), 0, run.textured, run.overEverything});
        }
        runs_.back().count += run.count;
        const auto indices = std::span(indices_).subspan(run.firstIndex, run.count);
        sorted_.insert(sorted_.end(), indices.begin(), indices.end());
    }
}

} // namespace sixfold
