#pragma once

#include "engine/widgets/touch_area.h"

namespace sixfold {

class Sprite;

/// A touch area that shows its state: lit while hovered, darker while pressed, dim while it cannot be used. It leaves
/// the names and colours of its sprites and labels to the screen.
class Button : public TouchArea {
public:
    static void Describe(Schema<Button>& schema);

    /// Exactly what a click does, so nothing while the button is hidden or disabled.
    void ButtonClick() { Click(); }

    /// Drawn over `background` while the pointer is on the button.
    std::string hoverSprite;
    /// The sprite on its own object when unset.
    Ref<Sprite> background;

protected:
    void ShowState() override;
};

/// Swells its object while the pointer is over the touch area on it.
class ButtonScale final : public Component {
public:
    static void Describe(Schema<ButtonScale>& schema);

    void ButtonHover(bool isOver);

    float hoverScale = 1.08F;
    float duration = 0.12F;

private:
    void OnWake() override;
    void OnDisable() override;

    Vec3 restingScale_ = kOne;
};

/// A check box, or with a `group` a tab or radio button.
class Toggle final : public Button {
public:
    static void Describe(Schema<Toggle>& schema);

    bool Value() const { return value_; }
    /// Reports a change to `onChange`.
    void SetValue(bool value);

    /// Active while the toggle is on.
    Ref<Object> mark;
    /// Of the sibling toggles with the same group other than 0, one is on at a time.
    int group = 0;
    Actions onChange;

private:
    void OnWake() override { ShowValue(); }
    void OnClick() override;
    void ShowState() override;
    void ShowValue();
    void SwitchOffGroup();

    bool value_ = false;
};

} // namespace sixfold
