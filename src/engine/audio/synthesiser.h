#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace sixfold {

inline constexpr int kSampleRate = 44100;

/// One channel of samples, as long as the clip and peaking at its volume. The same recipe always sounds the same.
std::vector<std::int16_t> Synthesise(const AudioClip& clip);

} // namespace sixfold
