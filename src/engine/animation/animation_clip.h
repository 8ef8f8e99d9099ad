#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/data/asset.h"

namespace sixfold {

class DataNode;
template <class T> class Schema;

/// How a key is approached from the one before.
enum class KeyEase { Smooth, Linear, In, Out };

struct ClipKey {
    static void Describe(Schema<ClipKey>& schema);

    float at = 0;
    /// A pose of the figure's style.
    std::string pose;
    /// Left and right change places.
    bool mirror = false;
    KeyEase ease = KeyEase::Smooth;
};

/// Calls the handler of this name on the components beside the clip's player.
struct ClipEvent {
    static void Describe(Schema<ClipEvent>& schema);

    float at = 0;
    std::string call;
};

/// A `clip` entry. Its keys only name poses, so one clip serves every skeleton and way of fighting.
struct AnimationClip {
    static constexpr std::string_view kKind = "clip";
    static void Describe(Schema<AnimationClip>& schema);
    void AfterRead(const DataNode& node);

    std::string name;
    /// In seconds: the time of the last key.
    float length = 0;
    bool loop = false;
    /// Stays in its last pose when it has ended.
    bool holds = false;
    std::vector<ClipKey> keys;
    std::vector<ClipEvent> events;
};

using ClipList = std::vector<Asset<AnimationClip>>;

/// A moment of a clip, laid with `weight` over whatever comes before it in a list.
struct ClipSample {
    Asset<AnimationClip> clip;
    float time = 0;
    float weight = 1;
};

} // namespace sixfold
