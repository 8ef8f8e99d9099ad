#pragma once

#include <map>

#include "engine/audio/audio_source.h"

namespace sixfold {

/// One ingredient of a footstep, such as the footfall or the rattle of gear.
struct StepKind {
    static void Describe(Schema<StepKind>& schema);

    /// One for each ground; the last serves all further grounds.
    SoundList sounds;
    float volume = 1;
};

/// Plays footsteps at an even pace between `Play` and `Stop`.
class FootstepPlayer final : public Component {
public:
    static void Describe(Schema<FootstepPlayer>& schema);

    void Play();
    void Stop() { steps_.Stop(); }
    bool IsPlaying() const { return steps_.IsRunning(); }

    float masterVolume = 1;
    float stepsPerSecond = 2;
    int ground = 0;
    /// By number. Every step sounds all of them.
    std::map<int, StepKind> kinds;

private:
    Routine Steps();

    RoutineHandle steps_;
};

} // namespace sixfold
