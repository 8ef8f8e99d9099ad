/*
 * Turns keyframed clips into a placed Pose for each bone. When a skeleton is read, AfterRead
 * resolves names to indices and adds mirror images. Style::Blend then fetches the postures that
 * the clips' keys name through PostureOf and mixes them into one Posture, which Skeleton::Solve
 * can place, bending the limbs last. Postures and bones are matched by index, so `bones` must keep
 * its order once postures have been built.
 */
#include "engine/animation/skeleton.h"

#include "engine/core/lists.h"
#include "engine/data/schema.h"
#include "engine/render/matrix.h"
#include "engine/render/model.h"

namespace sixfold {
namespace {

const std::string kStance = "stance";
// Mirrors a position or direction across the plane x = 0. Turns take its negative, since a
// mirrored rotation keeps its x and flips y and z.
constexpr Vec3 kAcross{-1, 1, 1};

const RegisterAssets<Skeleton, Style> registered;

BonePose Mix(const BonePose& from, const BonePose& to, float t) {
    return {Lerp(from.at, to.at, t), Lerp(from.turn, to.turn, t), Lerp(from.size, to.size, t),
            Lerp(from.hold, to.hold, t)};
}

float Eased(KeyEase ease, float t) {
    switch (ease) {
    case KeyEase::Smooth: return SmoothRamp(0, 1, t);
    case KeyEase::In: return t * t;
    case KeyEase::Out: return t * (2 - t);
    case KeyEase::Linear: break;
    }
    return t;
}

/// Puts a bone at `from` with its -y towards `to` and its +z towards `front`.
void Span(Pose& bone, Vec3 from, Vec3 to, Vec3 front, float stretch) {
    const Vec3 up = (from - to).Normalized();
    bone.position = from;
    // Removing the part of `front` that lies along `up` leaves the two at right angles.
    bone.rotation = Quat::Looking(front - up * Dot(front, up), up);
    bone.scale.y *= stretch;
}

// Finds the joint by the law of cosines. With lengths 3 and 4 and a goal 5 away, it lies 1.8 along
// the line to the goal and 2.4 out towards the bend. A goal 14 away doubles both lengths and
// leaves the limb straight.
void Reach(Pose& upper, Pose& lower, Vec3 goal, const Limb& limb) {
    // The floor keeps the divisions below finite when the goal lies on the upper bone itself.
    const float distance = std::max(DistanceBetween(upper.position, goal), 1e-3F);
    const Vec2 natural = limb.lengths * Vec2{upper.scale.y, lower.scale.y};
    const float stretch = std::max(1.0F, distance / (natural.x + natural.y));
    const Vec2 lengths = natural * stretch;

    const Vec3 along = (goal - upper.position) / distance;
    // Has to be worked out before Span replaces the upper bone's rotation.
    const Vec3 bend = upper.rotation * limb.bend;
    const Vec3 aside = (bend - along * Dot(bend, along)).Normalized();
    const float ahead = (distance * distance + lengths.x * lengths.x - lengths.y * lengths.y) / (2 * distance);
    // For a straight limb, rounding can push the difference just below zero, and its root would be
    // NaN.
    const float out = std::sqrt(std::max(0.0F, lengths.x * lengths.x - ahead * ahead));
    const Vec3 joint = upper.position + along * ahead + aside * out;

    Span(upper, upper.position, joint, aside, stretch);
    Span(lower, joint, goal, aside, stretch);
}

} // namespace

void BonePose::Describe(Schema<BonePose>& schema) {
    schema.Field("at", &BonePose::at)
        .Field("turn", &BonePose::turn)
        .Field("size", &BonePose::size)
        .Field("hold", &BonePose::hold);
}

void Bone::Describe(Schema<Bone>& schema) {
    schema.Field("name", &Bone::name)
        .Field("parent", &Bone::parent)
        .Field("at", &Bone::at)
        .Field("holds", &Bone::holds)
        .Field("mirror", &Bone::mirror);
}

void Limb::Describe(Schema<Limb>& schema) {
    schema.Field("upper", &Limb::upper)
        .Field("lower", &Limb::lower)
        .Field("end", &Limb::end)
        .Field("lengths", &Limb::lengths)
        .Field("bend", &Limb::bend)
        .Field("mirror", &Limb::mirror);
}

void Skeleton::Describe(Schema<Skeleton>& schema) {
    schema.Field("bones", &Skeleton::bones).Field("limbs", &Skeleton::limbs);
}

void Skeleton::AfterRead(const DataNode& node) {
    const auto require = [&](const std::string& name) {
        if (IndexOf(name) < 0) node.Fail("there is no earlier bone '" + name + "'");
        return IndexOf(name);
    };
    const auto add = [&](Bone bone) {
        if (!bone.parent.empty()) bone.parentIndex = require(bone.parent);
        if (!bone.holds.empty()) bone.holdsIndex = require(bone.holds);
        bones.push_back(std::move(bone));
    };
    // The list is emptied and refilled so that IndexOf sees only the bones added so far. This is
    // what lets Solve place parents and held bones before the bones that need them.
    for (const Bone& bone : std::exchange(bones, {})) {
        add(bone);
        // The image directly follows its original, ahead of any later children. It does not take
        // over `holds`.
        if (bone.mirror) add({OtherSide(bone.name), OtherSide(bone.parent), bone.at * kAcross});
    }
    // Walks a copy, because push_back may move the list.
    for (const Limb& limb : std::vector(limbs)) {
        if (!limb.mirror) continue;
        limbs.push_back(
            {OtherSide(limb.upper), OtherSide(limb.lower), OtherSide(limb.end), limb.lengths, limb.bend * kAcross});
    }
    // Runs after the mirroring so that the derived names are checked too; Solve uses their indices
    // untested.
    for (const Limb& limb : limbs) {
        for (const std::string& name : {limb.upper, limb.lower, limb.end}) require(name);
    }
}

int Skeleton::IndexOf(std::string_view name) const {
    const auto found = std::ranges::find(bones, name, &Bone::name);
    return found == bones.end() ? -1 : int(found - bones.begin());
}

std::vector<Pose> Skeleton::Solve(const Posture& posture) const {
    std::vector<Pose> placed(bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const Bone& bone = bones[i];
        const BonePose& pose = posture.at(i);
        placed[i] = {bone.at + pose.at, Quat::Euler(pose.turn)};
        if (bone.parentIndex >= 0) placed[i] = placed[bone.parentIndex] * placed[i];
        if (bone.holdsIndex < 0) continue;
        placed[i].position = Lerp(placed[i].position, placed[bone.holdsIndex].position, pose.hold);
        placed[i].rotation = Lerp(placed[i].rotation, placed[bone.holdsIndex].rotation, pose.hold);
    }
    // Sizes go in once every child has been composed with its parent, so they do not spread down
    // the tree. They must be there before Reach, which counts scale.y into a limb's length.
    for (std::size_t i = 0; i < bones.size(); ++i) placed[i].scale = posture[i].size;
    for (const Limb& limb : limbs)
        Reach(placed[IndexOf(limb.upper)], placed[IndexOf(limb.lower)], placed[IndexOf(limb.end)].position, limb);
    return placed;
}

void Style::Describe(Schema<Style>& schema) {
    schema.Field("skeleton", &Style::skeleton).Field("poses", &Style::poses);
}

void Style::AfterRead(const DataNode& node) const {
    if (!skeleton) node.Fail("a style needs a skeleton");
    for (const auto& [name, bones] : poses) {
        for (const auto& bone : bones) {
            if (skeleton->IndexOf(bone.first) < 0) node["poses"][name].Fail("there is no bone '" + bone.first + "'");
        }
    }
}

// Builds a posture on first use and keeps it, so later edits to `poses` do not reach one already
// built. References stay valid while the cache grows, because std::map does not move its entries;
// Blend relies on that to hold two at once.
const Posture& Style::PostureOf(const std::string& pose, bool mirror) const {
    Posture& posture = postures_[{pose, mirror}];
    if (posture.empty()) {
        posture.resize(skeleton->bones.size());
        LayOver(posture, kStance, false);
        LayOver(posture, poses.contains(pose) ? pose : pose.substr(0, pose.find('-')), mirror);
    }
    return posture;
}

// Replaces the whole entry of each bone the pose writes and leaves the others alone. Mirrored, an
// entry goes to the bone on the other side, and a turn of (10, 20, 30) becomes (10, -20, -30). If
// the skeleton has no such bone, the entry is used as written.
void Style::LayOver(Posture& posture, const std::string& pose, bool mirror) const {
    const auto found = poses.find(pose);
    if (found == poses.end()) return;
    for (const auto& [bone, written] : found->second) {
        const int otherSide = mirror ? skeleton->IndexOf(OtherSide(bone)) : -1;
        if (otherSide < 0) posture[skeleton->IndexOf(bone)] = written;
        else posture[otherSide] = {written.at * kAcross, written.turn * -kAcross, written.size, written.hold};
    }
}

// Lays each sample over the result so far, so order matters: two samples of weight 0.5 leave a
// quarter stance, a quarter of the first and half of the second.
Posture Style::Blend(const std::vector<ClipSample>& samples) const {
    Posture posture = PostureOf(kStance);
    for (const ClipSample& sample : samples) {
        const std::vector<ClipKey>& keys = sample.clip->keys;
        // The first key after the sample's time, or the final key when none is later. The clip
        // needs at least one key, and its keys must be in order of time.
        const auto next = std::min(std::ranges::upper_bound(keys, sample.time, {}, &ClipKey::at), keys.end() - 1);
        const auto last = next == keys.begin() ? next : next - 1;
        const float t = Eased(next->ease, InverseLerp(last->at, next->at, sample.time));
        const Posture& from = PostureOf(last->pose, last->mirror);
        const Posture& to = PostureOf(next->pose, next->mirror);
        for (std::size_t i = 0; i < posture.size(); ++i)
            posture[i] = Mix(posture[i], Mix(from[i], to[i], t), sample.weight);
    }
    return posture;
}

} // namespace sixfold
