/*
 * Sets the clock's time scale from a stage of 0 to 2. The button and the stored preference both go
 * through SetStage, which works out currentSpeed, while the fast toggle overrides the clock and
 * later returns it to currentSpeed without touching the stage.
 */
#include "game/battle/speed_up_time_frame.h"

#include "engine/core/clock.h"
#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "engine/widgets/label.h"
#include "game/battle/game_control_qn.h"

namespace sixfold {

namespace {

const RegisterComponents<SpeedUpTimeFrame> registered;

constexpr int kTopStage = 2;
constexpr std::string_view kStageKey = "Current Speed Stage";

} // namespace

void SpeedUpTimeFrame::Describe(Schema<SpeedUpTimeFrame>& schema) {
    using Self = SpeedUpTimeFrame;
    schema.Field("speedMutiplier", &Self::speedMutiplier)
        .Field("buttonLbl", &Self::buttonLbl)
        .Field("buttonLbl2", &Self::buttonLbl2)
        .Field("maxSpeedLbl", &Self::maxSpeedLbl)
        .Handler("OnButtonPress", &Self::OnButtonPress)
        .Handler("OnToggleFastPress", &Self::OnToggleFastPress);
}

void SpeedUpTimeFrame::OnButtonPress() {
    // A multiplier of 0 would stop the clock at stage 1.
    if (speedMutiplier <= 0) return;
    SetStage(speedStage == kTopStage ? 0 : speedStage + 1);
    Prefs().SetInt(kStageKey, speedStage);
}

void SpeedUpTimeFrame::SetSpeedFromMemory() {
    constexpr int kNoStage = -1;
    // Stage 0 is a valid stored choice, so -1 stands for none.
    const int stage = Prefs().GetCount(kStageKey, kTopStage, kNoStage);
    if (stage != kNoStage) SetStage(stage);
    else currentSpeed = Clock::TimeScale();
}

void SpeedUpTimeFrame::OnToggleFastPress() {
    // The top stage has nothing to gain, but a toggle already on can still be switched off.
    if (!maxSpeedPressed && speedStage == kTopStage) return;
    maxSpeedPressed = !maxSpeedPressed;
    if (maxSpeedLbl) maxSpeedLbl->text = maxSpeedPressed ? "NORMAL SPEED" : "FAST FORWARD";
    Clock::SetTimeScale(maxSpeedPressed ? speedMutiplier * kTopStage : currentSpeed);
}

void SpeedUpTimeFrame::SetStage(int stage) {
    speedStage = stage;
    // With a multiplier of 1.5, stages 0, 1 and 2 give 1, 1.5 and 3.
    const float factor = stage == 0 ? 1 : speedMutiplier * static_cast<float>(stage);
    currentSpeed = GameControlQN::instance->battleTimeScale * factor;
    // Turns pass by frames, so one can begin just after the player has paused.
    if (!GameControlQN::IsPaused()) Clock::SetTimeScale(currentSpeed);

    for (const Ref<Label> label : {buttonLbl, buttonLbl2}) {
        // Stage 2 shows ">>", and stage 0 clears the text.
        if (label) label->text = std::string(stage, '>');
    }
    if (stage > 0 && buttonLbl) buttonLbl->object().SetActive(true);
}

} // namespace sixfold
