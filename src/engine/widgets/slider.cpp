/*
 * Holds a value from 0 to 1 and shows it by a fill and a thumb. Pointer and handler input both go
 * through `SetValue`, which limits and rounds the value, and redraws and reports only when it has
 * changed.
 */
#include "engine/widgets/slider.h"

#include "engine/data/schema.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/cursor.h"
#include "engine/widgets/sprite.h"

namespace sixfold {
namespace {

const RegisterComponents<Slider> registered;

/// More stops than a slider could show apart.
constexpr int kMostSteps = 1000;

constexpr float kHoveredThumbScale = 1.2F;

} // namespace

void Slider::Describe(Schema<Slider>& schema) {
    schema.Inherit<TouchArea>()
        .Field("value", &Slider::value_)
        .Field("steps", &Slider::steps, 0, kMostSteps)
        .Field("readOnly", &Slider::readOnly)
        .Field("vertical", &Slider::vertical)
        .Field("fill", &Slider::fill)
        .Field("thumb", &Slider::thumb)
        .Field("onChange", &Slider::onChange)
        .Handler("SetValue", &Slider::SetValue);
}

void Slider::SetValue(float value) {
    // NaN is unequal even to itself, so if stored it would count as a change on every call.
    value = std::isnan(value) ? 0 : Clamp01(value);
    // The steps include both ends: 5 steps make 4 intervals, so 0.6 becomes 2.4, rounds to 2 and
    // gives 0.5. With 0 or 1 the value is continuous.
    if (steps > 1) {
        const auto intervals = static_cast<float>(steps - 1);
        value = std::round(value * intervals) / intervals;
    }
    // A listener that sets the same value again from `onChange` stops here instead of looping.
    if (std::exchange(value_, value) == value) return;
    ShowValue();
    onChange.Run(object(), value);
}

void Slider::OnPress(bool isDown) {
    if (isDown) FollowPointer();
}

void Slider::FollowPointer() { SetValue(Canvas::ShareOf(object(), Cursor::ScreenPoint())[vertical ? kAxisY : kAxisX]); }

void Slider::ShowState() {
    if (readOnly) return;
    ShadeByState();
    if (thumb) thumb->object().SetLocalScale(kOne * (IsHovered() || IsPressed() ? kHoveredThumbScale : 1));
}

void Slider::ShowValue() {
    if (fill) fill->fillAmount = value_;
    if (!thumb) return;
    const Ref<Widget> track = object().GetInParents<Widget>();
    // On a horizontal track 200 wide, a value of 0.25 puts the thumb at 50.
    thumb->object().SetLocalPosition((vertical ? kUp * track->Height() : kRight * track->Width()) * value_);
}

} // namespace sixfold
