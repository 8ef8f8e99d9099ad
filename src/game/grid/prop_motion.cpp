/*
 * Poses rigid parts from the keys of the clip being played, blending between named stances, and
 * turns flat signs to the camera.
 */
#include "game/grid/prop_motion.h"

#include "engine/animation/clip_driver.h"
#include "engine/data/schema.h"
#include "engine/render/camera.h"

namespace sixfold {
namespace {
const RegisterComponents<PropMotion, FaceCamera> registered;
} // namespace

void PropMotion::Stance::Describe(Schema<Stance>& schema) {
    schema.Field("position", &Stance::position).Field("rotation", &Stance::rotation);
}

void PropMotion::Describe(Schema<PropMotion>& schema) {
    schema.Field("poses", &PropMotion::poses)
        .Field("restPose", &PropMotion::restPose)
        .Field("parts", &PropMotion::parts);
}

void PropMotion::OnLateFrame() {
    const std::vector<ClipSample> samples = Get<ClipDriver>()->Samples();
    // With nothing playing, the parts stay as they were last shown.
    if (samples.empty()) return;
    const std::vector<ClipKey>& keys = samples.back().clip->keys;
    const float time = samples.back().time;

    // Finds the first key after `time`, which needs the keys sorted by `at`. With keys at 0, 1 and
    // 2 and a time of 1.5, it blends halfway from the second to the third. Before the first key or
    // after the last, both ends are the same key.
    const auto next = std::ranges::upper_bound(keys, time, {}, &ClipKey::at);
    const ClipKey& from = next == keys.begin() ? *next : *(next - 1);
    const ClipKey& to = next == keys.end() ? from : *next;
    const Stance& a = StanceOf(from.pose);
    const Stance& b = StanceOf(to.pose);
    const float t = InverseLerp(from.at, to.at, time);
    Show({Lerp(a.position, b.position, t), Slerp(a.rotation, b.rotation, t)});
}

const PropMotion::Stance& PropMotion::StanceOf(const std::string& pose) const {
    // `restPose` must itself be in `poses`, or `at` throws.
    return poses.at(poses.contains(pose) ? pose : restPose);
}

void PropMotion::Show(const Stance& stance) const {
    for (const Ref<Object> part : parts) part->SetLocalPose({stance.position, stance.rotation});
}

void FaceCamera::OnLateFrame() {
    // Copies the camera's rotation rather than aiming at its position, so all such signs stay
    // parallel.
    if (const Ref<Camera> camera = Camera::Main()) object().SetRotation(camera->object().Rotation());
}

} // namespace sixfold
