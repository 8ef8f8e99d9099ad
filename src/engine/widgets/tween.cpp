/*
 * Moves properties of an object between two ends over time. While a tween is enabled, `OnFrame`
 * waits out the delay, advances the progress from 0 to 1 or back, eases it and hands the share to
 * the derived class's `Apply`; `Finish` then stops, loops or turns round. Being enabled is what
 * playing means, so starting and stopping go through `SetEnabled`. The `Start` functions reuse a
 * tween of the same kind on the object or attach one, and begin from the present value.
 */
#include "engine/widgets/tween.h"

#include "engine/core/clock.h"
#include "engine/data/schema.h"
#include "engine/render/matrix.h"
#include "engine/widgets/widget.h"

namespace sixfold {
namespace {

const RegisterComponents<TweenAlpha, TweenColor, TweenHeight, TweenPosition, TweenRotation, TweenScale, TweenTransform,
                         TweenPlayer>
    registered;

float Eased(Ease ease, float t) {
    constexpr float kOvershoot = 1.7F;
    const float rest = 1 - t;
    switch (ease) {
    case Ease::Linear: break;
    case Ease::In: return t * t;
    case Ease::Out: return 1 - rest * rest;
    case Ease::InOut: return SmoothRamp(0, 1, t);
    // Passes the end and comes back: at t = 0.5 it gives 1 - 0.25 * (2.7 * 0.5 - 1.7) = 1.0875,
    // and at 1 exactly 1. The start is handled apart, because rounding could leave it slightly off
    // 0.
    case Ease::Overshoot: return t <= 0 ? 0 : 1 - rest * rest * ((kOvershoot + 1) * rest - kOvershoot);
    }
    return t;
}

/// Unlike `Lerp` it may overshoot, and it meets both ends exactly.
template <class Value> Value Blend(Value from, Value to, float share) { return from * (1 - share) + to * share; }

template <class Kind> void DescribeEnds(Schema<Kind>& schema) {
    schema.template Inherit<Tween>().Field("from", &Kind::from).Field("to", &Kind::to);
}

template <class Kind, class Value> Ref<Kind> WithEnds(Ref<Kind> tween, Value from, Value to) {
    tween->from = from;
    tween->to = to;
    return tween;
}

} // namespace

void Tween::Describe(Schema<Tween>& schema) {
    schema.Field("duration", &Tween::duration)
        .Field("delay", &Tween::delay)
        .Field("ease", &Tween::ease)
        .Field("style", &Tween::style)
        .Field("autoplay", &Tween::autoplay)
        .Field("onFinished", &Tween::onFinished)
        .Handler("Play", &Tween::Play)
        .Handler("PlayForward", &Tween::PlayForward)
        .Handler("PlayReverse", &Tween::PlayReverse)
        .Handler("ResetToBeginning", &Tween::ResetToBeginning)
        .Handler("Replay", &Tween::Replay);
}

void Tween::OnWake() {
    // A tween told to play before it woke must not be set back to its start or be switched off for
    // want of `autoplay`.
    if (played_) return;
    Apply(0);
    SetEnabled(autoplay);
}

void Tween::Play(bool forward) {
    // The delay counts anew only from a standstill, so turning a running tween round does not make
    // it pause. The progress is kept in both cases, and playing goes on from where it is.
    if (!IsEnabled()) waited_ = 0;
    forward_ = forward;
    played_ = true;
    SetEnabled(true);
}

void Tween::ResetToBeginning() {
    progress_ = 0;
    waited_ = 0;
    // Shows the start but does not begin to play; a tween that is running runs on from there.
    Apply(0);
}

void Tween::Replay() {
    ResetToBeginning();
    PlayForward();
}

// Leaves the property where it is and does not run `onFinished`.
void Tween::Stop() {
    onFinished.ClearAdded();
    SetEnabled(false);
}

// Jumps to the end of the current direction, skipping any delay left. A looping tween does not
// stop by this, since `Finish` sends it on.
void Tween::Arrive() {
    if (!IsPlaying()) return;
    waited_ = delay;
    progress_ = forward_ ? 1 : 0;
    Apply(Eased(ease, progress_));
    Finish();
}

void Tween::OnFrame() {
    // The frame that completes the delay still only waits: with a delay of 0.1 and frames of 0.04,
    // movement starts in the fourth frame.
    if (waited_ < delay) {
        waited_ += Clock::RealDeltaTime();
        return;
    }
    // A duration of 0 covers the whole way in one frame and avoids dividing by it. With a duration
    // of 2, a frame of 0.5 seconds adds 0.25.
    const float step = duration > 0 ? Clock::RealDeltaTime() / duration : 1;
    progress_ = Clamp01(progress_ + (forward_ ? step : -step));
    Apply(Eased(ease, progress_));
    // Comparing floats exactly works here, because clamping makes the progress precisely 0 or 1
    // once it reaches or passes an end.
    if (progress_ == (forward_ ? 1.0F : 0.0F)) Finish();
}

void Tween::Finish() {
    if (style == TweenStyle::Loop) {
        // Back to the opposite end: from 1 to 0 when playing forward, from 0 to 1 in reverse.
        // `waited_` stays, so the delay is not repeated in later rounds, and `onFinished` does not
        // run.
        progress_ = 1 - progress_;
    } else if (style == TweenStyle::PingPong) {
        forward_ = !forward_;
    } else {
        // Disabled before the actions run, so that one of them may play the tween again without
        // being overruled.
        SetEnabled(false);
        onFinished.Run(object());
    }
}

// Sets up everything but the ends, which the caller must fill in before the next frame. Nothing is
// applied here, so the object keeps its present look until then.
template <class Kind> Ref<Kind> Tween::Restarted(Ref<Object> object, float seconds, Ease ease, float delay) {
    Ref<Kind> found = object->Get<Kind>();
    if (!found) {
        // Marked before it wakes, or it would jump to a `from` that it has not been given yet.
        auto added = std::make_unique<Kind>();
        added->played_ = true;
        found = added.get();
        object->Attach(std::move(added));
    }
    Tween& tween = *found;
    tween.duration = seconds;
    tween.ease = ease;
    tween.delay = delay;
    tween.style = TweenStyle::Once;
    tween.progress_ = 0;
    tween.waited_ = 0;
    // A reused tween would otherwise run the actions of its earlier use when this one finishes.
    tween.onFinished.Clear();
    tween.PlayForward();
    return found;
}

void TweenAlpha::Describe(Schema<TweenAlpha>& schema) { DescribeEnds(schema); }

Ref<TweenAlpha> TweenAlpha::Start(Ref<Object> object, float seconds, float to, Ease ease, float delay) {
    // C++ leaves open which argument is evaluated first. Either order reads the same alpha, as
    // `Restarted` does not apply a value.
    return WithEnds(Restarted<TweenAlpha>(object, seconds, ease, delay), WidgetOf(object)->alpha, to);
}

float TweenAlpha::Value() const { return WidgetOf(object())->alpha; }

void TweenAlpha::SetValue(float value) { WidgetOf(object())->alpha = value; }

// Clamped because an overshooting ease gives shares above 1.
void TweenAlpha::Apply(float share) { SetValue(Clamp01(Blend(from, to, share))); }

void TweenColor::Describe(Schema<TweenColor>& schema) { DescribeEnds(schema); }

Ref<TweenColor> TweenColor::Start(Ref<Object> object, float seconds, Color to, Ease ease, float delay) {
    return WithEnds(Restarted<TweenColor>(object, seconds, ease, delay), WidgetOf(object)->color, to);
}

void TweenColor::Apply(float share) { WidgetOf(object())->color = Lerp(from, to, share); }

void TweenHeight::Describe(Schema<TweenHeight>& schema) { DescribeEnds(schema); }

Ref<TweenHeight> TweenHeight::Start(Ref<Object> object, float seconds, float to, Ease ease, float delay) {
    // Starts from the height in effect, since `size.y` may be 0 for a widget that is as high as
    // its content.
    return WithEnds(Restarted<TweenHeight>(object, seconds, ease, delay), WidgetOf(object)->Height(), to);
}

void TweenHeight::Apply(float share) {
    // A height of exactly 0 would mean "as high as the content".
    WidgetOf(object())->size.y = std::max(Blend(from, to, share), std::numeric_limits<float>::min());
}

void TweenPosition::Describe(Schema<TweenPosition>& schema) { DescribeEnds(schema); }

Ref<TweenPosition> TweenPosition::Start(Ref<Object> object, float seconds, Vec3 to, Ease ease, float delay) {
    return WithEnds(Restarted<TweenPosition>(object, seconds, ease, delay), object->LocalPosition(), to);
}

void TweenPosition::Apply(float share) { object().SetLocalPosition(Blend(from, to, share)); }

void TweenRotation::Describe(Schema<TweenRotation>& schema) { DescribeEnds(schema); }

Ref<TweenRotation> TweenRotation::Start(Ref<Object> object, float seconds, Vec3 to, Ease ease, float delay) {
    const Vec3 now = object->LocalRotation().EulerAngles();
    // Each angle becomes its signed turn from 0, so 350 degrees counts as -10, and a tween to 0
    // turns by 10 degrees instead of almost all the way round.
    const Vec3 from{DeltaAngle(0, now.x), DeltaAngle(0, now.y), DeltaAngle(0, now.z)};
    return WithEnds(Restarted<TweenRotation>(object, seconds, ease, delay), from, to);
}

// The angles are blended one by one, so ends a full turn apart do make the object spin, which a
// `Slerp` between the two rotations would not.
void TweenRotation::Apply(float share) { object().SetLocalRotation(Quat::Euler(Blend(from, to, share))); }

void TweenScale::Describe(Schema<TweenScale>& schema) { DescribeEnds(schema); }

Ref<TweenScale> TweenScale::Start(Ref<Object> object, float seconds, Vec3 to, Ease ease, float delay) {
    return WithEnds(Restarted<TweenScale>(object, seconds, ease, delay), object->LocalScale(), to);
}

void TweenScale::Apply(float share) { object().SetLocalScale(Blend(from, to, share)); }

void TweenTransform::Describe(Schema<TweenTransform>& schema) {
    schema.Inherit<Tween>().Field("to", &TweenTransform::to);
}

Ref<TweenTransform> TweenTransform::Start(Ref<Object> object, float seconds, Ref<Object> to, Ease ease, float delay) {
    const Ref<TweenTransform> tween = Restarted<TweenTransform>(object, seconds, ease, delay);
    tween->from_ = object->LocalPose();
    tween->to = to;
    return tween;
}

void TweenTransform::Apply(float share) {
    // Without `Start`, the pose at the first call becomes the beginning and is kept for later
    // plays.
    if (!from_) from_ = object().LocalPose();
    // Read at each step, so a target that moves meanwhile is followed. `to` must be set by the
    // first call. Both poses are local, each to its own parent.
    const Pose& end = to->LocalPose();
    object().SetLocalPose({Blend(from_->position, end.position, share), Slerp(from_->rotation, end.rotation, share),
                           Blend(from_->scale, end.scale, share)});
}

void TweenPlayer::Describe(Schema<TweenPlayer>& schema) {
    schema.Field("target", &TweenPlayer::target)
        .Field("includeChildren", &TweenPlayer::includeChildren)
        .Field("restart", &TweenPlayer::restart)
        .Handler("Play", &TweenPlayer::Play)
        .Handler("PlayForward", &TweenPlayer::PlayForward)
        .Handler("PlayReverse", &TweenPlayer::PlayReverse);
}

void TweenPlayer::Play(bool forward) {
    const Ref<Object> played = target ? target : object();
    // Playing in reverse activates the object as well, and nothing here deactivates it afterwards.
    played->SetActive(true);
    for (const Ref<Tween> tween : played->GetAllInTree<Tween>()) {
        if (!includeChildren && &tween->object() != played.Get()) continue;
        // Reverse play is never rewound: it runs back from the progress reached, and a tween still
        // at 0 finishes as soon as its delay is over.
        if (forward && restart) tween->ResetToBeginning();
        tween->Play(forward);
    }
}

} // namespace sixfold
