#pragma once

#include "engine/widgets/touch_area.h"

namespace sixfold {

class Sprite;
class Widget;

/// A value from 0 to 1 along its object's rectangle; with `readOnly`, a progress bar.
class Slider final : public TouchArea {
public:
    static void Describe(Schema<Slider>& schema);

    float Value() const { return value_; }
    /// Clamps, snaps to the steps, and reports a change to `onChange`.
    void SetValue(float value);

    bool CatchesPointer() const override { return !readOnly; }
    bool TakesDrag() const override { return true; }
    void OnDrag(Vec2) override { FollowPointer(); }

    /// The number of positions, both ends included: 5 gives exact quarters. Below 2 it slides freely.
    int steps = 0;
    bool readOnly = false;
    bool vertical = false;
    /// Filled as far as the value.
    Ref<Sprite> fill;
    /// A child anchored to the left (or bottom) end, moved to the value.
    Ref<Widget> thumb;
    Actions onChange;

private:
    void OnWake() override { ShowValue(); }
    void OnPress(bool isDown) override;
    void ShowState() override;
    void FollowPointer();
    void ShowValue();

    float value_ = 0;
};

} // namespace sixfold
