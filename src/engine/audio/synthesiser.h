#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace sixfold {

inline constexpr int kSampleRate = 44100;
inline constexpr float kFullScale = 32767;

/// One channel of samples, as long as the clip and as loud as its volume. The same recipe always sounds the same.
std::vector<std::int16_t> Synthesise(const AudioClip& clip);

} // namespace sixfold
