#pragma once

#include <cstdint>

namespace sixfold {

/// Game time. "Real" time ignores the time scale but is still the simulated clock, never the wall clock.
class Clock {
public:
    static float DeltaTime() { return deltaTime_; }
    static float RealDeltaTime() { return realDeltaTime_; }
    static double Time() { return time_; }
    static double RealTime() { return realTime_; }
    static std::int64_t Frame() { return frame_; }

    static float TimeScale() { return timeScale_; }
    /// Takes effect with the next frame and outlives the scene; 0 pauses.
    static void SetTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }

private:
    friend class Engine;
    static void Advance(float realSeconds);
    static void Reset();

    static inline float deltaTime_ = 0;
    static inline float realDeltaTime_ = 0;
    static inline float timeScale_ = 1;
    static inline double time_ = 0;
    static inline double realTime_ = 0;
    static inline std::int64_t frame_ = 0;
};

} // namespace sixfold
