#pragma once

#include "engine/animation/animator.h"
#include "engine/audio/footstep_player.h"

namespace sixfold {

/// Works the footstep player of a named object when the animator enters one of the callback's states.
class FootstepCallback : public StateCallback {
public:
    static void Describe(Schema<FootstepCallback>& schema);

    void OnStateEnter() final;

    Ref<FootstepPlayer> footStepPlayer;
    std::string runnerObjName;

private:
    virtual void Work(FootstepPlayer& player) = 0;
};

class FootStepSoundsSMB final : public FootstepCallback {
public:
    static void Describe(Schema<FootStepSoundsSMB>& schema);

private:
    void Work(FootstepPlayer& player) override;
};

class FootStepSoundStopperSMB final : public FootstepCallback {
public:
    static void Describe(Schema<FootStepSoundStopperSMB>& schema);

private:
    void Work(FootstepPlayer& player) override { player.Stop(); }
};

} // namespace sixfold
