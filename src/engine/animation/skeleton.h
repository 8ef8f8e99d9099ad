#pragma once

#include <map>

#include "engine/animation/animation_clip.h"
#include "engine/core/math.h"

namespace sixfold {

/// How one bone departs from its rest.
struct BonePose {
    static void Describe(Schema<BonePose>& schema);

    Vec3 at;
    Vec3 turn;
    /// Scales what is attached to the bone, but not the bones below it.
    Vec3 size = kOne;
    /// From 0 to 1: how far the bone has moved over to the one it `holds`.
    float hold = 0;
};

using BonePoses = std::map<std::string, BonePose>;
/// One entry for each bone of a skeleton.
using Posture = std::vector<BonePose>;

struct Bone {
    static void Describe(Schema<Bone>& schema);

    std::string name;
    std::string parent;
    Vec3 at;
    /// An earlier bone that this one can take hold of: a hand and a weapon's grip.
    std::string holds;
    /// Also adds the bone's mirror image, named with L for the final R.
    bool mirror = false;

    int parentIndex = -1;
    int holdsIndex = -1;
};

/// Two bones that bend, and stretch if they must, to reach a third. Poses place only hands and feet.
struct Limb {
    static void Describe(Schema<Limb>& schema);

    std::string upper;
    std::string lower;
    std::string end;
    Vec2 lengths;
    /// Where the joint points, in the space of the upper bone's parent.
    Vec3 bend = kForward;
    bool mirror = false;
};

/// A `skeleton` entry. Parents come before their children.
struct Skeleton {
    static constexpr std::string_view kKind = "skeleton";
    static void Describe(Schema<Skeleton>& schema);
    void AfterRead(const DataNode& node);

    /// -1 for an unknown name.
    int IndexOf(std::string_view name) const;
    /// Where each bone stands in the figure's space. A limb's bones run down their -y.
    std::vector<Pose> Solve(const Posture& posture) const;

    std::vector<Bone> bones;
    std::vector<Limb> limbs;
};

/// A `style` entry: a way of standing, moving and fighting, as the poses that clips name.
/// Every pose is laid over "stance". One that is missing, say "blow-2", gives way to "blow" and then to "stance".
struct Style {
    static constexpr std::string_view kKind = "style";
    static void Describe(Schema<Style>& schema);
    void AfterRead(const DataNode& node) const;

    const Posture& PostureOf(const std::string& pose, bool mirror = false) const;
    Posture Blend(const std::vector<ClipSample>& samples) const;

    Asset<Skeleton> skeleton;
    std::map<std::string, BonePoses> poses;

private:
    void LayOver(Posture& posture, const std::string& pose, bool mirror) const;

    mutable std::map<std::pair<std::string, bool>, Posture> postures_;
};

} // namespace sixfold
