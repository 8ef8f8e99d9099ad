/*
 * Turns the pointer state and clicks of a touch area into what the player sees. A button shades
 * itself and overlays its hover sprite, `ButtonScale` listens to the touch area beside it and
 * tweens the scale, and a toggle keeps a value on top of the button's behaviour. Clicks, handlers
 * and group changes of a toggle all pass through `SetValue`, which keeps the mark, the siblings
 * and `onChange` in step.
 */
#include "engine/widgets/button.h"

#include "engine/data/schema.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/tween.h"

namespace sixfold {
namespace {

const RegisterComponents<Button, ButtonScale, Toggle> registered;

} // namespace

void Button::Describe(Schema<Button>& schema) {
    schema.Inherit<TouchArea>().Field("hoverSprite", &Button::hoverSprite).Field("background", &Button::background);
}

void Button::ShowState() {
    ShadeByState();
    const Ref<Sprite> lit = background ? background : Get<Sprite>();
    if (lit && !hoverSprite.empty()) lit->overlayName = IsHovered() && IsUsable() ? hoverSprite : "";
}

void ButtonScale::Describe(Schema<ButtonScale>& schema) {
    schema.Field("hoverScale", &ButtonScale::hoverScale)
        .Field("duration", &ButtonScale::duration)
        .Handler("ButtonHover", &ButtonScale::ButtonHover);
}

void ButtonScale::OnWake() {
    // Hovering scales from this value, and disabling returns to it, so a scale set on the object
    // after waking is not kept.
    restingScale_ = object().LocalScale();
    if (const Ref<TouchArea> area = Get<TouchArea>()) {
        area->onHoverChange.AddWithValue(this, [this](const Argument& isOver) { ButtonHover(std::get<bool>(isOver)); });
    }
}

void ButtonScale::OnDisable() {
    // The tween stops first, or it could go on writing over the restored scale.
    if (const Ref<TweenScale> tween = Get<TweenScale>()) tween->Stop();
    object().SetLocalScale(restingScale_);
}

void ButtonScale::ButtonHover(bool isOver) {
    if (IsRunning()) TweenScale::Start(object(), duration, restingScale_ * (isOver ? hoverScale : 1), Ease::Out);
}

void Toggle::Describe(Schema<Toggle>& schema) {
    schema.Inherit<Button>()
        .Field("value", &Toggle::value_)
        .Field("mark", &Toggle::mark)
        .Field("group", &Toggle::group)
        .Field("onChange", &Toggle::onChange)
        .Handler("SetValue", &Toggle::SetValue);
}

void Toggle::SetValue(bool value) {
    // An unchanged value ends here, so `onChange` runs for real changes only.
    if (std::exchange(value_, value) == value) return;
    // `value_` is already true here, and the siblings switch off and report before this toggle
    // does.
    if (value) SwitchOffGroup();
    ShowValue();
    onChange.Run(object(), value);
}

// In a group a click can only switch on, so clicking the chosen tab changes nothing; without a
// group it flips the value.
void Toggle::OnClick() { SetValue(group != 0 || !value_); }

void Toggle::ShowState() {
    Button::ShowState();
    // The chosen one of a group that is locked against a second click is not out of use.
    const Ref<Widget> widget = Get<Widget>();
    if (widget && value_ && group != 0 && !IsInteractable()) widget->shade = 1;
}

void Toggle::ShowValue() {
    if (mark) mark->SetActive(value_);
}

void Toggle::SwitchOffGroup() {
    if (group == 0 || !object().Parent()) return;
    // Loops over a copy, because `SetValue` runs the sibling's `onChange`, and those actions may
    // change the list of children.
    for (const Ref<Object> sibling : std::vector(object().Parent()->Children())) {
        const Ref<Toggle> other = sibling->Get<Toggle>();
        if (other && other.Get() != this && other->group == group) other->SetValue(false);
    }
}

} // namespace sixfold
