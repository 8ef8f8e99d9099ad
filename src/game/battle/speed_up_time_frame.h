#pragma once

#include "engine/core/component.h"

namespace sixfold {

class Label;

/// The fast-forward button: steps the battle through normal speed and two faster stages, and remembers the choice.
class SpeedUpTimeFrame final : public Component {
public:
    static void Describe(Schema<SpeedUpTimeFrame>& schema);

    void OnButtonPress();
    /// Leaves the remembered stage as it is.
    void ResetSpeedNormal() { SetStage(0); }
    void SetSpeedFromMemory();
    /// Switches between top speed and the current stage.
    void OnToggleFastPress();

    /// Stage n runs n times this much faster than normal.
    float speedMutiplier = 0;
    Ref<Label> buttonLbl;
    Ref<Label> buttonLbl2;
    Ref<Label> maxSpeedLbl;

    int speedStage = 0;
    float currentSpeed = 1;
    bool maxSpeedPressed = false;

private:
    void SetStage(int stage);
};

} // namespace sixfold
