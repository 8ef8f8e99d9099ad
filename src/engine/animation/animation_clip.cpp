/*
 * Reads clips, their keys and their events from data and checks the finished clip. The length is
 * derived here from the last key, and a clip without a positive one fails, because the playing
 * code wraps and divides by it.
 */
#include "engine/animation/animation_clip.h"

#include "engine/data/schema.h"

namespace sixfold {
namespace {
const RegisterAssets<AnimationClip> registered;
} // namespace

void ClipKey::Describe(Schema<ClipKey>& schema) {
    schema.Field("at", &ClipKey::at)
        .Field("pose", &ClipKey::pose)
        .Field("mirror", &ClipKey::mirror)
        .Field("ease", &ClipKey::ease);
}

void ClipEvent::Describe(Schema<ClipEvent>& schema) {
    schema.Field("at", &ClipEvent::at).Field("call", &ClipEvent::call);
}

void AnimationClip::Describe(Schema<AnimationClip>& schema) {
    schema.Field("loop", &AnimationClip::loop)
        .Field("holds", &AnimationClip::holds)
        .Field("keys", &AnimationClip::keys)
        .Field("events", &AnimationClip::events);
}

void AnimationClip::AfterRead(const DataNode& node) {
    if (keys.empty() || keys.back().at <= 0) node.Fail("a clip needs keys, and its last one gives it its length");
    if (!std::ranges::is_sorted(keys, {}, &ClipKey::at)) node.Fail("the keys are not in order of time");
    length = keys.back().at;
    for (const ClipEvent& event : events) {
        // Events are collected from just after the old time, so a clip begun at 0 would miss one
        // at 0 on its first pass, while one exactly at the length is still called.
        if (event.at <= 0 || event.at > length) node.Fail("the event '" + event.call + "' lies outside the clip");
    }
}

} // namespace sixfold
