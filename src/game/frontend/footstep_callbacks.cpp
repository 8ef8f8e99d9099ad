/*
 * Starts or stops footstep sounds as the animator enters a state: the shared OnStateEnter finds
 * the player and sets its volume, then Work does the part that differs by class.
 */
#include "game/frontend/footstep_callbacks.h"

#include "engine/data/schema.h"
#include "game/frontend/option_keys.h"

namespace sixfold {
namespace {
constexpr float kRunningPace = 3.5F;
const RegisterComponents<FootStepSoundsSMB, FootStepSoundStopperSMB> registered;
} // namespace

void FootstepCallback::Describe(Schema<FootstepCallback>& schema) {
    schema.Inherit<StateCallback>().Field("runnerObjName", &FootstepCallback::runnerObjName);
}

void FootStepSoundsSMB::Describe(Schema<FootStepSoundsSMB>& schema) { schema.Inherit<FootstepCallback>(); }

void FootStepSoundStopperSMB::Describe(Schema<FootStepSoundStopperSMB>& schema) { schema.Inherit<FootstepCallback>(); }

void FootstepCallback::OnStateEnter() {
    // If no object has the name, a player set earlier is kept; if one has it but carries no
    // player, nothing happens.
    if (const Ref<Object> runner = FindObject(runnerObjName)) footStepPlayer = runner->Get<FootstepPlayer>();
    if (!footStepPlayer) return;
    // Read on each entry, so a changed effects volume applies from the next one.
    footStepPlayer->masterVolume = options::kSfx.Value();
    Work(*footStepPlayer);
}

void FootStepSoundsSMB::Work(FootstepPlayer& player) {
    player.stepsPerSecond = kRunningPace;
    player.Play();
}

} // namespace sixfold
